#include "plot/paralleltracks.h"

#include "app/workerthreads.h"
#include "plot/ctracklayer.h"

#include <QImage>
#include <QPainter>

#include <qwt_clipper.h>
#include <qwt_painter.h>
#include <qwt_point_data.h>
#include <qwt_point_mapper.h>
#include <qwt_scale_map.h>
#include <qwt_symbol.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Fewer tracks are painted faster than the threads start.
constexpr int parallelFromTracks = 200;

// Pixels of the picture, counted from its top left corner, both ends
// included; empty when right < left.
struct Box
{
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool isEmpty() const { return right < left || bottom < top; }
    bool meets(const Box &o) const
    {
        return !(o.right < left || o.left > right || o.bottom < top || o.top > bottom);
    }
    bool holds(const Box &o) const
    {
        return o.left >= left && o.right <= right && o.top >= top && o.bottom <= bottom;
    }
    void unite(const Box &o)
    {
        if (o.isEmpty())
            return;
        if (isEmpty()) {
            *this = o;
            return;
        }
        left = std::min(left, o.left);
        top = std::min(top, o.top);
        right = std::max(right, o.right);
        bottom = std::max(bottom, o.bottom);
    }
};

// One drawPolyline call of a helper curve: its points in the chunk, and
// the pixels its segments can reach.
struct Piece
{
    int first;
    int count;
    Box reach;
    bool splittable;
};

bool finite(const QPointF *points, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(points[i].x()) || !std::isfinite(points[i].y()))
            return false;
    }
    return true;
}

// Whether a polyline may be drawn in part, each tile the part that
// reaches it. Qt strokes a polyline whose ends meet as closed, which
// changes the rounding of its first and last segment, and carries the
// start of a segment shorter than a pixel over to the next one; such
// polylines, and those with a point that is no number, are drawn whole.
bool splittable(const QPointF *points, int count)
{
    if (count < 3 || points[0] == points[count - 1] || !finite(points, count))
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
    Box symbolReach;
    int colorClass = 0;
    Box reach;               // the pixels reached by any of it
};

// The most memory the pictures of runs of tracks may take together.
constexpr qint64 layersBudget = 96 << 20;

// The picture's pixels in cells of this size, for sharing out the work.
constexpr int cellSize = 4;

// A run of tracks, mapped and clipped by one thread.
struct Chunk
{
    QVector<QPointF> points;
    std::vector<Piece> pieces;
    std::vector<PreparedTrack> tracks;
    std::vector<int> cellWork;   // segments and symbols reaching each cell, row by row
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
        : xMap(xMap), yMap(yMap), canvasRect(canvasRect), area(area), aligned(aligned),
          columns((area.width() + cellSize - 1) / cellSize),
          rows((area.height() + cellSize - 1) / cellSize)
    {
    }

    int cellColumns() const { return columns; }
    int cellRows() const { return rows; }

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
            Piece piece{first + i, n, Box(), splittable(points + first + i, n)};
            if (!finite(points + first + i, n)) {
                // Whatever Qt makes of it, every tile makes the same.
                piece.reach = Box{0, 0, area.width() - 1, area.height() - 1};
                note(chunk, piece.reach);
            } else {
                for (int k = first + i; k + 1 < first + i + n; ++k) {
                    const Box box = segmentReach(points[k], points[k + 1], reach);
                    note(chunk, box);
                    piece.reach.unite(box);
                }
            }
            if (!piece.reach.isEmpty()) {
                chunk.pieces.push_back(piece);
                track.reach.unite(piece.reach);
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
        track.symbolReach = segmentReach(track.symbolAt, track.symbolAt, reach);
        track.hasSymbol = !track.symbolReach.isEmpty();
        note(chunk, track.symbolReach);
        track.reach.unite(track.symbolReach);
    }

    // The pixels a segment's stroke can reach.
    Box segmentReach(const QPointF &a, const QPointF &b, double reach) const
    {
        Box box;
        if (!span(std::min(a.x(), b.x()) - reach, std::max(a.x(), b.x()) + reach, area.left(),
                  area.width(), box.left, box.right)
            || !span(std::min(a.y(), b.y()) - reach, std::max(a.y(), b.y()) + reach, area.top(),
                     area.height(), box.top, box.bottom))
            return Box();
        return box;
    }

private:
    // The pixels between two places along one side of the picture; false
    // if none (or not a number: drawn nowhere).
    static bool span(double low, double high, int start, int length, int &first, int &last)
    {
        if (!(high >= start && low <= start + length))
            return false;
        first = int(std::floor(std::max(low, double(start)))) - start;
        last = int(std::floor(std::min(high, double(start + length - 1)))) - start;
        return first <= last;
    }

    void note(Chunk &chunk, const Box &box) const
    {
        if (box.isEmpty())
            return;
        for (int r = box.top / cellSize; r <= box.bottom / cellSize; ++r) {
            int *row = chunk.cellWork.data() + r * columns;
            for (int c = box.left / cellSize; c <= box.right / cellSize; ++c)
                ++row[c];
        }
    }

    const QwtScaleMap &xMap;
    const QwtScaleMap &yMap;
    const QRectF &canvasRect;
    const QRect &area;
    const bool aligned;
    const int columns;
    const int rows;
};

// Cuts the picture into tiles of whole cells that share out the work: the
// tile with the most work is halved across its longer side where the two
// halves' work is most alike, until there are `count` tiles or none can
// be halved. A segment reaching several cells counts in each, as a tile
// draws every segment that reaches it.
std::vector<Box> balancedTiles(const std::vector<qint64> &cellWork, int columns, int rows,
                               int count)
{
    // sum[(r) * (columns + 1) + c]: the work of the cells above r and left of c.
    std::vector<qint64> sum(size_t(rows + 1) * (columns + 1), 0);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            sum[(r + 1) * (columns + 1) + c + 1] = cellWork[size_t(r) * columns + c]
                    + sum[r * (columns + 1) + c + 1] + sum[(r + 1) * (columns + 1) + c]
                    - sum[r * (columns + 1) + c];
    }
    // Tiles in cells, ends excluded.
    struct CellTile { int c0, r0, c1, r1; };
    const auto work = [&](const CellTile &t) {
        return sum[t.r1 * (columns + 1) + t.c1] - sum[t.r0 * (columns + 1) + t.c1]
                - sum[t.r1 * (columns + 1) + t.c0] + sum[t.r0 * (columns + 1) + t.c0];
    };
    std::vector<CellTile> tiles{{0, 0, columns, rows}};
    while (int(tiles.size()) < count) {
        int most = -1;
        for (int i = 0; i < int(tiles.size()); ++i) {
            const CellTile &t = tiles[i];
            if ((t.c1 - t.c0 > 1 || t.r1 - t.r0 > 1)
                && (most < 0 || work(t) > work(tiles[most])))
                most = i;
        }
        if (most < 0)
            break;
        const CellTile t = tiles[most];
        const bool across = t.c1 - t.c0 >= t.r1 - t.r0;   // cut the columns
        CellTile best[2] = {};
        qint64 bestWorse = -1;
        const int from = across ? t.c0 : t.r0;
        const int to = across ? t.c1 : t.r1;
        for (int cut = from + 1; cut < to; ++cut) {
            CellTile a = t;
            CellTile b = t;
            if (across) {
                a.c1 = cut;
                b.c0 = cut;
            } else {
                a.r1 = cut;
                b.r0 = cut;
            }
            const qint64 worse = std::max(work(a), work(b));
            if (bestWorse < 0 || worse < bestWorse) {
                bestWorse = worse;
                best[0] = a;
                best[1] = b;
            }
        }
        tiles[most] = best[0];
        tiles.push_back(best[1]);
    }
    // The busiest first, so the threads finish together.
    std::sort(tiles.begin(), tiles.end(),
              [&](const CellTile &a, const CellTile &b) { return work(a) > work(b); });
    std::vector<Box> boxes;
    for (const CellTile &t : tiles)
        boxes.push_back(Box{t.c0 * cellSize, t.r0 * cellSize, t.c1 * cellSize - 1,
                            t.r1 * cellSize - 1});
    return boxes;
}


// What an end-point symbol is made from, so every thread can make its own:
// a symbol keeps a picture of itself, made at its first drawing.
struct SymbolStyle
{
    QwtSymbol::Style style;
    QBrush brush;
    QPen pen;
    QSize size;
    QwtSymbol::CachePolicy cachePolicy;

    explicit SymbolStyle(const QwtSymbol &symbol)
        : style(symbol.style()), brush(symbol.brush()), pen(symbol.pen()),
          size(symbol.size()), cachePolicy(symbol.cachePolicy())
    {
    }

    std::unique_ptr<QwtSymbol> make() const
    {
        auto symbol = std::make_unique<QwtSymbol>(style, brush, pen, size);
        symbol->setCachePolicy(cachePolicy);
        return symbol;
    }
};

// The end-point symbols of one piece of work, made on its thread when
// first drawn.
class PieceSymbols
{
public:
    explicit PieceSymbols(const SymbolStyle *styles) : styles(styles) {}

    const QwtSymbol &operator[](int colorClass)
    {
        std::unique_ptr<QwtSymbol> &symbol = symbols[colorClass];
        if (!symbol)
            symbol = styles[colorClass].make();
        return *symbol;
    }

private:
    const SymbolStyle *styles;
    std::unique_ptr<QwtSymbol> symbols[2];
};

// Whether a symbol's picture has only clear and opaque pixels, drawn as
// the tracks' painter draws it.
bool opaqueSymbol(const QwtSymbol &symbol, QPainter::RenderHints hints)
{
    const QRect box = symbol.boundingRect();
    QImage scratch(box.size() + QSize(2, 2), QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter painter(&scratch);
        painter.setRenderHints(hints);
        symbol.drawSymbol(&painter, QPointF(1 - box.left(), 1 - box.top()));
    }
    for (int y = 0; y < scratch.height(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            if (qAlpha(line[x]) != 0 && qAlpha(line[x]) != 255)
                return false;
        }
    }
    return true;
}

// The steps of one parallel painting: the tracks are mapped and clipped
// once (prepare), then painted in runs laid over each other (paintLayered)
// or in tiles (paintTiled).
class ParallelTrackPainter
{
public:
    ParallelTrackPainter(const CTrackLayer &layer, QImage &image, const QRect &area,
                         bool antialiased, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                         const QRectF &canvasRect, int threads);

    bool pays() const;
    void prepare();
    // False, with the picture still clear, where the tracks are not all
    // opaque or the pictures of the runs do not fit.
    bool paintLayered();
    void paintTiled(int bandHeight);

private:
    void probePainter();
    void prepareChunk(int k);
    bool opaque() const;
    void layOver(const std::vector<QImage> &above);
    std::vector<Box> tiles(int bandHeight) const;
    void startPainter(QPainter &painter, QImage &target, const Box &clip) const;
    void drawChunks(QPainter &painter, int from, int to, const Box *tile) const;
    void drawInTile(QPainter &painter, const QPointF *at, const Piece &piece, int pen,
                    const Box &tile) const;

    const CTrackLayer &layer;
    QImage &image;
    const QRect area;
    const bool antialiased;
    const QwtScaleMap &xMap;
    const QwtScaleMap &yMap;
    const QRectF canvasRect;
    const int threads;
    const QwtPlotCurve *lineCurves[2];
    const QwtPlotCurve *endCurves[2];
    const bool marked;
    const SymbolStyle symbolStyles[2];
    // Pens and their reach: the two line pens, then the two end-point pens.
    QPen pens[4];
    double reaches[4];
    double symbolReach[2] = {0, 0};

    bool aligned = true;
    QPainter::RenderHints renderHints;
    std::optional<Preparer> preparer;
    std::vector<Chunk> chunks;
};

ParallelTrackPainter::ParallelTrackPainter(const CTrackLayer &layer, QImage &image,
                                           const QRect &area, bool antialiased,
                                           const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                                           const QRectF &canvasRect, int threads)
    : layer(layer), image(image), area(area), antialiased(antialiased), xMap(xMap), yMap(yMap),
      canvasRect(canvasRect), threads(threads),
      lineCurves{&layer.lineCurve(0), &layer.lineCurve(1)},
      endCurves{&layer.endpointCurve(0), &layer.endpointCurve(1)},
      marked(endCurves[0]->symbol()->style() != QwtSymbol::NoSymbol),
      symbolStyles{SymbolStyle(*endCurves[0]->symbol()), SymbolStyle(*endCurves[1]->symbol())},
      pens{lineCurves[0]->pen(), lineCurves[1]->pen(), endCurves[0]->pen(), endCurves[1]->pen()}
{
    for (int p = 0; p < 4; ++p)
        reaches[p] = penReach(pens[p]);
    for (int c = 0; c < 2 && marked; ++c) {
        const QRect box = endCurves[c]->symbol()->boundingRect();
        symbolReach[c] = std::max(std::abs(box.top()), std::abs(box.bottom() + 1)) + 2;
    }
}

bool ParallelTrackPainter::pays() const
{
    const qreal ratio = image.devicePixelRatioF();
    return threads >= 2 && layer.trackCount() >= parallelFromTracks && area.height() >= 2
           && ratio == std::floor(ratio);
}

// The painter as the serial painting sets it up, for what it says about
// rounding.
void ParallelTrackPainter::probePainter()
{
    QPainter probe(&image);
    probe.setRenderHint(QPainter::Antialiasing, antialiased);
    probe.translate(-area.topLeft());
    aligned = QwtPainter::roundingAlignment(&probe);
    renderHints = probe.renderHints();
}

// Maps and clips every track once, a run of tracks per piece of work.
void ParallelTrackPainter::prepare()
{
    probePainter();
    preparer.emplace(xMap, yMap, canvasRect, area, aligned);
    chunks.resize(size_t(std::min(4 * threads, layer.trackCount())));
    WorkerThreads::run(int(chunks.size()), [this](int k) { prepareChunk(k); }, threads);
}

void ParallelTrackPainter::prepareChunk(int k)
{
    const int trackCount = layer.trackCount();
    const int chunkCount = int(chunks.size());
    const int from = int(qint64(trackCount) * k / chunkCount);
    const int to = int(qint64(trackCount) * (k + 1) / chunkCount);
    const bool showLines = layer.linesShown();
    Chunk &chunk = chunks[k];
    chunk.tracks.resize(to - from);
    chunk.cellWork.assign(size_t(preparer->cellColumns()) * preparer->cellRows(), 0);
    for (int i = from; i < to; ++i) {
        const CTrackLayer::Track &track = layer.track(i);
        const double *x = layer.xValues(i);
        const double *y = layer.yValues(i);
        const int c = track.colorClass;
        PreparedTrack &t = chunk.tracks[i - from];
        t.colorClass = c;
        t.firstPiece = int(chunk.pieces.size());
        if (showLines && track.count > 1)
            preparer->addLine(*lineCurves[c], x, y, track.count, reaches[c], chunk, t);
        t.lineEnd = int(chunk.pieces.size());
        if (marked) {
            const int last = track.count - 1;
            preparer->addLine(*endCurves[c], x + last, y + last, 1, reaches[2 + c], chunk, t);
            preparer->addSymbol(*endCurves[c], x + last, y + last, symbolReach[c], chunk, t);
        }
        t.pieceEnd = int(chunk.pieces.size());
    }
}

// Where every pixel a track sets is set opaque, the picture is the last
// track's colour wherever a track was drawn.
bool ParallelTrackPainter::opaque() const
{
    if (antialiased)
        return false;
    for (const QPen &pen : pens) {
        if (pen.color().alpha() != 255)
            return false;
    }
    for (int c = 0; c < 2 && marked; ++c) {
        if (!opaqueSymbol(*symbolStyles[c].make(), renderHints))
            return false;
    }
    return true;
}

// Runs of tracks are painted at once into pictures of their own, which
// are laid over each other in track order, without drawing anything twice.
bool ParallelTrackPainter::paintLayered()
{
    const int chunkCount = int(chunks.size());
    const qint64 layerBytes = qint64(image.bytesPerLine()) * image.height();
    const int layers = int(std::min<qint64>({qint64(threads), qint64(chunkCount),
                                            layersBudget / std::max<qint64>(1, layerBytes)}));
    if (layers < 2 || !opaque())
        return false;
    std::vector<QImage> above(layers - 1);
    std::atomic<bool> made{true};
    const Box whole{0, 0, area.width() - 1, area.height() - 1};
    // Read here: the first run paints into the picture itself.
    const QSize size = image.size();
    const QImage::Format format = image.format();
    const qreal ratio = image.devicePixelRatioF();
    WorkerThreads::run(layers, [&](int g) {
        QImage *target = &image;
        if (g > 0) {
            QImage &layerImage = above[g - 1];
            layerImage = QImage(size, format);
            if (layerImage.isNull()) {
                made = false;
                return;
            }
            layerImage.setDevicePixelRatio(ratio);
            layerImage.fill(Qt::transparent);
            target = &layerImage;
        }
        QPainter painter;
        startPainter(painter, *target, whole);
        drawChunks(painter, chunkCount * g / layers, chunkCount * (g + 1) / layers, nullptr);
    }, threads);
    if (!made) {
        image.fill(Qt::transparent);
        return false;
    }
    layOver(above);
    return true;
}

// Lays the pictures of the later runs over the first, a block of rows
// per piece of work.
void ParallelTrackPainter::layOver(const std::vector<QImage> &above)
{
    uchar *bits = image.bits();
    const int bytesPerLine = image.bytesPerLine();
    const int width = image.width();
    const int height = image.height();
    std::vector<const uchar *> sources;
    for (const QImage &layerImage : above)
        sources.push_back(layerImage.constBits());
    const int blocks = std::min(height, 4 * threads);
    WorkerThreads::run(blocks, [&](int b) {
        for (int y = height * b / blocks; y < height * (b + 1) / blocks; ++y) {
            QRgb *out = reinterpret_cast<QRgb *>(bits + qsizetype(y) * bytesPerLine);
            for (const uchar *source : sources) {
                const QRgb *in = reinterpret_cast<const QRgb *>(source + qsizetype(y) * bytesPerLine);
                for (int x = 0; x < width; ++x) {
                    if (qAlpha(in[x]) != 0)
                        out[x] = in[x];
                }
            }
        }
    }, threads);
}

// Bands of bandHeight rows, or tiles that share out the work.
std::vector<Box> ParallelTrackPainter::tiles(int bandHeight) const
{
    const int height = area.height();
    std::vector<Box> boxes;
    if (bandHeight > 0) {
        for (int row = 0; row < height; row += bandHeight)
            boxes.push_back(Box{0, row, area.width() - 1, std::min(row + bandHeight, height) - 1});
        return boxes;
    }
    const int columns = preparer->cellColumns();
    const int rows = preparer->cellRows();
    std::vector<qint64> cellWork(size_t(columns) * rows, 0);
    for (const Chunk &chunk : chunks) {
        for (size_t i = 0; i < cellWork.size(); ++i)
            cellWork[i] += chunk.cellWork[i];
    }
    boxes = balancedTiles(cellWork, columns, rows, 2 * threads);
    for (Box &tile : boxes) {
        tile.right = std::min(tile.right, area.width() - 1);
        tile.bottom = std::min(tile.bottom, height - 1);
    }
    return boxes;
}

// Every tile paints through an image of its own over the shared pixels,
// so the device, and with it the rasterising, is the serial one's.
void ParallelTrackPainter::paintTiled(int bandHeight)
{
    const std::vector<Box> boxes = tiles(bandHeight);
    uchar *bits = image.bits();
    const int width = image.width();
    const int height = image.height();
    const int bytesPerLine = image.bytesPerLine();
    const QImage::Format format = image.format();
    const qreal ratio = image.devicePixelRatioF();
    WorkerThreads::run(int(boxes.size()), [&](int i) {
        QImage view(bits, width, height, bytesPerLine, format);
        view.setDevicePixelRatio(ratio);
        QPainter painter;
        startPainter(painter, view, boxes[i]);
        drawChunks(painter, 0, int(chunks.size()), &boxes[i]);
    }, threads);
}

void ParallelTrackPainter::startPainter(QPainter &painter, QImage &target, const Box &clip) const
{
    painter.begin(&target);
    painter.setRenderHint(QPainter::Antialiasing, antialiased);
    painter.translate(-area.topLeft());
    painter.setClipRect(QRect(area.left() + clip.left, area.top() + clip.top,
                              clip.right - clip.left + 1, clip.bottom - clip.top + 1));
}

// Draws the tracks of chunks [from, to) through a painter, whole or only
// what reaches a tile, with symbols of this thread's own.
void ParallelTrackPainter::drawChunks(QPainter &painter, int from, int to, const Box *tile) const
{
    PieceSymbols symbols(symbolStyles);
    int penShown = -1;
    for (int k = from; k < to; ++k) {
        const Chunk &chunk = chunks[k];
        const QPointF *points = chunk.points.constData();
        for (const PreparedTrack &t : chunk.tracks) {
            if (tile && !t.reach.meets(*tile))
                continue;
            for (int p = t.firstPiece; p < t.pieceEnd; ++p) {
                const Piece &piece = chunk.pieces[p];
                if (tile && !piece.reach.meets(*tile))
                    continue;
                const int pen = t.colorClass + (p < t.lineEnd ? 0 : 2);
                if (pen != penShown) {
                    painter.setPen(pens[pen]);
                    penShown = pen;
                }
                const QPointF *at = points + piece.first;
                if (!tile || !piece.splittable || tile->holds(piece.reach))
                    painter.drawPolyline(at, piece.count);
                else
                    drawInTile(painter, at, piece, pen, *tile);
            }
            if (t.hasSymbol && (!tile || t.symbolReach.meets(*tile))) {
                painter.save();
                symbols[t.colorClass].drawSymbols(&painter, &t.symbolAt, 1);
                painter.restore();
            }
        }
    }
}

// Only the segments from the first to the last that reaches the tile, and
// one more on each side: Qt rounds a segment differently when it starts or
// ends a polyline (its caps), joins it to its neighbours, and fills a wide
// or smoothed polyline's overlaps once, so the part drawn is one polyline
// whose added ends do not reach the tile.
void ParallelTrackPainter::drawInTile(QPainter &painter, const QPointF *at, const Piece &piece,
                                      int pen, const Box &tile) const
{
    int first = -1;
    int last = -1;
    for (int i = 0; i + 1 < piece.count; ++i) {
        if (preparer->segmentReach(at[i], at[i + 1], reaches[pen]).meets(tile)) {
            if (first < 0)
                first = i;
            last = i + 1;
        }
    }
    if (first < 0)
        return;
    first = std::max(first - 1, 0);
    last = std::min(last + 1, piece.count - 1);
    painter.drawPolyline(at + first, last - first + 1);
}

} // namespace

bool paintTracksInParallel(const CTrackLayer &layer, QImage &image, const QRect &area,
                           bool antialiased, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                           const QRectF &canvasRect, int threads, int bandHeight)
{
    ParallelTrackPainter painter(layer, image, area, antialiased, xMap, yMap, canvasRect, threads);
    if (!painter.pays())
        return false;
    painter.prepare();
    if (bandHeight == 0 && painter.paintLayered())
        return true;
    painter.paintTiled(bandHeight);
    return true;
}
