/*
 * Turns a Qwt plot into plain values, writes those as text, and builds a second plot from them out
 * of standard Qwt items. describePlot() reads the attached items in list order, then the axes,
 * titles and colours. Styles and symbols are held as names, so each name written by the describing
 * side needs its counterpart in the lookups that buildReferencePlot() uses. The two plots share no
 * items: the description holds copies of the values.
 */
#include "tests/support/plotdescription.h"

#include "plot/ctracklayer.h"

#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <qwt_plot_marker.h>
#include <qwt_scale_div.h>
#include <qwt_symbol.h>
#include <qwt_text.h>

#include <QPalette>

namespace TestSupport {

namespace {

QString styleName(QwtPlotCurve::CurveStyle style)
{
    switch (style) {
    case QwtPlotCurve::NoCurve:
        return QStringLiteral("NoCurve");
    case QwtPlotCurve::Lines:
        return QStringLiteral("Lines");
    case QwtPlotCurve::Sticks:
        return QStringLiteral("Sticks");
    case QwtPlotCurve::Steps:
        return QStringLiteral("Steps");
    case QwtPlotCurve::Dots:
        return QStringLiteral("Dots");
    default:
        // Styles numbered from UserCurve up all share this name, so styleFromName() gives plain
        // UserCurve back for any of them.
        return QStringLiteral("UserCurve");
    }
}

// The reverse of styleName(). "Lines" has no test of its own, because it is also the answer for an
// unknown or empty name.
QwtPlotCurve::CurveStyle styleFromName(const QString &name)
{
    if (name == QLatin1String("NoCurve"))
        return QwtPlotCurve::NoCurve;
    if (name == QLatin1String("Sticks"))
        return QwtPlotCurve::Sticks;
    if (name == QLatin1String("Steps"))
        return QwtPlotCurve::Steps;
    if (name == QLatin1String("Dots"))
        return QwtPlotCurve::Dots;
    if (name == QLatin1String("UserCurve"))
        return QwtPlotCurve::UserCurve;
    return QwtPlotCurve::Lines;
}

// One table serves both directions, so a symbol added here can at once be named and rebuilt. A
// style that is not listed is described as "Other".
const struct
{
    QwtSymbol::Style style;
    const char *name;
} symbolNames[] = {
    {QwtSymbol::Ellipse, "Ellipse"},   {QwtSymbol::Rect, "Rect"},
    {QwtSymbol::Diamond, "Diamond"},   {QwtSymbol::Triangle, "Triangle"},
    {QwtSymbol::DTriangle, "DTriangle"}, {QwtSymbol::UTriangle, "UTriangle"},
    {QwtSymbol::LTriangle, "LTriangle"}, {QwtSymbol::RTriangle, "RTriangle"},
    {QwtSymbol::Cross, "Cross"},       {QwtSymbol::XCross, "XCross"},
    {QwtSymbol::HLine, "HLine"},       {QwtSymbol::VLine, "VLine"},
    {QwtSymbol::Star1, "Star1"},       {QwtSymbol::Star2, "Star2"},
    {QwtSymbol::Hexagon, "Hexagon"},
};

QString symbolName(QwtSymbol::Style style)
{
    for (const auto &entry : symbolNames) {
        if (entry.style == style)
            return QLatin1String(entry.name);
    }
    // The empty name stands for "no symbol"; describeCurve(), text() and buildReferencePlot() test
    // for it before they use the symbol's size, pen and brush.
    return style == QwtSymbol::NoSymbol ? QString() : QStringLiteral("Other");
}

QwtSymbol::Style symbolFromName(const QString &name)
{
    for (const auto &entry : symbolNames) {
        if (name == QLatin1String(entry.name))
            return entry.style;
    }
    return QwtSymbol::NoSymbol;
}

QString lineStyleName(QwtPlotMarker::LineStyle style)
{
    switch (style) {
    case QwtPlotMarker::NoLine:
        return QStringLiteral("NoLine");
    case QwtPlotMarker::HLine:
        return QStringLiteral("HLine");
    case QwtPlotMarker::VLine:
        return QStringLiteral("VLine");
    default:
        return QStringLiteral("Cross");
    }
}

// A curve described with the settings of a helper curve and given samples.
CurveDescription layerCurve(const QwtPlotCurve &helper, const double *x, const double *y,
                            int count)
{
    // The helper supplies the pen, brush, style and symbol; its own samples are dropped, so that
    // only the track's points remain. Both arrays must hold at least `count` values.
    CurveDescription d = describeCurve(helper);
    d.samples.clear();
    d.samples.reserve(count);
    for (int i = 0; i < count; ++i)
        d.samples.append(QPointF(x[i], y[i]));
    return d;
}

// Colour with alpha, width and the number of the line style: an opaque red solid pen of width 1
// reads "#ffff0000/1/1".
QString penText(const QPen &pen)
{
    return QStringLiteral("%1/%2/%3").arg(pen.color().name(QColor::HexArgb)).arg(pen.widthF())
        .arg(int(pen.style()));
}

QString brushText(const QBrush &brush)
{
    // A brush that paints nothing may still carry a colour; leaving it out keeps two such brushes
    // equal in the text.
    if (brush.style() == Qt::NoBrush)
        return QStringLiteral("none");
    return QStringLiteral("%1/%2").arg(brush.color().name(QColor::HexArgb))
        .arg(int(brush.style()));
}

} // namespace

CurveDescription describeCurve(const QwtPlotCurve &curve)
{
    CurveDescription d;
    d.style = styleName(curve.style());
    d.pen = curve.pen();
    d.brush = curve.brush();
    d.fitted = curve.testCurveAttribute(QwtPlotCurve::Fitted);
    // A curve without a symbol object and one whose symbol has the style NoSymbol draw the same,
    // so both leave the name empty and the other symbol fields at their defaults.
    if (const QwtSymbol *symbol = curve.symbol()) {
        d.symbol = symbolName(symbol->style());
        if (!d.symbol.isEmpty()) {
            d.symbolSize = symbol->size();
            d.symbolPen = symbol->pen();
            d.symbolBrush = symbol->brush();
        }
    }
    const size_t n = curve.dataSize();
    d.samples.reserve(int(n));
    for (size_t i = 0; i < n; ++i)
        d.samples.append(curve.sample(int(i)));
    return d;
}

QString ItemDescription::text() const
{
    if (isMarker) {
        // The label text goes in with the last arg() call, together with the other strings. Qt
        // replaces the markers of one call in a single pass, so a "%1" inside the label stays as
        // it is.
        return QStringLiteral("marker (%1, %2) align %3 %4 font %5 colour %6 \"%7\"")
            .arg(marker.position.x()).arg(marker.position.y()).arg(int(marker.alignment))
            .arg(marker.lineStyle, marker.font.toString(), marker.color.name(), marker.text);
    }
    QString s = QStringLiteral("curve %1 pen %2 brush %3%4")
                    .arg(curve.style, penText(curve.pen), brushText(curve.brush),
                         curve.fitted ? QStringLiteral(" fitted") : QString());
    if (!curve.symbol.isEmpty()) {
        s += QStringLiteral(" symbol %1 %2x%3 pen %4 brush %5")
                 .arg(curve.symbol).arg(curve.symbolSize.width()).arg(curve.symbolSize.height())
                 .arg(penText(curve.symbolPen), brushText(curve.symbolBrush));
    }
    // Ten significant digits hide rounding noise: a coordinate computed as 0.1 + 0.2 reads "0.3",
    // the same as a literal 0.3. Differences further down than that do not show in the text.
    s += QStringLiteral(" samples %1:").arg(curve.samples.size());
    for (const QPointF &p : curve.samples)
        s += QStringLiteral(" (%1,%2)").arg(p.x(), 0, 'g', 10).arg(p.y(), 0, 'g', 10);
    return s;
}

QList<CurveDescription> PlotDescription::curves() const
{
    QList<CurveDescription> list;
    for (const ItemDescription &item : items) {
        if (!item.isMarker)
            list.append(item.curve);
    }
    return list;
}

QList<MarkerDescription> PlotDescription::markers() const
{
    QList<MarkerDescription> list;
    for (const ItemDescription &item : items) {
        if (item.isMarker)
            list.append(item.marker);
    }
    return list;
}

QString PlotDescription::text() const
{
    QStringList lines;
    for (const ItemDescription &item : items)
        lines << item.text();
    // All axes are listed, hidden ones too, since the bounds of a hidden axis still decide where
    // the curves attached to it are drawn.
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        const AxisDescription &a = axes[axis];
        lines << QStringLiteral("axis %1 %2 %3..%4 step %5 title \"%6\" %7 scale %8")
                     .arg(axis).arg(a.shown ? QStringLiteral("shown") : QStringLiteral("hidden"))
                     .arg(a.lower).arg(a.upper).arg(a.step)
                     .arg(a.title, a.titleFont.toString(), a.scaleFont.toString());
    }
    lines << QStringLiteral("title \"%1\" %2 canvas %3 window %4")
                 .arg(title, titleFont.toString(), canvasColor.name(), windowColor.name());
    return lines.join(QLatin1Char('\n'));
}

PlotDescription describePlot(const QwtPlot &plot)
{
    PlotDescription d;
    const QwtPlotItemList list = plot.itemList();
    // Counts what is really attached, so it can differ from the length of `items`. A track layer
    // with three tracks and its lines shown is one attached item but gives six entries; an item of
    // a kind not handled below is counted and gives none.
    d.attachedItems = list.size();
    for (const QwtPlotItem *item : list) {
        // The casts below are static, so each rests on the rtti() value tested just before it.
        if (item->rtti() == QwtPlotItem::Rtti_PlotCurve) {
            ItemDescription entry;
            entry.curve = describeCurve(*static_cast<const QwtPlotCurve *>(item));
            d.items.append(entry);
        } else if (item->rtti() == QwtPlotItem::Rtti_PlotMarker) {
            const auto *marker = static_cast<const QwtPlotMarker *>(item);
            ItemDescription entry;
            entry.isMarker = true;
            entry.marker.position = marker->value();
            entry.marker.text = marker->label().text();
            entry.marker.alignment = marker->labelAlignment();
            entry.marker.lineStyle = lineStyleName(marker->lineStyle());
            entry.marker.font = marker->label().font();
            entry.marker.color = marker->label().color();
            d.items.append(entry);
        } else if (item->rtti() == CTrackLayer::Rtti) {
            const auto *layer = static_cast<const CTrackLayer *>(item);
            for (int i = 0; i < layer->trackCount(); ++i) {
                const CTrackLayer::Track &t = layer->track(i);
                const double *x = layer->xValues(i);
                const double *y = layer->yValues(i);
                ItemDescription entry;
                // Each track gives its line first and its end point second, so the end point lies
                // above its own line, while the line of the next track comes above both. With the
                // lines hidden only the end points are listed.
                if (layer->linesShown()) {
                    entry.curve = layerCurve(layer->lineCurve(t.colorClass), x, y, t.count);
                    d.items.append(entry);
                }
                // The end point is a curve of one sample, taken from the last position: for a
                // track of three points, x + 2 and y + 2. The track needs at least one point for
                // this to stay inside the arrays.
                entry.curve = layerCurve(layer->endpointCurve(t.colorClass), x + t.count - 1,
                                         y + t.count - 1, 1);
                d.items.append(entry);
            }
        }
    }

    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        AxisDescription &a = d.axes[axis];
        a.shown = plot.axisEnabled(axis);
        a.lower = plot.axisScaleDiv(axis).lowerBound();
        a.upper = plot.axisScaleDiv(axis).upperBound();
        // This is the step handed to setAxisScale(), not the distance between the ticks that came
        // out of it, so the reference plot can be given the same request.
        a.step = plot.axisStepSize(axis);
        a.title = plot.axisTitle(axis).text();
        a.titleFont = plot.axisTitle(axis).font();
        a.scaleFont = plot.axisFont(axis);
    }
    d.title = plot.title().text();
    d.titleFont = plot.title().font();
    d.canvasColor = plot.canvasBackground().color();
    d.windowColor = plot.palette().color(QPalette::Window);
    return d;
}

// The caller owns the returned plot, which has no parent. The plot in turn owns the items attached
// to it and deletes them with itself.
QwtPlot *buildReferencePlot(const PlotDescription &description)
{
    auto *plot = new QwtPlot;
    for (const ItemDescription &item : description.items) {
        if (item.isMarker) {
            auto *marker = new QwtPlotMarker;
            QwtText label(item.marker.text);
            // A font or colour set on a QwtText is used in place of the one the plot would
            // otherwise supply, so the label keeps its described look.
            label.setFont(item.marker.font);
            label.setColor(item.marker.color);
            marker->setLabel(label);
            marker->setLabelAlignment(item.marker.alignment);
            marker->setLineStyle(QwtPlotMarker::NoLine);
            marker->setValue(item.marker.position);
            marker->attach(plot);
            continue;
        }
        const CurveDescription &c = item.curve;
        auto *curve = new QwtPlotCurve;
        curve->setStyle(styleFromName(c.style));
        curve->setPen(c.pen);
        curve->setBrush(c.brush);
        curve->setCurveAttribute(QwtPlotCurve::Fitted, c.fitted);
        // The curve takes ownership of the symbol. With an empty name none is set, which is
        // already the state of a new curve.
        if (!c.symbol.isEmpty())
            curve->setSymbol(
                new QwtSymbol(symbolFromName(c.symbol), c.symbolBrush, c.symbolPen, c.symbolSize));
        curve->setSamples(c.samples);
        curve->attach(plot);
    }
    for (int axis = 0; axis < QwtPlot::axisCnt; ++axis) {
        const AxisDescription &a = description.axes[axis];
        plot->enableAxis(axis, a.shown);
        // Fixed bounds switch off autoscaling, which could otherwise fit the axis to the samples
        // and shift the whole picture. A step of 0 leaves the choice of ticks to the scale engine.
        plot->setAxisScale(axis, a.lower, a.upper, a.step);
        QwtText title(a.title);
        title.setFont(a.titleFont);
        plot->setAxisTitle(axis, title);
        plot->setAxisFont(axis, a.scaleFont);
    }
    QwtText title(description.title);
    title.setFont(description.titleFont);
    plot->setTitle(title);
    plot->setCanvasBackground(QBrush(description.canvasColor));
    return plot;
}

} // namespace TestSupport
