/*
 * Computes two tests of whether track directions cluster around one heading, each returning a
 * vector count and a probability. The first adds up unit vectors, so distance from the origin only
 * decides which points take part; the second weights each unit vector by the rank of its length.
 * Both walk the coordinate lists with a running point total, so the track lengths must match the
 * points in order, with at least one point per track. Points exactly at the origin have no
 * direction and are left out.
 */
#include "trackmeasures.h"

#include <QVector>

#include <algorithm>
#include <cmath>

namespace {

enum class PointSelection { Endpoints, EndpointsFarEnough, FirstPointFarEnough, Nothing };

// The end point mode ignores the threshold. In the other modes a zero, negative or NaN threshold
// selects nothing, as does an unknown mode text.
PointSelection pointSelection(const QString &mode, double threshold)
{
    if (mode == QLatin1String(RayleighUseEndpointsText))
        return PointSelection::Endpoints;
    // The distance modes need a positive threshold to mean anything.
    if (!(threshold > 0))
        return PointSelection::Nothing;
    if (mode == QLatin1String(RayleighEndpointsWithDistGreaterText))
        return PointSelection::EndpointsFarEnough;
    if (mode == QLatin1String(RayleighFirstPointWithDistGreaterText))
        return PointSelection::FirstPointFarEnough;
    return PointSelection::Nothing;
}

bool isOrigin(double x, double y)
{
    return x == 0 && y == 0;
}

// Sums the unit vectors of the chosen points.
struct UnitVectorSum
{
    int n = 0;
    double x = 0;
    double y = 0;

    void add(double px, double py, double r)
    {
        ++n;
        x += px / r;
        y += py / r;
    }
};

// Orders NaN after every number, so that sorting stays well defined even
// for broken coordinates (whose result is NaN anyway).
bool lengthLess(double a, double b)
{
    return a < b || (!std::isnan(a) && std::isnan(b));
}

} // namespace

// With no vector chosen, n is 0 and p is NaN, so callers must expect NaN.
RayleighResult computeRayleighTest(const QString &mode, double threshold,
                                   const QList<double> &xValues, const QList<double> &yValues,
                                   const QList<int> &trackLengths, int trackCount)
{
    const PointSelection selection = pointSelection(mode, threshold);
    UnitVectorSum sum;

    int first = 0;
    for (int i = 0; i < trackCount && selection != PointSelection::Nothing; ++i) {
        const int count = trackLengths.at(i);
        if (selection == PointSelection::FirstPointFarEnough) {
            // Each track adds at most one vector, from its first point at or beyond the threshold;
            // a track that never gets that far adds none.
            for (int k = first; k < first + count; ++k) {
                const double x = xValues.at(k);
                const double y = yValues.at(k);
                if (isOrigin(x, y))
                    continue;
                const double r = std::sqrt(x * x + y * y);
                if (r >= threshold) {
                    sum.add(x, y, r);
                    break;
                }
            }
        } else {
            const int last = first + count - 1;
            const double x = xValues.at(last);
            const double y = yValues.at(last);
            if (!isOrigin(x, y)) {
                const double r = std::sqrt(x * x + y * y);
                if (selection == PointSelection::Endpoints || r >= threshold)
                    sum.add(x, y, r);
            }
        }
        // Moves on by the whole track even when the search above stopped early.
        first += count;
    }

    // A double, so that zero vectors give NaN below instead of an integer division by zero.
    const double n = sum.n;
    const double mx = sum.x / n;
    const double my = sum.y / n;
    const double rbar = std::sqrt(mx * mx + my * my);
    const double z = n * rbar * rbar;

    double p = std::exp(-z);
    // Up to 49 vectors, correction terms refine exp(-z). Four equal directions give z = 4 and p of
    // about 0.0070, where exp(-4) alone is 0.018.
    if (sum.n <= 49) {
        const double z2 = z * z;
        const double z3 = z2 * z;
        const double z4 = z3 * z;
        p = std::exp(-z) * (1 + (2 * z - z2) / (4 * n)
                            - (24 * z - 132 * z2 + 76 * z3 - 9 * z4) / (288 * n * n));
    }
    // The small-sample series undershoots 0 for strongly aligned samples
    // (six equal directions give about -3.4e-5); a probability it is not.
    // NaN (no vector) is kept.
    if (p < 0)
        p = 0;
    else if (p > 1)
        p = 1;

    return RayleighResult{n, p};
}

RayleighResult computeRayleighVectorTest(const QList<double> &xValues,
                                         const QList<double> &yValues,
                                         const QList<int> &trackLengths, int trackCount)
{
    struct Endpoint
    {
        double x;
        double y;
        double r;
        // Used only for ranking; the direction is still divided by the unscaled r.
        double length;   // r as it is ranked
    };

    QVector<Endpoint> endpoints;
    endpoints.reserve(qMax(trackCount, 0));
    int pointsSoFar = 0;
    for (int i = 0; i < trackCount; ++i) {
        pointsSoFar += trackLengths.at(i);
        const double x = xValues.at(pointsSoFar - 1);
        const double y = yValues.at(pointsSoFar - 1);
        if (isOrigin(x, y))
            continue;
        const double r = std::sqrt(x * x + y * y);
        endpoints.append(Endpoint{x, y, r, scaleByHundredAndBack(r)});
    }

    // Rank = 1 + number of strictly shorter vectors, so ties share the
    // lowest rank of their group; a sorted copy keeps this n log n.
    QVector<double> sortedLengths;
    sortedLengths.reserve(endpoints.size());
    for (const Endpoint &e : qAsConst(endpoints))
        sortedLengths.append(e.length);
    std::sort(sortedLengths.begin(), sortedLengths.end(), lengthLess);

    double rx = 0;
    double ry = 0;
    for (const Endpoint &e : qAsConst(endpoints)) {
        // The search must use the same ordering as the sort. Lengths 2, 5, 5, 9 get the ranks 1,
        // 2, 2, 4.
        const auto shorter = std::lower_bound(sortedLengths.cbegin(), sortedLengths.cend(),
                                              e.length, lengthLess);
        const double rank = double(shorter - sortedLengths.cbegin()) + 1;
        rx += rank * e.x / e.r;
        ry += rank * e.y / e.r;
    }

    const double n = endpoints.size();
    const double resultant = std::sqrt(rx * rx + ry * ry);
    const double rStar = resultant / std::sqrt(n * n * n);
    // Equals exp(-6 R² / (n (n + 1) (2n + 1))) for the resultant R. One vector has R = 1 and p =
    // exp(-1), about 0.37; none gives NaN.
    const double p = std::exp(-6 * rStar * rStar * n * n / ((n + 1) * (2 * n + 1)));
    return RayleighResult{n, p};
}
