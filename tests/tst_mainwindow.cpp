/*
 * Checks the main window without any datasets: its menus, toolbar, dock and start values, the
 * handling of workspace windows, and the about box. Plain ResultWindow tables stand for workspace
 * content; addTable() puts them in, and the tests then compare the Window menu, the actions and
 * the QMdiArea frames. Each test builds its own MainWindow on settings cleared by init(). Closed
 * windows are destroyed through deferred deletion, so a test must call processDeferredDeletes()
 * before it checks that something has gone.
 */
#include "app/mainwindow.h"
#include "tests/support/testsupport.h"
#include "workspace/resultwindow.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>

using TestSupport::ModalCatcher;
using TestSupport::settingsStore;

namespace {

// Separators become "|", so one comparison of string lists covers texts, order and grouping
// together. The ampersands of the mnemonics stay in the texts.
QStringList actionTexts(const QList<QAction *> &actions)
{
    QStringList texts;
    for (QAction *action : actions)
        texts << (action->isSeparator() ? QStringLiteral("|") : action->text());
    return texts;
}

// The title must match exactly, ampersand included, as in "&File". Without a match the result is
// null, and the callers use it unchecked, so a renamed menu has to be renamed in the tests too.
QMenu *menuNamed(MainWindow &window, const QString &title)
{
    for (QAction *action : window.menuBar()->actions()) {
        if (action->menu() && action->text() == title)
            return action->menu();
    }
    return nullptr;
}

// The Window menu as the user sees it when it opens.
QList<QAction *> openWindowMenu(MainWindow &window)
{
    // Emitting the signal by hand makes the window refresh its entries without opening a popup.
    // Lists fetched earlier do not show later changes, so fetch again after each change of the
    // workspace.
    QMenu *menu = menuNamed(window, QStringLiteral("&Window"));
    emit menu->aboutToShow();
    return menu->actions();
}

// The title is set before the table joins the workspace, and the table is shown last, which makes
// it the active window. It deletes itself on close, so the returned pointer must not be used after
// the deferred deletes have run; hold a QPointer where the test needs to look.
ResultWindow *addTable(MainWindow &window, const QString &title)
{
    auto *table = new ResultWindow(&window);
    table->setWindowTitle(title);
    window.addWorkspaceWindow(table);
    table->show();
    return table;
}

// The ten entries that stand before the window list. The size doubles as the index of the first
// window entry, and the last "|" is separatorAct, which is hidden while there are no windows.
const QStringList fixedWindowEntries = {
    "Cl&ose", "Close all", "|", "&Tile", "&Cascade", "Arrange &icons", "|",
    "Ne&xt", "Pre&vious", "|"};

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    // Stored settings could change the start values that the tests compare, so every test function
    // and data row begins with an empty store.
    void init() { settingsStore().clear(); }
    // Runs after the test's local MainWindow has gone, so that deletions still pending do not
    // spill over into the next test.
    void cleanup() { TestSupport::processDeferredDeletes(); }

    void frame();
    void windowActionsFollowTheWorkspace();
    void windowMenu_data();
    void windowMenu();
    void windowMenuEntryActivates();
    void closedWindowLeavesMenu();
    void ctrlF4ClosesActiveWindow();
    void selfClosingWidgetTakesItsFrame();
    void resultWindowKeepsItsSize();
    void hugeSizeDoesNotWrap();
    void arrangeIconsLinesUpMinimised_data();
    void arrangeIconsLinesUpMinimised();
    void aboutBox();
};

void MainWindowTest::frame()
{
    MainWindow window;
    window.show();
    QCOMPARE(window.windowTitle(), QStringLiteral("Tandrevo"));

    // The menu bar holds a separator of its own before "&Help", so it is listed in the same
    // notation as the menus. This comparison also proves that the menus looked up next exist.
    QStringList menus;
    for (QAction *action : window.menuBar()->actions())
        menus << (action->isSeparator() ? QStringLiteral("|") : action->text());
    QCOMPARE(menus, QStringList({"&File", "&Window", "|", "&Help"}));
    QCOMPARE(actionTexts(menuNamed(window, "&File")->actions()),
             QStringList({"&Import data", "|", "E&xit"}));
    QCOMPARE(actionTexts(menuNamed(window, "&Help")->actions()),
             QStringList({"&About", "About &Qt"}));

    QToolBar *toolBar = window.findChild<QToolBar *>();
    QVERIFY(toolBar);
    QCOMPARE(toolBar->windowTitle(), QStringLiteral("File"));
    QCOMPARE(toolBar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(window.toolBarArea(toolBar), Qt::TopToolBarArea);
    QCOMPARE(actionTexts(toolBar->actions()),
             QStringList({"&Import data", "|", "Plot data", "Sector plots", "Diagrams",
                          "Measured values", "Plot settings", "Statistics", "|", "Close all",
                          "Remove data"}));
    for (QAction *action : toolBar->actions())
        QVERIFY2(action->isSeparator() || !action->icon().isNull(), qPrintable(action->text()));

    QCOMPARE(window.importAct->shortcut(), QKeySequence("Ctrl+I"));
    QCOMPARE(window.exitAct->shortcut(), QKeySequence("Ctrl+Q"));
    QCOMPARE(window.previousAct->shortcut(), QKeySequence("Ctrl+Shift+F6"));
    QCOMPARE(window.closeAllAct->statusTip(), QStringLiteral("Close all the windows"));

    QCOMPARE(window.statusBar()->currentMessage(), QStringLiteral("Ready"));

    QDockWidget *dock = window.findChild<QDockWidget *>();
    QVERIFY(dock);
    QCOMPARE(dock->windowTitle(), QStringLiteral("Datasets"));
    // Equality, not a test of one flag: the dock can be moved but neither closed nor floated, so
    // the dataset list cannot be lost from the window.
    QCOMPARE(dock->features(), QDockWidget::DockWidgetMovable);
    QCOMPARE(window.dockWidgetArea(dock), Qt::RightDockWidgetArea);
    QVERIFY(dock->isAreaAllowed(Qt::LeftDockWidgetArea));
    QVERIFY(!dock->isAreaAllowed(Qt::TopDockWidgetArea));
    // 272 at most, unless the set-up form needs more with the platform's fonts.
    QCOMPARE(dock->maximumWidth(), qMax(272, dock->minimumSizeHint().width()));
    QCOMPARE(window.datasetList->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(window.datasetList->contextMenuPolicy(), Qt::CustomContextMenu);
    QVERIFY(dock->isAncestorOf(window.datasetList));

    QCOMPARE(window.sectorAngle, 66);
    QCOMPARE(window.sectorPosition, 0);
    QCOMPARE(window.circleRadius, 10);
    // -1 means that no find-maximum is running; field mode 0 means that no field has been
    // requested yet.
    QCOMPARE(window.maxPlotNumber, -1);
    QCOMPARE(window.fieldMode, 0);

    // The picture is for looking at by eye. Neither the directory nor the saving is checked, so a
    // failure to write does not fail the test.
    QDir().mkpath(QStringLiteral("/tmp/tandrevo-shots"));
    window.resize(1100, 700);
    window.grab().save(QStringLiteral("/tmp/tandrevo-shots/mainwindow.png"));
}

void MainWindowTest::windowActionsFollowTheWorkspace()
{
    MainWindow window;
    window.show();
    // These actions need a workspace window to act on, so they are enabled and disabled together.
    // plotAct is left out: it stays enabled in an empty workspace.
    const QList<QAction *> windowActions = {window.closeAct, window.closeAllAct, window.tileAct,
                                            window.cascadeAct, window.arrangeAct, window.nextAct,
                                            window.previousAct};
    for (QAction *action : windowActions)
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    QVERIFY(!window.separatorAct->isVisible());
    QVERIFY(window.plotAct->isEnabled());

    ResultWindow *table = addTable(window, QStringLiteral("Table"));
    for (QAction *action : windowActions)
        QVERIFY2(action->isEnabled(), qPrintable(action->text()));
    QVERIFY(window.separatorAct->isVisible());

    table->close();
    // The closed table and its frame count as present until their deferred deletion has run, so
    // the actions are checked after it.
    TestSupport::processDeferredDeletes();
    for (QAction *action : windowActions)
        QVERIFY2(!action->isEnabled(), qPrintable(action->text()));
    QVERIFY(!window.separatorAct->isVisible());
}

void MainWindowTest::windowMenu_data()
{
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("none") << QStringList() << QStringList();
    QTest::newRow("one") << QStringList({"Original data"}) << QStringList({"&1 Original data"});
    QTest::newRow("same titles") << QStringList({"Plot", "Plot"})
                                 << QStringList({"&1 Plot", "&2 Plot"});
    QStringList ten, tenEntries;
    for (int i = 1; i <= 10; ++i) {
        // One arg() call replaces both occurrences of %1, so i = 3 gives "&3 W3". From 10 on there
        // is no single digit left for a mnemonic, hence the plain "10 W10".
        ten << QStringLiteral("W%1").arg(i);
        tenEntries << (i < 10 ? QStringLiteral("&%1 W%1").arg(i) : QStringLiteral("10 W10"));
    }
    QTest::newRow("ten") << ten << tenEntries;
}

void MainWindowTest::windowMenu()
{
    QFETCH(QStringList, titles);
    QFETCH(QStringList, entries);

    MainWindow window;
    window.show();
    for (const QString &title : titles)
        addTable(window, title);

    // The menu must be opened before the comparison, and after the last addTable(), for its
    // entries to match the workspace.
    const QList<QAction *> actions = openWindowMenu(window);
    QCOMPARE(actionTexts(actions.mid(0, fixedWindowEntries.size())), fixedWindowEntries);
    QCOMPARE(actions.at(fixedWindowEntries.size() - 1), window.separatorAct);
    QCOMPARE(window.separatorAct->isVisible(), !titles.isEmpty());

    // For the row without titles the start index equals the size of the list, and mid() then
    // returns an empty list, which matches the empty expectation.
    const QList<QAction *> windowEntries = actions.mid(fixedWindowEntries.size());
    QCOMPARE(actionTexts(windowEntries), entries);
    // The last window added is the active one, and only its entry is checked.
    for (int i = 0; i < windowEntries.size(); ++i) {
        QVERIFY(windowEntries.at(i)->isCheckable());
        QCOMPARE(windowEntries.at(i)->isChecked(), i == windowEntries.size() - 1);
    }
}

void MainWindowTest::windowMenuEntryActivates()
{
    MainWindow window;
    window.show();
    ResultWindow *first = addTable(window, QStringLiteral("First"));
    addTable(window, QStringLiteral("Second"));
    QCOMPARE(window.workspace->currentSubWindow()->widget()->windowTitle(),
             QStringLiteral("Second"));

    const QList<QAction *> actions = openWindowMenu(window);
    // The first index after the fixed entries belongs to "First", which is not active at this
    // point, so triggering it has a visible effect.
    actions.at(fixedWindowEntries.size())->trigger();
    QCOMPARE(window.workspace->currentSubWindow()->widget(), first);

    // The menu is opened again because the check marks are compared after the activation, not as
    // they were before it.
    const QList<QAction *> again = openWindowMenu(window);
    QVERIFY(again.at(fixedWindowEntries.size())->isChecked());
    QVERIFY(!again.at(fixedWindowEntries.size() + 1)->isChecked());
}

void MainWindowTest::closedWindowLeavesMenu()
{
    MainWindow window;
    window.show();
    addTable(window, QStringLiteral("Keep"));
    ResultWindow *gone = addTable(window, QStringLiteral("Gone"));
    addTable(window, QStringLiteral("Last"));

    gone->close();
    TestSupport::processDeferredDeletes();
    // The numbers are given afresh without a gap: "Last" was third and becomes "&2" once "Gone"
    // has left.
    QCOMPARE(actionTexts(openWindowMenu(window).mid(fixedWindowEntries.size())),
             QStringList({"&1 Keep", "&2 Last"}));
    QCOMPARE(window.workspaceWidgets().size(), 2);
}

void MainWindowTest::ctrlF4ClosesActiveWindow()
{
    MainWindow window;
    window.show();
    // Keyboard shortcuts take effect in the active window only, so the test waits for the
    // activation before it sends the key.
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    addTable(window, QStringLiteral("Stays"));
    // The guarded pointer turns null when the table is destroyed, which proves deletion and not
    // just hiding.
    QPointer<ResultWindow> active = addTable(window, QStringLiteral("Closes"));

    QTest::keyClick(active.data(), Qt::Key_F4, Qt::ControlModifier);
    TestSupport::processDeferredDeletes();
    QVERIFY(active.isNull());
    QCOMPARE(window.workspaceWidgets().size(), 1);
    QCOMPARE(window.workspaceWidgets().first()->windowTitle(), QStringLiteral("Stays"));
}

void MainWindowTest::selfClosingWidgetTakesItsFrame()
{
    MainWindow window;
    window.show();
    ResultWindow *table = addTable(window, QStringLiteral("Self"));
    QPointer<QMdiSubWindow> frame = window.workspace->subWindowList().first();
    // The close is asked of the inner widget, not of its frame. The frame must follow, or an empty
    // subwindow would stay behind in the workspace.
    table->close();
    TestSupport::processDeferredDeletes();
    QVERIFY(frame.isNull());
    QVERIFY(window.workspace->subWindowList().isEmpty());
    QVERIFY(window.workspace->currentSubWindow() == nullptr);
}

void MainWindowTest::resultWindowKeepsItsSize()
{
    MainWindow window;
    window.show();
    ResultWindow *table = addTable(window, QStringLiteral("Sized"));
    // The size is that of the table inside its frame, so the frame must have been made larger by
    // its borders and title bar for this to hold.
    QCOMPARE(table->size(), QSize(380, 300));
    QCOMPARE(table->widgetKind(), int(TableWindow));
    QCOMPARE(table->table->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(table->testAttribute(Qt::WA_DeleteOnClose));
}

void MainWindowTest::hugeSizeDoesNotWrap()
{
    MainWindow window;
    window.show();
    ResultWindow *table = addTable(window, QStringLiteral("Huge"));
    QMdiSubWindow *frame = window.workspace->subWindowList().first();
    // Hidden, so nothing tries to paint a window of that size.
    frame->hide();
    // Borders added to INT_MAX no longer fit into an int. A sum that wrapped would come out
    // negative and shrink the window, which the comparisons with the initial 380 by 300 would
    // show.
    MainWindow::resizeWorkspaceWindow(table, QSize(INT_MAX, INT_MAX));
    QVERIFY(frame->width() > 380);
    QVERIFY(frame->height() > 300);
    QVERIFY(table->width() >= 380);
    // Back to an ordinary size before closing, so that nothing afterwards has to deal with the
    // huge one.
    frame->resize(400, 300);
    table->close();
}

void MainWindowTest::arrangeIconsLinesUpMinimised_data()
{
    QTest::addColumn<int>("fullRows");
    QTest::addColumn<int>("extra");

    // The number of windows is fullRows * perRow + extra, since perRow is known only at run time.
    // With 5 icons per row the rows give 2 and 11 windows, the latter being two full rows and one
    // icon in a third.
    QTest::newRow("one row") << 0 << 2;
    QTest::newRow("wraps into rows above") << 2 << 1;
}

void MainWindowTest::arrangeIconsLinesUpMinimised()
{
    QFETCH(int, fullRows);
    QFETCH(int, extra);

    MainWindow window;
    // Wider than the offscreen screen, so that a row holds several icons.
    window.resize(1280, 1024);
    window.show();
    // The probe is measured to learn the size of a minimised frame, which depends on the style. It
    // stays as the first window, which is why the loop below starts at 1.
    addTable(window, QStringLiteral("probe"));
    QMdiSubWindow *probe = window.workspace->subWindowList().first();
    probe->showMinimized();
    const QSize icon = probe->size();
    const QSize area = window.workspace->viewport()->size();
    const int perRow = qMax(1, area.width() / icon.width());
    // With a single icon per row the wrapping could not be told from plain stacking, so the test
    // insists on at least two.
    QVERIFY(perRow >= 2);

    const int count = fullRows * perRow + extra;
    for (int i = 1; i < count; ++i)
        addTable(window, QStringLiteral("W%1").arg(i));
    // subWindowList() returns the frames in creation order by default, so the index i is also the
    // expected place in the arrangement.
    const QList<QMdiSubWindow *> frames = window.workspace->subWindowList();
    QCOMPARE(frames.size(), count);
    // Icons the user dragged about go back into line.
    for (int i = 0; i < count; ++i) {
        frames.at(i)->showMinimized();
        frames.at(i)->move(37 + 5 * i, 11 + 3 * i);
    }
    // trigger() does nothing on a disabled action, so it is enabled explicitly to make the test
    // independent of how minimising affects it.
    window.arrangeAct->setEnabled(true);
    window.arrangeAct->trigger();

    for (int i = 0; i < count; ++i) {
        // Rows fill from left to right, beginning at the bottom edge. With 5 per row, icon 4 ends
        // the bottom row and icon 5 starts at x = 0, two icon heights above the edge.
        const QPoint expected((i % perRow) * icon.width(),
                              area.height() - (i / perRow + 1) * icon.height());
        QCOMPARE(frames.at(i)->pos(), expected);
    }
}

void MainWindowTest::aboutBox()
{
    MainWindow window;
    window.show();

    // A copy of what the box showed. The box no longer exists when the comparisons run, so its
    // values are taken while it is open; a label that is not found leaves the defaults, which then
    // fail the comparison.
    struct Seen
    {
        QString title;
        QSize size;
        Qt::WindowModality modality = Qt::NonModal;
        QColor window, disabledText;
        QSize logoSize;
        QString text;
        int lineWidth = 0;
    };
    QList<Seen> seen;
    ModalCatcher catcher;
    catcher.handler = [&seen](QWidget *box) {
        Seen s;
        s.title = box->windowTitle();
        s.size = box->size();
        s.modality = box->windowModality();
        s.window = box->palette().color(QPalette::Active, QPalette::Window);
        s.disabledText = box->palette().color(QPalette::Disabled, QPalette::Text);
        if (auto *logo = box->findChild<QLabel *>(QStringLiteral("label_4")))
            s.logoSize = logo->pixmap(Qt::ReturnByValue).size();
        if (auto *text = box->findChild<QLabel *>(QStringLiteral("label"))) {
            s.text = text->text();
            s.lineWidth = text->lineWidth();
        }
        // Only the first of the two boxes is saved as a picture.
        if (seen.isEmpty())
            box->grab().save(QStringLiteral("/tmp/tandrevo-shots/about.png"));
        seen.append(s);
        return false;
    };

    window.aboutAct->trigger();
    // Opened a second time to show that closing the first box leaves the action usable and that
    // the second looks the same.
    window.aboutAct->trigger();
    // Checked first, since a fired watchdog would make the recorded values meaningless.
    QVERIFY(!catcher.watchdogFired);
    QCOMPARE(seen.size(), 2);
    for (const Seen &s : seen) {
        QCOMPARE(s.title, QStringLiteral("About"));
        QCOMPARE(s.size, QSize(666, 212));
        QCOMPARE(s.modality, Qt::ApplicationModal);
        QCOMPARE(s.window, QColor(Qt::white));
        QCOMPARE(s.disabledText, QColor(127, 127, 127));
        QCOMPARE(s.logoSize, QSize(256, 159));
        QVERIFY(s.text.contains(QStringLiteral("Tandrevo V2.0")));
        QCOMPARE(s.lineWidth, 2);
    }
    // Each box is gone once it has closed.
    QVERIFY(window.findChildren<QDialog *>().isEmpty());
}

TANDREVO_TEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"
