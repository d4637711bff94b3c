#include "diagrambins.h"

#include "sectorcounts.h"
#include "sizedlist.h"
#include "trackmeasures.h"

#include <QtGlobal>

#include <cmath>
#include <limits>

namespace {

bool fitsInt(double value)
{
    // False for NaN as well.
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

} // namespace

QList<double> directionBins(int interiorAngle, int rangeInterval, const QList<double> &points,
                            const QList<int> &trackLengths, int trackCount)
{
    if (rangeInterval < 1 || 360 % rangeInterval != 0)
        return {};
    const QVector<int> counts =
            SectorCounter(points, trackLengths, trackCount).countsAtAllPositions(interiorAngle);

    QList<double> bins = sizedList<double>(360 / rangeInterval);
    auto count = counts.cbegin();
    for (double &bin : bins) {
        // Up to rangeInterval counts of every track: more than an int holds
        // from 12 million tracks on.
        qint64 sum = 0;
        for (int k = 0; k < rangeInterval; ++k)
            sum += *count++;
        bin = double(sum);
    }
    return bins;
}

QList<double> densityValues(int position, const QList<double> &points,
                            const QList<int> &trackLengths, int trackCount)
{
    const SectorCounter sectors(points, trackLengths, trackCount);
    QList<double> values = sizedList<double>(360);
    const int tracks = sectors.endpointCount();
    if (tracks == 0)
        return values;

    // Openings above a half turn are the complement of a sector around the
    // opposite direction, so the count never sees one.
    const int opposite = int(normalizeAngle(position + 180.0));
    const double n = tracks;
    for (int j = 1; j <= 180; ++j)
        values[j] = sectors.count(position, j) / n;
    for (int j = 181; j < 360; ++j)
        values[j] = (tracks - sectors.count(opposite, 360 - j)) / n;
    return values;
}

VelocityBins velocityBins(const QList<double> &velocities, double maximum, double minimum,
                          double requestedWidth)
{
    VelocityBins result;
    if (!std::isfinite(requestedWidth) || !(requestedWidth > 0))
        return result;
    const double low = std::trunc(minimum - 0.5);
    const double high = std::trunc(maximum + 0.5);
    if (!fitsInt(low) || !fitsInt(high) || !fitsInt(high - low) || high < low)
        return result;

    result.lo = int(low);
    result.hi = int(high);
    result.span = result.hi - result.lo;
    const double bins = std::trunc(result.span / requestedWidth + 0.5);
    if (bins < 1) {
        // Narrower than half the width: one bin over the span, and over one
        // unit when every velocity rounds to the same whole number.
        result.n = 1;
        if (result.span == 0) {
            if (result.hi < std::numeric_limits<int>::max())
                ++result.hi;
            else
                --result.lo;
            result.span = 1;
        }
    } else {
        result.n = bins >= MaxVelocityBins ? MaxVelocityBins : int(bins);
    }
    result.width = double(result.span) / result.n;
    result.valid = true;

    result.bins = sizedList<double>(result.n);
    const int last = result.n - 1;
    for (double v : velocities) {
        if (std::isnan(v))
            continue;   // no place on the axis
        const double t = (v - result.lo) / result.width;
        int i = 0;
        if (t >= last)
            i = last;
        else if (t > 0)
            i = int(t);
        result.bins[i] += 1;
    }
    return result;
}
