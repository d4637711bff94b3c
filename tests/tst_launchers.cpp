/*
 * Checks how the main window opens plots for the selected datasets, through real clicks and
 * through direct calls of plotSelected(). A test usually writes track files, imports them, selects
 * rows and applies the set-up with the driver, then calls launch() and looks at the messages, the
 * opened CPlot windows and the steering state. That state (fieldMode, fieldPlots, maxPlotNumber)
 * lives in the main window and carries over from one request to the next, so the order of the
 * steps within a test matters. Qt Test runs init() and cleanup() around each data row, which gives
 * every row its own session.
 */
#include "app/mainwindow.h"
#include "plot/cplot.h"
#include "plot/cplotsdlg.h"
#include "tests/support/datasetdriver.h"
#include "tests/support/testsupport.h"

#include <QListWidget>
#include <QPushButton>
#include <QToolBar>

#include <qwt_plot_marker.h>
#include <qwt_text.h>

using TestSupport::MessageRecord;
using TestSupport::ThreeEnds;
using TestSupport::catchMessages;
using TestSupport::messageTexts;
using TestSupport::trackFile;

class LaunchersTest : public QObject, protected TestSupport::DatasetSessionFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refusals_data();
    void refusals();
    void uninitialisedDatasetIsSkipped_data();
    void uninitialisedDatasetIsSkipped();
    void fieldCountsWithDefaults_data();
    void fieldCountsWithDefaults();
    void trajectoryPlotTakesTheDataset();
    void fieldRequestsReplaceSteeredPlots();
    void dispatchIsExact();

private:
    // Runs a launcher the way a user would: "Plot data" from the toolbar,
    // a field from the dialog's buttons (opened first when needed).
    QList<MessageRecord> launch(const QString &launcher,
                                const std::function<void()> &onMessage = {});
    QList<CPlot *> plots() const;
    static QString infoText(const CPlot *plot)
    {
        // A plot without a marker yields an empty string, so a comparison with the expected text
        // fails cleanly instead of dereferencing null.
        return plot->infoMarker ? plot->infoMarker->label().text() : QString();
    }
};

void LaunchersTest::init()
{
    startSession();
    // The tests send mouse clicks to the window's widgets, so it has to be on screen before a test
    // body starts.
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void LaunchersTest::cleanup()
{
    endSession();
}

// "plot data" goes through the toolbar and "sector" through the dialog; any other text ends at the
// circle button, so a misspelt launcher would test the circular field. The returned records cover
// the final click, and onMessage is handed on to the message catcher.
QList<MessageRecord> LaunchersTest::launch(const QString &launcher,
                                          const std::function<void()> &onMessage)
{
    if (launcher == QLatin1String("plot data")) {
        QWidget *button = window->fileToolBar->widgetForAction(window->plotAct);
        return catchMessages([button] { QTest::mouseClick(button, Qt::LeftButton); }, {},
                             onMessage);
    }
    // The dialog is created on demand and may have been closed by an earlier step, hence both
    // checks. This click is outside catchMessages(), so the result holds nothing from opening the
    // dialog.
    if (!window->plotsDlg || !window->plotsDlg->isVisible())
        QTest::mouseClick(window->fileToolBar->widgetForAction(window->plotSectorAct),
                          Qt::LeftButton);
    auto *button = window->plotsDlg->findChild<QPushButton *>(
            launcher == QLatin1String("sector") ? "_plotSectorFieldBtn" : "_plotCircularFieldBtn");
    // The middle callback is true just for the plots dialog. It is open during the click without
    // being a message, so it must be told apart from the boxes that are to be recorded.
    return catchMessages([button] { QTest::mouseClick(button, Qt::LeftButton); },
                         [](QWidget *widget) { return qobject_cast<CPlotsDlg *>(widget); },
                         onMessage);
}

QList<CPlot *> LaunchersTest::plots() const
{
    return TestSupport::workspaceWindowsOf<CPlot>(*window);
}

void LaunchersTest::refusals_data()
{
    QTest::addColumn<QString>("launcher");
    QTest::addColumn<bool>("imported");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("fieldMode");

    for (const char *launcher : {"plot data", "sector", "circle"}) {
        // The launcher is wrapped in QByteArray because comparing two const char pointers would
        // compare addresses, not text. The modes are 1 for the sector, 2 for the circle and 0 for
        // "plot data", which leaves the initial mode as it is.
        const int mode = QByteArray(launcher) == "sector" ? 1
                : QByteArray(launcher) == "circle"         ? 2
                                                           : 0;
        QTest::addRow("%s, nothing imported", launcher)
                << launcher << false << "No dataset imported" << mode;
        QTest::addRow("%s, nothing selected", launcher)
                << launcher << true << "No dataset selected" << mode;
    }
}

void LaunchersTest::refusals()
{
    QFETCH(QString, launcher);
    QFETCH(bool, imported);
    QFETCH(QString, message);
    QFETCH(int, fieldMode);

    // Importing alone selects nothing, so this branch separates "No dataset selected" from "No
    // dataset imported", where the list is still empty.
    if (imported) {
        driver->writeFile("a.txt", trackFile(ThreeEnds));
        driver->importFiles({"a.txt"});
    }
    const QList<MessageRecord> messages = launch(launcher);

    // This comparison has to come first: it leaves the test when no message was caught, and so
    // protects the at(0) calls below.
    QCOMPARE(messageTexts(messages), QStringList{message});
    QCOMPARE(messages.at(0).title, QString());
    // Over the dialog when it asked; the toolbar's "Plot data" has none.
    QCOMPARE(messages.at(0).parent,
             launcher == "plot data" ? nullptr : static_cast<QWidget *>(window->plotsDlg));
    QVERIFY(plots().isEmpty());
    // The mode is expected to change although the request was refused: a refused "sector" leaves 1
    // behind, not 0.
    QCOMPARE(window->fieldMode, fieldMode);
}

void LaunchersTest::uninitialisedDatasetIsSkipped_data()
{
    QTest::addColumn<QString>("launcher");
    QTest::addColumn<int>("kind");

    QTest::newRow("plot data") << "plot data" << int(TrajectoryPlot);
    QTest::newRow("sector") << "sector" << int(SectorField);
    QTest::newRow("circle") << "circle" << int(CircularField);
}

void LaunchersTest::uninitialisedDatasetIsSkipped()
{
    QFETCH(QString, launcher);
    QFETCH(int, kind);

    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        driver->writeFile(name, trackFile(ThreeEnds));
    driver->importFiles({"a.txt", "b.txt", "c.txt"});
    // Only the first and third rows are set up. Selecting all three afterwards puts the
    // uninitialised b.txt in the middle, which shows that the loop goes on after a refusal instead
    // of stopping.
    driver->select({0, 2});
    driver->apply();
    driver->select({0, 1, 2});

    // The report comes between the first and the third window.
    QList<int> windowsAtMessage;
    // The callback counts the plot windows at the moment of the message. The expected list {1}
    // means that a.txt was already open and c.txt was not; a report made before or after the whole
    // run would give 0 or 2.
    const QList<MessageRecord> messages =
            launch(launcher, [this, &windowsAtMessage] { windowsAtMessage << plots().size(); });

    QCOMPARE(messageTexts(messages), QStringList{"Dataset b.txt not initialized"});
    QCOMPARE(windowsAtMessage, QList<int>{1});
    const QList<CPlot *> opened = plots();
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.at(0)->windowTitle(), QString("a.txt"));
    QCOMPARE(opened.at(1)->windowTitle(), QString("c.txt"));
    for (CPlot *plot : opened) {
        QCOMPARE(int(plot->plotKind), kind);
        QVERIFY(plot->isVisible());
    }

    // The fields are numbered 1 and 2; trajectory plots are not steered.
    QList<CPlot *> steered;
    // fieldPlots holds guarded pointers, so they are unwrapped to make the list comparable with
    // the opened windows. The comparison also fixes the order.
    for (const QPointer<CPlot> &plot : qAsConst(window->fieldPlots))
        steered << plot.data();
    QCOMPARE(steered, kind == TrajectoryPlot ? QList<CPlot *>{} : opened);
}

void LaunchersTest::fieldCountsWithDefaults_data()
{
    QTest::addColumn<QString>("launcher");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("info");

    // Angle 66 at position 0 holds (5, 0) only; radius 10 holds (5, 0) and
    // (-3, 1).
    QTest::newRow("sector") << "sector" << int(SectorField)
                            << "Number of tracks: 0003, Counts inside: 0001, Counts outside: 0002\n"
                               "Position[deg]: 000, Interiour angle[deg]: 066";
    QTest::newRow("circle") << "circle" << int(CircularField)
                            << "Number of tracks: 0003, Counts inside: 0002, Counts outside: 0001\n"
                               "Radius:  10 [mm]";
}

void LaunchersTest::fieldCountsWithDefaults()
{
    QFETCH(QString, launcher);
    QFETCH(int, kind);
    QFETCH(QString, info);

    driver->writeFile("a.txt", trackFile(ThreeEnds));
    driver->importFiles({"a.txt"});
    driver->select({0});
    driver->apply("1", 1);

    QVERIFY(messageTexts(launch(launcher)).isEmpty());
    const QList<CPlot *> opened = plots();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(int(opened.at(0)->plotKind), kind);
    QCOMPARE(infoText(opened.at(0)), info);
    // A plot carries the parameter of its own kind and leaves the other at zero: a sector field
    // has angle 66 and radius 0, a circular field angle 0 and radius 10.
    QCOMPARE(opened.at(0)->sectorAngle, kind == SectorField ? 66 : 0);
    QCOMPARE(opened.at(0)->circleRadius, kind == CircularField ? 10.0 : 0.0);
}

void LaunchersTest::trajectoryPlotTakesTheDataset()
{
    driver->writeFile("a.txt", trackFile(ThreeEnds));
    driver->importFiles({"a.txt"});
    driver->select({0});
    driver->apply("0.5", 2);
    QListWidgetItem *item = window->datasetList->item(0);
    // A find-maximum in progress ends with a trajectory request.
    window->maxPlotNumber = 2;
    window->maxDirections = {5, 6};

    QVERIFY(messageTexts(launch("plot data")).isEmpty());
    const QList<CPlot *> opened = plots();
    QCOMPARE(opened.size(), 1);
    CPlot *plot = opened.at(0);
    QCOMPARE(plot->plotKind, TrajectoryPlot);
    QCOMPARE(plot->plotName, QString("a.txt"));
    QCOMPARE(plot->points, window->currentDataHash.value(item));
    // The lengths are numbers of points per track, 3, 2 and 2. The extra parentheses keep the
    // commas from splitting the macro argument.
    QCOMPARE(plot->trackLengths, (QList<int>{3, 2, 2}));
    QCOMPARE(plot->trackCount, 3);
    QCOMPARE(plot->datasetCalibration, 0.5);
    QCOMPARE(plot->datasetTimeInterval, 2.0);
    QCOMPARE(plot->datasetLengthUnit, QString::fromUtf8("\xc2\xb5m"));
    QCOMPARE(plot->datasetTimeUnit, QString("unit"));
    QCOMPARE(plot->lengthUnit, QString::fromUtf8("\xc2\xb5m"));
    QVERIFY(!plot->infoMarker);
    QCOMPARE(window->maxPlotNumber, -1);
    QVERIFY(window->maxDirections.isEmpty());
    QCOMPARE(window->fieldMode, 0);
}

void LaunchersTest::fieldRequestsReplaceSteeredPlots()
{
    for (const char *name : {"a.txt", "b.txt"})
        driver->writeFile(name, trackFile(ThreeEnds));
    driver->importFiles({"a.txt", "b.txt"});
    driver->select({0, 1});
    driver->apply();

    driver->select({0});
    launch("sector");
    QCOMPARE(window->fieldPlots.size(), 1);
    // A guarded pointer, because the test later asks whether this window still exists after the
    // circle request has replaced it in fieldPlots.
    QPointer<CPlot> sector = window->fieldPlots.at(0);

    // Refused requests change the mode but keep the steered plots.
    driver->select({});
    QCOMPARE(messageTexts(launch("sector")), QStringList{"No dataset selected"});
    QCOMPARE(window->fieldMode, 1);
    QCOMPARE(window->fieldPlots.size(), 1);
    // Starts a find-maximum so that the refused circle request has something it could wrongly
    // reset; maxPlotNumber must still be 1 afterwards.
    window->findMaxClicked(1);
    QCOMPARE(window->maxPlotNumber, 1);
    QCOMPARE(messageTexts(launch("circle")), QStringList{"No dataset selected"});
    QCOMPARE(window->fieldMode, 2);
    QCOMPARE(window->fieldPlots.size(), 1);
    QCOMPARE(window->maxPlotNumber, 1);

    // Selected in reverse on purpose: the new fields follow the order of selection, b.txt before
    // a.txt, not the order of the list.
    driver->select({1, 0});
    launch("circle");
    QCOMPARE(window->fieldPlots.size(), 2);
    QCOMPARE(window->fieldPlots.at(0)->windowTitle(), QString("b.txt"));
    QCOMPARE(window->fieldPlots.at(1)->windowTitle(), QString("a.txt"));
    for (const QPointer<CPlot> &plot : qAsConst(window->fieldPlots))
        QCOMPARE(plot->plotKind, CircularField);
    // The sector field stays open, but is no longer steered.
    QVERIFY(sector);
    QVERIFY(TestSupport::workspaceWindows(*window).contains(sector.data()));
    QCOMPARE(sector->plotKind, SectorField);

    // Trajectory plots leave the steering alone.
    window->plotsDlg->close();
    launch("plot data");
    // Five windows: the old sector field, two circular fields and two trajectory plots, since both
    // datasets are still selected.
    QCOMPARE(plots().size(), 5);
    QCOMPARE(window->fieldMode, 2);
    QCOMPARE(window->fieldPlots.size(), 2);
}

void LaunchersTest::dispatchIsExact()
{
    driver->writeFile("a.txt", trackFile(ThreeEnds));
    driver->importFiles({"a.txt"});
    driver->select({0});
    driver->apply();

    // These names differ from the accepted "plotData" and "sectorField" in case, or are empty.
    // Such a request must be ignored silently, without a message, a window or a change of mode.
    QList<MessageRecord> messages = catchMessages([this] {
        window->plotSelected("plotdata", 0, 0);
        window->plotSelected("SectorField", 66, 0);
        window->plotSelected(QString(), 0, 0);
    });
    QVERIFY(messages.isEmpty());
    QVERIFY(plots().isEmpty());
    QCOMPARE(window->fieldMode, 0);

    // The numbers are not read: the stored values draw the field.
    window->sectorAngle = 20;
    window->sectorPosition = 90;
    window->plotSelected("sectorField", 180, 270);
    window->plotSelected("plotData", 0, 0);
    const QList<CPlot *> opened = plots();
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.at(0)->plotKind, SectorField);
    QCOMPARE(opened.at(0)->sectorAngle, 20);
    QCOMPARE(opened.at(0)->sectorPosition, 90);
    QCOMPARE(opened.at(1)->plotKind, TrajectoryPlot);
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
TANDREVO_TEST_MAIN(LaunchersTest)
#include "tst_launchers.moc"
