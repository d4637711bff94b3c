/*
 * Draws a plot's info text so that long lines wrap at the canvas edge. drawLabel works out the
 * room to the right of the anchor, breakInfoLines packs the comma-separated pieces into lines that
 * fit it, and a copy of the label is drawn with the result.
 */
#include "plot/infotextmarker.h"

#include <QPainter>
#include <QStringList>

#include <qwt_text.h>

namespace {

const QString BreakAfter = QStringLiteral(", ");

// Each break stays with the piece before it: "a, b, c" gives "a, ", "b, " and "c", which join up
// to the same line again.
QStringList piecesOf(const QString &line)
{
    QStringList pieces;
    int start = 0;
    for (int at = line.indexOf(BreakAfter); at >= 0; at = line.indexOf(BreakAfter, start)) {
        pieces << line.mid(start, at + BreakAfter.size() - start);
        start = at + BreakAfter.size();
    }
    pieces << line.mid(start);
    return pieces;
}

QString withoutTrailingBlank(const QString &text)
{
    return text.endsWith(QLatin1Char(' ')) ? text.left(text.size() - 1) : text;
}

} // namespace

QString breakInfoLines(const QString &text, qreal maxWidth,
                       const std::function<qreal(const QString &)> &lineWidth)
{
    QStringList lines;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (lineWidth(line) <= maxWidth) {
            lines << line;
            continue;
        }
        QString current;
        for (const QString &piece : piecesOf(line)) {
            const QString joined = current + piece;
            // The blank is left out of the measure because it is dropped at a line's end. The
            // check for an empty line keeps a too wide first piece from putting a blank line above
            // itself.
            if (!current.isEmpty() && lineWidth(withoutTrailingBlank(joined)) > maxWidth) {
                lines << withoutTrailingBlank(current);
                current = piece;
            } else {
                current = joined;
            }
        }
        lines << withoutTrailingBlank(current);
    }
    return lines.join(QLatin1Char('\n'));
}

void InfoTextMarker::drawLabel(QPainter *painter, const QRectF &canvasRect,
                               const QPointF &pos) const
{
    const QwtText text = label();
    if (text.isEmpty() || lineStyle() != NoLine || labelOrientation() != Qt::Horizontal
        || labelAlignment() != (Qt::AlignRight | Qt::AlignBottom)) {
        QwtPlotMarker::drawLabel(painter, canvasRect, pos);
        return;
    }

    // The offset QwtPlotMarker gives a label without a symbol and line.
    const qreal offset = 0.5 + spacing();
    const QPointF topLeft = pos + QPointF(offset, offset);
    const QFont painterFont = painter->font();
    auto lineWidth = [&text, &painterFont](const QString &line) {
        // Measuring a copy of the label keeps its font and flags, so the widths match what is
        // drawn.
        QwtText piece(text);
        piece.setText(line);
        return piece.textSize(painterFont).width();
    };
    QwtText broken(text);
    broken.setText(breakInfoLines(text.text(), canvasRect.right() - topLeft.x(), lineWidth));

    const QSizeF size = broken.textSize(painterFont);
    painter->save();
    painter->translate(topLeft);
    broken.draw(painter, QRectF(QPointF(0, 0), size));
    painter->restore();
}
