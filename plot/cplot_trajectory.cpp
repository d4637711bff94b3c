// Trajectory plots: the tracks, their end points, the centre of mass, the
// grid, the scales and the info text.

#include "plot/cplot.h"
#include "plot/plotnumbers.h"

#include "app/mainwindow.h"
#include "measures/trackmeasures.h"
#include "plot/ctracklayer.h"
#include "plot/plotfonts.h"

#include <QApplication>
#include <QPalette>

#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_symbol.h>
#include <qwt_text.h>
#include <qwt_text_label.h>

#include <cmath>
#include <limits>

using namespace PlotNumbers;

namespace {

// Maps a shape number from the settings to Qwt's style. A number outside the four known shapes
// gives NoSymbol, which leaves the end points unmarked and the centre of mass without a symbol.
QwtSymbol::Style symbolStyle(int shape)
{
    switch (shape) {
    case Ellipse:
        return QwtSymbol::Ellipse;
    case Rect:
        return QwtSymbol::Rect;
    case Triangle:
        return QwtSymbol::Triangle;
    case Cross:
        return QwtSymbol::Cross;
    default:
        return QwtSymbol::NoSymbol;
    }
}

// Returns a reference, so the fallback is a static object that outlives the call; a plot without a
// main window reads the default settings through it.
const PlotSettings &liveSettings(const MainWindow *window)
{
    static const PlotSettings defaults;
    return window ? window->plotSettings : defaults;
}

} // namespace

// Takes over a new data set and draws it. The points are one flat list x, y, x, y, ... with the
// tracks one after another, and newLengths gives the points of each track. The axis ranges and
// steps are recomputed here, so values set earlier are lost.
void CPlot::setTrackData(const QList<double> &newPoints, const QList<int> &newLengths,
                         int newCount, const QString &unit, double interval, int fieldType)
{
    plotKind = fieldType == 1 ? SectorField : fieldType == 2 ? CircularField : TrajectoryPlot;
    timeInterval = interval;
    points = newPoints;
    trackLengths = newLengths;
    trackCount = newCount;
    lengthUnit = unit;

    xAxisTitle = QStringLiteral("x axis [") + unit + QLatin1Char(']');
    yAxisTitle = QStringLiteral("y axis [") + unit + QLatin1Char(']');
    plotTitle.clear();

    frameCount = 0;
    for (int i = 0; i < qMin(trackCount, trackLengths.size()); ++i)
        frameCount = qMax(frameCount, trackLengths.at(i));

    // The range reaches 40 beyond the farthest end point.
    const qint64 available = points.size() / 2;
    // Counts points, not list entries. Once a track's length is added it stands just past that
    // track's last point: with lengths 3 and 2 it is 5 after the second track, whose end point is
    // at entries 8 and 9.
    qint64 next = 0;
    int farthest = 0;
    for (int i = 0; i < qMin(trackCount, trackLengths.size()); ++i) {
        next += qMax(trackLengths.at(i), 0);
        // An empty track, or one reaching past the stored points, has no end point to measure. The
        // position has already advanced, so the following tracks are still counted correctly.
        if (trackLengths.at(i) < 1 || next > available)
            continue;
        const double x = points.at(int(2 * next - 2));
        const double y = points.at(int(2 * next - 1));
        farthest = qMax(farthest, truncToInt(std::sqrt(x * x + y * y)));
    }
    // An end point at (30, 40) lies 50 from the origin, so both axes run from -90 to 90. The range
    // is symmetric, which keeps the origin in the middle.
    const int d = addClamped(farthest, 40);
    xMin = yMin = -d;
    xMax = yMax = d;
    xStep = yStep = 0;

    drawTrajectoryPlot();
}

void CPlot::drawTrajectoryPlot()
{
    // The grid type and the symbol shapes come from the main window's current settings, while the
    // colours, sizes and switches come from the plot's own plotSettings.
    const PlotSettings &live = liveSettings(mainWindow);
    const CPlotSettings &s = plotSettings;

    QPen trackPen;
    trackPen.setWidth(s.lineWidth);
    QPen endPen;
    QPen centerPen(s.centerColor);
    centerPen.setWidth(2);
    setCanvasBackground(QBrush(s.backgroundColor));

    // The working points: all of them, or while animating the visible
    // ones. A track without a point to draw is left out altogether.
    const bool partial = animating;
    // Bounded by the list as well as by the count, so that at(i) stays in range; a negative count
    // gives no tracks.
    const int tracks = qMax(0, qMin(trackCount, trackLengths.size()));
    const qint64 available = points.size() / 2;
    QVector<double> xs;
    QVector<double> ys;
    QVector<CTrackLayer::Track> drawn;
    const int room = int(qMin<qint64>(available, std::numeric_limits<int>::max()));
    xs.reserve(room);
    ys.reserve(room);
    drawn.reserve(tracks);
    qint64 start = 0;
    for (int i = 0; i < tracks && start < available; ++i) {
        const int length = qMax(trackLengths.at(i), 0);
        int count = length;
        // A track without an entry in visibleCounts shows nothing yet, and an entry is held
        // between 0 and the track's length.
        if (partial)
            count = i < visibleCounts.size() ? qBound(0, visibleCounts.at(i), length) : 0;
        // Cuts a track that runs past the stored points: with 10 points and a track of length 5
        // starting at 8, two points are left.
        count = int(qMin<qint64>(count, available - start));
        if (count > 0) {
            // The track's first index is the size of xs before its points are appended, so this
            // must come ahead of the loop.
            drawn.append({xs.size(), count, 0});
            for (qint64 k = start; k < start + count; ++k) {
                xs.append(points.at(int(2 * k)));
                ys.append(points.at(int(2 * k + 1)));
            }
        }
        // Steps over the whole track, not just its visible part; otherwise the next track would
        // begin inside this one while animating.
        start += length;
    }

    // Marking values, one per drawn track.
    QList<double> values;
    // The range test relies on the four modes that compare a number with the threshold having
    // consecutive enumerator values.
    if (markingMode >= MarkAccumulated && markingMode <= MarkDirectness) {
        QList<double> xList;
        QList<double> yList;
        QList<int> lengths;
        xList.reserve(xs.size());
        yList.reserve(ys.size());
        lengths.reserve(drawn.size());
        for (int k = 0; k < xs.size(); ++k) {
            xList.append(xs.at(k));
            yList.append(ys.at(k));
        }
        // These are the counts being drawn, so during an animation the values describe the path
        // shown so far. Tracks left out are missing here too, which keeps values and drawn on the
        // same index.
        for (const CTrackLayer::Track &t : qAsConst(drawn))
            lengths.append(t.count);
        if (markingMode == MarkAccumulated)
            values = trackSeries(QStringLiteral("accumulated distance"), xList, yList, lengths,
                                 lengths.size(), timeInterval);
        else if (markingMode == MarkEuclid)
            values = trackSeries(QStringLiteral("euclid distance"), xList, yList, lengths,
                                 lengths.size(), timeInterval);
        else if (markingMode == MarkFasterSlower)
            values = trackSeries(QStringLiteral("velocity"), xList, yList, lengths,
                                 lengths.size(), timeInterval);
        else
            values = directnessSeries(xList, yList, lengths, lengths.size());
    }

    // The grid must be attached before the track layer. Both lie at z 20, and Qwt paints items of
    // equal z in the order they were attached.
    drawGrid(live.GridType);

    // Colour classes: 0 is the first-named side (up, left, more, faster),
    // 1 the other; without marking every track is in class 0.
    int firstCount = 0;
    int secondCount = 0;
    double sumX = 0;
    double sumY = 0;
    for (int k = 0; k < drawn.size(); ++k) {
        CTrackLayer::Track &t = drawn[k];
        // The last point drawn, which during an animation is the current position. Every entry in
        // drawn has at least one point, so the index is valid.
        const double endX = xs.at(t.first + t.count - 1);
        const double endY = ys.at(t.first + t.count - 1);
        sumX += endX;
        sumY += endY;
        bool first = true;
        switch (markingMode) {
        case MarkUpDown:
            // An end point at y = 0 counts as down, whereas one at x = 0 counts as left in the
            // case below.
            first = endY > 0;
            break;
        case MarkLeftRight:
            first = endX <= 0;
            break;
        case MarkAccumulated:
        case MarkEuclid:
        case MarkFasterSlower:
        case MarkDirectness:
            // A value equal to the threshold belongs to class 1, as does a track for which no
            // value was returned.
            first = k < values.size() && values.at(k) > markingThreshold;
            break;
        default:
            // Goes on to the next track of the loop, not just out of the switch. The end point is
            // already in the sums, so the centre of mass also works without marking.
            continue;
        }
        t.colorClass = first ? 0 : 1;
        ++(first ? firstCount : secondCount);
    }

    auto *layer = new CTrackLayer;
    if (markingMode == NoMarking) {
        trackPen.setColor(s.plotColor);
        endPen.setColor(s.endpointColor);
        layer->setLinePen(0, trackPen);
        layer->setEndpointPen(0, endPen);
    } else {
        for (int c = 0; c < 2; ++c) {
            const QColor color = c == 0 ? markingColor1 : markingColor2;
            trackPen.setColor(color);
            endPen.setColor(color);
            layer->setLinePen(c, trackPen);
            layer->setEndpointPen(c, endPen);
        }
    }
    // Pens and symbol can be set in either order: the layer rebuilds its symbol each time and
    // keeps the part that is not being changed.
    layer->setEndpointSymbol(symbolStyle(live.EndpointType), s.endPointSize);
    layer->setShowLines(!s.showOnlyEndpoints);
    // Read before drawn is moved into the layer, because the mean below still needs the count.
    const int drawnCount = drawn.size();
    layer->setTracks(std::move(xs), std::move(ys), std::move(drawn));
    layer->attach(this);

    // A track left out has no end point, so it has no part in the mean.
    if (s.showCenterofMass && drawnCount > 0) {
        // Every drawn track weighs the same, whatever its length: end points (10, 0) and (30, 20)
        // give (20, 10).
        const double cx = sumX / drawnCount;
        const double cy = sumY / drawnCount;
        auto *center = new QwtPlotCurve;
        center->setPen(centerPen);
        const QwtSymbol::Style style = symbolStyle(live.CenterOfMassType);
        if (style != QwtSymbol::NoSymbol)
            center->setSymbol(new QwtSymbol(style, QBrush(s.centerColor), centerPen,
                                            QSize(s.centerSize, s.centerSize)));
        // This call copies the sample, so the local cx and cy may go out of scope while the curve
        // stays attached.
        center->setSamples(&cx, &cy, 1);
        center->attach(this);
    }

    applyPlotFrame();

    if (plotKind == TrajectoryPlot && s.showPlotInfo) {
        QString text;
        // The total is trackCount, but the class counts cover only drawn tracks. With 10 tracks,
        // one of them empty, the text may read 10, 6 up and 3 down.
        switch (markingMode) {
        case NoMarking:
            text = QString::asprintf("Number of tracks: %d", trackCount);
            break;
        case MarkUpDown:
            text = QString::asprintf("Number of tracks: %d, Counts up: %d, Counts down %d",
                                     trackCount, firstCount, secondCount);
            break;
        case MarkLeftRight:
            text = QString::asprintf("Number of tracks: %d, Counts left: %d, Counts right %d",
                                     trackCount, firstCount, secondCount);
            break;
        case MarkFasterSlower:
            text = QString::asprintf(
                "Number of tracks: %d, Counts faster: %d, Counts slower %d", trackCount,
                firstCount, secondCount);
            break;
        default:
            text = QString::asprintf("Number of tracks: %d, Counts more: %d, Counts less %d",
                                     trackCount, firstCount, secondCount);
            break;
        }
        attachInfoText(text, s.infoColor, xMin, yMax);
    }

    // Starts from the application's palette on each drawing, so only the window colour is the
    // plot's own.
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, s.widgetColor);
    setPalette(palette);
    applyPlotSize();
    replot();
}

// The scales, titles and fonts of a trajectory plot or field.
void CPlot::applyPlotFrame()
{
    const CPlotSettings &s = plotSettings;
    enableAxis(QwtPlot::xBottom, true);
    enableAxis(QwtPlot::yLeft, true);
    enableAxis(QwtPlot::xTop, s.showAxisOnEachSide);
    enableAxis(QwtPlot::yRight, s.showAxisOnEachSide);
    // Qwt cannot divide a scale by a step that is no finite number; such
    // a step means automatic steps, like 0.
    const double xTickStep = std::isfinite(xStep) ? xStep : 0.0;
    const double yTickStep = std::isfinite(yStep) ? yStep : 0.0;
    // The top and right axes get the same scales as their opposites even while hidden.
    setAxisScale(QwtPlot::xBottom, xMin, xMax, xTickStep);
    setAxisScale(QwtPlot::xTop, xMin, xMax, xTickStep);
    setAxisScale(QwtPlot::yLeft, yMin, yMax, yTickStep);
    setAxisScale(QwtPlot::yRight, yMin, yMax, yTickStep);
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis)
        setAxisFont(axis, plotDrawingFont(s.scaleFont));

    applyTitles();
    setAxisTitle(QwtPlot::xTop, QwtText());
    setAxisTitle(QwtPlot::yRight, QwtText());
}

// The two axis titles and the plot title, in their fonts.
void CPlot::applyTitles()
{
    const QFont axisFont = plotDrawingFont(plotSettings.axisFont);
    QwtText xTitle(xAxisTitle);
    xTitle.setFont(axisFont);
    setAxisTitle(QwtPlot::xBottom, xTitle);
    QwtText yTitle(yAxisTitle);
    yTitle.setFont(axisFont);
    setAxisTitle(QwtPlot::yLeft, yTitle);
    // The title label is given the font too: it is the font the label
    // measures and paints the text against.
    const QFont titleFont = plotDrawingFont(plotSettings.titleFont);
    QwtText title(plotTitle);
    title.setFont(titleFont);
    titleLabel()->setFont(titleFont);
    setTitle(title);
}

// Adds one line as a curve of its own with two points. Attaching hands the curve over to the plot.
void CPlot::addGridLine(double x1, double y1, double x2, double y2)
{
    const double x[2] = {x1, x2};
    const double y[2] = {y1, y2};
    auto *line = new QwtPlotCurve;
    line->setPen(QPen(plotSettings.gridColor, 1));
    line->setSamples(x, y, 2);
    line->attach(this);
}

// Grid lines lie beneath the tracks. A family that would need more than
// MaxGridLines lines (a huge range or a tiny interval) is left out, and an
// interval that is not above 0 draws none.
void CPlot::drawGrid(int gridType)
{
    const double g = plotSettings.gridInterval;
    if (gridType == NoGrid)
        return;
    // Handled ahead of the interval test, since the two centre lines do not depend on the
    // interval.
    if (gridType == CenterGrid) {
        addGridLine(0, yMin, 0, yMax);
        addGridLine(xMin, 0, xMax, 0);
        return;
    }
    // Written as a negation so that an interval that is not a number is turned away too.
    if (!(g > 0))
        return;

    // Lines at 0, ±g, ±2g, ... up to ±extent; false when too many.
    auto lineOffsets = [g](double extent, QVector<double> &offsets) {
        offsets.clear();
        // Counts the lines on one side of 0. An extent of 120 with g = 50 gives 2, so 2 * 2 + 1 =
        // 5 lines, and offsets receives 0, 50 and 100. The limit is checked before the loop, which
        // therefore stays short.
        const double steps = std::floor(extent / g);
        if (!(steps >= 0) || 2 * steps + 1 > MaxGridLines)
            return false;
        for (int k = 0; k * g <= extent; ++k)
            offsets.append(k * g);
        return true;
    };
    QVector<double> offsets;

    switch (gridType) {
    case CircularGrid: {
        const double m = maxExtent();
        if (m / g - 1 > MaxGridLines)
            return;
        double x[361];
        double y[361];
        // The bound is strict, so no circle is drawn at the full extent itself: 140 with g = 50
        // gives radii 50 and 100, while 100 gives only 50.
        for (int o = 1; o < m / g; ++o) {
            const double r = o * g;
            // Both 0 and 360 degrees are included, hence 361 points, so that the curve closes.
            for (int i = 0; i <= 360; ++i) {
                x[i] = r * std::cos(radians(i));
                y[i] = r * std::sin(radians(i));
            }
            auto *circle = new QwtPlotCurve;
            circle->setPen(QPen(plotSettings.gridColor, 1));
            circle->setCurveAttribute(QwtPlotCurve::Fitted, true);
            circle->setSamples(x, y, 361);
            circle->attach(this);
        }
        break;
    }
    case VerticalGrid:
        // The offsets are heights here: the lines run from xMin to xMax and are stacked along y.
        // HorizontalGrid does the same with the axes exchanged.
        if (lineOffsets(double(yExtent()) + 20, offsets)) {
            for (double m : qAsConst(offsets)) {
                // The line at 0 is its own mirror image and would otherwise be drawn twice.
                if (m != 0)
                    addGridLine(xMin, -m, xMax, -m);
                addGridLine(xMin, m, xMax, m);
            }
        }
        break;
    case HorizontalGrid:
        if (lineOffsets(double(xExtent()) + 20, offsets)) {
            for (double m : qAsConst(offsets)) {
                if (m != 0)
                    addGridLine(-m, yMin, -m, yMax);
                addGridLine(m, yMin, m, yMax);
            }
        }
        break;
    case VertHorizontalGrid: {
        // One extent serves both directions, so the grid is a square and a single offset list does
        // for both families. The line limit applies to each family separately.
        const double e = double(maxExtent()) + 20;
        if (lineOffsets(e, offsets)) {
            for (double m : qAsConst(offsets)) {
                if (m != 0)
                    addGridLine(e, -m, -e, -m);
                addGridLine(e, m, -e, m);
            }
            for (double m : qAsConst(offsets)) {
                if (m != 0)
                    addGridLine(-m, e, -m, -e);
                addGridLine(m, e, m, -e);
            }
        }
        break;
    }
    default:
        break;
    }
}
