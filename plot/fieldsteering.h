#ifndef FIELDSTEERING_H
#define FIELDSTEERING_H

#include <QObject>

class MainWindow;

// Which field plots the main window's keys steer.
enum FieldMode { NoFieldMode = 0, SectorFieldMode = 1, CircularFieldMode = 2 };

// The field type of CPlot::setTrackData; note that it does not follow
// PlotKind's numbering.
enum FieldType { NoFieldType = 0, SectorFieldType = 1, CircularFieldType = 2 };

// Whether the steering keys go to the fields: only while a plot, the
// workspace or the main window itself has the focus. Any other widget (the
// dataset list, the set-up form, a table) keeps even the keys it ignores.
bool fieldsTakeSteeringKeys(const MainWindow &window);

// The workspace is a scroll area and takes the arrow keys for itself. While
// field plots are steered, the steering keys that reach it (from a plot
// that has the focus, say) go to the main window's key handling instead.
class FieldKeyForwarder : public QObject
{
    Q_OBJECT

public:
    explicit FieldKeyForwarder(MainWindow *window);

    // The keys that steer the fields of this mode.
    static bool isSteeringKey(int fieldMode, int key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainWindow *window;
};

#endif // FIELDSTEERING_H
