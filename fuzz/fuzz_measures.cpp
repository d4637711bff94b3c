// Fuzz target: the measures, statistics tables and diagram bins of the
// tracks that a track file gives under dataset settings (an input as for
// fuzz_trackfile, see trackinput.h). Apart from the reader and processing,
// whose own target checks them against plain readings: these checks walk
// every slice and sector, so they run slower.

#include "fuzzcheck.h"
#include "trackinput.h"

#include "datasets/processing.h"
#include "datasets/trackfile.h"
#include "measures/diagrambins.h"
#include "measures/sectorcounts.h"
#include "measures/statisticstable.h"
#include "measures/trackmeasures.h"

#include <cmath>
#include <cstdint>

namespace {

// --- Measures ---------------------------------------------------------------

bool isProbability(double p)
{
    // NaN needs its own test, as it would fail both comparisons.
    return std::isnan(p) || (p >= 0 && p <= 1);
}

void checkRayleigh(const RayleighResult &result, int trackCount)
{
    // The size comes first because the next checks read both entries.
    FUZZ_CHECK(result.size() == 2);
    FUZZ_CHECK(result.at(0) >= 0 && result.at(0) <= trackCount);
    FUZZ_CHECK(isProbability(result.at(1)));
}

// Checks sizes and ranges, not exact values. The layout of the tracks is checked first, since the
// later index arithmetic and measures build on it.
void checkMeasures(const TrackSet &tracks, const QStringList &parameters, double timeInterval)
{
    const QList<double> &points = tracks.points;
    const QList<int> &lengths = tracks.trackLengths;
    const int n = tracks.trackCount;

    // The invariants every measure relies on.
    FUZZ_CHECK(lengths.size() == n);
    qsizetype total = 0;
    int longest = 0;
    for (const int length : lengths) {
        FUZZ_CHECK(length >= 1);
        total += length;
        longest = std::max(longest, length);
    }
    // Each point takes two numbers, so lengths 3 and 2 need 10 entries.
    FUZZ_CHECK(2 * total == points.size());
    // With lengths 3 and 2 this looks at entries 0, 1 and 6, 7. No track is empty, so each has a
    // first point to look at.
    for (int first = 0, t = 0; t < n; first += lengths.at(t), ++t)
        FUZZ_CHECK(points.at(2 * first) == 0 && points.at(2 * first + 1) == 0);

    QList<double> x;
    QList<double> y;
    splitXY(x, y, points, lengths, n);
    FUZZ_CHECK(2 * x.size() == points.size() && x.size() == y.size());

    bool ok = false;
    const double radius = parameters.value(0).toDouble(&ok);
    const int inCircle = countEndpointsInCircle(ok ? radius : 10, points, lengths, n);
    FUZZ_CHECK(inCircle >= 0 && inCircle <= n);
    const int direction = parameters.value(1).toInt();
    // From here on ok speaks of the angle, no longer of the radius; the bin checks at the end
    // still rely on it.
    const double angle = parameters.value(2).toDouble(&ok);
    const int inSector = countEndpointsInSector(direction, ok ? angle : 66, points, lengths, n);
    FUZZ_CHECK(inSector >= 0 && inSector <= n);
    const double normalized = normalizeAngle(angle);
    FUZZ_CHECK(std::isnan(normalized) || (normalized >= 0 && normalized <= 360));

    const QList<double> angles = endpointAngles(points, lengths, n);
    FUZZ_CHECK(angles.size() == 3 * n);
    // The angle is the last of each track's three values, hence entries 2, 5, 8 and so on.
    for (int i = 2; i < angles.size(); i += 3)
        FUZZ_CHECK(std::isnan(angles.at(i)) || (angles.at(i) >= 0 && angles.at(i) <= 360));

    for (const char *kind : {"velocity", "accumulated distance", "euclid distance"}) {
        const QString k = QLatin1String(kind);
        FUZZ_CHECK(trackSeries(k, x, y, lengths, n, timeInterval).size() == n);
        FUZZ_CHECK(seriesSummary(k, x, y, lengths, n, timeInterval).size() == 4);
    }
    // A name that is no known series must give an empty list, not one value per track.
    FUZZ_CHECK(trackSeries(QStringLiteral("speed"), x, y, lengths, n, timeInterval).isEmpty());
    FUZZ_CHECK(directnessSeries(x, y, lengths, n).size() == n);

    const int slice = parameters.value(4).toInt();
    // The input's slice can be any int; the others are the edges, up to one past the longest
    // track. Results that are not checked only have to be computed without a crash.
    for (const int s : {slice, 0, 1, longest, longest + 1}) {
        meanDirectness(x, y, s, n, lengths);
        meanFmi(x, y, s, n, 1, lengths);
        meanFmi(x, y, s, n, 2, lengths);
        FUZZ_CHECK(std::isnan(meanFmi(x, y, s, n, 3, lengths)));
        FUZZ_CHECK(centerOfMassAtSlice(s, x, y, n, lengths).size() == 3);
    }

    const double threshold = parameters.value(3).toDouble();
    for (const char *mode : {RayleighUseEndpointsText, RayleighEndpointsWithDistGreaterText,
                             RayleighFirstPointWithDistGreaterText, "none"})
        checkRayleigh(computeRayleighTest(QLatin1String(mode), threshold, x, y, lengths, n), n);
    checkRayleigh(computeRayleighVectorTest(x, y, lengths, n), n);

    // The statistics tables: columns of equal length, and whole-number
    // columns that an int can show.
    StatisticsDataset dataset;
    dataset.points = points;
    dataset.trackLengths = lengths;
    dataset.trackCount = n;
    dataset.timeInterval = timeInterval;
    // The remainder keeps the sign of direction, so the second argument runs from -3 to 3: -5
    // gives -1.
    for (const char *key : {"veloTrack", "distTrack", "angleTrack", "fmiTrack", "directTrack",
                            "fmiSlice", "directSlice", "comSlice", "rayleighTest",
                            "rayleighVectorTest"}) {
        const StatisticsTable table =
                statisticsTable(QLatin1String(key), direction % 4, threshold, dataset);
        for (const StatisticsColumn &column : table.columns) {
            FUZZ_CHECK(column.values.size() == table.rowCount());
            // A NaN fails this range as well, so a whole-number column may not hold one.
            if (column.whole) {
                for (const double v : column.values)
                    FUZZ_CHECK(v >= INT32_MIN && v <= INT32_MAX);
            }
        }
    }

    // The diagrams' bins.
    const int interior = ok && std::isfinite(angle) ? int(std::fmod(std::fabs(angle), 361)) : 66;
    // Includes a range that does not divide 360 and ranges that are zero or negative; the call
    // only has to return.
    for (const int range : {1, 5, 7, 360, 0, -5})
        directionBins(interior, range, points, lengths, n);
    // The counter over all positions counts as the edge test does, point by point.
    const SectorCounter sectors(points, lengths, n);
    for (const int opening : {interior, 1, 180, 260})
        for (const int d : {direction, 0, 45, 90, 359})
            FUZZ_CHECK(sectors.count(d, opening)
                       == countEndpointsInSector(d, opening, points, lengths, n));
    FUZZ_CHECK(densityValues(direction, points, lengths, n).size() == 360);
    const QList<double> velocities =
            trackSeries(QStringLiteral("velocity"), x, y, lengths, n, timeInterval);
    const SeriesStats summary =
            seriesSummary(QStringLiteral("velocity"), x, y, lengths, n, timeInterval);
    const VelocityBins bins = velocityBins(velocities, summary.at(0), summary.at(1),
                                           ok ? angle / 10 : 0.5);
    if (bins.valid) {
        FUZZ_CHECK(bins.n >= 1 && bins.n <= MaxVelocityBins && bins.bins.size() == bins.n);
        double counted = 0;
        for (const double b : bins.bins)
            counted += b;
        // Every velocity that is a number must land in exactly one bin, those at the edges
        // included. NaN velocities are left out on both sides. The sums are whole numbers, so
        // comparing doubles exactly is sound.
        int numbers = 0;
        for (const double v : velocities)
            numbers += std::isnan(v) ? 0 : 1;
        FUZZ_CHECK(counted == numbers);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TrackInput input = splitTrackInput(reinterpret_cast<const char *>(data), size);
    // A file that stops early is still used: the rows before the stop go on to processing. With no
    // tracks left, the checks run with n = 0 and the sizes must still fit.
    const TrackFileContents contents = readTrackFile(input.file, qsizetype(input.fileSize));
    const ProcessedDataset result = processTrackRows(contents.rows, input.settings);
    checkMeasures(result.tracks, input.parameters, result.timeInterval);
    return 0;
}
