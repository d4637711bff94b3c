/*
 * Steers the main window's field plots with key presses. Left and Right turn the sector, Up and
 * Down change its angle or the circle's radius, and a digit turns the sector to the direction with
 * the most end points on the plot of that number. Tests fill the window's dataset hashes, open
 * plots with openFields, send keys with press and check the window's values, often also each
 * plot's text against expectedInfo. Angle, position and radius belong to the window, so one key
 * acts on all its visible field plots.
 */
#include "app/mainwindow.h"
#include "datasets/initialisation.h"
#include "measures/trackmeasures.h"
#include "plot/cplot.h"
#include "tests/support/testsupport.h"
#include "workspace/resultwindow.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTableWidget>

#include <qwt_plot_marker.h>
#include <qwt_text.h>

#include <climits>
#include <cmath>

using TestSupport::settingsStore;

namespace {

// A sector test depends on the direction alone, so the default radius is arbitrary.
QPointF atAngle(double degrees, double radius = 50)
{
    const double r = degrees * 3.141592653589793 / 180;
    return {radius * std::cos(r), radius * std::sin(r)};
}

// End points of one track each, every track starting at the origin.
using Ends = QList<QPointF>;

// The directions are 0, 90, about 162 and about 228 degrees, the distances 5, 20, about 3.2 and
// about 12. A circle of radius 10 therefore holds two end points and leaves two outside.
const Ends Mixed{{5, 0}, {0, 20}, {-3, 1}, {-8, -9}};
// With a sector of 2 degrees, directions 10, 11 and 200 hold two end
// points each and no direction holds more.
const Ends TiedAt10And11And200{atAngle(10.4), atAngle(10.6), atAngle(199.6), atAngle(200.4)};
// With 2 degrees, only direction 90 (or 270) holds both.
const Ends MaximumAt90{atAngle(89.8), atAngle(90.2)};
// A sector of 2 degrees reaches 1 to each side: direction 269 ends at 270 and misses 270.2, and
// direction 271 starts at 270 and misses 269.8.
const Ends MaximumAt270{atAngle(269.8), atAngle(270.2)};

} // namespace

class FieldSteeringTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void keys_data();
    void keys();
    void keysWithNothingToSteer_data();
    void keysWithNothingToSteer();
    void editorsKeepTheirKeys();
    void keysFollowTheFocus_data();
    void keysFollowTheFocus();
    void findMaxCyclesThroughTies();
    void findMaxAtTheOrigin();
    void findMaxPerPlotNumber();
    void hiddenPlotIsLeftAlone();
    void closedPlotDropsOut();

private:
    void addDataset(const QString &name, const Ends &ends);
    // Opens field plots (mode 1 sector, 2 circle) of the given rows.
    QList<CPlot *> openFields(int mode, const QList<int> &rows);
    // Sends a key as a user would: to the main window, which has the focus
    // after set-up, or to whatever has the focus after a click into a plot.
    void press(int key, const QString &via = QStringLiteral("main window"));
    // A plot without a marker gives an empty string, so a comparison fails with a message instead
    // of reading through a null pointer.
    static QString infoText(const CPlot *plot)
    {
        return plot->infoMarker ? plot->infoMarker->label().text() : QString();
    }
    // Compared as a whole string, so wording, padding and line break must match the plot's text
    // exactly. The total is not passed in: 2 inside and 2 outside give 0004.
    static QString sectorInfo(int inside, int outside, int position, int angle)
    {
        return QString::asprintf("Number of tracks: %4.4d, Counts inside: %4.4d, "
                                 "Counts outside: %4.4d\nPosition[deg]: %3.3d, "
                                 "Interiour angle[deg]: %3.3d",
                                 inside + outside, inside, outside, position, angle);
    }
    // The unit is fixed as mm because addDataset stores that unit; the two must change together.
    static QString circleInfo(int inside, int outside, int radius)
    {
        return QString::asprintf("Number of tracks: %4.4d, Counts inside: %4.4d, "
                                 "Counts outside: %4.4d\nRadius: %3d [mm]",
                                 inside + outside, inside, outside, radius);
    }
    // The overlay the plot would show for the main window's values now.
    QString expectedInfo(CPlot *plot) const;

    MainWindow *window = nullptr;
};

// Clearing the store before the window is built keeps settings saved by an earlier test out of
// this one; keysWithNothingToSteer counts on the defaults 66, 0 and 10. The window must be on
// screen before its focus can be relied on.
void FieldSteeringTest::init()
{
    settingsStore().clear();
    window = new MainWindow;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->setFocus();
}

void FieldSteeringTest::cleanup()
{
    delete window;
    window = nullptr;
    // Runs deletions that are still queued, so that they don't happen in the middle of the next
    // test.
    TestSupport::processDeferredDeletes();
}

// Stores each end as a track of two points, x and y in turn: {0, 20} becomes 0, 0, 0, 20 with a
// track length of 2. The hashes are keyed by the list item, so all the inserts use the same
// pointer.
void FieldSteeringTest::addDataset(const QString &name, const Ends &ends)
{
    auto *item = new QListWidgetItem(name, window->datasetList);
    QList<double> points;
    for (const QPointF &end : ends)
        points << 0 << 0 << end.x() << end.y();
    window->currentDataHash.insert(item, points);
    window->trackLengthHash.insert(item, QVector<int>(ends.size(), 2).toList());
    window->trackCountHash.insert(item, ends.size());
    window->lengthUnitHash.insert(item, QStringLiteral("mm"));
    window->timeUnitHash.insert(item, QStringLiteral("min"));
    window->calibrationHash.insert(item, 1);
    window->timeIntervalHash.insert(item, 1);
}

// Selects just the given rows and returns the window's field plots in the order in which the digit
// keys number them, from 1. The result holds plain pointers, which dangle once a closed plot is
// deleted; the window's own list holds QPointers.
QList<CPlot *> FieldSteeringTest::openFields(int mode, const QList<int> &rows)
{
    window->datasetList->clearSelection();
    for (int row : rows)
        window->datasetList->item(row)->setSelected(true);
    if (mode == 1)
        window->plotSectorFieldData();
    else
        window->plotCircularFieldData();
    // Opening a plot may take the focus, and whether a key steers depends on where the focus is.
    window->setFocus();

    QList<CPlot *> plots;
    for (const QPointer<CPlot> &plot : qAsConst(window->fieldPlots))
        plots << plot.data();
    return plots;
}

// With "focused plot" a click into the first field plot moves the focus, and the key goes to the
// widget that received it. This covers the way from the plot up to the main window, which a key
// sent straight to the window skips.
void FieldSteeringTest::press(int key, const QString &via)
{
    QWidget *target = window;
    if (via == QLatin1String("focused plot")) {
        CPlot *plot = window->fieldPlots.value(0);
        QVERIFY(plot);
        QTest::mouseClick(plot->canvas(), Qt::LeftButton);
        target = QApplication::focusWidget();
        QVERIFY(target);
        // The focus may land on the sub-window around the plot or on a widget inside the plot.
        QVERIFY2(target == plot->parentWidget() || plot->isAncestorOf(target),
                 "the plot's window should have the focus");
    }
    QTest::keyClick(target, Qt::Key(key));
}

// Counts again from the plot's own points, but with the window's current values, so a plot left at
// an old position or with old counts gives a different text. Mode 2 is the circle; other values
// are treated as a sector.
QString FieldSteeringTest::expectedInfo(CPlot *plot) const
{
    const int count = plot->getTrackCount();
    if (window->fieldMode == 2) {
        const int inside = countEndpointsInCircle(window->circleRadius, plot->getPoints(),
                                                  plot->getTrackLengths(), count);
        return circleInfo(inside, count - inside, window->circleRadius);
    }
    const int inside = countEndpointsInSector(window->sectorPosition, window->sectorAngle,
                                              plot->getPoints(), plot->getTrackLengths(), count);
    return sectorInfo(inside, count - inside, window->sectorPosition, window->sectorAngle);
}

void FieldSteeringTest::keys_data()
{
    QTest::addColumn<QString>("via");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("before");   // angle, position, radius
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("after");

    const QString main = "main window";
    const QString plot = "focused plot";
    // 359 + 1 wraps to 0, and Right at 0 goes the other way to 359.
    QTest::newRow("Left at 359") << main << 1 << QList<int>{66, 359, 10} << int(Qt::Key_Left)
                                 << QList<int>{66, 0, 10};
    QTest::newRow("Left at 10") << main << 1 << QList<int>{66, 10, 10} << int(Qt::Key_Left)
                                << QList<int>{66, 11, 10};
    QTest::newRow("Right at 0") << main << 1 << QList<int>{66, 0, 10} << int(Qt::Key_Right)
                                << QList<int>{66, 359, 10};
    QTest::newRow("Right at 10") << main << 1 << QList<int>{66, 10, 10} << int(Qt::Key_Right)
                                 << QList<int>{66, 9, 10};
    // The angle stays within 1 to 180. Up narrows the sector, Down widens it, and at a limit the
    // value stays.
    QTest::newRow("Up at 1") << main << 1 << QList<int>{1, 0, 10} << int(Qt::Key_Up)
                             << QList<int>{1, 0, 10};
    QTest::newRow("Up at 66") << main << 1 << QList<int>{66, 0, 10} << int(Qt::Key_Up)
                              << QList<int>{65, 0, 10};
    QTest::newRow("Down at 180") << main << 1 << QList<int>{180, 0, 10} << int(Qt::Key_Down)
                                 << QList<int>{180, 0, 10};
    QTest::newRow("Down at 66") << main << 1 << QList<int>{66, 0, 10} << int(Qt::Key_Down)
                                << QList<int>{67, 0, 10};
    QTest::newRow("sector, other key") << main << 1 << QList<int>{66, 40, 10} << int(Qt::Key_A)
                                       << QList<int>{66, 40, 10};
    QTest::newRow("sector, Left on a plot") << plot << 1 << QList<int>{66, 359, 10}
                                            << int(Qt::Key_Left) << QList<int>{66, 0, 10};
    QTest::newRow("sector, Right on a plot") << plot << 1 << QList<int>{66, 0, 10}
                                             << int(Qt::Key_Right) << QList<int>{66, 359, 10};
    QTest::newRow("sector, Up on a plot") << plot << 1 << QList<int>{66, 0, 10}
                                          << int(Qt::Key_Up) << QList<int>{65, 0, 10};
    QTest::newRow("sector, Down on a plot") << plot << 1 << QList<int>{66, 0, 10}
                                            << int(Qt::Key_Down) << QList<int>{67, 0, 10};
    QTest::newRow("Up at radius 10") << main << 2 << QList<int>{66, 0, 10} << int(Qt::Key_Up)
                                     << QList<int>{66, 0, 11};
    // One more would overflow the int, so the radius has to stay. Its lower limit is 1.
    QTest::newRow("Up at the int limit") << main << 2 << QList<int>{66, 0, INT_MAX}
                                         << int(Qt::Key_Up) << QList<int>{66, 0, INT_MAX};
    QTest::newRow("Down at radius 1") << main << 2 << QList<int>{66, 0, 1} << int(Qt::Key_Down)
                                      << QList<int>{66, 0, 1};
    QTest::newRow("Down at radius 5") << main << 2 << QList<int>{66, 0, 5} << int(Qt::Key_Down)
                                      << QList<int>{66, 0, 4};
    QTest::newRow("circle, Left") << main << 2 << QList<int>{66, 30, 10} << int(Qt::Key_Left)
                                  << QList<int>{66, 30, 10};
    QTest::newRow("circle, digit") << main << 2 << QList<int>{66, 30, 10} << int(Qt::Key_1)
                                   << QList<int>{66, 30, 10};
    QTest::newRow("circle, Up on a plot") << plot << 2 << QList<int>{66, 0, 10}
                                          << int(Qt::Key_Up) << QList<int>{66, 0, 11};
    QTest::newRow("circle, Down on a plot") << plot << 2 << QList<int>{66, 0, 10}
                                            << int(Qt::Key_Down) << QList<int>{66, 0, 9};
}

void FieldSteeringTest::keys()
{
    QFETCH(QString, via);
    QFETCH(int, mode);
    QFETCH(QList<int>, before);
    QFETCH(int, key);
    QFETCH(QList<int>, after);

    addDataset("a.txt", Mixed);
    addDataset("b.txt", TiedAt10And11And200);
    window->sectorAngle = before.at(0);
    window->sectorPosition = before.at(1);
    window->circleRadius = before.at(2);
    const QList<CPlot *> plots = openFields(mode, {0, 1});
    QCOMPARE(plots.size(), 2);
    // Wrong counts, so a redraw shows.
    for (CPlot *plot : plots) {
        // Each dataset has four end points, so 99 can't match by chance. Rows whose key changes no
        // value, such as Up at 1 or the letter A, must redraw the text as well.
        if (mode == 1)
            plot->drawSectorField(before.at(1), before.at(0), 99, 99);
        else
            plot->drawCircularField(before.at(2), 99, 99);
    }

    press(key, via);

    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QList<int>{window->sectorAngle, window->sectorPosition, window->circleRadius}),
             after);
    for (CPlot *plot : plots) {
        QCOMPARE(int(plot->plotKind), mode == 1 ? int(SectorField) : int(CircularField));
        QCOMPARE(infoText(plot), expectedInfo(plot));
    }
}

void FieldSteeringTest::keysWithNothingToSteer_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("key");

    // Three states by three keys give nine rows. With a field to steer, Left and Up would change a
    // value and 1 would start a search.
    for (const char *state : {"no field request", "sector fields closed", "circles closed"}) {
        QTest::addRow("%s, Left", state) << state << int(Qt::Key_Left);
        QTest::addRow("%s, Up", state) << state << int(Qt::Key_Up);
        QTest::addRow("%s, 1", state) << state << int(Qt::Key_1);
    }
}

void FieldSteeringTest::keysWithNothingToSteer()
{
    QFETCH(QString, state);
    QFETCH(int, key);

    addDataset("a.txt", Mixed);
    window->datasetList->item(0)->setSelected(true);
    // The trajectory plot is opened before the field plot, which is why it is looked up below as
    // the first workspace window.
    window->plotData();
    if (state != "no field request") {
        const QList<CPlot *> fields = openFields(state.startsWith("sector") ? 1 : 2, {0});
        // Closes the sub-window around the plot, while the deletion waits for the event queue. The
        // first key press thus meets a plot that is closed but may still exist, the second one a
        // plot that is gone.
        fields.at(0)->parentWidget()->close();
    }
    CPlot *trajectory = qobject_cast<CPlot *>(TestSupport::workspaceWindows(*window).value(0));
    QVERIFY(trajectory);
    window->setFocus();

    press(key);
    QCOMPARE(window->sectorAngle, 66);
    QCOMPARE(window->sectorPosition, 0);
    QCOMPARE(window->circleRadius, 10);
    // -1 means that no search is in force; after a search the plot's number, counted from 1,
    // stands here.
    QCOMPARE(window->maxPlotNumber, -1);
    // A closed plot must have left the list by the first key press, without waiting for its
    // deletion.
    QVERIFY(window->fieldPlots.isEmpty() || state == "no field request");

    // The same after the closed plot is gone; the trajectory plot, which
    // may now sit where the field plot was, is never steered.
    TestSupport::processDeferredDeletes();
    press(key);
    QCOMPARE(window->sectorPosition, 0);
    QCOMPARE(window->circleRadius, 10);
    QCOMPARE(trajectory->plotKind, TrajectoryPlot);
    QVERIFY(!trajectory->infoMarker);
}

void FieldSteeringTest::editorsKeepTheirKeys()
{
    addDataset("a.txt", Mixed);
    openFields(1, {0});
    auto *edit = window->initialisation->findChild<QLineEdit *>("calibration_Edit");
    edit->clear();
    edit->setFocus();
    QTest::keyClicks(edit, "12");
    // Left moves the cursor from 2 to 1. Both the digit 1 and Left would steer the field if they
    // got past the line edit, which the position 0 and the plot number -1 below rule out.
    QTest::keyClick(edit, Qt::Key_Left);
    QCOMPARE(edit->text(), QString("12"));
    QCOMPARE(edit->cursorPosition(), 1);
    QCOMPARE(window->sectorPosition, 0);
    QCOMPARE(window->maxPlotNumber, -1);
}

void FieldSteeringTest::keysFollowTheFocus_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("steers");
    // Four arrows in five places give 20 rows. The focus alone decides the outcome, not the key.
    for (int key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) {
        const QString name = QKeySequence(key).toString();
        QTest::addRow("set-up field, %s", qPrintable(name)) << "set-up field" << key << false;
        QTest::addRow("dataset list, %s", qPrintable(name)) << "dataset list" << key << false;
        QTest::addRow("table, %s", qPrintable(name)) << "table" << key << false;
        QTest::addRow("workspace, %s", qPrintable(name)) << "workspace" << key << true;
        QTest::addRow("plot, %s", qPrintable(name)) << "plot" << key << true;
    }
}

// A key that the widget with the focus ignores goes up to the main window,
// yet only a plot, the workspace or the main window gives it to the fields.
void FieldSteeringTest::keysFollowTheFocus()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, steers);

    // Wide enough to leave free workspace at the right edge, where the "workspace" case clicks.
    window->resize(1300, 800);
    addDataset("a.txt", Mixed);
    const QList<CPlot *> plots = openFields(1, {0});
    auto *table = new ResultWindow(window);
    table->table->setColumnCount(1);
    // With a single cell an arrow key has no other cell to move to. The single dataset does the
    // same for the list.
    table->table->setRowCount(1);
    table->table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("1")));
    window->addWorkspaceWindow(table);
    table->show();
    // Both values are away from their limits, so an arrow that gets through shows as a change: to
    // 65 or 67 for the angle, 41 or 39 for the position.
    window->sectorAngle = 66;
    window->sectorPosition = 40;

    QWidget *target = nullptr;
    if (focus == "set-up field") {
        auto *edit = window->initialisation->findChild<QLineEdit *>("calibration_Edit");
        QTest::mouseClick(edit, Qt::LeftButton);
        target = edit;
    } else if (focus == "dataset list") {
        QListWidget *list = window->datasetList;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(0)).center());
        target = list;
    } else if (focus == "table") {
        table->table->setCurrentCell(0, 0);
        QTest::mouseClick(table->table->viewport(), Qt::LeftButton, {},
                          table->table->visualItemRect(table->table->item(0, 0)).center());
        target = table->table;
    } else if (focus == "workspace") {
        // Right of every window: the empty workspace.
        QWidget *viewport = window->workspace->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() - 5, 5));
        target = window->workspace;
    } else {
        QTest::mouseClick(plots.at(0)->canvas(), Qt::LeftButton);
        target = plots.at(0);
    }
    // The key is sent to the widget that the click really gave the focus, which may be a child of
    // the target.
    QWidget *focused = window->focusWidget();
    QVERIFY(focused);
    // A child of the target is accepted except for the workspace, where it would be one of the
    // windows inside and not the empty area. For a plot the sub-window around it will do too.
    QVERIFY2(focused == target || (focus != "workspace" && target->isAncestorOf(focused))
                     || (focus == "plot" && focused == target->parentWidget()),
             focused->metaObject()->className());

    QTest::keyClick(focused, Qt::Key(key));
    const bool moved = window->sectorAngle != 66 || window->sectorPosition != 40;
    QCOMPARE(moved, steers);
}

// Repeating a digit steps through the tied directions in rising order and starts over after the
// last one.
void FieldSteeringTest::findMaxCyclesThroughTies()
{
    addDataset("a.txt", TiedAt10And11And200);
    addDataset("b.txt", Mixed);
    // The sector reaches 1 degree to each side. Direction 10 covers 9 to 11 and direction 11
    // covers 10 to 12, so both hold 10.4 and 10.6. Near 200, direction 199 misses 200.4 and
    // direction 201 misses 199.6.
    window->sectorAngle = 2;
    const QList<CPlot *> plots = openFields(1, {0, 1});

    QList<int> positions;
    auto pressAndNote = [&](int key) {
        press(key);
        positions << window->sectorPosition;
        // Every field shows the direction found on plot 1.
        for (CPlot *plot : plots)
            QCOMPARE(infoText(plot), expectedInfo(plot));
    };
    for (int i = 0; i < 4; ++i)
        pressAndNote(Qt::Key_1);
    QCOMPARE(positions, (QList<int>{10, 11, 200, 10}));
    QCOMPARE(window->maxDirections, (QList<int>{10, 11, 200}));
    QCOMPARE(window->focusWidget(), window);

    // Turning by hand keeps the cycle where it was.
    positions.clear();
    // Right goes from 10 to 9 while the cycle still stands at its first entry, so the next digit
    // gives 11 and not 10 again.
    pressAndNote(Qt::Key_Right);
    pressAndNote(Qt::Key_1);
    QCOMPARE(positions, (QList<int>{9, 11}));

    // A narrower sector starts a new search: now 200 alone holds two.
    positions.clear();
    // Up makes the angle 1, half a degree to each side. Direction 10 then ends at 10.5 and misses
    // 10.6, direction 11 starts there and misses 10.4, while 199.5 to 200.5 still holds both. Up
    // itself leaves the position at 11.
    pressAndNote(Qt::Key_Up);
    QCOMPARE(window->maxPlotNumber, -1);
    pressAndNote(Qt::Key_1);
    pressAndNote(Qt::Key_1);
    QCOMPARE(positions, (QList<int>{11, 200, 200}));
    QCOMPARE(window->sectorAngle, 1);
    QCOMPARE(window->maxDirections, QList<int>{200});
}

void FieldSteeringTest::findMaxAtTheOrigin()
{
    // Every end point at the origin lies in every direction.
    auto *item = new QListWidgetItem("a.txt", window->datasetList);
    // Two tracks of 3 and 2 points, written by hand because addDataset makes tracks of two points.
    // The first one passes through (3, 3) before it returns, so counting anything but the last
    // point would favour directions around 45 degrees.
    window->currentDataHash.insert(item, {0, 0, 3, 3, 0, 0, 0, 0, 0, 0});
    window->trackLengthHash.insert(item, {3, 2});
    window->trackCountHash.insert(item, 2);
    openFields(1, {0});

    QList<int> positions;
    for (int i = 0; i < 3; ++i) {
        press(Qt::Key_1);
        positions << window->sectorPosition;
    }
    // All 360 directions tie with both end points, so the cycle starts at 0 and goes up one degree
    // at a time.
    QCOMPARE(positions, (QList<int>{0, 1, 2}));
    QCOMPARE(window->maxDirections.size(), 360);
}

void FieldSteeringTest::findMaxPerPlotNumber()
{
    addDataset("a.txt", TiedAt10And11And200);
    addDataset("b.txt", MaximumAt90);
    window->sectorAngle = 2;
    const QList<CPlot *> plots = openFields(1, {0, 1});

    press(Qt::Key_1);
    QCOMPARE(window->sectorPosition, 10);
    // The digit searches its own plot but turns the shared sector: direction 90 holds both end
    // points of plot 2 and none of plot 1.
    press(Qt::Key_2);
    QCOMPARE(window->sectorPosition, 90);
    QCOMPARE(window->maxPlotNumber, 2);
    // Back to plot 1: a new search, not the next tie.
    press(Qt::Key_1);
    // Going on with the old cycle would give 11 here.
    QCOMPARE(window->sectorPosition, 10);

    // No plot 3: nothing but a redraw.
    for (CPlot *plot : plots)
        plot->drawSectorField(10, 2, 99, 99);
    press(Qt::Key_3);
    QCOMPARE(window->sectorPosition, 10);
    // A digit without a plot leaves the last search, that of plot 1, in force.
    QCOMPARE(window->maxPlotNumber, 1);
    for (CPlot *plot : plots)
        QCOMPARE(infoText(plot), expectedInfo(plot));
}

// A hidden field plot keeps its number, yet it is neither searched nor redrawn.
void FieldSteeringTest::hiddenPlotIsLeftAlone()
{
    addDataset("a.txt", MaximumAt90);
    addDataset("b.txt", Mixed);
    window->sectorAngle = 2;
    // 40 is the best direction on neither plot, so a search on the wrong one would show as a
    // changed position.
    window->sectorPosition = 40;
    const QList<CPlot *> plots = openFields(1, {0, 1});
    const QString hiddenInfo = infoText(plots.at(0));
    plots.at(0)->parentWidget()->hide();
    QVERIFY(!plots.at(0)->isVisible());

    press(Qt::Key_1);
    QCOMPARE(window->sectorPosition, 40);
    QCOMPARE(window->maxPlotNumber, -1);
    QCOMPARE(window->focusWidget(), window);

    // The window and the visible plot go on to 41, while the hidden plot keeps its old position
    // and text.
    press(Qt::Key_Left);
    QCOMPARE(window->sectorPosition, 41);
    QCOMPARE(plots.at(0)->sectorPosition, 40);
    QCOMPARE(infoText(plots.at(0)), hiddenInfo);
    QCOMPARE(plots.at(1)->sectorPosition, 41);
    QCOMPARE(infoText(plots.at(1)), expectedInfo(plots.at(1)));
}

// Unlike a hidden plot, a closed one gives up its number, and the plots after it move up by one.
void FieldSteeringTest::closedPlotDropsOut()
{
    addDataset("a.txt", TiedAt10And11And200);
    addDataset("b.txt", MaximumAt90);
    addDataset("c.txt", MaximumAt270);
    window->sectorAngle = 2;
    QList<CPlot *> plots = openFields(1, {0, 1, 2});
    // The plain pointer at index 0 dangles once the plot is deleted, so later lines use just
    // indexes 1 and 2. The QPointer turns null and shows that the deletion has happened.
    QPointer<CPlot> closed = plots.at(0);
    closed->parentWidget()->close();

    // The closed plot no longer counts, before and after it is deleted.
    press(Qt::Key_1);
    // Plot 1 is now the one from b.txt. Had the closed plot kept its place, a search on it would
    // give 10.
    QCOMPARE(window->sectorPosition, 90);
    QCOMPARE(window->fieldPlots.size(), 2);
    TestSupport::processDeferredDeletes();
    QVERIFY(!closed);
    // The new numbers must hold after the deletion as well: 2 is the plot from c.txt, with its
    // maximum at 270.
    press(Qt::Key_2);
    QCOMPARE(window->sectorPosition, 270);
    // Two plots are left, so 3 matches none and the position stays.
    press(Qt::Key_3);
    QCOMPARE(window->sectorPosition, 270);
    press(Qt::Key_Left);
    QCOMPARE(plots.at(1)->sectorPosition, 271);
    QCOMPARE(plots.at(2)->sectorPosition, 271);
}

TANDREVO_TEST_MAIN(FieldSteeringTest)
#include "tst_fieldsteering.moc"
