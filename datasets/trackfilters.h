#ifndef TRACKFILTERS_H
#define TRACKFILTERS_H

#include <QList>
#include <QString>

// Filters that drop whole tracks by a threshold test on their distance or
// mean velocity. They work in place on the split form of the tracks (every
// track starting at 0, 0) and keep the passing tracks in their order.
namespace TrackFilters {

// How a track's value is compared; every comparison is strict.
enum Mode {
    NoMode = 0,   // no track passes
    LessThan = 1, // v < from
    MoreThan = 2, // v > from
    Between = 3   // from < v < to
};

// The mode of a stored comparison code: "2" less, "1" more, "0" between;
// NoMode for any other code, which means "apply no filter".
int modeFromComparison(const QString &code);
// The stored code of a mode; an empty text for NoMode.
QString comparisonCode(int mode);

// Whether a track's value passes the comparison of mode.
bool passes(double value, double from, double to, int mode);

// kind "euclid" or "accumulated"; any other kind lets no track pass.
void byDistance(QList<double> &xValues, QList<double> &yValues, QList<int> &trackLengths,
                int &trackCount, const QString &kind, double from, double to, int mode);

void byVelocity(QList<double> &xValues, QList<double> &yValues, QList<int> &trackLengths,
                int &trackCount, double from, double to, int mode, double timeInterval);

} // namespace TrackFilters

#endif // TRACKFILTERS_H
