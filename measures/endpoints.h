#ifndef ENDPOINTS_H
#define ENDPOINTS_H

#include <QList>

// Calls visit(x, y) with the last point of each of the first trackCount
// tracks of interleaved points, in track order.
template <typename Visit>
void forEachEndpoint(const QList<double> &points, const QList<int> &trackLengths,
                     int trackCount, Visit visit)
{
    int pointsSoFar = 0;
    for (int i = 0; i < trackCount; ++i) {
        pointsSoFar += trackLengths.at(i);
        visit(points.at(2 * pointsSoFar - 2), points.at(2 * pointsSoFar - 1));
    }
}

#endif // ENDPOINTS_H
