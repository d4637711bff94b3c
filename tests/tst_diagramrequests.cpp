/*
 * Runs diagram requests from file to finished window: tests import and calibrate track files, send
 * a request, mostly by clicking a button of the diagrams dialog, and check which windows and
 * messages appear. importAndSetUp makes datasets plottable, press clicks and collects the
 * messages, and diagrams, tables and windowTitles read the workspace afterwards. Selection is a
 * hidden input throughout: set-up and request both act on the datasets selected at that moment.
 * init and cleanup put a session around every test function and data row.
 */
#include "app/mainwindow.h"
#include "datasets/initialisation.h"
#include "plot/cdiagramsdlg.h"
#include "plot/cplot.h"
#include "tests/support/datasetdriver.h"
#include "tests/support/mainwindowdialogs.h"
#include "tests/support/testsupport.h"
#include "workspace/resultwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QToolBar>

using TestSupport::MessageRecord;
using TestSupport::ThreeEnds;
using TestSupport::catchMessages;
using TestSupport::messageTexts;
using TestSupport::trackFile;

namespace {

// One slice each; at 0.1 mm per pixel and 1 min per slice the velocities
// are 2.6, 3.1 and 3.9 mm/min.
const QList<QVector<QPointF>> ThreeVelocities{{{100, 100}, {126, 100}},
                                              {{100, 100}, {131, 100}},
                                              {{100, 100}, {139, 100}}};

// A table's rows as "first column=second column".
QStringList rowTexts(const QTableWidget *table)
{
    // item() returns null for a cell that was never filled, so both columns must hold an item in
    // each row.
    QStringList rows;
    for (int r = 0; r < table->rowCount(); ++r)
        rows << table->item(r, 0)->text() + QLatin1Char('=') + table->item(r, 1)->text();
    return rows;
}

// Builds the expected counterpart of rowTexts: {"152", "48"} gives "1=152", "2=48". The density
// table counts openings from 0, so its row passes 0 as first.
QStringList numbered(const QStringList &values, int first = 1)
{
    QStringList rows;
    for (int i = 0; i < values.size(); ++i)
        rows << QString::number(first + i) + QLatin1Char('=') + values.at(i);
    return rows;
}

} // namespace

class DiagramRequestsTest : public QObject, protected TestSupport::DatasetSessionFixture
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachDiagramWithItsTable_data();
    void eachDiagramWithItsTable();
    void tablesOnlyWhenTicked();
    void uninitialisedDatasetIsSkipped();
    void refusals_data();
    void refusals();
    void requestsTheDialogCannotSend_data();
    void requestsTheDialogCannotSend();
    void velocitiesNoAxisHolds();
    void narrowVelocityBinsAreCapped();

private:
    // Writes and imports the files, each with the same tracks, and sets
    // them up with the given calibration (in mm) and time interval (in min).
    void importAndSetUp(const QStringList &names, const QList<QVector<QPointF>> &tracks,
                        const QString &calibration = QStringLiteral("1"),
                        const QString &interval = QStringLiteral("1"));
    void setUpSelected(const QString &calibration, const QString &interval);
    CDiagramsDlg *dialog();
    template<typename T> T *child(const char *name)
    {
        return TestSupport::dialogChild<T>(dialog(), name);
    }
    // Presses a dialog button; the dialog stays open.
    QList<MessageRecord> press(const char *button, const std::function<void()> &onMessage = {});
    QList<CPlot *> diagrams() const;
    QList<ResultWindow *> tables() const;
    QStringList windowTitles() const;
};

// Qt Test calls this before each test function and data row, and skips the test body if the check
// fails. The tests click on real widgets, hence the wait until the window is exposed.
void DiagramRequestsTest::init()
{
    startSession();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void DiagramRequestsTest::cleanup()
{
    endSession();
}

void DiagramRequestsTest::importAndSetUp(const QStringList &names,
                                         const QList<QVector<QPointF>> &tracks,
                                         const QString &calibration, const QString &interval)
{
    // rows.size() is read before the append, so three names give rows 0, 1 and 2. These match the
    // dataset list as long as nothing was imported earlier in the session.
    QList<int> rows;
    for (const QString &name : names) {
        driver->writeFile(name, trackFile(tracks));
        rows << rows.size();
    }
    driver->importFiles(names);
    driver->select(rows);
    setUpSelected(calibration, interval);
}

// Works on the current selection, so select first; a dataset left out stays uninitialised, which
// uninitialisedDatasetIsSkipped relies on. The form's fields are filled before apply. Widgets are
// found by object name, and findChild returns null if a name no longer matches.
void DiagramRequestsTest::setUpSelected(const QString &calibration, const QString &interval)
{
    window->initialisation->findChild<QLineEdit *>("time_Edit")->setText(interval);
    window->initialisation->findChild<QComboBox *>("comboBox_4")->setCurrentIndex(1);
    driver->apply(calibration, 1);
}

// Opens the dialog with a click on its toolbar button, but returns a visible one untouched, so
// ticks and texts set earlier still hold when press clicks. The pointer is read again after the
// click because it may have been null before.
CDiagramsDlg *DiagramRequestsTest::dialog()
{
    if (!window->diagramsDlg || !window->diagramsDlg->isVisible())
        QTest::mouseClick(window->fileToolBar->widgetForAction(window->diagramAct),
                          Qt::LeftButton);
    return window->diagramsDlg;
}

QList<MessageRecord> DiagramRequestsTest::press(const char *button,
                                               const std::function<void()> &onMessage)
{
    // The lookup comes before the catching of messages, since it may have to open the dialog
    // first. The second lambda picks out the diagrams dialog by type: qobject_cast gives null for
    // a widget of another class.
    QPushButton *target = child<QPushButton>(button);
    return catchMessages([target] { QTest::mouseClick(target, Qt::LeftButton); },
                         [](QWidget *widget) { return qobject_cast<CDiagramsDlg *>(widget); },
                         onMessage);
}

QList<CPlot *> DiagramRequestsTest::diagrams() const
{
    return TestSupport::workspaceWindowsOf<CPlot>(*window);
}

QList<ResultWindow *> DiagramRequestsTest::tables() const
{
    return TestSupport::workspaceWindowsOf<ResultWindow>(*window);
}

// Diagrams and tables come in one list, so comparing it whole checks the number of windows, their
// order and that no others opened.
QStringList DiagramRequestsTest::windowTitles() const
{
    QStringList titles;
    for (QWidget *widget : TestSupport::workspaceWindows(*window))
        titles << widget->windowTitle();
    return titles;
}

void DiagramRequestsTest::eachDiagramWithItsTable_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("velocities");   // else ThreeEnds at 1 mm per pixel
    QTest::addColumn<QString>("range");     // the combo's item or the velocity width
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("plotTitle");
    QTest::addColumn<QString>("xTitle");
    QTest::addColumn<QString>("tableTitle");
    QTest::addColumn<QString>("numberHeader");
    QTest::addColumn<QStringList>("rows");

    // Angle 66: the 0 degree end is in the sectors of directions -33..33,
    // the 90 degree end in 57..123, the 161.57 degree end in 129..194.
    QTest::newRow("histogram") << "_histoButton" << false << "180" << "0" << int(BarDiagram)
                               << "Histogram for a.txt" << "x axis [deg]"
                               << "Histogram data for a.txt" << "Bin"
                               << numbered({"152", "48"});
    // Leaf 1 covers directions 0..89: 34 from 0..33 and 33 from 57..89 make 67. Leaf 2 has 34 + 51
    // = 85, leaf 3 the 15 from 180..194, and leaf 4 the 33 from 327..359, which are -33..-1
    // wrapped round. Leaves 1 and 2 add up to the histogram's 152, leaves 3 and 4 to its 48.
    QTest::newRow("rose") << "_roseButton" << false << "90" << "0" << int(RoseDiagram)
                          << "Rose plot for a.txt" << "x axis [counts]"
                          << "Rose plot data for a.txt" << "Leaf"
                          << numbered({"67", "85", "15", "33"});
    QTest::newRow("circular") << "_circularButton" << false << "180" << "0"
                              << int(CircularDiagram) << "Circular plot for a.txt"
                              << "x axis [counts]" << "Circular plot data for a.txt" << "Bin"
                              << numbered({"152", "48"});
    // At 90: the 90 degree end from opening 1, the 161.57 degree end from
    // 144, the 0 degree end from 180.
    QStringList shares{"0"};
    // An end counts once half the opening reaches its distance from 90. The end at 161.57 is 71.57
    // away and needs 143.14, so 144 is the first whole opening that holds it; the end at 0 is 90
    // away and needs 180. With three tracks the shares are thirds.
    for (int j = 1; j < 360; ++j)
        shares << (j < 144 ? "0.333333" : j < 180 ? "0.666667" : "1");
    QTest::newRow("density") << "_densityButton" << false << "10" << "90"
                             << int(DensityDiagram) << "Density plot for a.txt"
                             << "x axis [deg]" << "Densitiy plot data for a.txt"
                             << "Interiour angle" << numbered(shares, 0);
    // The axis runs from 2 to 4 in bins of 0.5: 2.6 falls in bin 2, 3.1 in bin 3 and 3.9 in bin 4.
    // Bin 1, from 2 to 2.5, is empty but still listed.
    QTest::newRow("velocity") << "_velocityButton" << true << "0.5" << "0" << int(BarDiagram)
                              << "Velocity plot for a.txt" << "x axis [mm/min]"
                              << "Velocity plot data for a.txt" << "Bin"
                              << numbered({"0", "1", "1", "1"});
}

void DiagramRequestsTest::eachDiagramWithItsTable()
{
    QFETCH(QString, button);
    QFETCH(bool, velocities);
    QFETCH(QString, range);
    QFETCH(QString, position);
    QFETCH(int, kind);
    QFETCH(QString, plotTitle);
    QFETCH(QString, xTitle);
    QFETCH(QString, tableTitle);
    QFETCH(QString, numberHeader);
    QFETCH(QStringList, rows);

    importAndSetUp({"a.txt"}, velocities ? ThreeVelocities : ThreeEnds,
                   velocities ? "0.1" : "1");
    QTest::mouseClick(child<QCheckBox>("_dataCBox"), Qt::LeftButton);
    // For the velocity row, range is a bin width and goes into _rangeEdit3 below, so the combo
    // gets 10 instead. The interior angle is not entered here; the 66 checked further down is what
    // the dialog supplies by itself.
    child<QComboBox>("_rangeCombo1")->setCurrentText(velocities ? "10" : range);
    child<QLineEdit>("_angleEdit2")->setText(position);
    if (velocities)
        child<QLineEdit>("_rangeEdit3")->setText(range);
    // A find-maximum in progress ends with a diagram request.
    window->maxPlotNumber = 1;
    window->maxDirections = {4};

    QVERIFY(messageTexts(press(qPrintable(button))).isEmpty());

    // The diagram must come before its table. The extra parentheses keep the commas of the list
    // from splitting the macro's arguments.
    QCOMPARE(windowTitles(), (QStringList{plotTitle, tableTitle}));
    CPlot *plot = diagrams().value(0);
    QVERIFY(plot);
    QCOMPARE(int(plot->plotKind), kind);
    QCOMPARE(plot->plotName, plotTitle);
    QCOMPARE(plot->xAxisTitle, xTitle);
    QCOMPARE(plot->yAxisTitle, QString("y axis [counts]"));
    QCOMPARE(plot->datasetCalibration, velocities ? 0.1 : 1.0);
    QCOMPARE(plot->datasetTimeInterval, 1.0);
    QCOMPARE(plot->datasetLengthUnit, QString("mm"));
    QCOMPARE(plot->datasetTimeUnit, QString("min"));
    QVERIFY(plot->isVisible());
    // Both members held other values before the press, so these checks show that the request reset
    // them.
    QCOMPARE(window->maxPlotNumber, -1);
    QVERIFY(window->maxDirections.isEmpty());

    // The diagram draws the values the table lists.
    QStringList drawn;
    // Six significant digits turn 1/3 into 0.333333, the form used in the expected rows, so the
    // values can be compared as text.
    for (double value : qAsConst(plot->points))
        drawn << QString::number(value, 'g', 6);
    QStringList listed;
    for (const QString &row : rows)
        listed << row.section('=', 1);
    QCOMPARE(drawn, listed);
    // Velocities from 2.6 to 3.9 need whole axis ends of 2 and 4, hence a range of 2. The dialog's
    // angle is not passed on: 0 is expected.
    if (button == "_velocityButton") {
        QCOMPARE(plot->binWidth, 0.5);
        QCOMPARE(plot->interiorAngle, 0);
        QCOMPARE(plot->binRange, 2);
        QCOMPARE(plot->barXMin, 2);
        QCOMPARE(plot->barXMax, 4);
    } else if (kind == BarDiagram) {
        QCOMPARE(plot->binWidth, 180.0);
        QCOMPARE(plot->interiorAngle, 66);
        QCOMPARE(plot->binRange, 360);
        QCOMPARE(plot->barXMin, 0);
        QCOMPARE(plot->barXMax, 360);
    } else if (kind != DensityDiagram) {
        QCOMPARE(plot->rangeInterval, range.toInt());
        QCOMPARE(plot->interiorAngle, 66);
    }

    ResultWindow *table = tables().value(0);
    QVERIFY(table);
    QVERIFY(table->isVisible());
    QCOMPARE(table->table->columnCount(), 2);
    QCOMPARE(table->table->horizontalHeaderItem(0)->text(), numberHeader);
    QCOMPARE(table->table->horizontalHeaderItem(1)->text(), QString("Number of counts"));
    QCOMPARE(rowTexts(table->table), rows);
}

// A click toggles _dataCBox and the dialog stays open, so its state carries over: off for the
// first press, on for the next two, off for the last four. That makes 1 + 2 + 4 = 7 diagrams but 2
// tables.
void DiagramRequestsTest::tablesOnlyWhenTicked()
{
    importAndSetUp({"a.txt"}, ThreeEnds);
    QVERIFY(messageTexts(press("_histoButton")).isEmpty());
    QCOMPARE(windowTitles(), QStringList{"Histogram for a.txt"});

    // Each press opens a new set of windows; nothing is reused.
    QTest::mouseClick(child<QCheckBox>("_dataCBox"), Qt::LeftButton);
    press("_histoButton");
    press("_histoButton");
    QCOMPARE(windowTitles(), (QStringList{"Histogram for a.txt", "Histogram for a.txt",
                                          "Histogram data for a.txt", "Histogram for a.txt",
                                          "Histogram data for a.txt"}));
    QCOMPARE(diagrams().size(), 3);
    QCOMPARE(diagrams().at(1)->points, diagrams().at(2)->points);

    QTest::mouseClick(child<QCheckBox>("_dataCBox"), Qt::LeftButton);
    // The velocity diagram takes its bin width from this field, so it is filled before the loop
    // gets to _velocityButton.
    child<QLineEdit>("_rangeEdit3")->setText("1");
    for (const char *button : {"_roseButton", "_circularButton", "_densityButton",
                               "_velocityButton"})
        press(button);
    QCOMPARE(diagrams().size(), 7);
    QCOMPARE(tables().size(), 2);
}

void DiagramRequestsTest::uninitialisedDatasetIsSkipped()
{
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        driver->writeFile(name, trackFile(ThreeEnds));
    driver->importFiles({"a.txt", "b.txt", "c.txt"});
    // Row 1, b.txt, misses the set-up and is selected afterwards, so the request meets an
    // uninitialised dataset between two ready ones.
    driver->select({0, 2});
    setUpSelected("1", "1");
    driver->select({0, 1, 2});
    QTest::mouseClick(child<QCheckBox>("_dataCBox"), Qt::LeftButton);

    // The report comes after the first dataset's windows.
    QStringList titlesAtMessage;
    // The callback notes the titles at the time of the message. Finding a.txt's windows but not
    // c.txt's shows that datasets are handled in turn and that the request goes on past b.txt.
    const QList<MessageRecord> messages =
            press("_roseButton", [this, &titlesAtMessage] { titlesAtMessage = windowTitles(); });

    QCOMPARE(messageTexts(messages), QStringList{"Dataset b.txt not initialized"});
    QCOMPARE(messages.at(0).title, QString());
    QCOMPARE(messages.at(0).parent, window->diagramsDlg);
    QCOMPARE(titlesAtMessage, (QStringList{"Rose plot for a.txt", "Rose plot data for a.txt"}));
    QCOMPARE(windowTitles(), (QStringList{"Rose plot for a.txt", "Rose plot data for a.txt",
                                          "Rose plot for c.txt", "Rose plot data for c.txt"}));
}

void DiagramRequestsTest::refusals_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("imported");
    QTest::addColumn<QString>("message");

    for (const char *button : {"_histoButton", "_roseButton", "_circularButton",
                               "_densityButton", "_velocityButton"}) {
        QTest::addRow("%s, nothing imported", button) << button << false
                                                      << "No dataset imported";
        QTest::addRow("%s, nothing selected", button) << button << true
                                                      << "No dataset selected";
    }
}

void DiagramRequestsTest::refusals()
{
    QFETCH(QString, button);
    QFETCH(bool, imported);
    QFETCH(QString, message);

    if (imported) {
        importAndSetUp({"a.txt"}, ThreeEnds);
        driver->select({});
    }
    // Gives _velocityButton a usable width, so that the dataset message is the one expected for it
    // too.
    child<QLineEdit>("_rangeEdit3")->setText("1");
    const QList<MessageRecord> messages = press(qPrintable(button));

    QCOMPARE(messageTexts(messages), QStringList{message});
    QCOMPARE(messages.at(0).title, QString());
    QCOMPARE(messages.at(0).parent, window->diagramsDlg);
    QVERIFY(windowTitles().isEmpty());
}

void DiagramRequestsTest::requestsTheDialogCannotSend_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("param2");
    QTest::addColumn<double>("param3");

    // Keys must match exactly, case included. The refused ranges do not divide the circle: 360 / 7
    // is not whole, 0 and -10 are not positive, and 720 is more than a full turn. The velocity
    // rows vary param3, the bin width, which must be finite and above 0.
    QTest::newRow("key in other case") << "Rose" << 10 << 0.0;
    QTest::newRow("empty key") << "" << 10 << 0.0;
    QTest::newRow("unknown key") << "velocityPlot" << 10 << 1.0;
    QTest::newRow("range 7") << "histogram" << 7 << 0.0;
    QTest::newRow("range 0") << "rose" << 0 << 0.0;
    QTest::newRow("range -10") << "circular" << -10 << 0.0;
    QTest::newRow("range 720") << "rose" << 720 << 0.0;
    QTest::newRow("width 0") << "velocity" << 0 << 0.0;
    QTest::newRow("width -1") << "velocity" << 0 << -1.0;
    QTest::newRow("width inf") << "velocity" << 0 << qInf();
    QTest::newRow("width nan") << "velocity" << 0 << qQNaN();
}

void DiagramRequestsTest::requestsTheDialogCannotSend()
{
    QFETCH(QString, key);
    QFETCH(int, param2);
    QFETCH(double, param3);

    importAndSetUp({"a.txt"}, ThreeEnds);
    window->maxPlotNumber = 1;

    // The direct call bypasses the dialog. A refused request is silent and leaves maxPlotNumber as
    // it was.
    const QList<MessageRecord> messages = catchMessages(
            [&] { window->diagramSelected(key, 66, param2, param3, true); });
    QVERIFY(messages.isEmpty());
    QVERIFY(windowTitles().isEmpty());
    QCOMPARE(window->maxPlotNumber, 1);

    // Without a dialog the reports have no parent.
    driver->select({});
    // The same invalid request now gets an answer about the selection, so that check comes before
    // the one on key and values. The parent is null because this test never opens the dialog.
    const QList<MessageRecord> refused = catchMessages(
            [&] { window->diagramSelected(key, 66, param2, param3, true); });
    QCOMPARE(messageTexts(refused), QStringList{"No dataset selected"});
    QCOMPARE(refused.at(0).parent, nullptr);
}

void DiagramRequestsTest::velocitiesNoAxisHolds()
{
    // Slices a hair apart make velocities beyond any int.
    driver->writeFile("a.txt", trackFile(ThreeVelocities));
    driver->writeFile("b.txt", trackFile(ThreeVelocities));
    driver->importFiles({"a.txt", "b.txt"});
    driver->select({0});
    // 26 pixels at 0.1 mm are 2.6 mm, and over 1e-300 min that is 2.6e300 mm/min: finite as a
    // double, but far above the largest int. b.txt has the same tracks, so the interval alone
    // makes the difference.
    setUpSelected("0.1", "1e-300");
    driver->select({1});
    setUpSelected("0.1", "1");
    driver->select({0, 1});
    child<QLineEdit>("_rangeEdit3")->setText("0.5");
    QTest::mouseClick(child<QCheckBox>("_dataCBox"), Qt::LeftButton);

    const QList<MessageRecord> messages = press("_velocityButton");

    QCOMPARE(messageTexts(messages), QStringList{"Velocities of a.txt are out of range"});
    QCOMPARE(messages.at(0).title, QString("Range error"));
    QCOMPARE(messages.at(0).parent, window->diagramsDlg);
    QCOMPARE(windowTitles(),
             (QStringList{"Velocity plot for b.txt", "Velocity plot data for b.txt"}));
}

void DiagramRequestsTest::narrowVelocityBinsAreCapped()
{
    importAndSetUp({"a.txt"}, ThreeVelocities, "0.1");
    // From 2 to 4 this width would need 2,000,000,000 bins. Instead 10000 bins of 2 / 10000 =
    // 0.0002 are expected: the width gives way and the axis ends stay.
    child<QLineEdit>("_rangeEdit3")->setText("1e-9");
    QTest::mouseClick(child<QCheckBox>("_dataCBox"), Qt::LeftButton);

    QVERIFY(messageTexts(press("_velocityButton")).isEmpty());

    CPlot *plot = diagrams().value(0);
    QVERIFY(plot);
    QCOMPARE(plot->points.size(), 10000);
    QCOMPARE(plot->binWidth, 2.0 / 10000);
    QCOMPARE(plot->barXMin, 2);
    QCOMPARE(plot->barXMax, 4);
    ResultWindow *table = tables().value(0);
    QVERIFY(table);
    QCOMPARE(table->table->rowCount(), 10000);
    QCOMPARE(table->table->item(9999, 0)->text(), QString("10000"));
    // The sum finds the three velocities whichever bins they fell in, so none was lost or counted
    // twice.
    double sum = 0;
    for (int r = 0; r < table->table->rowCount(); ++r)
        sum += table->table->item(r, 1)->text().toDouble();
    QCOMPARE(sum, 3.0);
}

// The class is declared in a source file, so its moc output has to be included after it.
TANDREVO_TEST_MAIN(DiagramRequestsTest)
#include "tst_diagramrequests.moc"
