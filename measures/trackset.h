#ifndef TRACKSET_H
#define TRACKSET_H

#include <QList>

// The processed tracks of one dataset. Every track starts at (0, 0), y grows
// upwards, and the points of all tracks stand one after another.
// trackLengths holds trackCount entries, each at least 1, and their sum is
// half the size of points.
struct TrackSet
{
    QList<double> points;      // x0, y0, x1, y1, ...
    QList<int> trackLengths;   // points per track, in track order
    int trackCount = 0;
};

#endif // TRACKSET_H
