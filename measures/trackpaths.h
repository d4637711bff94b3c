#ifndef TRACKPATHS_H
#define TRACKPATHS_H

#include <QList>

#include <cmath>

// What a per-track series reads of one track.
struct TrackPath
{
    double length = 0;   // summed lengths of its segments
    double lastX = 0;
    double lastY = 0;
    int count = 0;       // its number of points
};

inline double distanceFromOrigin(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

// Mean speed along a path of `count` points taken timeInterval apart; 0
// when the points span no time.
inline double trackVelocity(double pathLength, int count, double timeInterval)
{
    const double duration = (count - 1) * timeInterval;
    return duration == 0 ? 0.0 : pathLength / duration;
}

// Calls visit(TrackPath) for each of the first trackCount tracks of
// interleaved points, in track order. One pass over the points, building
// nothing on the way: splitting them into x and y lists first would copy
// every point for a handful of numbers per track. The segments are summed
// in the order, and with the differences, of the split lists' series.
template <typename Visit>
void forEachTrackPath(const QList<double> &points, const QList<int> &trackLengths,
                      int trackCount, Visit visit)
{
    auto point = points.cbegin();
    for (int i = 0; i < trackCount; ++i) {
        TrackPath track;
        track.count = trackLengths.at(i);
        double x = *point++;
        double y = *point++;
        for (int k = 1; k < track.count; ++k) {
            const double nextX = *point++;
            const double nextY = *point++;
            const double dx = nextX - x;
            const double dy = nextY - y;
            track.length += std::sqrt(dx * dx + dy * dy);
            x = nextX;
            y = nextY;
        }
        track.lastX = x;
        track.lastY = y;
        visit(track);
    }
}

#endif // TRACKPATHS_H
