#ifndef SECTORCOUNTS_H
#define SECTORCOUNTS_H

#include <QList>
#include <QVector>

#include <array>

// The end points of the first trackCount tracks sorted once into the 720
// half-degree cells of their directions, so that counting a sector of a
// whole-degree opening costs a few additions instead of a test per end
// point. Every count equals countEndpointsInSector for the same tracks and
// sector, point by point: an end point whose direction lies within a hair
// of a half degree, or that the cells cannot place at all, is decided by
// that function's own edge test whenever the half degree is an edge of the
// sector asked for.
class SectorCounter
{
public:
    SectorCounter(const QList<double> &points, const QList<int> &trackLengths, int trackCount);

    int endpointCount() const { return tracks; }

    // The end points in the sector of opening interiorAngle centred on
    // direction. Openings outside 0 ... 360 are counted point by point.
    int count(int direction, int interiorAngle) const;
    // count(d, interiorAngle) for d = 0 ... 359.
    QVector<int> countsAtAllPositions(int interiorAngle) const;

private:
    struct Point
    {
        double x;
        double y;
    };

    // Half degrees round the circle, and slots: slot 2k holds the end points
    // within a hair of half degree k, slot 2k + 1 those strictly inside
    // cell k, from half degree k to k + 1.
    static constexpr int HalfDegrees = 720;
    static constexpr int Slots = 2 * HalfDegrees;

    int slotsFrom(int first, int length) const;
    int edgeCount(int halfDegree) const;

    // The tracks, shared, for openings the cells do not serve.
    QList<double> points;
    QList<int> trackLengths;
    int tracks = 0;

    QVector<Point> unplaced;    // tested directly in every count
    QVector<Point> nearEdges;   // those near half degree k: edgeStart[k] up to edgeStart[k + 1]
    std::array<int, HalfDegrees + 1> edgeStart{};
    std::array<int, Slots + 1> slotSums{};   // slotSums[s]: end points in the slots before s
    int atOrigin = 0;
};

#endif // SECTORCOUNTS_H
