#include "plot/ctracklayer.h"

#include "app/workerthreads.h"
#include "plot/paralleltracks.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include <qwt_scale_map.h>

#include <cmath>
#include <new>

CTrackLayer::CTrackLayer()
{
    // Curves lie at z 20; the layer takes the stacking place of the track
    // curves it stands for.
    setZ(20);
    for (int c = 0; c < 2; ++c) {
        lineCurves[c].setStyle(QwtPlotCurve::Lines);
        endCurves[c].setStyle(QwtPlotCurve::Lines);
        endCurves[c].setSymbol(new QwtSymbol(QwtSymbol::NoSymbol));
    }
}

CTrackLayer::~CTrackLayer() = default;

void CTrackLayer::setTracks(QVector<double> x, QVector<double> y, QVector<Track> list)
{
    xData = std::move(x);
    yData = std::move(y);
    tracks = std::move(list);
    cache = QImage();
}

void CTrackLayer::setLinePen(int colorClass, const QPen &pen)
{
    lineCurves[colorClass].setPen(pen);
    cache = QImage();
}

void CTrackLayer::setEndpointPen(int colorClass, const QPen &pen)
{
    QwtPlotCurve &curve = endCurves[colorClass];
    curve.setPen(pen);
    const QwtSymbol *old = curve.symbol();
    auto *symbol = new QwtSymbol(old->style(), QBrush(pen.color()), pen, old->size());
    curve.setSymbol(symbol);
    cache = QImage();
}

void CTrackLayer::setEndpointSymbol(QwtSymbol::Style style, int size)
{
    for (QwtPlotCurve &curve : endCurves) {
        const QwtSymbol *old = curve.symbol();
        auto *symbol = new QwtSymbol(style, old->brush(), old->pen(), QSize(size, size));
        curve.setSymbol(symbol);
    }
    cache = QImage();
}

const double *CTrackLayer::xValues(int index) const
{
    return xData.constData() + tracks.at(index).first;
}

const double *CTrackLayer::yValues(int index) const
{
    return yData.constData() + tracks.at(index).first;
}

bool CTrackLayer::CacheKey::operator==(const CacheKey &o) const
{
    return xs1 == o.xs1 && xs2 == o.xs2 && xp1 == o.xp1 && xp2 == o.xp2 && ys1 == o.ys1
           && ys2 == o.ys2 && yp1 == o.yp1 && yp2 == o.yp2 && area == o.area
           && ratio == o.ratio && antialiased == o.antialiased;
}

bool CTrackLayer::canUseCache(const QPainter *painter) const
{
    // Only an on-screen style raster paint at whole-pixel offsets gives the
    // same pixels from the image; printers, vector formats and scaled
    // renderings are painted directly.
    if (!caching || !painter->paintEngine()
        || painter->paintEngine()->type() != QPaintEngine::Raster)
        return false;
    const QTransform transform = painter->transform();
    if (transform.type() > QTransform::TxTranslate)
        return false;
    return transform.dx() == std::floor(transform.dx())
           && transform.dy() == std::floor(transform.dy());
}

void CTrackLayer::draw(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                       const QRectF &canvasRect) const
{
    if (!canUseCache(painter)) {
        drawTracks(painter, xMap, yMap, canvasRect);
        return;
    }

    const QRect area = canvasRect.toAlignedRect();
    const qreal ratio = painter->device()->devicePixelRatioF();
    const bool antialiased = painter->testRenderHint(QPainter::Antialiasing);
    const CacheKey key = {xMap.s1(), xMap.s2(), xMap.p1(), xMap.p2(), yMap.s1(), yMap.s2(),
                          yMap.p1(), yMap.p2(), area, ratio, antialiased};
    if (cache.isNull() || !(key == cacheKey)) {
        cache = QImage();
        // A picture larger than a plot can be is not kept (a printout may
        // be); nor one there is no memory for. Such a paint goes directly.
        const QSize size = area.size() * ratio;
        QImage image;
        if (qint64(size.width()) * size.height() <= MaxCachePixels)
            image = QImage(size, QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            drawTracks(painter, xMap, yMap, canvasRect);
            return;
        }
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        const int threads = paintThreads > 0 ? paintThreads : WorkerThreads::count();
        bool painted = false;
        try {
            painted = paintTracksInParallel(*this, image, area, antialiased, xMap, yMap,
                                            canvasRect, threads, bandHeight);
        } catch (const std::bad_alloc &) {
            // The threads' own pictures did not fit: paint directly instead.
            drawTracks(painter, xMap, yMap, canvasRect);
            return;
        }
        if (!painted) {
            QPainter imagePainter(&image);
            imagePainter.setRenderHint(QPainter::Antialiasing, antialiased);
            imagePainter.translate(-area.topLeft());
            // Clipped like the canvas painter; the raster engine is also some
            // three times faster with a clip rectangle than without.
            imagePainter.setClipRect(area);
            drawTracks(&imagePainter, xMap, yMap, canvasRect);
        }
        cache = image;
        cacheKey = key;
    }
    painter->drawImage(area.topLeft(), cache);
}

void CTrackLayer::drawTracks(QPainter *painter, const QwtScaleMap &xMap,
                             const QwtScaleMap &yMap, const QRectF &canvasRect) const
{
    const double *x = xData.constData();
    const double *y = yData.constData();
    const bool marked = endCurves[0].symbol()->style() != QwtSymbol::NoSymbol;
    for (const Track &t : tracks) {
        if (showLines && t.count > 1) {
            QwtPlotCurve &line = lineCurves[t.colorClass];
            line.setRawSamples(x + t.first, y + t.first, t.count);
            line.draw(painter, xMap, yMap, canvasRect);
        }
        if (marked) {
            const int last = t.first + t.count - 1;
            QwtPlotCurve &end = endCurves[t.colorClass];
            end.setRawSamples(x + last, y + last, 1);
            end.draw(painter, xMap, yMap, canvasRect);
        }
    }
    // The raw samples must not outlive a later setTracks.
    for (int c = 0; c < 2; ++c) {
        lineCurves[c].setSamples(QVector<QPointF>());
        endCurves[c].setSamples(QVector<QPointF>());
    }
}
