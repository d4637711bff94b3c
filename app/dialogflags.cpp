/*
 * An application-wide event filter notices window state changes and, once control returns to the
 * event loop, strips the minimised, maximised and full-screen bits from close-only windows.
 */
#include "app/dialogflags.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

constexpr Qt::WindowStates Unwanted = Qt::WindowMinimized | Qt::WindowMaximized
                                      | Qt::WindowFullScreen;

bool isCloseOnly(const QWidget *widget)
{
    const Qt::WindowFlags flags = widget->windowFlags();
    // One minimise or maximise button is enough to rule a window out.
    return widget->isWindow() && flags.testFlag(Qt::CustomizeWindowHint)
           && flags.testFlag(Qt::WindowCloseButtonHint)
           && !(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
}

class CloseOnlyStateGuard : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::WindowStateChange || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!isCloseOnly(widget) || !(widget->windowState() & Unwanted))
            return false;
        // Not within the change itself: the platform finishes it first.
        const QPointer<QWidget> window(widget);
        QTimer::singleShot(0, this, [window]() {
            // The window may be deleted or restored before the timer fires.
            if (!window || !(window->windowState() & Unwanted))
                return;
            // Other state bits, such as active, are kept.
            window->setWindowState(window->windowState() & ~Unwanted);
            window->show();
        });
        return false;
    }
};

} // namespace

void keepCloseOnlyWindowsNormal()
{
    // Turns null when the application deletes its child, so a later application gets a new guard.
    static QPointer<CloseOnlyStateGuard> guard;
    if (guard || !qApp)
        return;
    guard = new CloseOnlyStateGuard(qApp);
    qApp->installEventFilter(guard);
}
