/*
 * Checks the outline and info text that a plot draws over a sector or circular field. A test
 * builds a plot of three known tracks with makeField, calls a draw method with a direction or
 * radius and the counts to show, then reads curves and markers back through describePlot. The
 * helper outlines() picks the overlay curve by pen colour alone, so init must put that colour into
 * the shared window's settings before a plot is made.
 */
#include "app/mainwindow.h"
#include "plot/cplot.h"
#include "plot/plotfonts.h"
#include "tests/support/plotdescription.h"
#include "tests/support/testsupport.h"
#include "tests/support/trackfixtures.h"

#include <QApplication>

#include <cmath>
#include <memory>

using namespace TestSupport;

namespace {

const QColor SectorColor(0x00, 0xee, 0x00);

QList<CurveDescription> outlines(const CPlot &plot)
{
    QList<CurveDescription> list;
    for (const CurveDescription &c : describePlot(plot).curves()) {
        if (c.pen.color() == SectorColor)
            list << c;
    }
    return list;
}

// The points come from sines and cosines, so an exact comparison would fail: 10 * cos(90 degrees)
// gives about 6e-16, not 0.
bool near(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

// Angles run counterclockwise from the positive x axis: ray(10, 90) is about (0, 10), and 327
// degrees points below the axis.
QPointF ray(double length, double degrees)
{
    const double a = degrees * 3.141592653589793 / 180;
    return QPointF(length * std::cos(a), length * std::sin(a));
}

} // namespace

class FieldOverlaysTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void sectorRays_data();
    void sectorRays();
    void sectorText();
    void circle();
    void repeatedOverlaysKeepOneOutlineAndText();
    void overlayAfterRemovingAllItems();
    void replotRecountsTheField();
    void noInfoTextWhenSwitchedOff();

private:
    std::unique_ptr<CPlot> makeField(int fieldType);

    // Shared by the tests. Their plots are local to a test function and so are destroyed before
    // it.
    std::unique_ptr<MainWindow> window;
};

void FieldOverlaysTest::initTestCase()
{
    window = std::make_unique<MainWindow>();
}

void FieldOverlaysTest::cleanupTestCase()
{
    window.reset();
}

// QtTest runs this before each test function and data row, so plots start from the same settings.
// The checks expect the width 3 and the info colour back from the drawn items.
void FieldOverlaysTest::init()
{
    PlotSettings s;
    s.sectorColor = SectorColor;
    s.sectorLineWidth = 3;
    s.infoColor = QColor(0xaa, 0x00, 0x11);
    window->plotSettings = s;
}

std::unique_ptr<CPlot> FieldOverlaysTest::makeField(int fieldType)
{
    // End points at 0, 90 and 180 degrees, 10 from the origin.
    const TrackSet set = trackSet({{{0, 0}, {10, 0}}, {{0, 0}, {0, 10}}, {{0, 0}, {-10, 0}}});
    auto plot = std::make_unique<CPlot>(window.get());
    plot->setTrackData(set.points, set.trackLengths, set.trackCount, QStringLiteral("µm"), 1,
                       fieldType);
    return plot;
}

void FieldOverlaysTest::sectorRays_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("angle");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");

    // The rays lie half the angle, in whole degrees, to either side of the position: 66 / 2 = 33
    // gives 327 and 33.
    QTest::newRow("0 / 66") << 0 << 66 << 327.0 << 33.0;
    // 350 - 20 = 330, while 350 + 20 = 370 comes back as 10.
    QTest::newRow("350 / 40 wraps") << 350 << 40 << 330.0 << 10.0;
    // 67 / 2 is 33 in whole numbers, so the rays are 66 degrees apart.
    QTest::newRow("odd angle draws one degree narrower") << 90 << 67 << 57.0 << 123.0;
    QTest::newRow("180 is one straight line") << 45 << 180 << 315.0 << 135.0;
    QTest::newRow("1 puts both rays on the direction") << 200 << 1 << 200.0 << 200.0;
}

void FieldOverlaysTest::sectorRays()
{
    QFETCH(int, position);
    QFETCH(int, angle);
    QFETCH(double, start);
    QFETCH(double, end);

    auto plot = makeField(1);
    // A wide x range: the rays reach the largest bound and run off the top.
    plot->xMin = -200;
    plot->xMax = 120;
    plot->yMin = -50;
    plot->yMax = 50;
    plot->drawSectorField(position, angle, 2, 1);

    QCOMPARE(plot->plotKind, SectorField);
    QCOMPARE(plot->sectorPosition, position);
    QCOMPARE(plot->sectorAngle, angle);
    const QList<CurveDescription> list = outlines(*plot);
    QCOMPARE(list.size(), 1);
    const CurveDescription &outline = list[0];
    QCOMPARE(outline.style, QStringLiteral("Lines"));
    QCOMPARE(outline.pen.width(), 3);
    QCOMPARE(outline.brush.style(), Qt::NoBrush);
    QCOMPARE(outline.samples.size(), 3);
    // The length 200 comes from xMin, the bound with the largest absolute value.
    QVERIFY(near(outline.samples[0], ray(200, start)));
    QCOMPARE(outline.samples[1], QPointF(0, 0));
    QVERIFY(near(outline.samples[2], ray(200, end)));
}

void FieldOverlaysTest::sectorText()
{
    auto plot = makeField(1);
    // The total is the sum of the counts passed in, 12 + 3 = 15, not the three tracks in the plot.
    plot->drawSectorField(0, 66, 12, 3);
    QList<MarkerDescription> markers = describePlot(*plot).markers();
    QCOMPARE(markers.size(), 1);
    QCOMPARE(markers[0].text,
             QStringLiteral("Number of tracks: 0015, Counts inside: 0012, Counts outside: 0003\n"
                            "Position[deg]: 000, Interiour angle[deg]: 066"));
    // Anchored at the top left corner of the axes, the text extends right and down into the plot.
    QCOMPARE(markers[0].position, QPointF(plot->xMin, plot->yMax));
    QCOMPARE(markers[0].alignment, Qt::AlignRight | Qt::AlignBottom);
    QCOMPARE(markers[0].lineStyle, QStringLiteral("NoLine"));
    QCOMPARE(markers[0].font.toString(), plotDrawingFont(window->plotSettings.infoFont).toString());
    QCOMPARE(markers[0].color, QColor(0xaa, 0x00, 0x11));

    // Four digits are a minimum: 12345 is shown in full and 0 is filled up to 0000.
    plot->drawSectorField(359, 180, 12345, 0);
    markers = describePlot(*plot).markers();
    QCOMPARE(markers.size(), 1);
    QCOMPARE(markers[0].text,
             QStringLiteral("Number of tracks: 12345, Counts inside: 12345, Counts outside: 0000\n"
                            "Position[deg]: 359, Interiour angle[deg]: 180"));
}

void FieldOverlaysTest::circle()
{
    auto plot = makeField(2);
    plot->drawCircularField(10, 2, 1);
    QCOMPARE(plot->plotKind, CircularField);
    QCOMPARE(plot->circleRadius, 10.0);

    const QList<CurveDescription> list = outlines(*plot);
    QCOMPARE(list.size(), 1);
    // One sample per degree from 0 to 360, so an index is also an angle. The last sample repeats
    // the first to close the circle.
    QCOMPARE(list[0].samples.size(), 361);
    QCOMPARE(list[0].pen.width(), 3);
    QVERIFY(!list[0].fitted);
    for (int i : {0, 45, 90, 180, 359, 360})
        QVERIFY(near(list[0].samples[i], ray(10, i)));

    const QList<MarkerDescription> markers = describePlot(*plot).markers();
    QCOMPARE(markers.size(), 1);
    QCOMPARE(markers[0].text,
             QStringLiteral("Number of tracks: 0003, Counts inside: 0002, Counts outside: 0001\n"
                            "Radius:  10 [µm]"));

    // The text shows whole units, so 2.4 appears as 2, padded to three places.
    plot->drawCircularField(2.4, 0, 3);
    QVERIFY(describePlot(*plot).markers()[0].text.endsWith(QStringLiteral("Radius:   2 [µm]")));
}

// Holding a steering key redraws the overlay over and over on the same
// tracks; the outline follows its arrays, and only one of each stays.
void FieldOverlaysTest::repeatedOverlaysKeepOneOutlineAndText()
{
    auto sector = makeField(1);
    sector->drawSectorField(0, 66, 1, 2);
    // Taken after the first overlay, so the redraws may not add to it. The circle plot below is
    // held to the same count, as it has the same tracks plus one outline and one text.
    const int items = sector->itemList().size();
    for (int position = 1; position <= 200; ++position)
        sector->drawSectorField(position, 66, 1, 2);
    QCOMPARE(sector->itemList().size(), items);
    QCOMPARE(outlines(*sector).size(), 1);
    // The last position is 200, which puts the second ray at 200 + 33 = 233 degrees.
    QVERIFY(near(outlines(*sector)[0].samples[2], ray(sector->maxExtent(), 233)));
    QCOMPARE(describePlot(*sector).markers().size(), 1);

    auto circle = makeField(2);
    circle->drawCircularField(10, 1, 2);
    for (int radius = 11; radius < 100; ++radius)
        circle->drawCircularField(radius, 1, 2);
    QCOMPARE(circle->itemList().size(), items);
    QCOMPARE(outlines(*circle).size(), 1);
    QVERIFY(near(outlines(*circle)[0].samples[0], QPointF(99, 0)));
}

// Removing every item takes the outline and the info text with it; a later
// overlay must start afresh rather than touch the deleted ones.
void FieldOverlaysTest::overlayAfterRemovingAllItems()
{
    auto plot = makeField(1);
    plot->drawSectorField(10, 20, 1, 2);
    plot->removeAllItems();
    QVERIFY(!plot->infoMarker);
    QVERIFY(plot->itemList().isEmpty());

    plot->drawSectorField(30, 20, 1, 2);
    // The tracks were removed too, which leaves the outline and the info marker.
    QCOMPARE(plot->itemList().size(), 2);
    QCOMPARE(outlines(*plot).size(), 1);

    // A replot leaves an overlay of its own, so the draw that follows must not add a second one.
    for (int i = 0; i < 5; ++i) {
        plot->replotData(ThisPlotOnly);
        plot->drawSectorField(40 + i, 20, 1, 2);
    }
    QCOMPARE(outlines(*plot).size(), 1);
    QCOMPARE(describePlot(*plot).markers().size(), 1);
}

void FieldOverlaysTest::replotRecountsTheField()
{
    auto sector = makeField(1);
    // The zero counts are wrong on purpose. The sector spans 70 to 110 degrees and holds just the
    // end point at 90, so 1 and 2 must come from a new count.
    sector->drawSectorField(90, 40, 0, 0);
    sector->replotData(ThisPlotOnly);
    QVERIFY(describePlot(*sector).markers()[0].text.startsWith(
        QStringLiteral("Number of tracks: 0003, Counts inside: 0001, Counts outside: 0002")));

    auto circle = makeField(2);
    circle->drawCircularField(10, 0, 0);
    // A track takes four numbers here, so the second one fills indexes 4 to 7 and its end y is at
    // 7. The other two end points, exactly 10 away, count as inside.
    circle->points[7] = 11;   // the second end point moves out to (0, 11)
    circle->replotData(ThisPlotOnly);
    QVERIFY(describePlot(*circle).markers()[0].text.startsWith(
        QStringLiteral("Number of tracks: 0003, Counts inside: 0002, Counts outside: 0001")));
}

void FieldOverlaysTest::noInfoTextWhenSwitchedOff()
{
    auto plot = makeField(1);
    plot->drawSectorField(0, 66, 1, 2);
    plot->plotSettings.showPlotInfo = false;
    // The replot must drop the text that is already there, and the next draw must not bring it
    // back.
    plot->replotData(ThisPlotOnly);
    QVERIFY(describePlot(*plot).markers().isEmpty());
    plot->drawSectorField(10, 66, 1, 2);
    QVERIFY(describePlot(*plot).markers().isEmpty());
    QCOMPARE(outlines(*plot).size(), 1);
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
TANDREVO_TEST_MAIN(FieldOverlaysTest)
#include "tst_fieldoverlays.moc"
