#ifndef DIAGRAMBINS_H
#define DIAGRAMBINS_H

#include <QList>

// The values the direction, density and velocity diagrams show, computed
// from the tracks of one dataset.

// Bin i of 360 / rangeInterval bins is the sum, over the directions
// i * rangeInterval up to (i + 1) * rangeInterval - 1, of the end points in
// the sector of opening interiorAngle centred on that direction. Empty when
// rangeInterval is not a positive divisor of 360.
QList<double> directionBins(int interiorAngle, int rangeInterval, const QList<double> &points,
                            const QList<int> &trackLengths, int trackCount);

// 360 shares: value j is the share of end points in the sector of opening
// j centred on position, openings above 180 taken as the complement of the
// sector around the opposite direction. Value 0 is 0.
QList<double> densityValues(int position, const QList<double> &points,
                            const QList<int> &trackLengths, int trackCount);

// The bins of a velocity diagram over the axis lo..hi.
struct VelocityBins
{
    bool valid = false;   // false: the width or the velocities allow no axis
    int lo = 0;
    int hi = 0;
    int span = 0;
    int n = 0;            // number of bins
    double width = 0;     // bin width used: span / n
    QList<double> bins;   // tracks per bin
};

// No more bins than this, however narrow the requested width.
constexpr int MaxVelocityBins = 10000;

// Counts the velocities into bins of about `requestedWidth` between the
// whole numbers next to `minimum` and `maximum`. A velocity at or above hi
// counts in the last bin, one below lo in the first, so every velocity
// that is a number is counted. Invalid when the width is not a finite
// number above 0 or lo and hi do not fit an int.
VelocityBins velocityBins(const QList<double> &velocities, double maximum, double minimum,
                          double requestedWidth);

#endif // DIAGRAMBINS_H
