/*
 * Checks where windows end up: the main window from its stored place, the windows inside the
 * workspace, and the dialogs opened from the main window. One test feeds numbers straight to the
 * fitting function; the others build a real MainWindow and look at its geometry. They share the
 * application's settings, so each of those clears the store, and seeds it if need be, before the
 * window is constructed. Where the stored result matters, the window is closed and destroyed
 * before the settings are read back.
 */
#include "app/mainwindow.h"
#include "app/settingsstore.h"
#include "app/windowplacement.h"
#include "plot/cdiagramsdlg.h"
#include "plot/cplotsdlg.h"
#include "statistics/cstatistikdlg.h"
#include "tests/support/testsupport.h"
#include "workspace/resultwindow.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSettings>

#include <climits>
#include <memory>

using namespace TestSupport;

namespace {

// Returning the object by value relies on guaranteed copy elision (C++17), since a QSettings can
// be neither copied nor moved.
QSettings store()
{
    return QSettings(SettingsStore::organizationName(), SettingsStore::applicationName());
}

// An invalid QVariant leaves its key out of the store, which stands for a place that was never
// saved. Must run before the MainWindow under test is built.
void storePlace(const QVariant &pos, const QVariant &size)
{
    settingsStore().clear();
    QSettings s = store();
    if (pos.isValid())
        s.setValue(QStringLiteral("pos"), pos);
    if (size.isValid())
        s.setValue(QStringLiteral("size"), size);
}

ResultWindow *addTable(MainWindow &window, const QSize &size)
{
    auto *table = new ResultWindow(&window);
    table->resize(size);
    window.addWorkspaceWindow(table);
    table->show();
    return table;
}

// Null when the widget's parent is not a sub-window. The callers use the result unchecked, so pass
// only widgets already added to the workspace.
QMdiSubWindow *frameOf(QWidget *widget)
{
    return qobject_cast<QMdiSubWindow *>(widget->parentWidget());
}

} // namespace

// QFETCH and addColumn need the column types known to the meta-type system. The macro specializes
// a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(WindowPlace)
Q_DECLARE_METATYPE(QMargins)

class WindowPlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test pairs a slot with the one of the same name plus _data, and runs the test once for
    // each row that one adds. Renaming one without the other breaks the pair.
    void fitting_data();
    void fitting();
    void storedPlaceIsFittedAndKept_data();
    void storedPlaceIsFittedAndKept();
    void movedWindowIsStored();
    void workspaceScrollsToWindowsOutside();
    void cascadeKeepsSizes();
    void selectionDialogsSitBesideTheDock_data();
    void selectionDialogsSitBesideTheDock();
};

// A font small enough that the main window's least size fits the offscreen
// screen (800 x 600) it is placed on.
void WindowPlacementTest::initTestCase()
{
    QFont small(QApplication::font().family());
    small.setPixelSize(7); // whatever the screen's resolution
    QApplication::setFont(small);
}

void WindowPlacementTest::fitting_data()
{
    QTest::addColumn<WindowPlace>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("least");
    QTest::addColumn<WindowPlace>("expected");

    const QRect screen(0, 0, 1600, 1000);
    const QMargins none;
    // Left, top, right, bottom: the frame adds 8 to the width and 34 to the height, so the largest
    // window that fits the 1600 x 1000 screen is 1592 x 966.
    const QMargins decorated(4, 30, 4, 4);
    QTest::newRow("fits as it is")
            << WindowPlace{{100, 50}, {800, 600}} << screen << decorated
            << QSize(1, 1)
            << WindowPlace{{100, 50}, {800, 600}};
    QTest::newRow("exactly the screen")
            << WindowPlace{{0, 0}, {1600, 1000}} << screen << none
            << QSize(1, 1)
            << WindowPlace{{0, 0}, {1600, 1000}};
    // Only the side that is too long is cut: 1280 + 8 fits into 1600, but 1024 + 34 = 1058 exceeds
    // 1000, so the height becomes 966.
    QTest::newRow("default size on a smaller screen")
            << WindowPlace{{0, 0}, {1280, 1024}} << screen << decorated
            << QSize(1, 1)
            << WindowPlace{{0, 0}, {1280, 966}};
    QTest::newRow("huge square")
            << WindowPlace{{0, 0}, {100000, 100000}} << screen << decorated
            << QSize(1, 1)
            << WindowPlace{{0, 0}, {1592, 966}};
    // Adding a width or a margin to these values in int would overflow, so this row guards the
    // arithmetic as well as the result.
    QTest::newRow("the int limit")
            << WindowPlace{{INT_MAX, INT_MAX}, {INT_MAX, INT_MAX}} << screen << decorated
            << QSize(1, 1)
            << WindowPlace{{0, 0}, {1592, 966}};
    QTest::newRow("far off to the upper left")
            << WindowPlace{{-100000, -100000}, {800, 600}} << screen << none
            << QSize(1, 1)
            << WindowPlace{{0, 0}, {800, 600}};
    // A negative size is raised to the least size, here 1 x 1, and the position is pulled to the
    // screen's corner.
    QTest::newRow("lowest ints")
            << WindowPlace{{INT_MIN, INT_MIN}, {INT_MIN, INT_MIN}} << screen << none
            << QSize(1, 1)
            << WindowPlace{{0, 0}, {1, 1}};
    // The size fits, so only the position moves: 1600 - 808 = 792 and 1000 - 634 = 366.
    QTest::newRow("hanging over the lower right")
            << WindowPlace{{1200, 900}, {800, 600}} << screen << decorated
            << QSize(1, 1)
            << WindowPlace{{792, 366}, {800, 600}};
    // The least size wins over the screen. The window then starts at the upper left corner and
    // hangs over on the right and at the bottom.
    QTest::newRow("least size larger than the screen")
            << WindowPlace{{300, 200}, {400, 300}} << screen << decorated
            << QSize(1700, 1100)
            << WindowPlace{{0, 0}, {1700, 1100}};
    // Limits count from the area's own corner, not from zero: x rises from 1500 to 1600, y from
    // -20 to 24, and the width drops to 1280, while the height of 500 stays.
    QTest::newRow("second screen, offset and with a panel")
            << WindowPlace{{1500, -20}, {3000, 500}} << QRect(1600, 24, 1280, 976) << none
            << QSize(1, 1)
            << WindowPlace{{1600, 24}, {1280, 500}};
}

void WindowPlacementTest::fitting()
{
    QFETCH(WindowPlace, wanted);
    QFETCH(QRect, available);
    QFETCH(QMargins, frame);
    QFETCH(QSize, least);
    QFETCH(WindowPlace, expected);
    // The position is that of the frame's corner, while the size leaves the frame out; the
    // expected values follow the same split.
    const WindowPlace fitted = fitWindowPlace(wanted, available, frame, least);
    QCOMPARE(fitted.framePos, expected.framePos);
    QCOMPARE(fitted.size, expected.size);
}

void WindowPlacementTest::storedPlaceIsFittedAndKept_data()
{
    QTest::addColumn<QVariant>("pos");
    QTest::addColumn<QVariant>("size");
    QTest::newRow("huge square") << QVariant() << QVariant(QSize(100000, 100000));
    QTest::newRow("square at the crash limit") << QVariant() << QVariant(QSize(32768, 32768));
    QTest::newRow("the int limit") << QVariant(QPoint(INT_MAX, INT_MAX))
                                   << QVariant(QSize(INT_MAX, INT_MAX));
    QTest::newRow("off every screen") << QVariant(QPoint(-100000, -100000))
                                      << QVariant(QSize(400, 300));
    QTest::newRow("negative size") << QVariant(QPoint(10, 10)) << QVariant(QSize(-5, -5));
}

// The window comes up inside the screen and paints; as long as the user
// leaves it where it was put, the store keeps what it held.
void WindowPlacementTest::storedPlaceIsFittedAndKept()
{
    QFETCH(QVariant, pos);
    QFETCH(QVariant, size);
    storePlace(pos, size);
    // A missing position counts as (0, 0), which is also what the store is expected to hold at the
    // end.
    const QRect area = availableAreaAt(pos.isValid() ? pos.toPoint() : QPoint(0, 0));
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Inside, unless the window's least size is larger than the screen
        // (the offscreen screen is 800 x 600); then it starts at its corner.
        const QRect frame = window.frameGeometry();
        const QSize least = window.minimumSize();
        const QString where = QStringLiteral("%1,%2 %3 x %4").arg(frame.x()).arg(frame.y())
                                      .arg(frame.width()).arg(frame.height());
        QVERIFY2(area.contains(frame.topLeft()), qPrintable(where));
        // What the frame adds to the window. QRect's right() and bottom() are the last pixel
        // inside, hence the - 1: a frame at 0 with a least width of 900 and an overhang of 8 may
        // reach 907, even on a screen ending at 799.
        const QSize overhang = frame.size() - window.size();
        QVERIFY2(frame.right() <= qMax(area.right(), frame.left() + least.width()
                                                             + overhang.width() - 1),
                 qPrintable(where));
        QVERIFY2(frame.bottom() <= qMax(area.bottom(), frame.top() + least.height()
                                                               + overhang.height() - 1),
                 qPrintable(where));
        QVERIFY(!window.grab().isNull());
        QVERIFY(window.close());
    }
    QSettings s = store();
    // The raw values must come back, not the fitted ones, although the window was shown at another
    // place or size.
    QCOMPARE(s.value(QStringLiteral("pos")), pos.isValid() ? pos : QVariant(QPoint(0, 0)));
    QCOMPARE(s.value(QStringLiteral("size")), size);
}

void WindowPlacementTest::movedWindowIsStored()
{
    storePlace(QPoint(-100000, -100000), QSize(100000, 100000));
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The stored position lies far to the upper left, so the fitted one is the corner of the
        // available area. Moving from there makes the expected position that corner plus (5, 7).
        window.move(window.pos() + QPoint(5, 7));
        QVERIFY(window.close());
    }
    QSettings s = store();
    const QPoint pos = s.value(QStringLiteral("pos")).toPoint();
    const QSize size = s.value(QStringLiteral("size")).toSize();
    QCOMPARE(pos, availableAreaAt(pos).topLeft() + QPoint(5, 7));
    // Once the window has moved, its real size replaces the stored one. The exact figure depends
    // on screen and frame, so only the drop below the old value is checked.
    QVERIFY(size.width() < 100000 && size.height() < 100000);
}

// A window placed partly outside the workspace is reached by scrolling.
void WindowPlacementTest::workspaceScrollsToWindowsOutside()
{
    settingsStore().clear();
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // QMdiArea keeps its scroll bars off by default, so this policy has to be set for the rest to
    // work.
    QCOMPARE(window.workspace->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(window.workspace->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);

    ResultWindow *table = addTable(window, QSize(200, 150));
    // The viewport is measured next, and a visible bar would make it smaller. The QTRY macros keep
    // events running, as the layout may settle late.
    QTRY_VERIFY(!window.workspace->horizontalScrollBar()->isVisible());
    const QSize viewport = window.workspace->viewport()->size();
    // Leaves just 50 x 40 pixels of the frame's upper left corner in view, so both bars are
    // needed.
    frameOf(table)->move(viewport.width() - 50, viewport.height() - 40);
    QTRY_VERIFY(window.workspace->horizontalScrollBar()->isVisible());
    QTRY_VERIFY(window.workspace->verticalScrollBar()->isVisible());
    for (QScrollBar *bar : {window.workspace->horizontalScrollBar(),
                            window.workspace->verticalScrollBar()})
        bar->setValue(bar->maximum());
    QTRY_VERIFY(window.workspace->viewport()->rect().contains(frameOf(table)->geometry()));
}

// Cascading steps the windows down and right, each keeping its own size,
// the last one made on top.
void WindowPlacementTest::cascadeKeepsSizes()
{
    settingsStore().clear();
    MainWindow window;
    window.resize(1400, 1000);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QList<QMdiSubWindow *> frames;
    // Three different sizes, so a cascade that gave the windows a common size would fail.
    for (const QSize &size : {QSize(300, 200), QSize(420, 330), QSize(150, 260)})
        frames << frameOf(addTable(window, size));
    frames.at(1)->showMaximized();
    frames.at(1)->showNormal();
    // Taken after the second window has been maximized and restored, so the cascade is compared
    // with the sizes it really starts from.
    QList<QSize> sizes;
    for (QMdiSubWindow *frame : frames)
        sizes << frame->size();

    window.cascadeAct->trigger();
    for (int i = 0; i < frames.size(); ++i) {
        QCOMPARE(frames.at(i)->size(), sizes.at(i));
        if (i > 0) {
            QVERIFY(frames.at(i)->x() > frames.at(i - 1)->x());
            QVERIFY(frames.at(i)->y() > frames.at(i - 1)->y());
        }
    }
    QCOMPARE(frames.first()->pos(), QPoint(0, 0));
    // StackingOrder lists from the bottom up, so the last entry is the topmost window.
    QCOMPARE(window.workspace->subWindowList(QMdiArea::StackingOrder).last(), frames.last());
}

void WindowPlacementTest::selectionDialogsSitBesideTheDock_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("field plots") << 0;
    QTest::newRow("diagrams") << 1;
    QTest::newRow("statistics") << 2;
}

// The dialogs do not open over the workspace's new windows, which fill it
// from the upper left: they sit in the workspace's lower right corner, next
// to the dataset dock.
void WindowPlacementTest::selectionDialogsSitBesideTheDock()
{
    QFETCH(int, which);
    settingsStore().clear();
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The row's number picks from this array and from the dialogs below, so both must keep the
        // same order.
        QAction *actions[] = {window.plotSectorAct, window.diagramAct, window.statAct};
        actions[which]->trigger();
        // Read after the trigger, so that a dialog created by the action is seen. This needs
        // trigger() to return while the dialog is still open.
        QDialog *dialogs[] = {window.plotsDlg, window.diagramsDlg, window.statistikDlg};
        QDialog *dialog = dialogs[which];
        QVERIFY(dialog);
        QTRY_VERIFY(dialog->isVisible());
        // In global coordinates, like the position of a top-level dialog and the screen area it is
        // compared with.
        const QRect workspace(window.workspace->mapToGlobal(QPoint(0, 0)),
                              window.workspace->size());
        // Its frame taken to be as deep as the main window's.
        const QRect placed(dialog->pos(), dialog->size().grownBy(windowFrameMargins(&window)));
        const QRect area = availableAreaAt(workspace.center());
        QVERIFY(area.contains(placed));
        // The bottom edge is the workspace's, or the screen's where the workspace reaches below
        // it. For the width, with area.left() at 0 and workspace.right() at 699 there are 700
        // columns: a dialog 700 wide still meets the dock, one of 701 starts at the left edge.
        QCOMPARE(placed.bottom(), qMin(workspace.bottom(), area.bottom()));
        // Its right edge meets the dock, unless it is too wide to (the
        // offscreen screen is small): then it starts at the screen's edge.
        if (placed.width() <= workspace.right() - area.left() + 1)
            QCOMPARE(placed.right(), qMin(workspace.right(), area.right()));
        else
            QCOMPARE(placed.left(), area.left());
        window.close();
    }
}

TANDREVO_TEST_MAIN(WindowPlacementTest)
#include "tst_windowplacement.moc"
