#include "sectorcounts.h"

#include "endpoints.h"
#include "sectortest.h"
#include "trackmeasures.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

const double Pi = 3.141592653589793;

// How close the tangent of a direction, folded into the first eighth of the
// turn, may come to that of a half degree before the edge test decides the
// point: 3e-7 to 6e-7 degrees, against rounding errors below 1e-12 degrees
// in the tangent and in the edge slopes.
const double Hair = 1e-8;

// Between these magnitudes the products of the edge test are rounded
// relative to the point; beyond them they may overflow or lose digits to
// underflow, and the point is tested directly.
const double Tiny = 1e-290;
const double Huge = 1e290;

// The tangents of the half degrees 0 ... 90 (0 to 45 degrees), and for
// each of Steps equal steps of the tangent the last half degree at or below
// it, so that a direction is placed by one division and a look-up instead
// of an arc tangent.
struct Tangents
{
    static constexpr int Steps = 1024;
    double ofHalfDegree[91];
    int below[Steps + 1];

    Tangents()
    {
        for (int j = 0; j < 90; ++j)
            ofHalfDegree[j] = std::tan(j * 0.5 * Pi / 180);
        ofHalfDegree[90] = 1;
        int j = 0;
        for (int step = 0; step <= Steps; ++step) {
            while (j < 90 && ofHalfDegree[j + 1] <= double(step) / Steps)
                ++j;
            below[step] = j;
        }
    }
};

// Where a direction lies: near half degree `at`, or inside cell `at`, from
// half degree at to at + 1.
struct Place
{
    bool nearEdge;
    int at;
};

// Place of the direction of (x, y), a point other than the origin within
// the magnitudes above.
Place placeDirection(double x, double y)
{
    static const Tangents tangents;
    const double ax = std::fabs(x);
    const double ay = std::fabs(y);
    const bool steep = ay > ax;
    const double t = steep ? ax / ay : ay / ax;   // 0 ... 1

    int j = tangents.below[int(t * Tangents::Steps)];
    while (j < 90 && tangents.ofHalfDegree[j + 1] <= t)
        ++j;
    Place place{true, j};
    if (t - tangents.ofHalfDegree[j] > Hair) {
        // j < 90 here, as t is at most 1.
        if (tangents.ofHalfDegree[j + 1] - t <= Hair)
            place.at = j + 1;
        else
            place.nearEdge = false;
    }

    // Unfold: first to the quarter turn, then to the quadrant of (x, y), in
    // half degrees; a cell turns into the one below when reflected.
    const int reflected = place.nearEdge ? 0 : 1;
    if (steep)
        place.at = 180 - reflected - place.at;
    if (x < 0)
        place.at = y < 0 ? 360 + place.at : 360 - reflected - place.at;
    else if (y < 0)
        place.at = (720 - reflected - place.at) % 720;
    return place;
}

int wrapped(qint64 value, int period)
{
    const int r = int(value % period);
    return r < 0 ? r + period : r;
}

} // namespace

SectorCounter::SectorCounter(const QList<double> &trackPoints, const QList<int> &lengths,
                             int trackCount)
    : points(trackPoints), trackLengths(lengths), tracks(qMax(trackCount, 0))
{
    struct NearPoint
    {
        int halfDegree;
        Point point;
    };
    QVector<NearPoint> kept;
    std::array<int, Slots> slots{};

    forEachEndpoint(points, trackLengths, tracks, [&](double x, double y) {
        if (x == 0 && y == 0) {
            ++atOrigin;
            return;
        }
        const double ax = std::fabs(x);
        const double ay = std::fabs(y);
        // False for NaN and infinities as well.
        if (!(ax <= Huge && ay <= Huge && (ax >= Tiny || ay >= Tiny))) {
            unplaced.append(Point{x, y});
            return;
        }
        const Place place = placeDirection(x, y);
        if (place.nearEdge) {
            kept.append(NearPoint{place.at, {x, y}});
            ++slots[2 * place.at];
        } else {
            ++slots[2 * place.at + 1];
        }
    });

    for (int s = 0; s < Slots; ++s)
        slotSums[s + 1] = slotSums[s] + slots[s];

    // The near points grouped by their half degree.
    for (int k = 0; k < HalfDegrees; ++k)
        edgeStart[k + 1] = edgeStart[k] + slots[2 * k];
    nearEdges.resize(kept.size());
    std::array<int, HalfDegrees> next{};
    std::copy(edgeStart.cbegin(), edgeStart.cend() - 1, next.begin());
    for (const NearPoint &p : qAsConst(kept))
        nearEdges[next[p.halfDegree]++] = p.point;
}

int SectorCounter::slotsFrom(int first, int length) const
{
    if (length <= 0)
        return 0;
    const int end = first + length;
    if (end <= Slots)
        return slotSums[end] - slotSums[first];
    return slotSums[Slots] - slotSums[first] + slotSums[end - Slots];
}

int SectorCounter::edgeCount(int halfDegree) const
{
    return edgeStart[halfDegree + 1] - edgeStart[halfDegree];
}

int SectorCounter::count(int direction, int interiorAngle) const
{
    if (interiorAngle < 0 || interiorAngle > 360)
        return countEndpointsInSector(direction, interiorAngle, points, trackLengths, tracks);
    const SectorTest sector(direction, interiorAngle);

    // Away from the lines of the two edges, a direction is inside exactly
    // when it lies on the arc from the lower edge to the upper one: count
    // the slots strictly between them, then let the edge test decide the
    // points near either line, on both sides of the origin.
    const int lower = wrapped(2 * qint64(direction) - interiorAngle, HalfDegrees);
    const int upper = (lower + 2 * interiorAngle) % HalfDegrees;
    const int first = 2 * lower + 1;
    const int length = 4 * interiorAngle - 1;
    int n = atOrigin + slotsFrom(first, length);

    const int lines[4] = {lower, (lower + HalfDegrees / 2) % HalfDegrees, upper,
                          (upper + HalfDegrees / 2) % HalfDegrees};
    for (int i = 0; i < 4; ++i) {
        const int k = lines[i];
        if (std::find(lines, lines + i, k) != lines + i)
            continue;   // the same half degree as an earlier line
        if (edgeCount(k) == 0)
            continue;
        if (wrapped(2 * k - first, Slots) < length)
            n -= edgeCount(k);   // counted with the arc above
        for (int j = edgeStart[k]; j < edgeStart[k + 1]; ++j)
            n += sector.contains(nearEdges.at(j).x, nearEdges.at(j).y) ? 1 : 0;
    }
    for (const Point &p : unplaced)
        n += sector.contains(p.x, p.y) ? 1 : 0;
    return n;
}

QVector<int> SectorCounter::countsAtAllPositions(int interiorAngle) const
{
    QVector<int> counts(360);
    for (int direction = 0; direction < 360; ++direction)
        counts[direction] = count(direction, interiorAngle);
    return counts;
}
