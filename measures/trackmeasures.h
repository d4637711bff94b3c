#ifndef TRACKMEASURES_H
#define TRACKMEASURES_H

#include "trackset.h"

#include <QList>
#include <QString>

// Stateless measures over the tracks of one dataset. They report no errors:
// an unguarded division by zero gives NaN, which the tables print as is.
//
// Every function walks trackCount tracks and, within a track, its
// trackLengths entry, from the start of the point lists; it relies on the
// TrackSet invariants and does not look at the sizes of the lists.

// [maximum, minimum, mean, sample standard deviation]
using SeriesStats = QList<double>;

// [number of vectors used, p-value]
using RayleighResult = QList<double>;

// The point-selection texts of computeRayleighTest.
inline const char RayleighUseEndpointsText[] = "Use endpoints";
inline const char RayleighEndpointsWithDistGreaterText[] = "Endpoints with dist greater than";
inline const char RayleighFirstPointWithDistGreaterText[] = "First point with dist greater than";

// Geometry and end-point counting

double scaleByHundredAndBack(double value);
double normalizeAngle(double degrees);
int countEndpointsInCircle(double radius, const QList<double> &points,
                           const QList<int> &trackLengths, int trackCount);
int countEndpointsInSector(int direction, double interiorAngle, const QList<double> &points,
                           const QList<int> &trackLengths, int trackCount);
void splitXY(QList<double> &xValues, QList<double> &yValues, const QList<double> &points,
             const QList<int> &trackLengths, int trackCount);

// Series and summaries; kind is "velocity", "accumulated distance" or
// "euclid distance", the axis of meanFmi 1 for y and 2 for x.

QList<double> trackSeries(const QString &kind, const QList<double> &xValues,
                          const QList<double> &yValues, const QList<int> &trackLengths,
                          int trackCount, double timeInterval);
SeriesStats seriesSummary(const QString &kind, const QList<double> &xValues,
                          const QList<double> &yValues, const QList<int> &trackLengths,
                          int trackCount, double timeInterval);
QList<double> directnessSeries(const QList<double> &xValues, const QList<double> &yValues,
                               const QList<int> &trackLengths, int trackCount);
// Direction of (x, y) in degrees, 0 up to 360; NaN at the origin.
double endpointAngle(double x, double y);
// x, y and endpointAngle of each end point, one after another.
QList<double> endpointAngles(const QList<double> &points, const QList<int> &trackLengths,
                             int trackCount);
double meanDirectness(const QList<double> &xValues, const QList<double> &yValues, int slice,
                      int trackCount, const QList<int> &trackLengths);
double meanFmi(const QList<double> &xValues, const QList<double> &yValues, int slice,
               int trackCount, int axis, const QList<int> &trackLengths);
QList<double> centerOfMassAtSlice(int slice, const QList<double> &xValues,
                                  const QList<double> &yValues, int trackCount,
                                  const QList<int> &trackLengths);

// Rayleigh tests

RayleighResult computeRayleighTest(const QString &mode, double threshold,
                                   const QList<double> &xValues, const QList<double> &yValues,
                                   const QList<int> &trackLengths, int trackCount);
RayleighResult computeRayleighVectorTest(const QList<double> &xValues,
                                         const QList<double> &yValues,
                                         const QList<int> &trackLengths, int trackCount);

#endif // TRACKMEASURES_H
