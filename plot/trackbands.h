#ifndef TRACKBANDS_H
#define TRACKBANDS_H

class CTrackLayer;
class QImage;
class QRect;
class QRectF;
class QwtScaleMap;

// Paints the tracks of a layer into its cached picture on several threads:
// the picture is cut into horizontal bands, and each thread paints every
// track, in track order, clipped to one band. Each track is mapped and
// clipped once, as the layer's helper curves would, and a band draws only
// the polyline pieces and end-point symbols that reach it, in the very
// calls the curves would make, so the picture equals the serial one pixel
// for pixel. A piece that reaches two bands is drawn by both, each keeping
// to its own rows.
//
// `image` is the transparent picture of `area` (logical pixels) at its
// device pixel ratio. The bands share out the pieces to draw evenly, or
// are all `bandHeight` rows high. Returns false, having painted nothing,
// where bands do not pay or do not fit (one thread, few tracks or rows, a
// fractional pixel ratio); the caller then paints serially.
bool paintTracksInBands(const CTrackLayer &layer, QImage &image, const QRect &area,
                        bool antialiased, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                        const QRectF &canvasRect, int threads, int bandHeight = 0);

// Qwt draws a polyline on a raster device in pieces of this many segments,
// each piece one drawPolyline call.
constexpr int QwtPolylinePiece = 6;

#endif // TRACKBANDS_H
