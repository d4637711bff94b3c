#include "plot/trackbands.h"

#include "app/workerthreads.h"
#include "plot/ctracklayer.h"

#include <QImage>
#include <QPainter>

#include <qwt_clipper.h>
#include <qwt_painter.h>
#include <qwt_point_data.h>
#include <qwt_point_mapper.h>
#include <qwt_scale_map.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Fewer tracks are painted faster than the threads start.
constexpr int bandsFromTracks = 200;

// One drawPolyline call of a helper curve: its points in the chunk, and
// the rows of the picture its segments can reach.
struct Piece
{
    int first;
    int count;
    int top;
    int bottom;
    bool splittable;   // into runs of segments; not with a point that is no number
};

bool finite(const QPointF *points, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(points[i].x()) || !std::isfinite(points[i].y()))
            return false;
    }
    return true;
}

// Whether a polyline may be drawn as runs of its segments, each band the
// runs that reach it. Qt strokes a polyline whose ends meet as closed,
// which changes the rounding of its first and last segment, and carries
// the start of a segment shorter than a pixel over to the next one; such
// polylines are drawn whole.
bool splittable(const QPointF *points, int count)
{
    if (count < 3 || points[0] == points[count - 1])
        return false;
    for (int i = 0; i + 1 < count; ++i) {
        if (std::abs(points[i + 1].x() - points[i].x())
                    + std::abs(points[i + 1].y() - points[i].y()) < 1)
            return false;
    }
    return true;
}

struct PreparedTrack
{
    int firstPiece = 0;
    int lineEnd = 0;         // pieces of the line up to here; the rest are the end point's
    int pieceEnd = 0;
    bool hasSymbol = false;
    QPointF symbolAt;
    int symbolTop = 0;
    int symbolBottom = -1;
    int colorClass = 0;
    int top = 0;             // the rows reached by any of it
    int bottom = -1;
};

// A run of tracks, mapped and clipped by one thread.
struct Chunk
{
    QVector<QPointF> points;
    std::vector<Piece> pieces;
    std::vector<PreparedTrack> tracks;
    std::vector<int> starts;   // per row: segments and symbols whose reach starts there
    std::vector<int> ends;     // ... and ends there
};

// How far a pen's stroke can reach beyond its points: a thin line a pixel
// (and its antialiasing), a wide one half its width, its square cap's
// corner or a miter, and a margin for the stroker's rounding.
double penReach(const QPen &pen)
{
    const double width = pen.widthF();
    double reach = width <= 1 ? 1 : 0.75 * width;
    if (pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin)
        reach = std::max(reach, pen.miterLimit() * width);
    return reach + 2;
}

class Preparer
{
public:
    Preparer(const QwtScaleMap &xMap, const QwtScaleMap &yMap, const QRectF &canvasRect,
             const QRect &area, bool aligned)
        : xMap(xMap), yMap(yMap), canvasRect(canvasRect), area(area), aligned(aligned)
    {
    }

    // Maps and clips like QwtPlotCurve::drawLines, and cuts the polyline
    // into the pieces QwtPainter::drawPolyline draws one by one. A piece
    // of one point draws nothing and is left out.
    void addLine(const QwtPlotCurve &curve, const double *x, const double *y, int count,
                 double reach, Chunk &chunk, PreparedTrack &track) const
    {
        const QwtCPointerData series(x, y, size_t(count));
        QwtPointMapper mapper;
        mapper.setFlag(QwtPointMapper::RoundPoints, aligned);
        mapper.setFlag(QwtPointMapper::WeedOutPoints,
                       curve.testPaintAttribute(QwtPlotCurve::FilterPoints));
        mapper.setBoundingRect(canvasRect);
        QPolygonF polyline = mapper.toPolygonF(xMap, yMap, &series, 0, count - 1);
        if (curve.testPaintAttribute(QwtPlotCurve::ClipPolygons)) {
            const qreal pw = qMax(qreal(1.0), curve.pen().widthF());
            polyline = QwtClipper::clipPolygonF(canvasRect.adjusted(-pw, -pw, pw, pw),
                                                polyline, false);
        }
        const int first = chunk.points.size();
        chunk.points += polyline;
        const QPointF *points = chunk.points.constData();
        for (int i = 0; i + 1 < polyline.size(); i += QwtPolylinePiece) {
            const int n = std::min(QwtPolylinePiece + 1, polyline.size() - i);
            Piece piece{first + i, n, 0, -1, splittable(points + first + i, n)};
            if (!finite(points + first + i, n)) {
                // Whatever Qt makes of it, every band makes the same.
                piece.top = 0;
                piece.bottom = area.height() - 1;
                piece.splittable = false;
                ++chunk.starts[piece.top];
                ++chunk.ends[piece.bottom];
                chunk.pieces.push_back(piece);
                widen(track.top, track.bottom, piece.top, piece.bottom);
                continue;
            }
            for (int k = first + i; k + 1 < first + i + n; ++k) {
                int top;
                int bottom;
                if (segmentRows(points[k], points[k + 1], reach, top, bottom)) {
                    ++chunk.starts[top];
                    ++chunk.ends[bottom];
                    widen(piece.top, piece.bottom, top, bottom);
                }
            }
            if (piece.top <= piece.bottom) {
                chunk.pieces.push_back(piece);
                widen(track.top, track.bottom, piece.top, piece.bottom);
            }
        }
    }

    // Where QwtPlotCurve::drawSymbols would put the end point's symbol: the
    // mapped point, if it lies inside the canvas and the painter's clip.
    void addSymbol(const QwtPlotCurve &curve, const double *x, const double *y, double reach,
                   Chunk &chunk, PreparedTrack &track) const
    {
        const QwtCPointerData series(x, y, 1);
        QwtPointMapper mapper;
        mapper.setFlag(QwtPointMapper::RoundPoints, aligned);
        mapper.setFlag(QwtPointMapper::WeedOutPoints,
                       curve.testPaintAttribute(QwtPlotCurve::FilterPoints));
        mapper.setBoundingRect(canvasRect & QRectF(area));
        const QPolygonF points = mapper.toPointsF(xMap, yMap, &series, 0, 0);
        if (points.isEmpty())
            return;
        track.symbolAt = points.first();
        if (rows(track.symbolAt.y() - reach, track.symbolAt.y() + reach, track.symbolTop,
                 track.symbolBottom)) {
            track.hasSymbol = true;
            ++chunk.starts[track.symbolTop];
            ++chunk.ends[track.symbolBottom];
            widen(track.top, track.bottom, track.symbolTop, track.symbolBottom);
        }
    }

    // The rows a segment's stroke can reach.
    bool segmentRows(const QPointF &a, const QPointF &b, double reach, int &top,
                     int &bottom) const
    {
        return rows(std::min(a.y(), b.y()) - reach, std::max(a.y(), b.y()) + reach, top, bottom);
    }

private:
    // The rows of the picture between two heights; false if none.
    bool rows(double low, double high, int &top, int &bottom) const
    {
        if (!(high >= area.top() && low <= area.bottom() + 1))
            return false;   // outside the picture (or not a number: drawn nowhere)
        top = int(std::floor(std::max(low, double(area.top())))) - area.top();
        bottom = int(std::floor(std::min(high, double(area.bottom())))) - area.top();
        return top <= bottom;
    }

    static void widen(int &top, int &bottom, int otherTop, int otherBottom)
    {
        if (bottom < top) {
            top = otherTop;
            bottom = otherBottom;
        } else {
            top = std::min(top, otherTop);
            bottom = std::max(bottom, otherBottom);
        }
    }

    const QwtScaleMap &xMap;
    const QwtScaleMap &yMap;
    const QRectF &canvasRect;
    const QRect &area;
    const bool aligned;
};

// Rows where each band starts, the last entry the end: the segments to
// draw spread evenly. A band draws every segment that reaches it, so one
// across two bands counts in both; the greatest band is made as small as
// the number of bands allows.
std::vector<int> balancedBands(const std::vector<qint64> &starts, const std::vector<qint64> &ends,
                               int bands)
{
    const int height = int(starts.size());
    // startedBy[r]: pieces starting in rows 0..r-1; endedBy[r]: ending in rows 0..r-1.
    std::vector<qint64> startedBy(height + 1, 0);
    std::vector<qint64> endedBy(height + 1, 0);
    for (int r = 0; r < height; ++r) {
        startedBy[r + 1] = startedBy[r] + starts[r];
        endedBy[r + 1] = endedBy[r] + ends[r];
    }
    // The segments reaching rows a..b-1.
    const auto work = [&](int a, int b) { return startedBy[b] - endedBy[a]; };
    const auto cut = [&](qint64 most, std::vector<int> *bounds) {
        int count = 0;
        for (int a = 0; a < height; ++count) {
            if (bounds)
                bounds->push_back(a);
            int b = a + 1;
            while (b < height && work(a, b + 1) <= most)
                ++b;
            a = b;
        }
        return count;
    };
    qint64 low = 0;
    qint64 high = std::max<qint64>(1, work(0, height));
    while (low < high) {
        const qint64 mid = (low + high) / 2;
        if (cut(mid, nullptr) <= bands)
            high = mid;
        else
            low = mid + 1;
    }
    std::vector<int> bounds;
    cut(low, &bounds);
    bounds.push_back(height);
    return bounds;
}

std::vector<int> evenBands(int height, int bandHeight)
{
    std::vector<int> bounds;
    for (int row = 0; row < height; row += bandHeight)
        bounds.push_back(row);
    bounds.push_back(height);
    return bounds;
}

} // namespace

bool paintTracksInBands(const CTrackLayer &layer, QImage &image, const QRect &area,
                        bool antialiased, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                        const QRectF &canvasRect, int threads, int bandHeight)
{
    const int trackCount = layer.trackCount();
    const qreal ratio = image.devicePixelRatioF();
    const int height = area.height();
    if (threads < 2 || trackCount < bandsFromTracks || height < 2 || ratio != std::floor(ratio))
        return false;

    const QwtPlotCurve *lineCurves[2] = {&layer.lineCurve(0), &layer.lineCurve(1)};
    const QwtPlotCurve *endCurves[2] = {&layer.endpointCurve(0), &layer.endpointCurve(1)};
    const bool marked = endCurves[0]->symbol()->style() != QwtSymbol::NoSymbol;
    const bool showLines = layer.linesShown();

    // The painter as the serial painting sets it up, for what it says
    // about rounding.
    bool aligned;
    {
        QPainter probe(&image);
        probe.setRenderHint(QPainter::Antialiasing, antialiased);
        probe.translate(-area.topLeft());
        aligned = QwtPainter::roundingAlignment(&probe);
        // A symbol keeps a picture of itself, made at its first drawing
        // with that painter's hints; make it here, on this thread, so the
        // bands share it and never write it.
        if (marked) {
            QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
            QPainter warm(&scratch);
            warm.setRenderHints(probe.renderHints());
            for (const QwtPlotCurve *curve : endCurves)
                curve->symbol()->drawSymbol(&warm, QPointF(-100, -100));
        }
    }
    double symbolReach[2] = {0, 0};
    for (int c = 0; c < 2 && marked; ++c) {
        const QRect box = endCurves[c]->symbol()->boundingRect();
        symbolReach[c] = std::max(std::abs(box.top()), std::abs(box.bottom() + 1)) + 2;
    }
    const double lineReach[2] = {penReach(lineCurves[0]->pen()), penReach(lineCurves[1]->pen())};
    const double endReach[2] = {penReach(endCurves[0]->pen()), penReach(endCurves[1]->pen())};

    // Map and clip every track once, a run of tracks per piece of work.
    const Preparer preparer(xMap, yMap, canvasRect, area, aligned);
    const int chunkCount = std::min(4 * threads, trackCount);
    std::vector<Chunk> chunks(chunkCount);
    WorkerThreads::run(chunkCount, [&](int k) {
        const int from = int(qint64(trackCount) * k / chunkCount);
        const int to = int(qint64(trackCount) * (k + 1) / chunkCount);
        Chunk &chunk = chunks[k];
        chunk.tracks.resize(to - from);
        chunk.starts.assign(height, 0);
        chunk.ends.assign(height, 0);
        for (int i = from; i < to; ++i) {
            const CTrackLayer::Track &track = layer.track(i);
            const double *x = layer.xValues(i);
            const double *y = layer.yValues(i);
            const int c = track.colorClass;
            PreparedTrack &t = chunk.tracks[i - from];
            t.colorClass = c;
            t.firstPiece = int(chunk.pieces.size());
            if (showLines && track.count > 1)
                preparer.addLine(*lineCurves[c], x, y, track.count, lineReach[c], chunk, t);
            t.lineEnd = int(chunk.pieces.size());
            if (marked) {
                const int last = track.count - 1;
                preparer.addLine(*endCurves[c], x + last, y + last, 1, endReach[c], chunk, t);
                preparer.addSymbol(*endCurves[c], x + last, y + last, symbolReach[c], chunk, t);
            }
            t.pieceEnd = int(chunk.pieces.size());
        }
    }, threads);

    std::vector<int> bounds;
    if (bandHeight > 0) {
        bounds = evenBands(height, bandHeight);
    } else {
        std::vector<qint64> starts(height, 0);
        std::vector<qint64> ends(height, 0);
        for (const Chunk &chunk : chunks) {
            for (int r = 0; r < height; ++r) {
                starts[r] += chunk.starts[r];
                ends[r] += chunk.ends[r];
            }
        }
        bounds = balancedBands(starts, ends, threads);
    }
    const int bands = int(bounds.size()) - 1;

    // Every band paints through an image of its own over the shared pixels,
    // so the device, and with it the rasterising, is the serial one's.
    uchar *bits = image.bits();
    const int width = image.width();
    const int deviceHeight = image.height();
    const int bytesPerLine = image.bytesPerLine();
    const QImage::Format format = image.format();
    WorkerThreads::run(bands, [&](int b) {
        const int top = bounds[b];
        const int bottom = bounds[b + 1] - 1;   // rows from the area's top
        QImage view(bits, width, deviceHeight, bytesPerLine, format);
        view.setDevicePixelRatio(ratio);
        QPainter painter(&view);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        painter.translate(-area.topLeft());
        painter.setClipRect(QRect(area.left(), area.top() + top, area.width(), bottom - top + 1));
        const QPen pens[4] = {lineCurves[0]->pen(), lineCurves[1]->pen(), endCurves[0]->pen(),
                              endCurves[1]->pen()};
        const double reaches[4] = {lineReach[0], lineReach[1], endReach[0], endReach[1]};
        int penShown = -1;
        for (const Chunk &chunk : chunks) {
            const QPointF *points = chunk.points.constData();
            for (const PreparedTrack &t : chunk.tracks) {
                if (t.bottom < top || t.top > bottom)
                    continue;
                for (int p = t.firstPiece; p < t.pieceEnd; ++p) {
                    const Piece &piece = chunk.pieces[p];
                    if (piece.bottom < top || piece.top > bottom)
                        continue;
                    const int pen = t.colorClass + (p < t.lineEnd ? 0 : 2);
                    if (pen != penShown) {
                        painter.setPen(pens[pen]);
                        penShown = pen;
                    }
                    const QPointF *at = points + piece.first;
                    if (!piece.splittable || (piece.top >= top && piece.bottom <= bottom)) {
                        painter.drawPolyline(at, piece.count);
                        continue;
                    }
                    // Only the segments from the first to the last that reaches
                    // the band, and one more on each side: Qt rounds a segment
                    // differently when it starts or ends a polyline (its
                    // caps), joins it to its neighbours, and fills a wide or
                    // smoothed polyline's overlaps once, so the part drawn is
                    // one polyline whose added ends do not reach the band.
                    const double reach = reaches[pen];
                    int from = -1;
                    int to = -1;
                    for (int k = 0; k + 1 < piece.count; ++k) {
                        int segmentTop;
                        int segmentBottom;
                        if (preparer.segmentRows(at[k], at[k + 1], reach, segmentTop,
                                                 segmentBottom)
                            && segmentBottom >= top && segmentTop <= bottom) {
                            if (from < 0)
                                from = k;
                            to = k + 1;
                        }
                    }
                    if (from < 0)
                        continue;
                    from = std::max(from - 1, 0);
                    to = std::min(to + 1, piece.count - 1);
                    painter.drawPolyline(at + from, to - from + 1);
                }
                if (t.hasSymbol && t.symbolBottom >= top && t.symbolTop <= bottom) {
                    painter.save();
                    endCurves[t.colorClass]->symbol()->drawSymbols(&painter, &t.symbolAt, 1);
                    painter.restore();
                }
            }
        }
    }, threads);
    return true;
}
