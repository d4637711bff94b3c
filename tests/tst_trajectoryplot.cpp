/*
 * Tests how a CPlot draws tracks of points: ranges, titles, marking colours, symbols, grids, info
 * text and the painted pixels. A test fills a plot through setTrackData, changes public fields,
 * calls replotData so that they take effect, and then checks the description describePlot makes of
 * the attached items. The curves in that description are told apart by their pen colours, which
 * init() sets anew in the settings of the one shared main window. The later tests compare pictures
 * instead, holding the track layer, cached, direct or threaded, against a plot of separate curves
 * or against one painting thread.
 */
#include "app/mainwindow.h"
#include "plot/cplot.h"
#include "plot/plotfonts.h"
#include "plot/ctracklayer.h"
#include "plot/paralleltracks.h"
#include "tests/support/plotdescription.h"
#include "tests/support/testsupport.h"
#include "tests/support/trackfixtures.h"

#include <QApplication>
#include <QElapsedTimer>

#include <qwt_painter.h>
#include <qwt_plot_canvas.h>

#include <QPaintEngine>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

using namespace TestSupport;

using Tracks = QList<QVector<QPointF>>;
// Lets a list of tracks be a column of the data-driven tests and be read back with QFETCH. The
// macro has to stand at file scope, outside any namespace.
Q_DECLARE_METATYPE(Tracks)

namespace {

// These five colours have to differ from one another, because the tests below recognise grid
// lines, the centre of mass and the sector outline by pen colour. A marking colour chosen in a
// test must not repeat the grid, centre or sector colour either, or its tracks would be sorted
// into the wrong group.
const QColor PlotColor(0x10, 0x10, 0x10);
const QColor EndpointColor(0x20, 0x20, 0x20);
const QColor GridColor(0x30, 0x30, 0x30);
const QColor CenterColor(0x00, 0x00, 0xfe);
const QColor SectorColor(0x00, 0xfd, 0x00);

bool isGridLine(const CurveDescription &c)
{
    return c.pen.color() == GridColor;
}

bool isEndpoint(const CurveDescription &c)
{
    // The centre of mass is a curve of one sample too, so it can be kept out by its colour alone.
    return !isGridLine(c) && c.samples.size() == 1 && c.pen.color() != CenterColor;
}

bool isTrackLine(const CurveDescription &c)
{
    // The sector outline has many samples like a track, so its colour excludes it. A track of one
    // point does not count as a line here.
    return !isGridLine(c) && c.pen.color() != SectorColor && c.symbol.isEmpty()
           && c.samples.size() > 1;
}

// Keeps the order of the description, which lets marking() compare the n-th line and the n-th end
// point with the n-th track.
QList<CurveDescription> select(const PlotDescription &d, bool (*test)(const CurveDescription &))
{
    QList<CurveDescription> list;
    for (const CurveDescription &c : d.curves()) {
        if (test(c))
            list << c;
    }
    return list;
}

CTrackLayer *trackLayer(const QwtPlot &plot)
{
    // The rtti value is what makes the static_cast valid, so the check must stay in front of it.
    // The plot keeps ownership of the item returned; the result is null when no layer is attached,
    // which callers check with QVERIFY.
    for (QwtPlotItem *item : plot.itemList()) {
        if (item->rtti() == CTrackLayer::Rtti)
            return static_cast<CTrackLayer *>(item);
    }
    return nullptr;
}

// Random walks from the origin as a tracker gives them, with now and then
// a long jump that crosses many bands of the picture.
Tracks randomWalks(int count, int length, quint32 seed)
{
    // The standard fixes the numbers this generator gives for a seed but not those of its
    // distributions, so the remainder is taken by hand and a seed gives the same tracks with any
    // standard library.
    std::mt19937 random(seed);
    // Gives whole numbers from -spread to spread: for 3 the remainder runs from 0 to 6 and the
    // result from -3 to 3. The remainder is turned into an int before the subtraction, as an
    // unsigned one would wrap around below zero.
    const auto step = [&random](int spread) { return int(random() % (2 * spread + 1)) - spread; };
    Tracks tracks;
    for (int t = 0; t < count; ++t) {
        // The origin counts towards the length, so a length of 40 means 39 steps.
        QVector<QPointF> track{{0, 0}};
        double x = 0;
        double y = 0;
        for (int k = 1; k < length; ++k) {
            // About one step in 40 is long. A short step moves x by -1.75 to 2.15 (3 * 0.65 =
            // 1.95, plus the drift of 0.2), a long one by -38.8 to 39.2.
            const int spread = random() % 40 == 0 ? 60 : 3;
            x += step(spread) * 0.65 + 0.2;
            y += step(spread) * 0.65;
            track << QPointF(x, y);
        }
        tracks << track;
    }
    return tracks;
}

// The canvas of a plot of separate curves made from the plot's
// description, as large as the plot's; null if it could not be shown.
QImage separateCurvesPicture(const CPlot &plot)
{
    // The reference plot is built from the description and not from the track layer, so it shares
    // none of the layer's painting code. It is deleted on return, after the picture has been
    // taken.
    std::unique_ptr<QwtPlot> reference(buildReferencePlot(describePlot(plot)));
    // Margins, palette and size are copied so that the two canvases come out equally large and
    // with the same background; a shift of one pixel would already make the pictures differ.
    reference->setContentsMargins(plot.contentsMargins());
    reference->setPalette(plot.palette());
    reference->resize(plot.size());
    reference->show();
    // The canvas gets its final geometry when the window is shown, so the picture may not be taken
    // earlier. The null image returned here makes the caller's comparison fail instead of passing
    // unnoticed.
    if (!QTest::qWaitForWindowExposed(reference.get()))
        return QImage();
    reference->replot();
    return reference->canvas()->grab().toImage();
}

// Pixels that are not the background.
int paintedPixels(const QImage &image)
{
    // Takes the top left pixel for the background, so the image must not be empty and nothing may
    // be drawn in that corner.
    const QRgb background = image.pixel(0, 0);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            painted += image.pixel(x, y) != background;
    }
    return painted;
}

} // namespace

// Qt Test runs the private slots in the order declared, and a slot ending in _data supplies the
// rows for the one named without it. init() runs before each row, so a row may change the window's
// settings without affecting the next.
class TrajectoryPlotTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void initialRange_data();
    void initialRange();
    void frameCountAndTitles();
    void nonFiniteStepsMeanAutomatic();
    void marking_data();
    void marking();
    void symbols_data();
    void symbols();
    void showOnlyEndpoints();
    void stackingOrder();
    void infoTextOnlyOnTrajectoryPlots();
    void grid_data();
    void grid();
    void gridIsBounded_data();
    void gridIsBounded();
    void tracksWithoutPointsAreSkipped();
    void animatingDrawsVisiblePointsOnly();
    void redrawGivesSameItems();
    void layerPaintsLikeSeparateCurves();
    void threadsPaintLikeOneThread_data();
    void threadsPaintLikeOneThread();
    void polylinePiecesAreQwts();
    void tooLargeForAnImagePaintsDirectly();

private:
    // A field type of 0 gives the plain trajectory plot with its info text; with 1 or 2 a new plot
    // has no text marker yet. The time interval matters where speeds are compared.
    std::unique_ptr<CPlot> makePlot(const Tracks &tracks, int fieldType = 0,
                                    double timeInterval = 1);
    // A one-track plot with this grid over the bounds xMin, xMax, yMin, yMax.
    std::unique_ptr<CPlot> makeGridPlot(int gridType, double interval, const QList<int> &bounds);

    // Parent of the plots and holder of the settings they start from. It is shared by the tests,
    // so a test that needs a special setting changes it after init() and before it makes its plot.
    std::unique_ptr<MainWindow> window;
};

void TrajectoryPlotTest::initTestCase()
{
    window = std::make_unique<MainWindow>();
}

void TrajectoryPlotTest::cleanupTestCase()
{
    // The plots are local to the tests and gone by now, so the window has no plot left to delete
    // with it.
    window.reset();
}

void TrajectoryPlotTest::init()
{
    // Starts from default settings and not from those left by the last test, so that a grid type
    // or hidden info text set there does not carry over.
    PlotSettings s;
    s.plotColor = PlotColor;
    s.endpointColor = EndpointColor;
    s.gridColor = GridColor;
    s.centerColor = CenterColor;
    s.sectorColor = SectorColor;
    window->plotSettings = s;
}

std::unique_ptr<CPlot> TrajectoryPlotTest::makePlot(const Tracks &tracks, int fieldType,
                                                    double timeInterval)
{
    const TrackSet set = trackSet(tracks);
    // The plot has the window as parent and a unique_ptr as owner. This works because the plot is
    // deleted first and a deleted widget leaves its parent's list of children.
    auto plot = std::make_unique<CPlot>(window.get());
    // Takes the tracks laid end to end as x, y, x, y and so on, with the number of points of each
    // track beside them. The points 0, 0, 3, 4 with the length 2 are one track from (0,0) to
    // (3,4).
    plot->setTrackData(set.points, set.trackLengths, set.trackCount, QStringLiteral("mm"),
                       timeInterval, fieldType);
    return plot;
}

std::unique_ptr<CPlot> TrajectoryPlotTest::makeGridPlot(int gridType, double interval,
                                                        const QList<int> &bounds)
{
    // The grid type is set in the window's settings, while the interval below goes into the plot's
    // own.
    window->plotSettings.GridType = gridType;
    auto plot = makePlot(Tracks{{{0, 0}, {1, 2}}});
    plot->plotSettings.gridInterval = interval;
    // The bounds must be written after makePlot(), because setTrackData fits the range to the
    // tracks and would replace them. They show in the drawing from the next replotData on, which
    // is left to the caller.
    plot->xMin = bounds[0];
    plot->xMax = bounds[1];
    plot->yMin = bounds[2];
    plot->yMax = bounds[3];
    return plot;
}

void TrajectoryPlotTest::initialRange_data()
{
    QTest::addColumn<Tracks>("tracks");
    QTest::addColumn<int>("extent");

    // The range is a square around the origin reaching 40 beyond the farthest end point: the end
    // point at (-10,0) is 10 away, which gives 50 on all four sides.
    QTest::newRow("end points (3,4) and (-10,0)")
        << Tracks{{{0, 0}, {1, 1}, {3, 4}}, {{0, 0}, {-10, 0}}} << 50;
    QTest::newRow("one end point (0.9,0.9) truncates") << Tracks{{{0, 0}, {0.9, 0.9}}} << 41;
    // The end point (0,1) gives 1 + 40 = 41. Had the middle point counted, the range would have to
    // reach past 500.
    QTest::newRow("a far middle point does not count")
        << Tracks{{{0, 0}, {500, 500}, {0, 1}}} << 41;
}

void TrajectoryPlotTest::initialRange()
{
    QFETCH(Tracks, tracks);
    QFETCH(int, extent);

    auto plot = makePlot(tracks);
    QCOMPARE(plot->xMin, -extent);
    QCOMPARE(plot->xMax, extent);
    QCOMPARE(plot->yMin, -extent);
    QCOMPARE(plot->yMax, extent);
    // A step of 0 leaves the choice of the scale's step to Qwt.
    QCOMPARE(plot->xStep, 0.0);
    QCOMPARE(plot->yStep, 0.0);

    const PlotDescription d = describePlot(*plot);
    // The top and right axes carry the range even while hidden, so they fit the others as soon as
    // they are switched on.
    for (int axis : {QwtPlot::xBottom, QwtPlot::xTop, QwtPlot::yLeft, QwtPlot::yRight}) {
        QCOMPARE(d.axes[axis].lower, double(-extent));
        QCOMPARE(d.axes[axis].upper, double(extent));
        QCOMPARE(d.axes[axis].step, 0.0);
    }
    QVERIFY(d.axes[QwtPlot::xBottom].shown);
    QVERIFY(d.axes[QwtPlot::yLeft].shown);
    QVERIFY(!d.axes[QwtPlot::xTop].shown);
    QVERIFY(!d.axes[QwtPlot::yRight].shown);
}

void TrajectoryPlotTest::nonFiniteStepsMeanAutomatic()
{
    CPlot plot(window.get());
    plot.setTrackData({0, 0, 3, 4}, {2}, 1, QStringLiteral("mm"), 1, 0);
    // Neither value may reach Qwt as a step size. The description has to show 0 for both, the
    // value that means an automatic step.
    plot.xStep = std::numeric_limits<double>::quiet_NaN();
    plot.yStep = std::numeric_limits<double>::infinity();
    plot.replotData(ThisPlotOnly);
    const PlotDescription d = describePlot(plot);
    QCOMPARE(d.axes[QwtPlot::xBottom].step, 0.0);
    QCOMPARE(d.axes[QwtPlot::yLeft].step, 0.0);
    plot.resize(300, 300);
    // Painting the plot makes the scales draw their ticks for real, which reading the description
    // does not do.
    QVERIFY(!plot.grab().isNull());
}

void TrajectoryPlotTest::frameCountAndTitles()
{
    // 17 points for the lengths 5, 9 and 3 used below. The frame count is the length of the
    // longest track, 9, and not the sum.
    QList<double> points;
    for (int i = 0; i < 17; ++i)
        points << i << 0;
    CPlot plot(window.get());
    plot.setTrackData(points, {5, 9, 3}, 3, QStringLiteral("µm"), 1, 0);
    QCOMPARE(plot.frameCount, 9);
    QCOMPARE(plot.plotKind, TrajectoryPlot);
    QCOMPARE(plot.xAxisTitle, QStringLiteral("x axis [µm]"));
    QCOMPARE(plot.yAxisTitle, QStringLiteral("y axis [µm]"));
    QVERIFY(plot.plotTitle.isEmpty());

    PlotDescription d = describePlot(plot);
    QCOMPARE(d.axes[QwtPlot::xBottom].title, QStringLiteral("x axis [µm]"));
    QCOMPARE(d.axes[QwtPlot::yLeft].title, QStringLiteral("y axis [µm]"));
    // The expected fonts go through plotDrawingFont as well, because the plot draws with the
    // converted font and not with the one in the settings.
    QCOMPARE(d.axes[QwtPlot::xBottom].titleFont.toString(), plotDrawingFont(window->plotSettings.axisFont).toString());
    QCOMPARE(d.axes[QwtPlot::xBottom].scaleFont.toString(), plotDrawingFont(window->plotSettings.scaleFont).toString());
    QCOMPARE(d.titleFont.toString(), plotDrawingFont(window->plotSettings.titleFont).toString());
    QCOMPARE(d.canvasColor, window->plotSettings.backgroundColor);
    QCOMPARE(d.windowColor, window->plotSettings.widgetColor);

    // Scales on every side: the top and right ones carry no title.
    plot.plotSettings.showAxisOnEachSide = true;
    // The range is lopsided on purpose: the automatic one is symmetric about 0, so a top scale
    // still holding it, or holding swapped bounds, would fail below.
    plot.xMin = -20;
    plot.xMax = 60;
    plot.xStep = 20;
    plot.plotTitle = QStringLiteral("Run 4");
    plot.replotData(ThisPlotOnly);
    d = describePlot(plot);
    QVERIFY(d.axes[QwtPlot::xTop].shown);
    QVERIFY(d.axes[QwtPlot::yRight].shown);
    QVERIFY(d.axes[QwtPlot::xTop].title.isEmpty());
    QVERIFY(d.axes[QwtPlot::yRight].title.isEmpty());
    QCOMPARE(d.axes[QwtPlot::xTop].lower, -20.0);
    QCOMPARE(d.axes[QwtPlot::xTop].upper, 60.0);
    QCOMPARE(d.axes[QwtPlot::xTop].step, 20.0);
    QCOMPARE(d.axes[QwtPlot::xBottom].step, 20.0);
    QCOMPARE(d.title, QStringLiteral("Run 4"));
}

void TrajectoryPlotTest::marking_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<Tracks>("tracks");
    QTest::addColumn<QList<int>>("classes");   // 1 first colour, 2 second
    QTest::addColumn<QString>("info");

    // The end points have the y values 1, 0 and -1. Only a y above 0 counts as up, so the second
    // track goes with the third: one up, two down.
    const Tracks upDown{{{0, 0}, {1, 1}}, {{0, 0}, {2, 0}}, {{0, 0}, {1, -1}}};
    QTest::newRow("no marking") << int(NoMarking) << 0.0 << upDown << QList<int>{0, 0, 0}
                                << QStringLiteral("Number of tracks: 3");
    QTest::newRow("up/down, y = 0 is down")
        << int(MarkUpDown) << 0.0 << upDown << QList<int>{1, 2, 2}
        << QStringLiteral("Number of tracks: 3, Counts up: 1, Counts down 2");
    QTest::newRow("left/right, x = 0 is left")
        << int(MarkLeftRight) << 0.0
        << Tracks{{{0, 0}, {0, 1}}, {{0, 0}, {-1, 0}}, {{0, 0}, {1, 0}}} << QList<int>{1, 1, 2}
        << QStringLiteral("Number of tracks: 3, Counts left: 2, Counts right 1");
    // The paths are 5 and 5 + 1 = 6 long. The first merely equals the threshold, so it takes the
    // second colour and counts as less.
    QTest::newRow("accumulated, equal to the threshold is less")
        << int(MarkAccumulated) << 5.0
        << Tracks{{{0, 0}, {3, 4}}, {{0, 0}, {3, 4}, {3, 5}}} << QList<int>{2, 1}
        << QStringLiteral("Number of tracks: 2, Counts more: 1, Counts less 1");
    // Measured straight from start to end: 5 for the first track, and 10 for the second, whose
    // path is 6 + 8 = 14 long.
    QTest::newRow("euclid") << int(MarkEuclid) << 5.0
                            << Tracks{{{0, 0}, {3, 4}}, {{0, 0}, {6, 0}, {6, 8}}}
                            << QList<int>{2, 1}
                            << QStringLiteral("Number of tracks: 2, Counts more: 1, Counts less 1");
    // Time interval 2: 5 / 2 = 2.5 and 10 / 4 = 2.5 and 1 / 2.
    QTest::newRow("faster/slower") << int(MarkFasterSlower) << 2.0
                                   << Tracks{{{0, 0}, {3, 4}}, {{0, 0}, {1, 0}}}
                                   << QList<int>{1, 2}
                                   << QStringLiteral(
                                          "Number of tracks: 2, Counts faster: 1, Counts slower 1");
    // Directness is the straight distance from start to end divided by the path length. The first
    // track gives 5 / 5 = 1; the second ends 8 from its start after a path of 5 + 5, which gives
    // 0.8 and falls below 0.9.
    QTest::newRow("directness") << int(MarkDirectness) << 0.9
                                << Tracks{{{0, 0}, {3, 4}}, {{0, 0}, {3, 4}, {0, 8}}}
                                << QList<int>{1, 2}
                                << QStringLiteral("Number of tracks: 2, Counts more: 1, Counts less 1");
}

void TrajectoryPlotTest::marking()
{
    QFETCH(int, mode);
    QFETCH(double, threshold);
    QFETCH(Tracks, tracks);
    QFETCH(QList<int>, classes);
    QFETCH(QString, info);

    // The time interval of 2 is what the faster/slower row divides by: its first track covers 5 in
    // one step, a speed of 2.5 against the threshold of 2.
    auto plot = makePlot(tracks, 0, 2);
    plot->markingMode = MarkingMode(mode);
    plot->markingThreshold = threshold;
    plot->markingColor1 = QColor(0x00, 0x80, 0x00);
    plot->markingColor2 = QColor(0x80, 0x00, 0x80);
    plot->replotData(ThisPlotOnly);

    const PlotDescription d = describePlot(*plot);
    const QList<CurveDescription> lines = select(d, isTrackLine);
    const QList<CurveDescription> ends = select(d, isEndpoint);
    // Both counts are checked before the loop indexes the lists, since QCOMPARE leaves the test
    // when it fails.
    QCOMPARE(lines.size(), tracks.size());
    QCOMPARE(ends.size(), tracks.size());
    for (int i = 0; i < tracks.size(); ++i) {
        const QColor line = classes[i] == 0   ? PlotColor
                            : classes[i] == 1 ? plot->markingColor1
                                              : plot->markingColor2;
        // Unmarked tracks have a line colour and an end point colour of their own; a marked track
        // shows its class colour on both.
        const QColor end = classes[i] == 0 ? EndpointColor : line;
        QCOMPARE(lines[i].pen.color(), line);
        QCOMPARE(lines[i].pen.width(), window->plotSettings.lineWidth);
        QCOMPARE(lines[i].samples, tracks[i]);
        QCOMPARE(ends[i].pen.color(), end);
        QCOMPARE(ends[i].symbolPen.color(), end);
        QCOMPARE(ends[i].symbolBrush.color(), end);
        QCOMPARE(ends[i].symbolBrush.style(), Qt::SolidPattern);
        QCOMPARE(ends[i].samples, QVector<QPointF>{tracks[i].last()});
    }

    const QList<MarkerDescription> markers = d.markers();
    QCOMPARE(markers.size(), 1);
    QCOMPARE(markers[0].text, info);
    // The text hangs on the top left corner of the range. Aligned to the right of that point and
    // below it, it reaches into the canvas instead of out of it.
    QCOMPARE(markers[0].position, QPointF(plot->xMin, plot->yMax));
    QCOMPARE(markers[0].alignment, Qt::AlignRight | Qt::AlignBottom);
    QCOMPARE(markers[0].lineStyle, QStringLiteral("NoLine"));
    QCOMPARE(markers[0].font.toString(), plotDrawingFont(window->plotSettings.infoFont).toString());
    QCOMPARE(markers[0].color, window->plotSettings.infoColor);
}

void TrajectoryPlotTest::symbols_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<QString>("symbol");

    QTest::newRow("ellipse") << int(Ellipse) << QStringLiteral("Ellipse");
    QTest::newRow("rectangle") << int(Rect) << QStringLiteral("Rect");
    QTest::newRow("triangle") << int(Triangle) << QStringLiteral("Triangle");
    QTest::newRow("cross") << int(Cross) << QStringLiteral("Cross");
    // A value that names no shape leaves the curve without a symbol, while the curve itself is
    // still there to be counted.
    QTest::newRow("unknown value") << 7 << QString();
}

// End points and the centre of mass take their shapes from the main
// window's settings at every drawing.
void TrajectoryPlotTest::symbols()
{
    QFETCH(int, shape);
    QFETCH(QString, symbol);

    auto plot = makePlot(Tracks{{{0, 0}, {2, 0}}, {{0, 0}, {1, 1}, {0, 4}}});
    plot->plotSettings.showCenterofMass = true;
    // The sizes are set in the plot's own settings and the shapes in the window's, and both after
    // the plot was made, so the redraw below has to pick them up.
    plot->plotSettings.endPointSize = 6;
    plot->plotSettings.centerSize = 12;
    window->plotSettings.EndpointType = shape;
    window->plotSettings.CenterOfMassType = shape;
    plot->replotData(ThisPlotOnly);

    const QList<CurveDescription> curves = describePlot(*plot).curves();
    // Line, end point, line, end point, centre of mass.
    QCOMPARE(curves.size(), 5);
    for (int i : {1, 3}) {
        QCOMPARE(curves[i].symbol, symbol);
        if (!symbol.isEmpty())
            QCOMPARE(curves[i].symbolSize, QSize(6, 6));
    }
    const CurveDescription &center = curves[4];
    // The centre of mass is the mean of the end points alone: (2,0) and (0,4) give (1,2). The
    // middle point (1,1) has no part in it.
    QCOMPARE(center.samples, QVector<QPointF>{QPointF(1, 2)});
    QCOMPARE(center.pen.color(), CenterColor);
    QCOMPARE(center.pen.width(), 2);
    QCOMPARE(center.symbol, symbol);
    if (!symbol.isEmpty()) {
        QCOMPARE(center.symbolSize, QSize(12, 12));
        QCOMPARE(center.symbolPen.color(), CenterColor);
        QCOMPARE(center.symbolPen.width(), 2);
        QCOMPARE(center.symbolBrush, QBrush(CenterColor));
    }
}

void TrajectoryPlotTest::showOnlyEndpoints()
{
    auto plot = makePlot(Tracks{{{0, 0}, {2, 0}}, {{0, 0}, {1, 1}, {0, 4}}});
    plot->plotSettings.showOnlyEndpoints = true;
    plot->replotData(ThisPlotOnly);
    PlotDescription d = describePlot(*plot);
    QCOMPARE(d.curves().size(), 2);
    QCOMPARE(select(d, isEndpoint).size(), 2);

    plot->plotSettings.showCenterofMass = true;
    plot->replotData(ThisPlotOnly);
    d = describePlot(*plot);
    // The centre of mass stays when the lines are hidden, and it comes last, above the end points.
    QCOMPARE(d.curves().size(), 3);
    QCOMPARE(d.curves().last().pen.color(), CenterColor);
}

void TrajectoryPlotTest::stackingOrder()
{
    window->plotSettings.GridType = CenterGrid;
    window->plotSettings.showCenterofMass = true;
    auto plot = makePlot(Tracks{{{0, 0}, {2, 0}}, {{0, 0}, {1, 1}, {0, 4}}}, 1);
    // Adds the sector outline and the text. A plot of field type 1 has no text before this, as
    // infoTextOnlyOnTrajectoryPlots() checks.
    plot->drawSectorField(0, 66, 1, 1);

    QStringList order;
    for (const ItemDescription &item : describePlot(*plot).items) {
        // The marker test comes first because the later ones look at the item's curve, which a
        // marker does not have. What no test claims is taken for an end point.
        if (item.isMarker)
            order << QStringLiteral("text");
        else if (isGridLine(item.curve))
            order << QStringLiteral("grid");
        else if (item.curve.pen.color() == CenterColor)
            order << QStringLiteral("centre");
        else if (item.curve.pen.color() == SectorColor)
            order << QStringLiteral("outline");
        else if (isTrackLine(item.curve))
            order << QStringLiteral("line");
        else
            order << QStringLiteral("end");
    }
    // Line and end point follow each other track by track, so a later track's line lies over an
    // earlier track's end point. Drawing all the lines first would change the picture where tracks
    // cross.
    QCOMPARE(order, (QStringList{"grid", "grid", "line", "end", "line", "end", "centre",
                                 "outline", "text"}));
}

void TrajectoryPlotTest::infoTextOnlyOnTrajectoryPlots()
{
    const Tracks tracks{{{0, 0}, {2, 0}}};
    auto sector = makePlot(tracks, 1);
    QVERIFY(describePlot(*sector).markers().isEmpty());
    auto circle = makePlot(tracks, 2);
    QVERIFY(describePlot(*circle).markers().isEmpty());

    window->plotSettings.showPlotInfo = false;
    // A plot of field type 0 has one text marker by default, as marking() checks, so an empty list
    // here comes from the setting.
    auto plot = makePlot(tracks);
    QVERIFY(describePlot(*plot).markers().isEmpty());
}

void TrajectoryPlotTest::grid_data()
{
    QTest::addColumn<int>("gridType");
    QTest::addColumn<double>("interval");
    QTest::addColumn<QList<int>>("bounds");   // xMin, xMax, yMin, yMax
    // Circles: the radii. Lines: "x1,y1,x2,y2" per line, in drawing order.
    QTest::addColumn<QStringList>("lines");

    const QList<int> square{-100, 100, -100, 100};
    QTest::newRow("none") << int(NoGrid) << 10.0 << square << QStringList();
    // The circles stop short of the extent of 100: a radius equal to it is left out, which is why
    // an interval of 100 gives no circle at all.
    QTest::newRow("circles of 10") << int(CircularGrid) << 10.0 << square
                                   << QStringList{"10", "20", "30", "40", "50", "60", "70",
                                                  "80", "90"};
    QTest::newRow("circles of 30") << int(CircularGrid) << 30.0 << square
                                   << QStringList{"30", "60", "90"};
    QTest::newRow("circles of 100") << int(CircularGrid) << 100.0 << square << QStringList();
    // One line through x = 0 over the full y range, then one through y = 0 over the full x range.
    // The interval plays no part.
    QTest::newRow("centre") << int(CenterGrid) << 10.0 << QList<int>{-30, 50, -20, 40}
                            << QStringList{"0,-20,0,40", "-30,0,50,0"};

    // A family of grid lines at 0, ±step, ±2·step, … up to `last`, each
    // written by `pattern` with %1 the line's offset.
    auto family = [](const QString &pattern, int last, int step) {
        QStringList family;
        for (int m = 0; m <= last; m += step) {
            // The line through 0 has no mirror image and is listed once; for the others the
            // negative offset comes first.
            if (m != 0)
                family << pattern.arg(-m);
            family << pattern.arg(m);
        }
        return family;
    };
    // These lines run from xMin to xMax and are stacked along y. The larger y extent is |-50| =
    // 50, so offsets go up to 50 + 20 = 70, and that last one is included: 15 lines.
    QTest::newRow("vertical grid up to the y extent + 20")
        << int(VerticalGrid) << 10.0 << QList<int>{-30, 50, -50, 30}
        << family(QStringLiteral("-30,%1,50,%1"), 70, 10);
    // Here the lines run from yMin to yMax and are stacked along x: 25 + 20 = 45 with a step of 15
    // gives 0, ±15, ±30 and ±45.
    QTest::newRow("horizontal grid up to the x extent + 20")
        << int(HorizontalGrid) << 15.0 << QList<int>{-25, 10, -50, 30}
        << family(QStringLiteral("%1,-50,%1,30"), 45, 15);
    // The largest extent on either axis is 50, so both families reach 70 and their lines run from
    // 70 to -70 whatever the other bounds are. With a step of 20 the last offset is 60, which
    // makes 7 lines in each family.
    const QStringList both = family(QStringLiteral("70,%1,-70,%1"), 70, 20)
                             + family(QStringLiteral("%1,70,%1,-70"), 70, 20);
    QTest::newRow("both families to the largest extent + 20")
        << int(VertHorizontalGrid) << 20.0 << QList<int>{-50, 10, -5, 30} << both;
}

void TrajectoryPlotTest::grid()
{
    QFETCH(int, gridType);
    QFETCH(double, interval);
    QFETCH(QList<int>, bounds);
    QFETCH(QStringList, lines);

    auto plot = makeGridPlot(gridType, interval, bounds);
    plot->replotData(ThisPlotOnly);

    QStringList drawn;
    for (const CurveDescription &c : select(describePlot(*plot), isGridLine)) {
        QCOMPARE(c.pen.width(), 1);
        if (gridType == CircularGrid) {
            // One sample a degree, with the start repeated at 360 to close the circle. Sample 0
            // lies on the x axis and gives the radius; sample 90 lies a quarter turn on, so its y
            // must equal the radius up to rounding.
            QCOMPARE(c.samples.size(), 361);
            QVERIFY(c.fitted);
            const double r = c.samples[0].x();
            QVERIFY(std::abs(c.samples[90].y() - r) < 1e-9);
            drawn << QString::number(r);
        } else {
            QCOMPARE(c.samples.size(), 2);
            drawn << QStringLiteral("%1,%2,%3,%4")
                         .arg(c.samples[0].x())
                         .arg(c.samples[0].y())
                         .arg(c.samples[1].x())
                         .arg(c.samples[1].y());
        }
    }
    QCOMPARE(drawn, lines);
}

void TrajectoryPlotTest::gridIsBounded_data()
{
    QTest::addColumn<int>("gridType");
    QTest::addColumn<double>("interval");
    QTest::addColumn<QList<int>>("bounds");
    QTest::addColumn<int>("lines");

    const int big = std::numeric_limits<int>::max();
    const int low = std::numeric_limits<int>::min();
    const QList<int> square{-100, 100, -100, 100};
    // A step of 10 up to 100000000 would make ten million lines on each side of 0. Such a grid is
    // left out as a whole, not cut off at some number of lines.
    QTest::newRow("typed y maximum 100000000")
        << int(VerticalGrid) << 10.0 << QList<int>{-100, 100, -100, 100000000} << 0;
    QTest::newRow("typed x maximum, both families span the largest extent")
        << int(VertHorizontalGrid) << 10.0 << QList<int>{-100, 100000000, -100, 100} << 0;
    QTest::newRow("tiny interval, circles") << int(CircularGrid) << 1e-6 << square << 0;
    QTest::newRow("tiny interval, lines") << int(HorizontalGrid) << 1e-6 << square << 0;
    // With an interval of 0 a loop over the offsets would not advance, so no grid is drawn; a
    // negative interval and one that is not a number end the same way.
    QTest::newRow("zero interval, circles") << int(CircularGrid) << 0.0 << square << 0;
    QTest::newRow("zero interval, lines") << int(VertHorizontalGrid) << 0.0 << square << 0;
    QTest::newRow("negative interval") << int(VerticalGrid) << -10.0 << square << 0;
    QTest::newRow("not a number") << int(HorizontalGrid) << std::nan("") << square << 0;
    QTest::newRow("the centre grid needs no interval") << int(CenterGrid) << 0.0 << square
                                                       << 2;
    // Extents at the int limits: |INT_MIN| does not fit an int.
    QTest::newRow("bounds at the int limits")
        << int(VertHorizontalGrid) << 1e9 << QList<int>{low, big, low, big} << 10;
    // Only xMin is far out here. Its extent of 2147483648 leaves room for the radii 1e9 and 2e9.
    QTest::newRow("circles at the int limits")
        << int(CircularGrid) << 1e9 << QList<int>{low, 0, 0, 1} << 2;
}

// A range or interval typed into the dialogs must not hang the program
// with millions of grid lines.
void TrajectoryPlotTest::gridIsBounded()
{
    QFETCH(int, gridType);
    QFETCH(double, interval);
    QFETCH(QList<int>, bounds);
    QFETCH(int, lines);

    auto plot = makeGridPlot(gridType, interval, bounds);

    QElapsedTimer clock;
    // Started after the plot is made, so that the time covers the redraw with the given bounds and
    // nothing else.
    clock.start();
    plot->replotData(ThisPlotOnly);
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(select(describePlot(*plot), isGridLine).size(), lines);
    // The absolute value of the smallest int, taken as an int, could come out negative; this would
    // show it.
    QVERIFY(plot->maxExtent() >= 0);
}

// A track without a point to draw has no end point: no line, no symbol,
// no part in the counts or the centre of mass, and nothing is read for it.
void TrajectoryPlotTest::tracksWithoutPointsAreSkipped()
{
    // With the lengths 2, 0 and 2 the first track ends at (2,2), the second owns no point and the
    // third ends at (4,0).
    const QList<double> points{0, 0, 2, 2, 0, 0, 4, 0};
    CPlot plot(window.get());
    plot.plotSettings.showCenterofMass = true;
    plot.markingMode = MarkUpDown;
    plot.setTrackData(points, {2, 0, 2}, 3, QStringLiteral("mm"), 1, 1);
    plot.replotData(ThisPlotOnly);

    PlotDescription d = describePlot(plot);
    QCOMPARE(select(d, isTrackLine).size(), 2);
    QCOMPARE(select(d, isEndpoint).size(), 2);
    // Curve 4 follows two lines and two end points. The mean of (2,2) and (4,0) is (3,1); counting
    // the empty track as a third end point would pull it off that.
    QCOMPARE(d.curves().at(4).samples, QVector<QPointF>{QPointF(3, 1)});
    QCOMPARE(d.markers().size(), 1);
    QVERIFY(d.markers()[0].text.startsWith(
        QStringLiteral("Number of tracks: 0002, Counts inside: 0001, Counts outside: 0001")));

    // While animating, a track with nothing visible yet is left out the same way.
    plot.plotKind = TrajectoryPlot;
    plot.animating = true;
    // One entry for each track: the number of its points shown so far. The first two tracks show
    // nothing here, and the third shows both its points.
    plot.visibleCounts = {0, 0, 2};
    // Clears what the last drawing attached, so that the items counted below come from the one
    // drawing that follows.
    plot.removeAllItems();
    plot.drawTrajectoryPlot();
    d = describePlot(plot);
    QCOMPARE(select(d, isEndpoint).size(), 1);
    QCOMPARE(d.curves().at(2).samples, QVector<QPointF>{QPointF(4, 0)});
    // While animating, the number of tracks stays at all 3, but the up and down counts cover just
    // the tracks with something visible. The one at (4,0) has y = 0 and counts as down.
    QCOMPARE(d.markers()[0].text,
             QStringLiteral("Number of tracks: 3, Counts up: 0, Counts down 1"));

    // Nothing visible at all: no centre of mass either.
    plot.visibleCounts = {0, 0, 0};
    plot.removeAllItems();
    plot.drawTrajectoryPlot();
    QVERIFY(describePlot(plot).curves().isEmpty());

    // Lengths that claim more points than there are.
    CPlot shortPlot(window.get());
    // The first track uses up both points, so nothing remains for the five the second one claims.
    // It is skipped like an empty track, and one end point is left.
    shortPlot.setTrackData({0, 0, 1, 1}, {2, 5}, 2, QStringLiteral("mm"), 1, 2);
    shortPlot.replotData(ThisPlotOnly);
    QCOMPARE(select(describePlot(shortPlot), isEndpoint).size(), 1);
}

void TrajectoryPlotTest::animatingDrawsVisiblePointsOnly()
{
    // In full the tracks are 15 and 11 long, both above the threshold of 6. The first can count as
    // less only if its hidden third point is left out of the distance.
    auto plot = makePlot(Tracks{{{0, 0}, {3, 4}, {3, 14}}, {{0, 0}, {6, 8}, {6, 9}}});
    plot->markingMode = MarkAccumulated;
    plot->markingThreshold = 6;
    plot->animating = true;
    plot->visibleCounts = {2, 2};
    plot->removeAllItems();
    plot->drawTrajectoryPlot();

    const PlotDescription d = describePlot(*plot);
    const QList<CurveDescription> lines = select(d, isTrackLine);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0].samples, (QVector<QPointF>{{0, 0}, {3, 4}}));
    // Distance 5 covered so far is less than 6, 10 is more.
    QCOMPARE(lines[0].pen.color(), plot->markingColor2);
    QCOMPARE(lines[1].pen.color(), plot->markingColor1);
    QCOMPARE(d.markers()[0].text,
             QStringLiteral("Number of tracks: 2, Counts more: 1, Counts less 1"));
}

void TrajectoryPlotTest::redrawGivesSameItems()
{
    // Grid, lines, end points, centre of mass and sector are all switched on, so that an item of
    // any of these kinds would be noticed if a redraw changed or duplicated it.
    window->plotSettings.GridType = VertHorizontalGrid;
    auto plot = makePlot(Tracks{{{0, 0}, {2, 0}}, {{0, 0}, {1, 1}, {0, 4}}}, 1);
    plot->plotSettings.showCenterofMass = true;
    plot->markingMode = MarkUpDown;
    plot->sectorPosition = 90;
    plot->sectorAngle = 40;
    plot->replotData(ThisPlotOnly);
    const PlotDescription first = describePlot(*plot);

    plot->replotData(ThisPlotOnly);
    QCOMPARE(describePlot(*plot).text(), first.text());

    for (int i = 0; i < 100; ++i)
        plot->replotData(ThisPlotOnly);
    const PlotDescription last = describePlot(*plot);
    // An item that a redraw failed to detach would pile up a hundredfold here, and so would show
    // even where a single repeat looks right.
    QCOMPARE(last.attachedItems, first.attachedItems);
    QCOMPARE(last.text(), first.text());
}

// The track layer stands for one curve per line and end point: painted
// (from its cache or directly) it must give the very pixels of those curves.
void TrajectoryPlotTest::layerPaintsLikeSeparateCurves()
{
    window->plotSettings.GridType = CircularGrid;
    window->plotSettings.EndpointType = Triangle;
    Tracks tracks;
    for (int t = 0; t < 60; ++t) {
        QVector<QPointF> track{{0, 0}};
        // Adds t % 7 points to the origin, so the lengths run from 1 to 7 and include tracks that
        // are a single point and have no line to paint.
        for (int k = 1; k < 1 + t % 7; ++k)
            track << QPointF(std::sin(t * 0.7 + k) * k * 9, std::cos(t * 1.3 + k * 0.4) * k * 8);
        tracks << track;
    }
    auto plot = makePlot(tracks);
    plot->plotSettings.lineWidth = 2;
    plot->plotSettings.showCenterofMass = true;
    plot->markingMode = MarkLeftRight;
    plot->replotData(ThisPlotOnly);
    plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(plot.get()));

    const QImage expected = separateCurvesPicture(*plot);
    // Fails as well if the reference window could not be shown, since the null picture has the
    // size 0 by 0.
    QCOMPARE(expected.size(), plot->canvas()->size());
    // The picture holds tracks of both marking colours, not just a background.
    int red = 0;
    int black = 0;
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            const QRgb pixel = expected.pixel(x, y);
            red += pixel == qRgb(255, 0, 0);
            black += pixel == qRgb(0, 0, 0);
        }
    }
    // Two empty pictures would be equal too; this makes sure that there is something to compare.
    QVERIFY(red > 100 && black > 100);
    QCOMPARE(plot->canvas()->grab().toImage(), expected);

    CTrackLayer *layer = trackLayer(*plot);
    QVERIFY(layer);
    // The first comparison ran with the layer's cache on, this one paints directly. The replot is
    // needed because a Qwt canvas can keep its last picture in a backing store and show that
    // again.
    layer->setCaching(false);
    plot->replot();
    QCOMPARE(plot->canvas()->grab().toImage(), expected);
}

void TrajectoryPlotTest::threadsPaintLikeOneThread_data()
{
    QTest::addColumn<int>("tracks");
    QTest::addColumn<int>("bandHeight");   // 0: bands that share the work evenly
    QTest::addColumn<bool>("marked");
    QTest::addColumn<int>("symbol");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<bool>("antialiased");
    QTest::addColumn<bool>("zoomed");    // most tracks leave the canvas
    QTest::addColumn<bool>("onlyEndpoints");
    QTest::addColumn<int>("ratio");      // device pixels per pixel
    QTest::addColumn<bool>("translucent");   // the first marking colour

    QTest::newRow("1000, marked, triangles") << 1000 << 0 << true << int(Triangle) << 1 << false
                                             << false << false << 1 << false;
    // Bands one pixel high cut through every symbol and every sloping line, so a fault where two
    // bands meet has the most places to show.
    QTest::newRow("1000, one-pixel bands") << 1000 << 1 << true << int(Ellipse) << 1 << false
                                           << false << false << 1 << false;
    QTest::newRow("1000, wide lines, zoomed") << 1000 << 3 << true << int(Rect) << 3
                                              << false << true << false << 1 << false;
    QTest::newRow("1000, antialiased") << 1000 << 2 << true << int(Cross) << 2 << true << true
                                       << false << 1 << false;
    QTest::newRow("1000, antialiased thin lines") << 1000 << 0 << false << int(Ellipse) << 1
                                                  << true << false << false << 1 << false;
    QTest::newRow("1000, end points only") << 1000 << 1 << false << int(Ellipse) << 1 << false
                                           << false << true << 1 << false;
    // -1 stands for no shape, so the lines are compared without symbols over them.
    QTest::newRow("1000, no symbol") << 1000 << 5 << false << -1 << 1 << false
                                     << false << false << 1 << false;
    QTest::newRow("1000, two device pixels a pixel") << 1000 << 3 << true << int(Triangle) << 2
                                                     << true << true << false << 2 << false;
    QTest::newRow("40000, marked, triangles") << 40000 << 0 << true << int(Triangle) << 1
                                              << false << false << false << 1 << false;
    QTest::newRow("40000, one-pixel bands, zoomed") << 40000 << 1 << true << int(Ellipse) << 1
                                                    << false << true << false << 1 << false;
    // Opaque lines without smoothing are painted in runs of tracks laid
    // over each other; the others in tiles.
    QTest::newRow("1000, translucent") << 1000 << 0 << true << int(Triangle) << 1 << false
                                       << false << false << 1 << true;
}

// The threads painting at once give the picture of one thread painting the
// tracks one after another, which is the picture of separate curves.
void TrajectoryPlotTest::threadsPaintLikeOneThread()
{
    QFETCH(int, tracks);
    QFETCH(int, bandHeight);
    QFETCH(bool, marked);
    QFETCH(int, symbol);
    QFETCH(int, lineWidth);
    QFETCH(bool, antialiased);
    QFETCH(bool, zoomed);
    QFETCH(bool, onlyEndpoints);
    QFETCH(int, ratio);
    QFETCH(bool, translucent);

    window->plotSettings.EndpointType = symbol;
    // The seed is the number of tracks, so the rows of 1000 paint the same walks and differ just
    // in how they are painted. The row size also sets the length: 100 points a track for 40000
    // tracks, 40 for 1000.
    auto plot = makePlot(randomWalks(tracks, tracks > 1000 ? 100 : 40, quint32(tracks)));
    plot->plotSettings.lineWidth = lineWidth;
    plot->plotSettings.endPointSize = 7;
    plot->plotSettings.showOnlyEndpoints = onlyEndpoints;
    plot->markingMode = marked ? MarkLeftRight : NoMarking;
    if (translucent)
        plot->markingColor1.setAlpha(128);
    if (zoomed) {
        // Shrinks the range unevenly, so that the origin leaves the middle of the canvas. A range
        // of ±200 becomes ±50 in x and -66 to 40 in y, as the int division cuts towards zero.
        plot->xMin /= 4;
        plot->xMax /= 4;
        plot->yMin /= 3;
        plot->yMax /= 5;
    }
    plot->replotData(ThisPlotOnly);
    plot->resize(640, 520);
    plot->show();
    QVERIFY(QTest::qWaitForWindowExposed(plot.get()));
    CTrackLayer *layer = trackLayer(*plot);
    QVERIFY(layer);
    // Qwt passes this hint on to the painter when the plot draws its items. The direct call of
    // draw() below bypasses the plot, which is why the painter there gets the hint by hand.
    layer->setRenderHint(QwtPlotItem::RenderAntialiased, antialiased);

    // Painted into an image at the device pixel ratio, as the layer's cache is.
    const QRectF canvasRect = plot->canvas()->contentsRect();
    const QRect area = canvasRect.toAlignedRect();
    const QwtScaleMap xMap = plot->canvasMap(QwtPlot::xBottom);
    const QwtScaleMap yMap = plot->canvasMap(QwtPlot::yLeft);
    const auto blank = [&] {
        // The image has ratio times the pixels each way, and with the ratio set on it painters go
        // on using canvas coordinates. An area of 500 by 400 at a ratio of 2 becomes 1000 by 800
        // pixels.
        QImage image(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        // A new QImage holds undefined memory, so without the fill the two pictures could differ
        // where nothing is painted.
        image.fill(Qt::transparent);
        return image;
    };
    QImage serial = blank();
    {
        // The painter lives in a block of its own, so it has finished with the image before the
        // image is compared.
        QPainter painter(&serial);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        // Moves the area's top left corner to the image's origin. The clip is set after this and
        // is therefore given in canvas coordinates.
        painter.translate(-area.topLeft());
        painter.setClipRect(area);
        layer->setPaintThreads(1);
        layer->draw(&painter, xMap, yMap, canvasRect);
    }
    QImage parallel = blank();
    // Paints the same tracks over the same area with 8 threads. The result has to equal the serial
    // picture bit for bit, with no tolerance at the seams.
    QVERIFY(paintTracksInParallel(*layer, parallel, area, antialiased, xMap, yMap, canvasRect, 8,
                                  bandHeight));
    // Guards against a match of two nearly empty pictures, for instance when the zoom has pushed
    // the tracks off the canvas.
    QVERIFY(paintedPixels(serial) > 1000);
    QCOMPARE(parallel, serial);

    // And on the canvas, through the plot's own painting.
    layer->setPaintThreads(1);
    plot->replot();
    const QImage oneThread = plot->canvas()->grab().toImage();
    layer->setPaintThreads(8, bandHeight);
    plot->replot();
    QCOMPARE(plot->canvas()->grab().toImage(), oneThread);

    // A thousand tracks are still few enough to draw as separate curves.
    if (tracks <= 1000 && ratio == 1 && !antialiased)
        QCOMPARE(separateCurvesPicture(*plot), oneThread);
}

namespace {

// Records the polylines a painter passes on, on an engine that calls
// itself raster as Qwt checks.
class PolylineRecorder : public QPaintEngine, public QPaintDevice
{
public:
    // An engine that claims all features gets its drawing calls unchanged, as QPainter has nothing
    // to emulate for it.
    PolylineRecorder() : QPaintEngine(AllFeatures) {}
    // The number of points in each polyline, in the order they arrive.
    QList<int> lengths;

    // Must return true, or the painter would stay inactive and pass nothing on.
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    // QPainter hands polylines to an engine through this function too, with the mode telling them
    // from polygons.
    void drawPolygon(const QPointF *, int count, PolygonDrawMode) override { lengths << count; }
    Type type() const override { return Raster; }
    // The object is its own device and its own engine. The function is const but has to return a
    // pointer that is not, hence the cast.
    QPaintEngine *paintEngine() const override { return const_cast<PolylineRecorder *>(this); }

protected:
    // A painter asks its device for size and resolution, so these have to be plausible numbers,
    // though no picture is made.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 100;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt divides this metric by the same scale, so it stands for a device pixel ratio of
            // exactly 1.
            return int(devicePixelRatioFScale());
        default:
            return 0;
        }
    }
};

} // namespace

void TrajectoryPlotTest::polylinePiecesAreQwts()
{
    // The bands draw a polyline in the pieces Qwt draws it in on a raster
    // device, or the caps and joints at the piece ends would differ.
    PolylineRecorder recorder;
    QPainter painter(&recorder);
    QPolygonF polyline;
    for (int i = 0; i < 31; ++i)
        polyline << QPointF(i, i % 3);
    QwtPainter::drawPolyline(&painter, polyline);
    QList<int> expected;   // a last piece of one point draws nothing
    // Neighbouring pieces share a point, so a piece has one point more than the step from piece to
    // piece. If that step were 6, the 31 points would give five pieces of 7, and the loop would
    // stop at 30, where a single point is left.
    for (int i = 0; i + 1 < polyline.size(); i += QwtPolylinePiece)
        expected << qMin(QwtPolylinePiece + 1, polyline.size() - i);
    QCOMPARE(recorder.lengths, expected);
}

void TrajectoryPlotTest::tooLargeForAnImagePaintsDirectly()
{
    // A canvas too large for a cached picture gets the tracks painted
    // straight onto it, not an empty picture.
    auto plot = makePlot(Tracks{{{0, 0}, {10, 10}, {20, 0}}, {{0, 0}, {-15, 5}}});
    plot->replotData(ThisPlotOnly);
    CTrackLayer *layer = trackLayer(*plot);
    QVERIFY(layer);
    // Just the rectangle handed to the layer is huge; the image painted on stays at 200 by 200, so
    // the test needs little memory.
    const QRectF huge(0, 0, 9000, 9000);
    QVERIFY(9000 * 9000 > CTrackLayer::MaxCachePixels);
    QwtScaleMap xMap;
    // Maps 50 units to 200 pixels, 4 to the unit. The y map runs backwards because pixel rows
    // count downwards, so the point (10,10) lands on pixel (140,60).
    xMap.setScaleInterval(-25, 25);
    xMap.setPaintInterval(0, 200);
    QwtScaleMap yMap;
    yMap.setScaleInterval(-25, 25);
    yMap.setPaintInterval(200, 0);

    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    layer->draw(&painter, xMap, yMap, huge);
    // Ends the painting before the image is read.
    painter.end();
    // An empty picture would give 0. The tracks stay clear of the top left pixel, which
    // paintedPixels() takes for the background.
    QVERIFY(paintedPixels(image) > 50);
}

TANDREVO_TEST_MAIN(TrajectoryPlotTest)
#include "tst_trajectoryplot.moc"
