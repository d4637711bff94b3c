#include "sliceseries.h"

#include "trackmeasures.h"

#include <array>
#include <cmath>

namespace {

// Per slice, the sum over all tracks of what `value` gives for the track's
// point at that slice, or at its last point once the track has ended.
// value(x, y, path) sees the point and the path length up to it; a value
// that ignores the path spares a square root per point.
template <std::size_t N, bool UsesPath, typename Value>
std::array<QVector<double>, N> sumOverSlices(const QList<double> &xValues,
                                             const QList<double> &yValues,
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
        runningAt[j] = running[j].data();
    }

    int first = 0;
    for (int i = 0; i < trackCount; ++i) {
        const int count = trackLengths.at(i);
        double path = 0;
        std::array<double, N> last{};
        for (int m = 0; m < count; ++m) {
            const int k = first + m;
            const double x = xValues.at(k);
            const double y = yValues.at(k);
            // Summed segment by segment in point order, as pathLength does.
            if (UsesPath && m > 0) {
                const double dx = x - xValues.at(k - 1);
                const double dy = y - yValues.at(k - 1);
                path += std::sqrt(dx * dx + dy * dy);
            }
            last = value(x, y, path);
            for (std::size_t j = 0; j < N; ++j)
                runningAt[j][m] += last[j];
        }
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

double ratio(double value, double path)
{
    return path != 0 ? value / path : 0.0;
}

QVector<double> meansOf(const QVector<double> &sums, int trackCount)
{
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

FmiSliceSeries fmiSliceSeries(const QList<double> &xValues, const QList<double> &yValues,
                              const QList<int> &trackLengths, int trackCount)
{
    const auto sums = sumOverSlices<2, true>(xValues, yValues, trackLengths, trackCount,
                                       [](double x, double y, double path) {
                                           return std::array<double, 2>{ratio(x, path),
                                                                        ratio(y, path)};
                                       });
    return {meansOf(sums[0], trackCount), meansOf(sums[1], trackCount)};
}

QVector<double> directnessSliceSeries(const QList<double> &xValues,
                                      const QList<double> &yValues,
                                      const QList<int> &trackLengths, int trackCount)
{
    const auto sums = sumOverSlices<1, true>(xValues, yValues, trackLengths, trackCount,
                                       [](double x, double y, double path) {
                                           return std::array<double, 1>{
                                                   ratio(std::sqrt(x * x + y * y), path)};
                                       });
    return meansOf(sums[0], trackCount);
}

CenterOfMassSliceSeries centerOfMassSliceSeries(const QList<double> &xValues,
                                                const QList<double> &yValues,
                                                const QList<int> &trackLengths,
                                                int trackCount)
{
    const auto sums = sumOverSlices<2, false>(xValues, yValues, trackLengths, trackCount,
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
        series.length[s] = scaleByHundredAndBack(std::sqrt(x * x + y * y));
    }
    return series;
}
