// Sector and circular field overlays: the outline and the counts inside
// and outside it, laid over a trajectory plot.

#include "plot/cplot.h"
#include "plot/plotnumbers.h"

#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_text.h>

#include <cmath>

using namespace PlotNumbers;

namespace {

QString countsLine(int inside, int outside)
{
    return QString::asprintf(
        "Number of tracks: %4.4d, Counts inside: %4.4d, Counts outside: %4.4d",
        inside + outside, inside, outside);
}

} // namespace

void CPlot::drawCircularField(double radius, int inside, int outside)
{
    plotKind = CircularField;
    circleRadius = radius;
    for (int i = 0; i <= 360; ++i) {
        circleOutline[i] = radius * std::cos(radians(i));
        circleOutline[361 + i] = radius * std::sin(radians(i));
    }
    attachOutline(circleOutline, circleOutline + 361, 361);

    if (plotSettings.showPlotInfo) {
        showFieldInfo(countsLine(inside, outside) + QLatin1Char('\n')
                      + QStringLiteral("Radius: ") + QString::asprintf("%3.0f", radius)
                      + QStringLiteral(" [") + lengthUnit + QLatin1Char(']'));
    }
    replot();
}

void CPlot::drawSectorField(int position, int angle, int inside, int outside)
{
    plotKind = SectorField;
    sectorPosition = position;
    sectorAngle = angle;

    const double r = maxExtent();
    const int half = angle / 2;
    int start = position - half;
    if (start < 0)
        start += 360;
    const int end = ((position + half) % 360 + 360) % 360;

    // The two rays, out to the farthest axis bound; no arc joins them.
    sectorOutline[0] = r * std::cos(radians(start));
    sectorOutline[1] = 0;
    sectorOutline[2] = r * std::cos(radians(end));
    sectorOutline[3] = r * std::sin(radians(start));
    sectorOutline[4] = 0;
    sectorOutline[5] = r * std::sin(radians(end));
    attachOutline(sectorOutline, sectorOutline + 3, 3);

    if (plotSettings.showPlotInfo) {
        showFieldInfo(countsLine(inside, outside) + QLatin1Char('\n')
                      + QString::asprintf("Position[deg]: %3.3d, Interiour angle[deg]: %3.3d",
                                          position, angle));
    }
    replot();
}

// One outline at a time: a steering key redraws the overlay on a plot that
// still carries the previous one.
void CPlot::attachOutline(const double *xData, const double *yData, int size)
{
    delete outlineCurve;
    outlineCurve = new QwtPlotCurve;
    outlineCurve->setPen(QPen(plotSettings.sectorColor, plotSettings.sectorLineWidth));
    outlineCurve->setRawSamples(xData, yData, size);
    outlineCurve->attach(this);
}

void CPlot::showFieldInfo(const QString &text)
{
    delete infoMarker;
    infoMarker = attachInfoText(text, plotSettings.infoColor, xMin, yMax);
}
