#ifndef PLOTDESCRIPTION_H
#define PLOTDESCRIPTION_H

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QList>
#include <QPen>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

class QwtPlot;
class QwtPlotCurve;

namespace TestSupport {

// One drawn curve: what QwtPlotCurve would be told to draw.
struct CurveDescription
{
    QString style;          // "Lines", "Dots", "Sticks", "Steps", "NoCurve", "UserCurve"
    QPen pen;
    QBrush brush;
    bool fitted = false;
    QString symbol;         // "" for none, else "Ellipse", "Rect", "Triangle", "Cross", ...
    QSize symbolSize;
    QPen symbolPen;
    QBrush symbolBrush;
    QVector<QPointF> samples;
};

struct MarkerDescription
{
    QPointF position;
    QString text;
    Qt::Alignment alignment;
    QString lineStyle;      // "NoLine", "HLine", "VLine", "Cross"
    QFont font;
    QColor color;
};

// One item in stacking order (later above earlier).
struct ItemDescription
{
    bool isMarker = false;
    CurveDescription curve;
    MarkerDescription marker;
    QString text() const;
};

struct AxisDescription
{
    bool shown = false;
    double lower = 0;
    double upper = 0;
    double step = 0;        // the step asked for; 0 = chosen by the scale
    QString title;
    QFont titleFont;
    QFont scaleFont;
};

// Everything a plot shows, gathered from its attached items and axes. The
// track layer of a trajectory plot is listed as the line and end-point
// curves it paints, track by track.
struct PlotDescription
{
    QList<ItemDescription> items;
    AxisDescription axes[4];   // indexed by QwtPlot::Axis
    QString title;
    QFont titleFont;
    QColor canvasColor;
    QColor windowColor;
    int attachedItems = 0;     // real Qwt items

    QList<CurveDescription> curves() const;
    QList<MarkerDescription> markers() const;
    // One line per item, then the axes; equal texts mean equal pictures.
    QString text() const;
};

PlotDescription describePlot(const QwtPlot &plot);
CurveDescription describeCurve(const QwtPlotCurve &curve);

// A plain QwtPlot with one real curve or marker per described item, scaled
// like the original, for comparing the pictures pixel by pixel.
QwtPlot *buildReferencePlot(const PlotDescription &description);

} // namespace TestSupport

#endif // PLOTDESCRIPTION_H
