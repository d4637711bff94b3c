/*
 * Keeps windows on screen by fitting a wanted place into the available area of a screen. The fit
 * needs the decoration's margins, measured on a shown window and guessed otherwise. Size is
 * settled before position, because the position limits depend on the final outer size.
 */
#include "app/windowplacement.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// [low, high], or low when the range is empty.
qint64 clampTo(qint64 value, qint64 low, qint64 high)
{
    return std::max(low, std::min(value, high));
}

} // namespace

WindowPlace fitWindowPlace(const WindowPlace &wanted, const QRect &available,
                           const QMargins &frame, const QSize &least)
{
    // Sums are taken in 64 bits, since stored values near the int limits would overflow.
    const qint64 frameWidth = qint64(frame.left()) + frame.right();
    const qint64 frameHeight = qint64(frame.top()) + frame.bottom();
    // An invalid size hint of -1 x -1 counts as 1 x 1.
    const qint64 leastWidth = std::max(1, least.width());
    const qint64 leastHeight = std::max(1, least.height());
    // With 1920 available and 8 on each side, a wanted width of 3000 becomes 1904.
    const qint64 width = std::max(leastWidth, clampTo(wanted.size.width(), 1,
                                                      available.width() - frameWidth));
    const qint64 height = std::max(leastHeight, clampTo(wanted.size.height(), 1,
                                                        available.height() - frameHeight));

    // In that area a frame 816 wide wanted at 1500 moves to 1104; one 2016 wide has the limit -96,
    // below the left edge 0, and starts at 0.
    const qint64 x = clampTo(wanted.framePos.x(), available.left(),
                             qint64(available.left()) + available.width() - (width + frameWidth));
    const qint64 y = clampTo(wanted.framePos.y(), available.top(),
                             qint64(available.top()) + available.height() - (height + frameHeight));
    return {QPoint(int(x), int(y)), QSize(int(width), int(height))};
}

QRect availableAreaAt(const QPoint &point)
{
    QScreen *screen = QGuiApplication::screenAt(point);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // Without a screen the empty area makes fitWindowPlace return the least size at (0, 0).
    return screen ? screen->availableGeometry() : QRect();
}

QMargins windowFrameMargins(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins known(client.left() - frame.left(), client.top() - frame.top(),
                         frame.right() - client.right(), frame.bottom() - client.bottom());
    if (window->isVisible() && !known.isNull())
        return known;
    // A title bar and thin borders, as window managers draw them.
    return QMargins(8, 40, 8, 8);
}

void placeBesideDock(QWidget *dialog, const QWidget *workspace)
{
    // Style and layout are applied first, as they can still change the size read below.
    dialog->ensurePolished();
    if (QLayout *layout = dialog->layout())
        layout->activate();
    // The dialog must have a parent: its window's frame stands in for the dialog's own, not yet
    // known.
    const QMargins frame = windowFrameMargins(dialog->parentWidget()->window());
    const QSize outer = dialog->size().grownBy(frame);
    const QPoint corner = workspace->mapToGlobal(QPoint(workspace->width(), workspace->height()));
    const WindowPlace wanted{corner - QPoint(outer.width(), outer.height()), dialog->size()};
    // The corner lies one pixel past the workspace, so the screen is looked up one pixel inside.
    dialog->move(fitWindowPlace(wanted, availableAreaAt(corner - QPoint(1, 1)), frame).framePos);
}
