/*
 * Checks the pictures CPlot draws for bar, rose, circular and density diagrams. A test gets a plot
 * from newPlot, fills it through the setter for its diagram, and lets describePlot turn curves,
 * axes, markers and colours into plain values to compare. One main window serves the whole run and
 * supplies the plot settings, which init renews before each test. Curves are picked by index, so
 * their order is part of what is checked.
 */
#include "app/mainwindow.h"
#include "plot/cplot.h"
#include "plot/plotfonts.h"
#include "tests/support/plotdescription.h"
#include "tests/support/testsupport.h"

#include <QApplication>

#include <cmath>
#include <limits>
#include <memory>

using namespace TestSupport;

namespace {

// In the default colour mode bins take these in turn: First for even indexes, Second for odd ones.
const QColor First(0x00, 0x00, 0xcc);
const QColor Second(0x00, 0xcc, 0x00);

// The tolerance is absolute because sine and cosine seldom give an exact zero: cos of 90 degrees
// comes out near 6e-17, which a relative comparison with 0 would reject.
bool near(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) < 1e-9 && std::abs(a.y() - b.y()) < 1e-9;
}

// Angles run anticlockwise from the positive x axis, so polar(50, 90) is (0, 50) up to rounding.
QPointF polar(double r, double degrees)
{
    const double a = degrees * 3.141592653589793 / 180;
    return QPointF(r * std::cos(a), r * std::sin(a));
}

} // namespace

class DiagramsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void histogram();
    void velocityBars_data();
    void velocityBars();
    void roseDiagram_data();
    void roseDiagram();
    void circularDiagram();
    void circularDiagramWithoutCounts();
    void densityDiagram();
    void plainColours();
    void noInfoTextWhenSwitchedOff();
    void redrawGivesSamePicture_data();
    void redrawGivesSamePicture();

private:
    // The caller owns the plot, which goes at the end of the test and so before the window whose
    // settings it draws with.
    std::unique_ptr<CPlot> newPlot() { return std::make_unique<CPlot>(window.get()); }

    std::unique_ptr<MainWindow> window;
};

void DiagramsTest::initTestCase()
{
    window = std::make_unique<MainWindow>();
}

// Widgets must be gone before the QApplication is, so the window is released here and not left to
// the test object's destructor.
void DiagramsTest::cleanupTestCase()
{
    window.reset();
}

// Assigning a whole new PlotSettings also undoes what a test changed in members not named here,
// such as dgrmColorMode and showDiagramInfo. The five colours differ from one another, so a mix-up
// shows.
void DiagramsTest::init()
{
    PlotSettings s;
    s.dgrmColorSelection1 = First;
    s.dgrmColorSelection2 = Second;
    s.dgrmBgrColor = QColor(0xfe, 0xfe, 0xf0);
    s.dgrmWidgetBgrColor = QColor(0xd0, 0xd0, 0xe0);
    s.dgrmInfoColor = QColor(0x99, 0x00, 0x00);
    window->plotSettings = s;
}

void DiagramsTest::histogram()
{
    QList<double> counts;
    // Bin 7 holds the peak of 23, the others 0 to 4. The vertical axis is expected to end at 33,
    // ten above the peak.
    for (int i = 0; i < 36; ++i)
        counts << (i == 7 ? 23 : i % 5);
    auto plot = newPlot();
    plot->setBarDiagram(counts, 10, 66, 360, 0, 360, QStringLiteral("x axis [deg]"),
                        QStringLiteral("y axis [counts]"));
    QCOMPARE(plot->plotKind, BarDiagram);
    QCOMPARE(plot->widgetKind(), int(DiagramWindow));
    QCOMPARE(plot->yMin, 0);
    QCOMPARE(plot->yMax, 33);

    const PlotDescription d = describePlot(*plot);
    const QList<CurveDescription> bars = d.curves();
    QCOMPARE(bars.size(), 36);
    for (int i = 0; i < 36; ++i) {
        // A bar is a line up, across and down: bin 7 gives (70, 0), (70, 23), (80, 23), (80, 0).
        // Empty bins keep their curve, so curve and bin indexes stay equal.
        const double v = counts[i];
        QCOMPARE(bars[i].samples, (QVector<QPointF>{{i * 10.0, 0}, {i * 10.0, v},
                                                    {i * 10.0 + 10, v}, {i * 10.0 + 10, 0}}));
        QCOMPARE(bars[i].pen, QPen(Qt::black, 2));
        QCOMPARE(bars[i].brush, QBrush(i % 2 ? Second : First));
    }
    QCOMPARE(d.axes[QwtPlot::xBottom].lower, 0.0);
    QCOMPARE(d.axes[QwtPlot::xBottom].upper, 360.0);
    QCOMPARE(d.axes[QwtPlot::yLeft].lower, 0.0);
    QCOMPARE(d.axes[QwtPlot::yLeft].upper, 33.0);
    QCOMPARE(d.axes[QwtPlot::xBottom].title, QStringLiteral("x axis [deg]"));
    QCOMPARE(d.axes[QwtPlot::yLeft].title, QStringLiteral("y axis [counts]"));
    QCOMPARE(d.axes[QwtPlot::xBottom].scaleFont.toString(), plotDrawingFont(window->plotSettings.scaleFont).toString());
    QCOMPARE(d.canvasColor, QColor(0xfe, 0xfe, 0xf0));
    QCOMPARE(d.windowColor, QColor(0xd0, 0xd0, 0xe0));

    const QList<MarkerDescription> markers = d.markers();
    QCOMPARE(markers.size(), 1);
    QCOMPARE(markers[0].text, QStringLiteral("Range interval: 10 [deg], Interiour angle: 66 [deg]"));
    // The text hangs from the top left corner of the axes; placed right of and below that point,
    // it lies inside the canvas.
    QCOMPARE(markers[0].position, QPointF(0, 33));
    QCOMPARE(markers[0].alignment, Qt::AlignRight | Qt::AlignBottom);
    QCOMPARE(markers[0].color, QColor(0x99, 0x00, 0x00));
    QCOMPARE(markers[0].font.toString(), plotDrawingFont(window->plotSettings.infoFont).toString());
}

void DiagramsTest::velocityBars_data()
{
    QTest::addColumn<double>("binWidth");
    QTest::addColumn<int>("binRange");
    QTest::addColumn<int>("values");
    QTest::addColumn<int>("bars");
    QTest::addColumn<double>("firstBarEnd");

    // The number of bars is binRange / binWidth, rounded: 2 / 0.5 gives 4, and 2 / 5 = 0.4 gives
    // none.
    QTest::newRow("2..4 in 4 bins") << 0.5 << 2 << 4 << 4 << 2.5;
    // In floating point this quotient can land just below 7, and cutting it would lose the last
    // bar. The seven bars reach 2 + 9 = 11, while the axis still ends at the 4 passed in.
    QTest::newRow("9 / 7 rounds up to 7") << 9.0 / 7 << 9 << 7 << 7 << 2 + 9.0 / 7;
    QTest::newRow("rounds to 0") << 5.0 << 2 << 3 << 0 << 0.0;
    QTest::newRow("zero width") << 0.0 << 2 << 3 << 0 << 0.0;
    QTest::newRow("infinite width") << std::numeric_limits<double>::infinity() << 2 << 3 << 0
                                    << 0.0;
    QTest::newRow("not a number") << std::nan("") << 2 << 3 << 0 << 0.0;
    QTest::newRow("negative width") << -0.5 << 2 << 3 << 0 << 0.0;
    // Width and range ask for four bars, but drawing has to stop with the two counts given.
    QTest::newRow("fewer values than bars") << 0.5 << 2 << 2 << 2 << 2.5;
}

// A velocity diagram's bars tile its own axis range; a bin width that is
// not a finite positive number draws no bars.
void DiagramsTest::velocityBars()
{
    QFETCH(double, binWidth);
    QFETCH(int, binRange);
    QFETCH(int, values);
    QFETCH(int, bars);
    QFETCH(double, firstBarEnd);

    QList<double> counts;
    for (int i = 0; i < values; ++i)
        counts << i + 1;
    auto plot = newPlot();
    plot->setBarDiagram(counts, binWidth, 0, binRange, 2, 4, QStringLiteral("x axis [mm/min]"),
                        QStringLiteral("y axis [counts]"));

    const PlotDescription d = describePlot(*plot);
    QCOMPARE(d.curves().size(), bars);
    // Counts without a bar are dropped from points as well: at width 0 three go in and none stays.
    QCOMPARE(plot->points.size(), qMin(bars, values));
    if (bars > 0) {
        QCOMPARE(d.curves().first().samples[0].x(), 2.0);
        QCOMPARE(d.curves().first().samples[2].x(), firstBarEnd);
        // Seven times 9 / 7 need not be exact, hence the tolerance. Sample 2 is a bar's top right
        // corner.
        QVERIFY(std::abs(d.curves().last().samples[2].x() - (2 + bars * binWidth)) < 1e-9);
    }
    QCOMPARE(d.axes[QwtPlot::xBottom].lower, 2.0);
    QCOMPARE(d.axes[QwtPlot::xBottom].upper, 4.0);
    QCOMPARE(d.axes[QwtPlot::xBottom].title, QStringLiteral("x axis [mm/min]"));
    // The info text stands at the axis's start and shows the width cut to a
    // whole number.
    QCOMPARE(d.markers().size(), 1);
    QCOMPARE(d.markers()[0].position.x(), 2.0);
    if (binWidth == 0.5)
        QCOMPARE(d.markers()[0].text,
                 QStringLiteral("Range interval: 0 [deg], Interiour angle: 0 [deg]"));
}

void DiagramsTest::roseDiagram_data()
{
    QTest::addColumn<QList<double>>("counts");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("extent");
    QTest::addColumn<double>("disk");

    // The counts are 6, 7, 8, 0, 10, 17.8 and then 12 to 17. The extent is the largest plus 5, cut
    // to a whole number: 22.8 gives 22. The disk's radius is the smallest count, here 0.
    QList<double> withEmpty;
    for (int i = 0; i < 12; ++i)
        withEmpty << (i == 3 ? 0 : i + 6);
    withEmpty[5] = 17.8;
    // These run from 5 to 40, which gives extent 45 and disk 5. In the last row 9 + 5 = 14, and
    // the disk is 3.
    QList<double> allFive;
    for (int i = 0; i < 36; ++i)
        allFive << 5 + i;
    QTest::newRow("empty bin, largest 17.8") << withEmpty << 30 << 22 << 0.0;
    QTest::newRow("every bin 5 or more") << allFive << 10 << 45 << 5.0;
    QTest::newRow("smallest bin 3") << QList<double>{3, 8, 9, 4} << 90 << 14 << 3.0;
}

void DiagramsTest::roseDiagram()
{
    QFETCH(QList<double>, counts);
    QFETCH(int, interval);
    QFETCH(int, extent);
    QFETCH(double, disk);

    auto plot = newPlot();
    // Interval and list have to fit: 12 counts at 30 degrees, 36 at 10 and 4 at 90 each fill the
    // circle.
    plot->setRoseDiagram(counts, interval, 40);
    QCOMPARE(plot->plotKind, RoseDiagram);
    QCOMPARE(plot->diagramExtent, extent);
    QCOMPARE(plot->xMin, -extent);
    QCOMPARE(plot->yMax, extent);

    const PlotDescription d = describePlot(*plot);
    const QList<CurveDescription> curves = d.curves();
    const int bins = 360 / interval;
    QCOMPARE(curves.size(), bins + 1);
    for (int i = 0; i < bins; ++i) {
        // A wedge is a triangle from the centre with both corners at the count's distance: a count
        // of 3 over the first 90 degrees has them at (3, 0) and (0, 3). For an empty bin it
        // collapses to the centre.
        const CurveDescription &wedge = curves[i];
        QCOMPARE(wedge.samples.size(), 4);
        QCOMPARE(wedge.samples[0], QPointF(0, 0));
        QVERIFY(near(wedge.samples[1], polar(counts[i], i * interval)));
        QVERIFY(near(wedge.samples[2], polar(counts[i], (i + 1) * interval)));
        QCOMPARE(wedge.samples[3], QPointF(0, 0));
        QCOMPARE(wedge.pen, QPen(Qt::black, 2));
        QCOMPARE(wedge.brush, QBrush(i % 2 ? Second : First));
    }
    // The disk follows the wedges, so it has the last index. One point per degree from 0 to 360
    // closes the circle.
    const CurveDescription &centre = curves.last();
    QCOMPARE(centre.samples.size(), 361);
    QVERIFY(near(centre.samples[0], QPointF(disk, 0)));
    QCOMPARE(centre.brush, QBrush(Qt::black));

    for (int axis : {QwtPlot::xBottom, QwtPlot::yLeft}) {
        QCOMPARE(d.axes[axis].lower, double(-extent));
        QCOMPARE(d.axes[axis].upper, double(extent));
    }
    QCOMPARE(d.axes[QwtPlot::xBottom].title, QStringLiteral("x axis [counts]"));
    QCOMPARE(d.markers().size(), 1);
    QCOMPARE(d.markers()[0].text,
             QStringLiteral("Range interval: %1 [deg], Interiour angle: 40 [deg]").arg(interval));
    QCOMPARE(d.markers()[0].position, QPointF(-extent, extent));
}

void DiagramsTest::circularDiagram()
{
    // A count is one dot. A ring takes one dot per degree of the bin and the next ring lies 5
    // further out, so dot 24 of bin 0 has radius 45 + 2 * 5 = 55 and angle 4.
    QList<double> counts = QVector<double>(36, 0).toList();
    counts[0] = 25;
    counts[1] = 3;
    counts[20] = 25;
    auto plot = newPlot();
    plot->setCircularDiagram(counts, 10, 66);
    QCOMPARE(plot->plotKind, CircularDiagram);

    const PlotDescription d = describePlot(*plot);
    const QList<CurveDescription> curves = d.curves();
    // The bins come first, then the ring at index 36 and the centre cross at 37.
    QCOMPARE(curves.size(), 36 + 2);

    // 25 counts: rings 45 (10 dots), 50 (10 dots) and 55 (5 dots).
    const CurveDescription &full = curves[0];
    QCOMPARE(full.style, QStringLiteral("Dots"));
    QCOMPARE(full.samples.size(), 25);
    QVERIFY(near(full.samples[0], polar(45, 0)));
    QVERIFY(near(full.samples[9], polar(45, 9)));
    QVERIFY(near(full.samples[10], polar(50, 0)));
    QVERIFY(near(full.samples[24], polar(55, 4)));
    // Both bins with the largest count are red, the others in their colours.
    QCOMPARE(full.pen, QPen(Qt::red, 2));
    QCOMPARE(curves[20].pen, QPen(Qt::red, 2));
    QCOMPARE(curves[1].pen, QPen(Second, 2));
    // Bin 1 starts at 10 degrees, so its third dot stands at 12.
    QVERIFY(near(curves[1].samples[2], polar(45, 12)));
    QCOMPARE(curves[2].pen, QPen(First, 2));
    QCOMPARE(curves[2].samples.size(), 0);

    // The outermost dots are at 55 and the axes go 5 beyond them.
    QCOMPARE(plot->diagramExtent, 60);
    QCOMPARE(plot->xMin, -60);
    QCOMPARE(plot->yMax, 60);
    QCOMPARE(d.axes[QwtPlot::xBottom].upper, 60.0);
    QCOMPARE(d.axes[QwtPlot::yLeft].lower, -60.0);

    const CurveDescription &ring = curves[36];
    QCOMPARE(ring.samples.size(), 361);
    QVERIFY(near(ring.samples[90], polar(40, 90)));
    QCOMPARE(ring.pen, QPen(Qt::black, 2));
    const CurveDescription &centre = curves[37];
    QCOMPARE(centre.samples, QVector<QPointF>{QPointF(0, 0)});
    QCOMPARE(centre.symbol, QStringLiteral("Cross"));
    QCOMPARE(centre.symbolSize, QSize(25, 25));

    QCOMPARE(d.markers().size(), 1);
    QCOMPARE(d.markers()[0].text,
             QStringLiteral("Range interval: 10 [deg], Interiour angle: 66 [deg]\nMax counts: 25"));
    QCOMPARE(d.markers()[0].position, QPointF(-60, 60));
}

void DiagramsTest::circularDiagramWithoutCounts()
{
    auto plot = newPlot();
    // The largest count is 0 here, and a bin is red when it equals the largest.
    plot->setCircularDiagram(QVector<double>(12, 0).toList(), 30, 10);
    const PlotDescription d = describePlot(*plot);
    QCOMPARE(d.axes[QwtPlot::xBottom].lower, -5.0);
    QCOMPARE(d.axes[QwtPlot::xBottom].upper, 5.0);
    // Every bin counts as a maximum bin.
    for (int i = 0; i < 12; ++i)
        QCOMPARE(d.curves()[i].pen.color(), QColor(Qt::red));
    QVERIFY(d.markers()[0].text.endsWith(QStringLiteral("Max counts: 0")));
}

void DiagramsTest::densityDiagram()
{
    QList<double> fractions;
    for (int i = 0; i < 360; ++i)
        fractions << (i + 1) / 360.0;
    auto plot = newPlot();
    // A value left in yMax must not reach the density axis, which is checked to end at 1.
    plot->yMax = 7;
    plot->setDensityDiagram(fractions);
    QCOMPARE(plot->plotKind, DensityDiagram);

    const PlotDescription d = describePlot(*plot);
    QCOMPARE(d.curves().size(), 1);
    const CurveDescription curve = d.curves()[0];
    QCOMPARE(curve.samples.size(), 360);
    QCOMPARE(curve.samples[359], QPointF(359, 1));
    QCOMPARE(curve.pen, QPen(Qt::black, 2));
    QCOMPARE(curve.brush, QBrush(First));
    QVERIFY(d.markers().isEmpty());
    QCOMPARE(d.axes[QwtPlot::xBottom].upper, 360.0);
    QCOMPARE(d.axes[QwtPlot::yLeft].upper, 1.0);
    QCOMPARE(d.axes[QwtPlot::xBottom].title, QStringLiteral("x axis [deg]"));
    QCOMPARE(d.axes[QwtPlot::yLeft].title, QStringLiteral("y axis [counts]"));

    // A scaling leaves the density axes as they are.
    plot->yMin = -3;
    plot->replotData(ThisPlotOnly);
    QCOMPARE(describePlot(*plot).axes[QwtPlot::yLeft].lower, 0.0);
}

void DiagramsTest::plainColours()
{
    window->plotSettings.dgrmColorMode = Plain;
    auto bars = newPlot();
    bars->setBarDiagram({1, 2, 3, 4}, 90, 5, 360, 0, 360, QString(), QString());
    for (const CurveDescription &c : describePlot(*bars).curves())
        QCOMPARE(c.brush.color(), First);

    auto dots = newPlot();
    dots->setCircularDiagram({1, 2, 3, 4}, 90, 5);
    const QList<CurveDescription> curves = describePlot(*dots).curves();
    // Curve 1 would have Second in the two-colour mode. Plain does not touch the red of the
    // largest bin, the 4 at index 3.
    QCOMPARE(curves[1].pen.color(), First);
    QCOMPARE(curves[3].pen.color(), QColor(Qt::red));
}

void DiagramsTest::noInfoTextWhenSwitchedOff()
{
    // Covers the three diagrams that otherwise carry an info marker; a density diagram has none
    // even with the setting on.
    window->plotSettings.showDiagramInfo = false;
    auto bars = newPlot();
    bars->setBarDiagram({1, 2}, 180, 5, 360, 0, 360, QString(), QString());
    auto rose = newPlot();
    rose->setRoseDiagram({1, 2}, 180, 5);
    auto dots = newPlot();
    dots->setCircularDiagram({1, 2}, 180, 5);
    for (CPlot *plot : {bars.get(), rose.get(), dots.get()})
        QVERIFY(describePlot(*plot).markers().isEmpty());
}

void DiagramsTest::redrawGivesSamePicture_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("rose") << int(RoseDiagram);
    QTest::newRow("bar") << int(BarDiagram);
    QTest::newRow("circular") << int(CircularDiagram);
    QTest::newRow("density") << int(DensityDiagram);
}

void DiagramsTest::redrawGivesSamePicture()
{
    QFETCH(int, kind);

    const QList<double> counts{4, 0, 7, 2, 9, 9, 1, 3, 5, 6, 2, 8};
    auto plot = newPlot();
    switch (kind) {
    case RoseDiagram:
        plot->setRoseDiagram(counts, 30, 60);
        break;
    case BarDiagram:
        plot->setBarDiagram(counts, 30, 60, 360, 0, 360, QStringLiteral("x"), QStringLiteral("y"));
        break;
    case CircularDiagram:
        plot->setCircularDiagram(counts, 30, 60);
        break;
    // This is the density case, which takes 360 values, one per degree, in place of the twelve
    // counts.
    default:
        plot->setDensityDiagram(QVector<double>(360, 0.5).toList());
        break;
    }
    // Both are taken before the first redraw. Items added without removing the old ones would
    // raise the count, and a value that drifts, such as an axis end growing with each redraw,
    // would change the text.
    const QString first = describePlot(*plot).text();
    const int items = plot->itemList().size();
    for (int i = 0; i < 100; ++i)
        plot->replotData(ThisPlotOnly);
    QCOMPARE(plot->itemList().size(), items);
    QCOMPARE(describePlot(*plot).text(), first);
}

TANDREVO_TEST_MAIN(DiagramsTest)
#include "tst_diagrams.moc"
