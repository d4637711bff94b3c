#ifndef CONTEXTMENU_H
#define CONTEXTMENU_H

#include "plot/cplot.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QString>
#include <QTimer>
#include <QtTest>

namespace TestSupport {

// Right-clicks the plot and clicks the entry of its context menu with this
// text, as a user would; false when no such entry showed.
inline bool chooseFromContextMenu(CPlot *plot, const QString &text)
{
    bool chosen = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        poll.stop();
        for (QAction *action : menu->actions()) {
            if (action->text() == text && action->isEnabled()) {
                chosen = true;
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                  menu->actionGeometry(action).center());
                return;
            }
        }
        menu->close();
    });
    poll.start();
    QTest::mouseClick(plot->canvas(), Qt::RightButton, Qt::NoModifier, QPoint(20, 20));
    return chosen;
}

} // namespace TestSupport

#endif // CONTEXTMENU_H
