#ifndef FORMFIT_H
#define FORMFIT_H

#include <QObject>
#include <QSize>

class QEvent;
class QWidget;

// Whether the event may change what a widget's layout needs: a layout
// request, a new font or a new style.
bool changesLayoutNeed(const QEvent *event);

// Keeps a laid-out widget at least its designed size, and larger where its
// layout needs more with the fonts at hand, so no caption is cut. A largest
// size, where given, grows with that need. Follows the layout's requests;
// update() applies a change at once, before the widget is next shown.
class LeastSize : public QObject
{
public:
    LeastSize(QWidget *widget, const QSize &least, const QSize &most = QSize());

    void update();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *widget;
    QSize least;
    QSize most;
};

// Gives every push button of a form with a caption the room of its caption
// and an "x" either side, so no caption touches its button's frame.
void padPushButtons(QWidget *form);

// Widens a small window so its title bar has room for its title, with the
// program's name the desktop adds to it, the icon and the close button.
void fitWindowTitle(QWidget *window);

#endif // FORMFIT_H
