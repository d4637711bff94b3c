#ifndef SELECTEDDATASETS_H
#define SELECTEDDATASETS_H

#include <QList>
#include <QString>

#include <functional>

class MainWindow;
class QListWidgetItem;
class QWidget;

// One dataset as a launcher hands it to a plot or diagram.
struct LaunchedDataset
{
    QString name;
    QList<double> points;
    QList<int> trackLengths;
    int trackCount = 0;
};

// Runs the checks every launcher starts with, then `before` once (nothing
// more when it returns false) and `open` for each selected dataset that is
// initialised, in selection order. The reports go over `reportParent`.
void forEachSelectedDataset(MainWindow *window, QWidget *reportParent,
                            const std::function<bool()> &before,
                            const std::function<void(QListWidgetItem *,
                                                     const LaunchedDataset &)> &open);

// A selection dialog while it is on screen, else null: one that Escape hid
// is no place for reports.
QWidget *shownDialog(QWidget *dialog);

#endif // SELECTEDDATASETS_H
