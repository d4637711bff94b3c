#ifndef CTRACKLAYER_H
#define CTRACKLAYER_H

#include <QImage>
#include <QPen>
#include <QRect>
#include <QVector>

#include <qwt_plot_curve.h>
#include <qwt_plot_item.h>
#include <qwt_symbol.h>

// Every track line and end-point symbol of a trajectory plot as one plot
// item. Attaching and deleting tens of thousands of curves costs Qwt
// quadratic time, so the tracks are painted here, in track order (line,
// then end point, track after track), through two helper curves that are
// never attached: the picture is the one separate curves would give.
//
// The painted tracks are kept as an image while the scales and the canvas
// stay the same, so redrawing only an overlay (a steering key) does not
// paint every track again. The image is painted on several threads
// (plot/paralleltracks.h), with the same pixels.
class CTrackLayer : public QwtPlotItem
{
public:
    enum { Rtti = QwtPlotItem::Rtti_PlotUserItem + 1 };

    // Two colour classes, each with its own track and end-point pen.
    struct Track
    {
        int first;   // index of the first point in xData / yData
        int count;   // at least 1
        int colorClass;
    };

    CTrackLayer();
    ~CTrackLayer() override;

    int rtti() const override { return Rtti; }

    // The largest cached picture, in device pixels: a plot at its largest
    // size (8192 pixels a side).
    static constexpr qint64 MaxCachePixels = qint64(8192) * 8192;

    // The tracks to paint; each Track indexes the two arrays.
    void setTracks(QVector<double> xData, QVector<double> yData, QVector<Track> tracks);
    // Whether the track lines are painted; the end points always are.
    void setShowLines(bool on) { showLines = on; }
    void setLinePen(int colorClass, const QPen &pen);
    void setEndpointPen(int colorClass, const QPen &pen);
    // QwtSymbol::NoSymbol leaves the end points unmarked.
    void setEndpointSymbol(QwtSymbol::Style style, int size);
    // Paint every time, for comparing with the cached picture.
    void setCaching(bool on) { caching = on; }
    // The threads that paint the cached picture (0: as many as
    // WorkerThreads gives, 1: serially), and bands of bandHeight rows
    // instead of the usual sharing; for comparing the pictures.
    void setPaintThreads(int threads, int bandHeight = 0)
    {
        paintThreads = threads;
        this->bandHeight = bandHeight;
        cache = QImage();
    }

    int trackCount() const { return tracks.size(); }
    const Track &track(int index) const { return tracks.at(index); }
    const double *xValues(int index) const;
    const double *yValues(int index) const;
    bool linesShown() const { return showLines; }
    // The helper curves as configured for a colour class: what a separate
    // line curve and end-point curve of such a track would be.
    const QwtPlotCurve &lineCurve(int colorClass) const { return lineCurves[colorClass]; }
    const QwtPlotCurve &endpointCurve(int colorClass) const { return endCurves[colorClass]; }

    void draw(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
              const QRectF &canvasRect) const override;

private:
    void drawTracks(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                    const QRectF &canvasRect) const;
    bool canUseCache(const QPainter *painter) const;

    QVector<double> xData;
    QVector<double> yData;
    QVector<Track> tracks;
    bool showLines = true;
    bool caching = true;
    int paintThreads = 0;
    int bandHeight = 0;

    // Drawing only swaps the samples of these, so they are mutable.
    mutable QwtPlotCurve lineCurves[2];
    mutable QwtPlotCurve endCurves[2];

    struct CacheKey
    {
        double xs1, xs2, xp1, xp2, ys1, ys2, yp1, yp2;
        QRect area;
        qreal ratio;
        bool antialiased;
        bool operator==(const CacheKey &other) const;
    };
    mutable QImage cache;
    mutable CacheKey cacheKey = {};
};

#endif // CTRACKLAYER_H
