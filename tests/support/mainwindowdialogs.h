#ifndef MAINWINDOWDIALOGS_H
#define MAINWINDOWDIALOGS_H

#include "app/mainwindow.h"
#include "tests/support/datasetdriver.h"
#include "tests/support/testsupport.h"

#include <QPushButton>
#include <QStringList>
#include <QWidget>
#include <QtTest>

// What the tests of the dialogs a main window opens from its tool bar share.
namespace TestSupport {

// A new main window over an empty settings store, shown; the caller waits
// until it is exposed, so a failure stops the test there.
inline MainWindow *showFreshMainWindow()
{
    settingsStore().clear();
    auto *window = new MainWindow;
    window->show();
    return window;
}

// Deletes the window and runs the deletes its dialogs deferred.
inline void discardMainWindow(MainWindow *&window)
{
    delete window;
    window = nullptr;
    processDeferredDeletes();
}

// A named child of a dialog; a missing one means a broken form, so the
// run stops.
template<typename T>
T *dialogChild(QWidget *dialog, const char *name)
{
    T *widget = dialog->findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no %s in the dialog", name);
    return widget;
}

// Clicks a dialog button and returns its messages; the dialog stays.
template<typename Dialog>
QList<MessageRecord> clickKeepingDialog(QPushButton *target)
{
    return catchMessages([target] { QTest::mouseClick(target, Qt::LeftButton); },
                         [](QWidget *widget) { return qobject_cast<Dialog *>(widget); });
}

// The object names of the first `count` stops of the tab chain, from
// `start` (a stop or not) on.
inline QStringList tabStops(QWidget *start, int count)
{
    QStringList order;
    QWidget *widget = start;
    for (int i = 0; i < count; ++i) {
        order << widget->objectName();
        do
            widget = widget->nextInFocusChain();
        while (!(widget->focusPolicy() & Qt::TabFocus));
    }
    return order;
}

} // namespace TestSupport

#endif // MAINWINDOWDIALOGS_H
