/*
 * Computes one value per track, then rewrites the coordinate lists, lengths and count in place so
 * that only tracks with a passing value remain. byDistance and byVelocity choose the series and
 * hand it to keepPassing, which asks passes about each track. No start offsets are stored: a
 * track's points are found by adding up the lengths before it, so the coordinate lists, the
 * lengths and the count must agree on entry.
 */
#include "datasets/trackfilters.h"

#include "measures/trackmeasures.h"

namespace {

// Keeps the tracks whose value passes; a track without a value fails.
void keepPassing(const QList<double> &values, QList<double> &xValues, QList<double> &yValues,
                 QList<int> &trackLengths, int &trackCount, double from, double to, int mode)
{
    QList<double> keptX;
    QList<double> keptY;
    QList<int> keptLengths;
    keptX.reserve(xValues.size());
    keptY.reserve(yValues.size());

    int first = 0;
    int kept = 0;
    for (int track = 0; track < trackCount; ++track) {
        const int length = trackLengths.at(track);
        // The size test guards at(): the series can be shorter than the track count. byDistance
        // leaves it empty for an unknown kind, which drops every track.
        if (track < values.size() && TrackFilters::passes(values.at(track), from, to, mode)) {
            keptLengths.append(length);
            for (int i = first; i < first + length; ++i) {
                keptX.append(xValues.at(i));
                keptY.append(yValues.at(i));
            }
            ++kept;
        }
        // Dropped tracks are stepped over too: with lengths 3, 2, 4 the third track starts at 5,
        // whichever were kept.
        first += length;
    }

    xValues = keptX;
    yValues = keptY;
    trackLengths = keptLengths;
    trackCount = kept;
}

} // namespace

namespace TrackFilters {

bool passes(double value, double from, double to, int mode)
{
    // NaN fails every one of these.
    switch (mode) {
    case TrackFilters::LessThan:
        return value < from;
    case TrackFilters::MoreThan:
        return value > from;
    case TrackFilters::Between:
        return from < value && value < to;
    default:
        return false;
    }
}

int modeFromComparison(const QString &code)
{
    // The codes are not the enum's numbers: "2" is LessThan (1), "0" is Between (3).
    if (code == QLatin1String("2"))
        return LessThan;
    if (code == QLatin1String("1"))
        return MoreThan;
    if (code == QLatin1String("0"))
        return Between;
    // Callers must test for NoMode before filtering, since a filter given it drops every track.
    return NoMode;
}

QString comparisonCode(int mode)
{
    switch (mode) {
    case LessThan:
        return QStringLiteral("2");
    case MoreThan:
        return QStringLiteral("1");
    case Between:
        return QStringLiteral("0");
    default:
        return QString();
    }
}

void byDistance(QList<double> &xValues, QList<double> &yValues, QList<int> &trackLengths,
                int &trackCount, const QString &kind, double from, double to, int mode)
{
    QList<double> values;
    if (kind == QLatin1String("euclid"))
        values = trackSeries(QStringLiteral("euclid distance"), xValues, yValues, trackLengths,
                             trackCount, 0.0);
    else if (kind == QLatin1String("accumulated"))
        values = trackSeries(QStringLiteral("accumulated distance"), xValues, yValues,
                             trackLengths, trackCount, 0.0);
    keepPassing(values, xValues, yValues, trackLengths, trackCount, from, to, mode);
}

void byVelocity(QList<double> &xValues, QList<double> &yValues, QList<int> &trackLengths,
                int &trackCount, double from, double to, int mode, double timeInterval)
{
    const QList<double> values = trackSeries(QStringLiteral("velocity"), xValues, yValues,
                                             trackLengths, trackCount, timeInterval);
    keepPassing(values, xValues, yValues, trackLengths, trackCount, from, to, mode);
}

} // namespace TrackFilters
