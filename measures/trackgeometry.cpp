#include "trackmeasures.h"

#include "endpoints.h"
#include "sectortest.h"
#include "sizedlist.h"

#include <cmath>
#include <limits>

namespace {

const double Pi = 3.141592653589793;

// Beyond this the turn-by-turn loops of normalizeAngle would take too long
// (or, once 360 no longer changes the value, forever).
const double HugeAngle = 1.0e9;

double toRadians(double degrees)
{
    return degrees * Pi / 180;
}

// Whether (x, y) lies on the anticlockwise side of the ray at edgeAngle, or
// on it. The axes are tested by sign, every other ray by its slope.
bool onOrLeftOfRay(double edgeAngle, double slope, double x, double y)
{
    if (edgeAngle == 0 || edgeAngle == 360)
        return y >= 0;
    if (edgeAngle == 90)
        return x <= 0;
    if (edgeAngle == 180)
        return y <= 0;
    if (edgeAngle == 270)
        return x >= 0;
    if (edgeAngle < 90 || edgeAngle > 270)
        return y >= slope * x;
    return y <= slope * x;
}

// Whether (x, y) lies on the clockwise side of the ray at edgeAngle, or on it.
bool onOrRightOfRay(double edgeAngle, double slope, double x, double y)
{
    if (edgeAngle == 0 || edgeAngle == 360)
        return y <= 0;
    if (edgeAngle == 90)
        return x >= 0;
    if (edgeAngle == 180)
        return y >= 0;
    if (edgeAngle == 270)
        return x <= 0;
    if (edgeAngle < 90 || edgeAngle > 270)
        return y <= slope * x;
    return y >= slope * x;
}

} // namespace

double scaleByHundredAndBack(double value)
{
    const double scaled = value * 100.0;
    return scaled / 100.0;
}

double normalizeAngle(double degrees)
{
    if (!std::isfinite(degrees))
        return std::numeric_limits<double>::quiet_NaN();

    double a = degrees;
    if (a < 0) {
        if (a < -HugeAngle)
            a = std::fmod(a, 360.0) - 360;   // fmod is exact
        while (a < 0)
            a += 360;
        return a;
    }
    if (a <= 360)
        return a;
    if (a > HugeAngle)
        a = std::fmod(a, 360.0) + 360;   // fmod is exact
    // Whole turns fold to 360, not 0: 720 gives 360.
    while (a > 0)
        a -= 360;
    return a + 360;
}

int countEndpointsInCircle(double radius, const QList<double> &points,
                           const QList<int> &trackLengths, int trackCount)
{
    int count = 0;
    forEachEndpoint(points, trackLengths, trackCount, [&](double x, double y) {
        if (std::sqrt(x * x + y * y) <= radius)
            ++count;
    });
    return count;
}

SectorTest::SectorTest(int direction, double interiorAngle)
    : lower(normalizeAngle(direction - interiorAngle * 0.5)),
      upper(normalizeAngle(direction + interiorAngle * 0.5)),
      lowerSlope(scaleByHundredAndBack(std::tan(toRadians(lower)))),
      upperSlope(scaleByHundredAndBack(std::tan(toRadians(upper)))),
      // Up to a half turn the sector is the overlap of two half-planes,
      // beyond it their union.
      wide(interiorAngle > 180)
{
}

bool SectorTest::contains(double x, double y) const
{
    const bool fromLower = onOrLeftOfRay(lower, lowerSlope, x, y);
    const bool toUpper = onOrRightOfRay(upper, upperSlope, x, y);
    return wide ? (fromLower || toUpper) : (fromLower && toUpper);
}

int countEndpointsInSector(int direction, double interiorAngle, const QList<double> &points,
                           const QList<int> &trackLengths, int trackCount)
{
    const SectorTest sector(direction, interiorAngle);
    int count = 0;
    forEachEndpoint(points, trackLengths, trackCount, [&](double x, double y) {
        if (sector.contains(x, y))
            ++count;
    });
    return count;
}

void splitXY(QList<double> &xValues, QList<double> &yValues, const QList<double> &points,
             const QList<int> &trackLengths, int trackCount)
{
    xValues.clear();
    yValues.clear();

    int total = 0;
    for (int i = 0; i < trackCount; ++i)
        total += trackLengths.at(i);
    xValues = sizedList<double>(total);
    yValues = sizedList<double>(total);
    auto point = points.cbegin();
    auto y = yValues.begin();
    for (double &x : xValues) {
        x = *point++;
        *y++ = *point++;
    }
}
