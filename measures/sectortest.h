#ifndef SECTORTEST_H
#define SECTORTEST_H

// Whether a point lies in the sector of opening interiorAngle centred on
// direction: up to a half turn the overlap of the closed half-planes on the
// inner sides of its two edges, beyond it their union. An edge on an axis
// is tested by sign, any other by its slope as scaleByHundredAndBack leaves
// it. The origin lies in every sector.
class SectorTest
{
public:
    SectorTest(int direction, double interiorAngle);

    bool contains(double x, double y) const;

private:
    double lower;
    double upper;
    double lowerSlope;
    double upperSlope;
    bool wide;
};

#endif // SECTORTEST_H
