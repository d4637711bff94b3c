#ifndef DIALOGLIFECYCLE_H
#define DIALOGLIFECYCLE_H

#include "app/mainwindow.h"
#include "tests/support/testsupport.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

namespace TestSupport {

// Closes the selection dialog a main window member holds and checks that
// the report clears the member at once, the dialog outlives its own close
// event, and a late second report finds nothing to discard. The caller
// checks QTest::currentTestFailed() when it goes on.
template<typename Dialog>
void verifyCloseDiscardsAfterCloseEvent(MainWindow *window, Dialog *const &member,
                                        void (MainWindow::*report)())
{
    QPointer<Dialog> dialog = member;
    QVERIFY(dialog);
    QSignalSpy closed(dialog.data(), &Dialog::dialogClosed);

    QVERIFY(dialog->close());
    QCOMPARE(closed.size(), 1);
    QVERIFY(!member);
    QVERIFY(dialog);
    QVERIFY(!dialog->isVisible());
    processDeferredDeletes();
    QVERIFY(!dialog);

    (window->*report)();
    QVERIFY(!member);
}

} // namespace TestSupport

#endif // DIALOGLIFECYCLE_H
