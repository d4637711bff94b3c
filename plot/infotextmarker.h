#ifndef INFOTEXTMARKER_H
#define INFOTEXTMARKER_H

#include <QString>

#include <qwt_plot_marker.h>

#include <functional>

// Breaks every line of text that is wider than maxWidth after a ", ", as
// often as it takes; the comma stays at the end of the broken line. A piece
// without such a break that is wider on its own stays whole.
QString breakInfoLines(const QString &text, qreal maxWidth,
                       const std::function<qreal(const QString &)> &lineWidth);

// The info text of a plot or diagram: a text marker that hangs to the right
// of and below its anchor and breaks its lines where they would run past
// the canvas's right edge. The label keeps its text; only the drawing breaks.
class InfoTextMarker : public QwtPlotMarker
{
protected:
    void drawLabel(QPainter *painter, const QRectF &canvasRect, const QPointF &pos) const override;
};

#endif // INFOTEXTMARKER_H
