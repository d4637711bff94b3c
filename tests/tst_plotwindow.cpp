/*
 * Tests a plot as a window: the state it starts in, its copy of the settings, its context menu,
 * its size inside the workspace and its end when closed. One main window is shown at the start and
 * shared by all tests. Plots that stay on their own are local variables, while those put into the
 * workspace are created with new and deleted by closing them. That deletion is deferred, so those
 * tests process the pending deletes before they check that the workspace is empty.
 */
#include "app/mainwindow.h"
#include "plot/cplot.h"
#include "tests/support/plotkinds.h"
#include "tests/support/testsupport.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTimer>

#include <qwt_plot_canvas.h>

#include <memory>

using namespace TestSupport;

namespace {

// Holds copies, so the entries remain usable after the menu and its actions are gone.
struct MenuEntry
{
    QString text;
    bool enabled;
};

// Clicks target and returns the entries of the popup menu that opened, or
// nothing when none did; the menu is closed again.
QList<MenuEntry> clickForMenu(QWidget *target, Qt::MouseButton button)
{
    QList<MenuEntry> entries;
    QTimer poll;
    // A menu may run its own event loop inside the click, which then does not return until the
    // menu is closed. A timer still fires in such a loop and can read and close the menu from
    // there.
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&]() {
        // Null while no popup is open or when the popup is not a menu; the next tick then tries
        // again.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            entries.append({action->text(), action->isEnabled()});
        menu->close();
    });
    // Must run before the click, or a blocking menu would never be closed.
    poll.start();
    // The click is sent straight to the target, so one position serves both the plot and its
    // canvas.
    QTest::mouseClick(target, button, Qt::NoModifier, QPoint(20, 20));
    // Give a menu that was not asked for the chance to show.
    QTest::qWait(50);
    return entries;
}

} // namespace

class PlotWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void newPlot();
    void copiesPlotSettings();
    void nameAndDatasetInfo();
    void kinds_data();
    void kinds();
    void otherButtonsOpenNoMenu();
    void plotSizeInWorkspace();
    void closingStopsTheTimer();

private:
    // Plots point back to this window through mainWindow, so it has to outlive them.
    std::unique_ptr<MainWindow> window;
};

void PlotWindowTest::initTestCase()
{
    window = std::make_unique<MainWindow>();
    window->show();
    // Frame sizes and the maximised state are tested later on, and those need a window that is
    // really on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
}

void PlotWindowTest::cleanupTestCase()
{
    window.reset();
}

void PlotWindowTest::newPlot()
{
    // A plot on the stack must simply go out of scope. It has WA_DeleteOnClose set, so close()
    // would make Qt delete an object that was not created with new.
    CPlot plot(window.get());
    QCOMPARE(plot.mainWindow, window.get());
    QCOMPARE(plot.xMin, 0);
    QCOMPARE(plot.xMax, 0);
    QCOMPARE(plot.yMin, 0);
    QCOMPARE(plot.yMax, 0);
    QCOMPARE(plot.xStep, 0.0);
    QCOMPARE(plot.yStep, 0.0);
    QCOMPARE(plot.plotWidth, 500);
    QCOMPARE(plot.plotHeight, 500);
    // The widget already has its plotWidth x plotHeight size before anything is drawn.
    QCOMPARE(plot.size(), QSize(500, 500));
    QCOMPARE(plot.markingMode, NoMarking);
    QCOMPARE(plot.markingThreshold, 0.0);
    QCOMPARE(plot.markingColor1, QColor(Qt::black));
    QCOMPARE(plot.markingColor2, QColor(Qt::red));
    // Dialogs, animation objects and the info marker do not exist in a new plot, so code using
    // these pointers has to expect null.
    QVERIFY(!plot.scalingDialog && !plot.labelDialog && !plot.markingDialog);
    QVERIFY(!plot.animationControl && !plot.animationTimer && !plot.infoMarker);
    QVERIFY(!plot.animating);
    QCOMPARE(plot.currentFrame, 0);
    QVERIFY(plot.itemList().isEmpty());
    QVERIFY(plot.testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(plot.contentsMargins(), QMargins(8, 8, 8, 8));

    // Matched with texts by index, so both lists must keep the same order. Having the plot as
    // parent means the actions are deleted along with it.
    const QList<QAction *> actions{plot.savePlotAction,    plot.animatePlotAction,
                                   plot.scalePlotAction,   plot.labelPlotAction,
                                   plot.setMarkingAction,  plot.saveSequenceAction};
    const QStringList texts{"Save plot",   "Animate plot", "Scale plot",
                            "Label plot",  "Set marking",  "Save animation sequence"};
    for (int i = 0; i < actions.size(); ++i) {
        QCOMPARE(actions[i]->text(), texts[i]);
        QCOMPARE(actions[i]->parent(), &plot);
        QVERIFY(!actions[i]->icon().isNull());
    }
}

void PlotWindowTest::copiesPlotSettings()
{
    // The window is shared, so its settings are saved here and restored at the end.
    const PlotSettings saved = window->plotSettings;
    // A reference: what is written to s changes the main window's own settings.
    PlotSettings &s = window->plotSettings;
    s.plotColor = QColor(1, 2, 3);
    s.dgrmInfoColor = QColor(4, 5, 6);
    s.infoFont = QFont(QStringLiteral("Courier"), 17);
    s.gridInterval = 7.5;
    s.showOnlyEndpoints = true;
    s.centerSize = 21;
    s.dgrmColorMode = Plain;

    CPlot plot(window.get());
    QCOMPARE(plot.plotSettings.plotColor, QColor(1, 2, 3));
    QCOMPARE(plot.plotSettings.dgrmInfoColor, QColor(4, 5, 6));
    QCOMPARE(plot.plotSettings.infoFont, s.infoFont);
    QCOMPARE(plot.plotSettings.gridInterval, 7.5);
    QVERIFY(plot.plotSettings.showOnlyEndpoints);
    QCOMPARE(plot.plotSettings.centerSize, 21);
    QCOMPARE(plot.plotSettings.dgrmColorMode, int(Plain));

    // A later copy takes the main window's values again.
    s.sectorColor = QColor(7, 8, 9);
    s.endPointSize = 3;
    // The plot holds a copy by value, so a change made after its construction stays unseen until
    // copyPlotSettings is called.
    QVERIFY(plot.plotSettings.sectorColor != QColor(7, 8, 9));
    plot.copyPlotSettings();
    QCOMPARE(plot.plotSettings.sectorColor, QColor(7, 8, 9));
    QCOMPARE(plot.plotSettings.endPointSize, 3);
    window->plotSettings = saved;
}

void PlotWindowTest::nameAndDatasetInfo()
{
    CPlot plot(window.get());
    plot.setPlotName(QStringLiteral("Histogram for cells.txt"));
    QCOMPARE(plot.plotName, QStringLiteral("Histogram for cells.txt"));
    QCOMPARE(plot.windowTitle(), QStringLiteral("Histogram for cells.txt"));
    // Calibration and time interval differ, as do the units, so swapped arguments would be
    // noticed.
    plot.setDatasetInfo(0.5, 2, QStringLiteral("µm"), QStringLiteral("min"));
    QCOMPARE(plot.datasetCalibration, 0.5);
    QCOMPARE(plot.datasetTimeInterval, 2.0);
    QCOMPARE(plot.datasetLengthUnit, QStringLiteral("µm"));
    QCOMPARE(plot.datasetTimeUnit, QStringLiteral("min"));
}

// The three kinds drawn from tracks or fields are plot windows, the four diagrams are diagram
// windows. The test derives the enabled menu entries from that column.
void PlotWindowTest::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("windowKind");
    QTest::newRow("trajectory plot") << int(TrajectoryPlot) << int(PlotWindow);
    QTest::newRow("circular field") << int(CircularField) << int(PlotWindow);
    QTest::newRow("sector field") << int(SectorField) << int(PlotWindow);
    QTest::newRow("rose diagram") << int(RoseDiagram) << int(DiagramWindow);
    QTest::newRow("bar diagram") << int(BarDiagram) << int(DiagramWindow);
    QTest::newRow("circular diagram") << int(CircularDiagram) << int(DiagramWindow);
    QTest::newRow("density diagram") << int(DensityDiagram) << int(DiagramWindow);
}

// The window kind and the context menu of every plot kind; a right click
// on the canvas reaches the plot's menu as well.
void PlotWindowTest::kinds()
{
    QFETCH(int, kind);
    QFETCH(int, windowKind);

    CPlot plot(window.get());
    setUpPlotKind(plot, kind);
    QCOMPARE(int(plot.plotKind), kind);
    QCOMPARE(plot.widgetKind(), windowKind);

    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    const bool trackPlot = windowKind == PlotWindow;
    const QStringList texts{"Scale plot",  "Label plot",   "Set marking",
                            "Save plot",   "Animate plot", "Save animation sequence"};
    // Matched with texts by index. For a bar diagram trackPlot is false, which leaves only "Scale
    // plot", "Label plot" and "Save plot" enabled.
    const QList<bool> enabled{true, true, trackPlot, true, trackPlot, trackPlot};
    for (QWidget *target : {static_cast<QWidget *>(&plot), plot.canvas()}) {
        const QList<MenuEntry> entries = clickForMenu(target, Qt::RightButton);
        // Comes before the loop because the list is empty when no menu opened, and indexing it
        // would then go out of range.
        QCOMPARE(entries.size(), texts.size());
        for (int i = 0; i < texts.size(); ++i) {
            QCOMPARE(entries[i].text, texts[i]);
            QCOMPARE(entries[i].enabled, enabled[i]);
        }
    }
}

void PlotWindowTest::otherButtonsOpenNoMenu()
{
    CPlot plot(window.get());
    setUpPlotKind(plot, TrajectoryPlot);
    plot.show();
    QVERIFY(QTest::qWaitForWindowExposed(&plot));
    // An empty list means that no menu appeared during the click or the 50 ms wait after it.
    QVERIFY(clickForMenu(&plot, Qt::LeftButton).isEmpty());
    QVERIFY(clickForMenu(plot.canvas(), Qt::MiddleButton).isEmpty());
}

// plotWidth x plotHeight is the plot's own size inside its workspace frame,
// at the start and after every drawing.
void PlotWindowTest::plotSizeInWorkspace()
{
    // Created with new because closing its frame at the end of the test deletes it.
    auto *plot = new CPlot(window.get());
    setUpPlotKind(*plot, SectorField);
    auto *diagram = new CPlot(window.get());
    setUpPlotKind(*diagram, BarDiagram);
    QMdiSubWindow *frame = window->addWorkspaceWindow(plot);
    window->addWorkspaceWindow(diagram);
    QCOMPARE(plot->size(), QSize(500, 500));
    QCOMPARE(diagram->size(), QSize(500, 500));
    // The frame is the direct parent, so plot->size() is the size without title bar and borders.
    QCOMPARE(plot->parentWidget(), frame);

    plot->plotWidth = 320;
    plot->plotHeight = 240;
    // Changing plotWidth and plotHeight does nothing by itself; the replot resizes the plot, and
    // the frame grows around it.
    plot->replotData(ThisPlotOnly);
    QCOMPARE(plot->size(), QSize(320, 240));
    QVERIFY(frame->width() > 320 && frame->height() > 240);

    diagram->plotWidth = 610;
    diagram->plotHeight = 430;
    diagram->replotData(ThisPlotOnly);
    QCOMPARE(diagram->size(), QSize(610, 430));

    // A maximised frame keeps the size the user gave it.
    frame->showMaximized();
    // Taken after maximising, so the check compares against whatever size the workspace gave the
    // plot. The replot with a width of 300 must leave it alone.
    const QSize maximised = plot->size();
    plot->plotWidth = 300;
    plot->replotData(ThisPlotOnly);
    QCOMPARE(plot->size(), maximised);

    window->workspace->closeAllSubWindows();
    // Closing only schedules the deletion. Running it here leaves the shared window's workspace
    // empty for the next test.
    processDeferredDeletes();
    QVERIFY(workspaceWindows(*window).isEmpty());
}

void PlotWindowTest::closingStopsTheTimer()
{
    auto *plot = new CPlot(window.get());
    setUpPlotKind(*plot, TrajectoryPlot);
    window->addWorkspaceWindow(plot);
    // Stands for a running animation. As a child of the plot, the timer is deleted with it.
    plot->animationTimer = new QTimer(plot);
    plot->animationTimer->start(5);
    // A QPointer turns null when its object is destroyed, so both can be checked after the plot is
    // gone; plain pointers would dangle.
    QPointer<QTimer> timer = plot->animationTimer;
    QPointer<CPlot> guard = plot;

    // WA_DeleteOnClose turns this close into a deferred delete, which the next call carries out.
    plot->close();
    processDeferredDeletes();
    QVERIFY(!guard);
    QVERIFY(!timer);
    QVERIFY(workspaceWindows(*window).isEmpty());
}

TANDREVO_TEST_MAIN(PlotWindowTest)
#include "tst_plotwindow.moc"
