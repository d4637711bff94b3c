#ifndef PARALLELTRACKS_H
#define PARALLELTRACKS_H

class CTrackLayer;
class QImage;
class QRect;
class QRectF;
class QwtScaleMap;

// Paints the tracks of a layer into its cached picture on several threads,
// with the pixels of the serial painting through the layer's helper
// curves. Each track is mapped and clipped once, as the curves would, and
// drawn in the very drawPolyline and symbol calls the curves would make.
//
// Where every pixel a track sets is set opaque (no smoothing, opaque
// colours and symbols), runs of tracks are painted at once into pictures
// of their own and laid over each other in track order: the last track to
// set a pixel gives its colour, as in the serial picture. Otherwise the
// picture is cut into tiles that share out the work, and each thread
// paints every track, in track order, clipped to its tile, drawing only
// the polyline pieces and symbols that reach it (`bandHeight` > 0 cuts
// bands of that many rows instead, for comparing the pictures).
//
// `image` is the transparent picture of `area` (logical pixels) at its
// device pixel ratio. Returns false, having painted nothing, where this
// does not pay or does not fit (one thread, few tracks or rows, a
// fractional pixel ratio); the caller then paints serially.
bool paintTracksInParallel(const CTrackLayer &layer, QImage &image, const QRect &area,
                           bool antialiased, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                           const QRectF &canvasRect, int threads, int bandHeight = 0);

// Qwt draws a polyline on a raster device in pieces of this many segments,
// each piece one drawPolyline call.
constexpr int QwtPolylinePiece = 6;

#endif // PARALLELTRACKS_H
