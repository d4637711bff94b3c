#ifndef WINDOWPLACEMENT_H
#define WINDOWPLACEMENT_H

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// A window's place as a frame position (its top-left corner with the
// decoration) and the size of its client area, as QWidget::move and
// QWidget::resize take them.
struct WindowPlace
{
    QPoint framePos;
    QSize size;
};

// The place nearest to `wanted` whose frame lies inside `available`: the
// size is shrunk to what fits, but not below `least` (nor 1 x 1), then the
// frame is moved in; a window larger than the area starts at its upper
// left corner. `frame` is the decoration around the client area. Safe for
// any ints.
WindowPlace fitWindowPlace(const WindowPlace &wanted, const QRect &available,
                           const QMargins &frame, const QSize &least = QSize(1, 1));

// The available area of the screen that holds `point`, or of the primary
// screen when none does.
QRect availableAreaAt(const QPoint &point);

// The window manager's decoration of `window` once shown; before that (it
// is not known then) a generous guess, so that a window fitted with it
// fits once decorated.
QMargins windowFrameMargins(const QWidget *window);

// New workspace windows fill the workspace from its upper left; a dialog
// that makes them goes into the workspace's lower right corner, beside the
// dataset dock, so that it does not cover them. Call before showing it.
void placeBesideDock(QWidget *dialog, const QWidget *workspace);

#endif // WINDOWPLACEMENT_H
