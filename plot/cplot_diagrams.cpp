// Diagrams drawn from bin values: rose, bar, circular and density.

#include "plot/cplot.h"

#include "app/plotsettings.h"
#include "plot/infotextmarker.h"
#include "plot/plotfonts.h"
#include "plot/plotnumbers.h"

#include <QApplication>
#include <QPalette>

#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

#include <cmath>
#include <limits>

using namespace PlotNumbers;

namespace {

// Bins of a rose or circular diagram; none for an interval below 1.
int binsFor(int rangeInterval)
{
    // Integer division drops a remainder: an interval of 25 gives 14 bins, which cover 350 of the
    // 360 degrees.
    return rangeInterval > 0 ? 360 / rangeInterval : 0;
}

// Bars of a bar diagram: binRange / binWidth rounded. A width that is not
// a finite positive number gives no bars; the count never exceeds limit.
int barsFor(int binRange, double binWidth, int limit)
{
    // The finiteness test also stops NaN, and the second test stops zero and negative widths
    // before the division.
    if (!std::isfinite(binWidth) || !(binWidth > 0))
        return 0;
    // The quotient stays a double until it has been compared with limit, because a tiny width can
    // give a number too large for int. A range of 100 with a width of 40 gives 2.5, which rounds
    // to 3 bars.
    const double n = std::round(binRange / binWidth);
    if (!(n > 0))
        return 0;
    return n >= limit ? limit : int(n);
}

QList<double> firstValues(const QList<double> &values, int n)
{
    // A list shorter than n comes back as it is, without padding, so the drawing methods bound
    // their loops by points.size() as well.
    return n >= values.size() ? values : values.mid(0, qMax(n, 0));
}

QwtPlotCurve *outlinedCurve(const QColor &line, const QBrush &fill)
{
    // The caller has to attach the curve; from then on the plot deletes it along with its other
    // items.
    auto *curve = new QwtPlotCurve;
    curve->setPen(QPen(line, 2));
    curve->setBrush(fill);
    return curve;
}

QVector<QPointF> circlePoints(double radius)
{
    QVector<QPointF> circle;
    // Both 0 and 360 degrees are included, so the last point falls on the first and closes the
    // outline.
    circle.reserve(361);
    for (int i = 0; i <= 360; ++i)
        circle.append(QPointF(radius * std::cos(radians(i)), radius * std::sin(radians(i))));
    return circle;
}

} // namespace

QColor CPlot::binColor(int bin) const
{
    // Bins count from 0, so bin 0 takes the first colour and bin 1 the second; in the other modes
    // the first colour serves for each bin.
    if (plotSettings.dgrmColorMode == Alternating && bin % 2 == 1)
        return plotSettings.dgrmColorSelection2;
    return plotSettings.dgrmColorSelection1;
}

// The setters store the data in members and then draw, so a later redraw needs the draw method
// alone. Neither step removes items already attached; the plot has to be emptied with
// removeAllItems before it is drawn again.
void CPlot::setDensityDiagram(const QList<double> &values)
{
    plotKind = DensityDiagram;
    points = firstValues(values, 360);
    xAxisTitle = QStringLiteral("x axis [deg]");
    yAxisTitle = QStringLiteral("y axis [counts]");
    plotTitle.clear();
    drawDensityDiagram();
}

void CPlot::setCircularDiagram(const QList<double> &values, int interval, int angle)
{
    plotKind = CircularDiagram;
    points = firstValues(values, binsFor(interval));
    diagramExtent = 0;
    rangeInterval = interval;
    interiorAngle = angle;
    xAxisTitle = QStringLiteral("x axis [counts]");
    yAxisTitle = QStringLiteral("y axis [counts]");
    plotTitle.clear();
    drawCircularDiagram();
}

void CPlot::setRoseDiagram(const QList<double> &values, int interval, int angle)
{
    plotKind = RoseDiagram;
    diagramExtent = 0;
    points = firstValues(values, binsFor(interval));
    // Finds the largest bin as a whole number. Starting from 0 means that negative or missing
    // values leave the extent at 0.
    for (double value : qAsConst(points)) {
        if (value > diagramExtent)
            diagramExtent = truncToInt(value);
    }
    rangeInterval = interval;
    interiorAngle = angle;

    // The margin keeps the longest wedge off the border and the axes from collapsing when there
    // are no counts: a largest bin of 12 gives axes from -17 to 17, an empty diagram -5 to 5.
    diagramExtent = addClamped(diagramExtent, 5);
    xMin = yMin = -diagramExtent;
    xMax = yMax = diagramExtent;
    // The only place a rose diagram's axes are scaled.
    setAxisScale(QwtPlot::xBottom, -diagramExtent, diagramExtent);
    setAxisScale(QwtPlot::yLeft, -diagramExtent, diagramExtent);

    xAxisTitle = QStringLiteral("x axis [counts]");
    yAxisTitle = QStringLiteral("y axis [counts]");
    plotTitle.clear();
    drawRoseDiagram();
}

void CPlot::setBarDiagram(const QList<double> &values, double width, int angle, int range,
                          int xLow, int xHigh, const QString &xTitle, const QString &yTitle)
{
    binRange = range;
    binWidth = width;
    barXMin = xLow;
    barXMax = xHigh;
    interiorAngle = angle;
    plotKind = BarDiagram;

    // barsFor reads the members assigned above, so they must be set first. The number of values is
    // the limit, which leaves no bar without a value.
    points = firstValues(values, barsFor(binRange, binWidth, values.size()));
    int m = 0;
    for (double value : qAsConst(points)) {
        if (value > m)
            m = truncToInt(value);
    }
    // The y range is worked out here and not in drawBarDiagram, so bounds written to yMin and yMax
    // afterwards survive a redraw.
    yMin = 0;
    yMax = addClamped(m, 10);

    xAxisTitle = xTitle;
    yAxisTitle = yTitle;
    plotTitle.clear();
    drawBarDiagram();
}

void CPlot::drawDensityDiagram()
{
    QVector<QPointF> samples;
    samples.reserve(points.size());
    for (int i = 0; i < qMin(360, points.size()); ++i)
        samples.append(QPointF(i, points.at(i)));
    QwtPlotCurve *curve = outlinedCurve(Qt::black, QBrush(plotSettings.dgrmColorSelection1));
    curve->setSamples(samples);
    curve->attach(this);

    // Both axes are fixed, one unit per degree and 0 to 1 in height; a value above 1 runs off the
    // top of the canvas.
    setAxisScale(QwtPlot::xBottom, 0, 360);
    setAxisScale(QwtPlot::yLeft, 0, 1);
    applyDiagramFrame(true);
    applyPlotSize();
    replot();
}

void CPlot::drawCircularDiagram()
{
    // Every drawing measures the extent afresh; otherwise the margin added below would pile up
    // with each redraw. For the same reason, values written to xMin through yMax from outside last
    // only until the next drawing.
    diagramExtent = 0;
    const int bins = qMin(binsFor(rangeInterval), points.size());
    // The maximum must be known before the first bin is drawn, since it decides which bins turn
    // red.
    int maxCount = 0;
    for (int i = 0; i < bins; ++i)
        maxCount = qMax(maxCount, truncToInt(points.at(i)));

    // Each ring holds rangeInterval dots a degree apart from the bin's first
    // direction; the rings lie 5 apart from radius 45 outwards.
    for (int i = 0; i < bins; ++i) {
        const int count = truncToInt(points.at(i));
        QVector<QPointF> dots;
        dots.reserve(qMax(count, 0));
        double r = 45;
        int j = i * rangeInterval;
        // With an interval of 10, bin 3 fills directions 30 to 39. A count of 25 puts 10 dots at
        // radius 45, 10 at 50 and 5 at 55, so this bin raises the extent to 55, and the margin
        // makes that 60.
        for (int k = 0; k < count; ++k) {
            if (j >= (i + 1) * rangeInterval) {
                j = i * rangeInterval;
                r += 5;
            }
            dots.append(QPointF(r * std::cos(radians(j)), r * std::sin(radians(j))));
            diagramExtent = qMax(diagramExtent, truncToInt(r));
            ++j;
        }
        auto *curve = new QwtPlotCurve;
        curve->setStyle(QwtPlotCurve::Dots);
        // Bins that tie for the maximum are all red, whatever the colour mode.
        curve->setPen(QPen(count == maxCount ? QColor(Qt::red) : binColor(i), 2));
        curve->setSamples(dots);
        curve->attach(this);
    }

    diagramExtent = addClamped(diagramExtent, 5);
    xMin = yMin = -diagramExtent;
    xMax = yMax = diagramExtent;

    // Radius 40 leaves a gap of 5 to the innermost ring of dots.
    QwtPlotCurve *circle = outlinedCurve(Qt::black, Qt::NoBrush);
    circle->setSamples(circlePoints(40));
    circle->attach(this);

    QwtPlotCurve *center = outlinedCurve(Qt::black, Qt::NoBrush);
    // A symbol is sized in pixels, so the cross keeps its size whatever the axis range. The curve
    // takes ownership of the symbol.
    center->setSymbol(new QwtSymbol(QwtSymbol::Cross, QBrush(Qt::black), QPen(Qt::black),
                                    QSize(25, 25)));
    center->setSamples(QVector<QPointF>{QPointF(0, 0)});
    center->attach(this);

    setAxisScale(QwtPlot::xBottom, xMin, xMax);
    setAxisScale(QwtPlot::yLeft, yMin, yMax);
    applyDiagramFrame(true);
    if (plotSettings.showDiagramInfo) {
        attachInfoText(
            QString::asprintf("Range interval: %d [deg], Interiour angle: %d [deg]\n"
                              "Max counts: %d",
                              rangeInterval, interiorAngle, maxCount),
            plotSettings.dgrmInfoColor, xMin, yMax);
    }
    applyPlotSize();
    replot();
}

void CPlot::drawRoseDiagram()
{
    const int bins = qMin(binsFor(rangeInterval), points.size());
    // The centre disk is no wider than the smallest bin.
    int d = 5;
    // One bin of 0 shrinks the disk to a point.
    for (int i = 0; i < bins; ++i)
        d = qMin(d, truncToInt(points.at(i)));

    for (int i = 0; i < bins; ++i) {
        const double s = double(i) * rangeInterval;
        const double v = points.at(i);
        // A wedge is a triangle with a straight outer edge, its two sides as long as the bin
        // value. With an interval of 30, bin 2 spans 60 to 90 degrees, counted anticlockwise from
        // the x axis. Returning to the origin draws the second side.
        const QVector<QPointF> wedge = {
            QPointF(0, 0), QPointF(v * std::cos(radians(s)), v * std::sin(radians(s))),
            QPointF(v * std::cos(radians(s + rangeInterval)),
                    v * std::sin(radians(s + rangeInterval))),
            QPointF(0, 0)};
        QwtPlotCurve *curve = outlinedCurve(Qt::black, QBrush(binColor(i)));
        curve->setSamples(wedge);
        curve->attach(this);
    }

    // Attached after the wedges, so that it lies on top of their common tip.
    QwtPlotCurve *disk = outlinedCurve(Qt::black, QBrush(Qt::black));
    disk->setSamples(circlePoints(d));
    disk->attach(this);

    applyDiagramFrame(false);
    // At the top left of the axes set up above: the scaling of another
    // diagram, applied to all, changes xMin and yMax but not these axes.
    if (plotSettings.showDiagramInfo) {
        attachInfoText(QString::asprintf("Range interval: %d [deg], Interiour angle: %d [deg]",
                                         rangeInterval, interiorAngle),
                       plotSettings.dgrmInfoColor, -diagramExtent, diagramExtent);
    }
    applyPlotSize();
    replot();
}

void CPlot::drawBarDiagram()
{
    const int bars = barsFor(binRange, binWidth, points.size());
    double c = barXMin;
    for (int i = 0; i < bars; ++i) {
        const double v = points.at(i);
        // The outline is open along the bottom; the fill reaches down to the curve's baseline at
        // 0. With barXMin -40 and a width of 20, the bars start at -40, -20, 0 and so on.
        const QVector<QPointF> bar = {QPointF(c, 0), QPointF(c, v), QPointF(c + binWidth, v),
                                      QPointF(c + binWidth, 0)};
        QwtPlotCurve *curve = outlinedCurve(Qt::black, QBrush(binColor(i)));
        curve->setSamples(bar);
        curve->attach(this);
        c += binWidth;
    }

    setAxisScale(QwtPlot::xBottom, barXMin, barXMax);
    setAxisScale(QwtPlot::yLeft, yMin, yMax);
    applyDiagramFrame(true);
    // At the axis's start, as on the other diagrams: a velocity axis
    // rarely starts at 0, and x = 0 would put the text off the canvas.
    if (plotSettings.showDiagramInfo) {
        // The %d format needs an int, so a fractional bin width appears without its fraction.
        attachInfoText(QString::asprintf("Range interval: %d [deg], Interiour angle: %d [deg]",
                                         truncToInt(binWidth), interiorAngle),
                       plotSettings.dgrmInfoColor, barXMin, yMax);
    }
    applyPlotSize();
    replot();
}

// Axis titles, optionally the scale fonts, the plot title and the colours.
void CPlot::applyDiagramFrame(bool scaleFonts)
{
    const CPlotSettings &s = plotSettings;
    applyTitles();
    if (scaleFonts) {
        setAxisFont(QwtPlot::xBottom, plotDrawingFont(s.scaleFont));
        setAxisFont(QwtPlot::yLeft, plotDrawingFont(s.scaleFont));
    }

    // Starting from the application's palette changes the window background alone and carries over
    // nothing from an earlier call.
    QPalette palette = QApplication::palette();
    palette.setBrush(QPalette::Window, QBrush(s.dgrmWidgetBgrColor));
    setPalette(palette);
    setCanvasBackground(QBrush(s.dgrmBgrColor));
}

QwtPlotMarker *CPlot::attachInfoText(const QString &text, const QColor &color, double x, double y)
{
    QwtText label(text);
    label.setFont(plotDrawingFont(plotSettings.infoFont));
    label.setColor(color);
    auto *marker = new InfoTextMarker;
    marker->setLineStyle(QwtPlotMarker::NoLine);
    // Right and bottom place the text to the right of and below the given point, which makes that
    // point its upper left corner. The point is in axis coordinates, so callers pass the left and
    // top bounds of the axes.
    marker->setLabelAlignment(Qt::AlignRight | Qt::AlignBottom);
    marker->setLabel(label);
    marker->setValue(x, y);
    marker->attach(this);
    // The field overlay keeps this pointer to replace its text later; the diagrams ignore it and
    // leave the marker to removeAllItems.
    return marker;
}
