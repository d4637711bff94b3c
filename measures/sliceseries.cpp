/*
 * Computes the per-slice means of forward migration index, directness and centre of mass in one
 * pass over the interleaved points. Each public function wraps the caller's list in
 * InterleavedPoints and hands it to a template, which gives sumOverSlices a small formula to apply
 * at each point. The sums that come back are divided by the full track count in each slice,
 * because a track that has ended still takes part with its last value, and then go through
 * scaleByHundredAndBack.
 */
#include "sliceseries.h"

#include "trackmeasures.h"

#include <array>
#include <cmath>

namespace {

// Point k of all tracks in the interleaved points, read without copying.
struct InterleavedPoints
{
    // Held by reference, so the list must outlive this object; the callers below build it as a
    // temporary that lasts for one call.
    const QList<double> &points;

    double x(int k) const { return points.at(2 * k); }
    double y(int k) const { return points.at(2 * k + 1); }
};

// Per slice, the sum over all tracks of what `value` gives for the track's
// point at that slice, or at its last point once the track has ended.
// value(x, y, path) sees the point and the path length up to it; a value
// that ignores the path spares a square root per point.
template <std::size_t N, bool UsesPath, typename Points, typename Value>
std::array<QVector<double>, N> sumOverSlices(const Points &points,
                                             const QList<int> &trackLengths, int trackCount,
                                             Value value)
{
    const int slices = longestTrack(trackLengths, trackCount);
    std::array<QVector<double>, N> running;
    std::array<QVector<double>, N> endedAt;   // last values of the tracks of each length
    std::array<double *, N> runningAt;
    for (std::size_t j = 0; j < N; ++j) {
        running[j] = QVector<double>(slices, 0.0);
        endedAt[j] = QVector<double>(slices, 0.0);
        // The pointers stay valid because running is neither resized nor copied until the sums are
        // complete; writing through them spares QVector's sharing check on each value.
        runningAt[j] = running[j].data();
    }

    int first = 0;
    for (int i = 0; i < trackCount; ++i) {
        const int count = trackLengths.at(i);
        double path = 0;
        std::array<double, N> last{};
        for (int m = 0; m < count; ++m) {
            const int k = first + m;
            const double x = points.x(k);
            const double y = points.y(k);
            // Summed segment by segment in point order, as pathLength does.
            if (UsesPath && m > 0) {
                const double dx = x - points.x(k - 1);
                const double dy = y - points.y(k - 1);
                path += std::sqrt(dx * dx + dy * dy);
            }
            last = value(x, y, path);
            for (std::size_t j = 0; j < N; ++j)
                runningAt[j][m] += last[j];
        }
        // A track of count points fills indexes 0 to count - 1, so its last value is due from
        // index count on. With tracks of 2 and 4 points, the shorter one is stored at index 2 and
        // the loop below adds it to indexes 2 and 3. The longest tracks have no later slice, and
        // index slices would lie past the end.
        if (count >= 1 && count < slices) {
            for (std::size_t j = 0; j < N; ++j)
                endedAt[j][count] += last[j];
        }
        first += count;
    }

    // Slice s + 1 also takes every track of s points or fewer.
    for (std::size_t j = 0; j < N; ++j) {
        double carried = 0;
        for (int s = 0; s < slices; ++s) {
            carried += endedAt[j].at(s);
            runningAt[j][s] += carried;
        }
    }
    return running;
}

// The path is 0 at the first point of every track, so the value there counts as 0; a NaN from one
// track would otherwise spoil the mean of the whole slice.
double ratio(double value, double path)
{
    return path != 0 ? value / path : 0.0;
}

QVector<double> meansOf(const QVector<double> &sums, int trackCount)
{
    // Without tracks the sums are empty, so the loop never divides by a trackCount of 0.
    QVector<double> means(sums.size());
    for (int s = 0; s < sums.size(); ++s)
        means[s] = scaleByHundredAndBack(sums.at(s) / trackCount);
    return means;
}

} // namespace

int longestTrack(const QList<int> &trackLengths, int trackCount)
{
    int longest = 0;
    for (int i = 0; i < trackCount; ++i)
        longest = qMax(longest, trackLengths.at(i));
    return longest;
}

namespace {

template <typename Points>
FmiSliceSeries fmiSeries(const Points &points, const QList<int> &trackLengths, int trackCount)
{
    const auto sums = sumOverSlices<2, true>(points, trackLengths, trackCount,
                                             [](double x, double y, double path) {
                                                 // A track going straight from (0, 0) to (3, 4) has a
                                                 // path of 5 and gives 0.6 and 0.8. The coordinates
                                                 // are used as they stand, so displacement is
                                                 // measured from the origin, not from the track's
                                                 // first point.
                                                 return std::array<double, 2>{ratio(x, path),
                                                                              ratio(y, path)};
                                             });
    return {meansOf(sums[0], trackCount), meansOf(sums[1], trackCount)};
}

template <typename Points>
QVector<double> directnessSeries(const Points &points, const QList<int> &trackLengths,
                                 int trackCount)
{
    const auto sums = sumOverSlices<1, true>(points, trackLengths, trackCount,
                                             [](double x, double y, double path) {
                                                 return std::array<double, 1>{
                                                         ratio(std::sqrt(x * x + y * y), path)};
                                             });
    return meansOf(sums[0], trackCount);
}

template <typename Points>
CenterOfMassSliceSeries centerOfMassSeries(const Points &points, const QList<int> &trackLengths,
                                           int trackCount)
{
    // With UsesPath false the path stays 0 throughout, which is why the formula leaves that
    // argument unnamed.
    const auto sums = sumOverSlices<2, false>(points, trackLengths, trackCount,
                                              [](double x, double y, double) {
                                                  return std::array<double, 2>{x, y};
                                              });
    const int slices = sums[0].size();
    CenterOfMassSliceSeries series;
    series.x.resize(slices);
    series.y.resize(slices);
    series.length.resize(slices);
    for (int s = 0; s < slices; ++s) {
        // Slices exist only when there are tracks, so the division is safe.
        const double x = sums[0].at(s) / trackCount;
        const double y = sums[1].at(s) / trackCount;
        series.x[s] = scaleByHundredAndBack(x);
        series.y[s] = scaleByHundredAndBack(y);
        // This is the length of the mean vector, taken before scaling, not the mean of the tracks'
        // distances: points (3, 0) and (-3, 0) give 0, not 3.
        series.length[s] = scaleByHundredAndBack(std::sqrt(x * x + y * y));
    }
    return series;
}

} // namespace

FmiSliceSeries fmiSliceSeries(const QList<double> &points, const QList<int> &trackLengths,
                              int trackCount)
{
    return fmiSeries(InterleavedPoints{points}, trackLengths, trackCount);
}

QVector<double> directnessSliceSeries(const QList<double> &points,
                                      const QList<int> &trackLengths, int trackCount)
{
    return directnessSeries(InterleavedPoints{points}, trackLengths, trackCount);
}

CenterOfMassSliceSeries centerOfMassSliceSeries(const QList<double> &points,
                                                const QList<int> &trackLengths,
                                                int trackCount)
{
    return centerOfMassSeries(InterleavedPoints{points}, trackLengths, trackCount);
}
