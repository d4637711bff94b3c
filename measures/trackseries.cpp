/*
 * Computes values per track, and averages over all tracks, from coordinate lists in which the
 * tracks stand one after another. Each loop over the tracks carries a start index, first, that
 * grows by the track's point count, so tracks are taken in order and trackLengths has to match the
 * coordinates. The series functions translate the kind name once and get each value from
 * trackValue, while the slice functions look at a track only up to a given point number. Distances
 * are taken from the origin, which equals the distance from a track's start only because tracks
 * start at (0, 0).
 */
#include "trackmeasures.h"

#include "endpoints.h"
#include "trackpaths.h"

#include <QVector>
#include <QtGlobal>

#include <cmath>
#include <limits>

namespace {

enum class SeriesKind { Velocity, AccumulatedDistance, EuclidDistance, Unknown };

// The match is exact and case-sensitive; other text gives Unknown, which callers treat as a result
// without tracks, not as an error.
SeriesKind seriesKind(const QString &kind)
{
    if (kind == QLatin1String("velocity"))
        return SeriesKind::Velocity;
    if (kind == QLatin1String("accumulated distance"))
        return SeriesKind::AccumulatedDistance;
    if (kind == QLatin1String("euclid distance"))
        return SeriesKind::EuclidDistance;
    return SeriesKind::Unknown;
}

// Sum of the segment lengths between the count points from index first on.
double pathLength(const QList<double> &xValues, const QList<double> &yValues, int first,
                  int count)
{
    double path = 0;
    // Starting at first + 1 keeps the step from the previous track's end out of the sum. Points
    // (0,0), (3,4), (3,10) give 5 + 6 = 11, a single point gives 0.
    for (int k = first + 1; k < first + count; ++k) {
        const double dx = xValues.at(k) - xValues.at(k - 1);
        const double dy = yValues.at(k) - yValues.at(k - 1);
        path += std::sqrt(dx * dx + dy * dy);
    }
    return path;
}

double trackValue(SeriesKind kind, const QList<double> &xValues, const QList<double> &yValues,
                  int first, int count, double timeInterval)
{
    switch (kind) {
    case SeriesKind::Velocity:
        return trackVelocity(pathLength(xValues, yValues, first, count), count, timeInterval);
    case SeriesKind::AccumulatedDistance:
        return pathLength(xValues, yValues, first, count);
    case SeriesKind::EuclidDistance: {
        // Needs count to be at least 1; with 0 the index would fall before this track.
        const int last = first + count - 1;
        return distanceFromOrigin(xValues.at(last), yValues.at(last));
    }
    case SeriesKind::Unknown:
        break;
    }
    return 0;
}

// Point number min(slice, count), counted from 1; slices below 1 are
// clamped so that a bad caller cannot read before the track.
int slicePointCount(int slice, int count)
{
    return qBound(1, slice, count);
}

} // namespace

QList<double> trackSeries(const QString &kind, const QList<double> &xValues,
                          const QList<double> &yValues, const QList<int> &trackLengths,
                          int trackCount, double timeInterval)
{
    QList<double> series;
    const SeriesKind seriesType = seriesKind(kind);
    if (seriesType == SeriesKind::Unknown)
        return series;

    // A negative trackCount reserves nothing and skips the loop.
    series.reserve(qMax(trackCount, 0));
    int first = 0;
    for (int i = 0; i < trackCount; ++i) {
        const int count = trackLengths.at(i);
        series.append(trackValue(seriesType, xValues, yValues, first, count, timeInterval));
        // With lengths 3 and 2 the second track starts at index 3.
        first += count;
    }
    return series;
}

// Two passes: the first finds the extremes and the sum, the second needs the finished mean for the
// deviation. Values 2, 4 and 9 give mean 5, squares 9 + 1 + 16 = 26 and deviation sqrt(26 / 2),
// about 3.61.
SeriesStats seriesSummary(const QString &kind, const QList<double> &xValues,
                          const QList<double> &yValues, const QList<int> &trackLengths,
                          int trackCount, double timeInterval)
{
    const SeriesKind seriesType = seriesKind(kind);
    // An unknown kind counts as no tracks: extremes and deviation are 0, and the mean is 0 / 0,
    // NaN, before scaling.
    const int tracks = seriesType == SeriesKind::Unknown ? 0 : qMax(trackCount, 0);

    // Kept for the second pass: a value costs a walk along the track.
    QVector<double> values(tracks);
    double maximum = 0;   // never below 0
    double lowest = std::numeric_limits<double>::infinity();
    double sum = 0;
    int first = 0;
    for (int i = 0; i < tracks; ++i) {
        const int count = trackLengths.at(i);
        const double v = trackValue(seriesType, xValues, yValues, first, count, timeInterval);
        values[i] = v;
        // Comparisons with NaN are false, so a NaN value leaves both extremes alone but still
        // turns the sum into NaN.
        if (maximum < v)
            maximum = v;
        if (lowest > v)
            lowest = v;
        sum += v;
        first += count;
    }
    // The minimum starts at the maximum and only moves down.
    const double minimum = lowest < maximum ? lowest : maximum;
    const double n = tracks;
    const double mean = sum / n;

    double squares = 0;
    for (const double v : qAsConst(values)) {
        const double d = v - mean;
        squares += d * d;
    }
    // Sample deviation; one value gives 0 * inf = NaN, no value gives 0.
    const double deviation = tracks == 0 ? 0.0 : std::sqrt((1.0 / (n - 1.0)) * squares);

    return SeriesStats{scaleByHundredAndBack(maximum), scaleByHundredAndBack(minimum),
                       scaleByHundredAndBack(mean), scaleByHundredAndBack(deviation)};
}

// Straight distance to the last point divided by the path walked: ending at (3, 4) after a path of
// 10 gives 0.5.
QList<double> directnessSeries(const QList<double> &xValues, const QList<double> &yValues,
                               const QList<int> &trackLengths, int trackCount)
{
    QList<double> series;
    series.reserve(qMax(trackCount, 0));
    int first = 0;
    for (int i = 0; i < trackCount; ++i) {
        const int count = trackLengths.at(i);
        const int last = first + count - 1;
        // No guard: a track that never moved has no directness.
        series.append(distanceFromOrigin(xValues.at(last), yValues.at(last))
                      / pathLength(xValues, yValues, first, count));
        first += count;
    }
    return series;
}

double endpointAngle(double x, double y)
{
    const double r = distanceFromOrigin(x, y);
    const double a = std::acos(x / r) * 180 / 3.141592653589793;
    // acos covers only 0 to 180 degrees, so points below the x axis are mirrored to 360 - a: (0,
    // -2) has a = 90 and gives 270.
    return y < 0 ? 180 - a + 180 : a;
}

QList<double> endpointAngles(const QList<double> &points, const QList<int> &trackLengths,
                             int trackCount)
{
    QList<double> angles;
    // Three entries per track, in the order x, y, angle.
    angles.reserve(3 * qMax(trackCount, 0));
    forEachEndpoint(points, trackLengths, trackCount, [&](double x, double y) {
        angles.append(x);
        angles.append(y);
        angles.append(endpointAngle(x, y));
    });
    return angles;
}

// A track without a path up to the slice adds 0 but still counts in the divisor: ratios 0.8 and
// none average to 0.4.
double meanDirectness(const QList<double> &xValues, const QList<double> &yValues, int slice,
                      int trackCount, const QList<int> &trackLengths)
{
    double sum = 0;
    int first = 0;
    for (int i = 0; i < trackCount; ++i) {
        const int count = trackLengths.at(i);
        const int m = slicePointCount(slice, count);
        const double path = pathLength(xValues, yValues, first, m);
        const int point = first + m - 1;
        if (path != 0)
            sum += distanceFromOrigin(xValues.at(point), yValues.at(point)) / path;
        // Moves on by the full count, not by m, or the next track would start inside this one.
        first += count;
    }
    return scaleByHundredAndBack(sum / trackCount);
}

double meanFmi(const QList<double> &xValues, const QList<double> &yValues, int slice,
               int trackCount, int axis, const QList<int> &trackLengths)
{
    if (axis != 1 && axis != 2)
        return std::numeric_limits<double>::quiet_NaN();
    // Axis 1 reads y and axis 2 reads x. The coordinate keeps its sign, so tracks in opposite
    // directions cancel out in the mean.
    const QList<double> &along = axis == 1 ? yValues : xValues;

    double sum = 0;
    int first = 0;
    for (int i = 0; i < trackCount; ++i) {
        const int count = trackLengths.at(i);
        const int m = slicePointCount(slice, count);
        const double path = pathLength(xValues, yValues, first, m);
        if (path != 0)
            sum += along.at(first + m - 1) / path;
        first += count;
    }
    return scaleByHundredAndBack(sum / trackCount);
}

QList<double> centerOfMassAtSlice(int slice, const QList<double> &xValues,
                                  const QList<double> &yValues, int trackCount,
                                  const QList<int> &trackLengths)
{
    double x = 0;
    double y = 0;
    int first = 0;
    for (int i = 0; i < trackCount; ++i) {
        const int count = trackLengths.at(i);
        // A track shorter than the slice contributes its last point: first 10, count 3 and slice 5
        // give index 12.
        const int point = first + slicePointCount(slice, count) - 1;
        x += xValues.at(point);
        y += yValues.at(point);
        first += count;
    }
    // Without tracks the sums stay 0 instead of becoming NaN.
    if (trackCount != 0) {
        x /= trackCount;
        y /= trackCount;
    }
    // Length of the averaged point, not the average of lengths: (3, 0) and (-3, 0) give 0. It uses
    // x and y before they are scaled.
    const double length = distanceFromOrigin(x, y);
    return QList<double>{scaleByHundredAndBack(x), scaleByHundredAndBack(y),
                         scaleByHundredAndBack(length)};
}
