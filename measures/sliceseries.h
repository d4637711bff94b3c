#ifndef SLICESERIES_H
#define SLICESERIES_H

#include <QList>
#include <QVector>

// The per-slice means for every slice k = 1 ... L at once, L being the
// longest of the first trackCount tracks. Entry k - 1 is what meanFmi,
// meanDirectness and centerOfMassAtSlice give for slice k, up to the
// order in which the tracks are summed.
//
// Calling those once per slice walks every track up to the slice again,
// quadratic in the track length. Here each point is visited once: a track
// adds its value at each of its own slices, and once it has ended its
// last value is carried to all later slices by one running sum.

int longestTrack(const QList<int> &trackLengths, int trackCount);

// x (axis 2) and y (axis 1) forward migration index per slice.
struct FmiSliceSeries
{
    QVector<double> x;
    QVector<double> y;
};

// Each series reads the interleaved points (x0, y0, x1, y1, ...).
FmiSliceSeries fmiSliceSeries(const QList<double> &points, const QList<int> &trackLengths,
                              int trackCount);
QVector<double> directnessSliceSeries(const QList<double> &points,
                                      const QList<int> &trackLengths, int trackCount);

// Mean x, mean y and their distance from the origin per slice.
struct CenterOfMassSliceSeries
{
    QVector<double> x;
    QVector<double> y;
    QVector<double> length;
};

CenterOfMassSliceSeries centerOfMassSliceSeries(const QList<double> &points,
                                                const QList<int> &trackLengths,
                                                int trackCount);

#endif // SLICESERIES_H
