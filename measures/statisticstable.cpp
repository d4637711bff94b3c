/*
 * Turns a statistics request, given as a key with two parameters, into a table of titled numeric
 * columns for one dataset. statisticsTable tries the keys one after another; the track tables
 * gather their values in a single walk over the points, the slice tables take finished series, and
 * the Rayleigh tests work on split x and y lists and give a single row. The track and slice tables
 * start with a column of running numbers sized from the data columns, so all columns of a table
 * have the same number of rows. Numbers become text only when StatisticsTable::text is asked for a
 * cell.
 */
#include "statisticstable.h"

#include "celltext.h"
#include "endpoints.h"
#include "sliceseries.h"
#include "trackmeasures.h"
#include "trackpaths.h"

#include <QCoreApplication>

namespace {

// Qt looks a text up by its context and exact source string and returns the source when it finds
// no translation, so changing a text passed here also loses its translation.
QString translated(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

// The true makes StatisticsTable::text cut these values to int before printing them.
StatisticsColumn wholeColumn(const QString &header, QVector<double> values)
{
    return {header, true, std::move(values)};
}

StatisticsColumn numberColumn(const QString &header, QVector<double> values)
{
    return {header, false, std::move(values)};
}

// 1, 2, ..., count: the row numbers of the track series and the slices.
QVector<double> countingColumn(int count)
{
    // A negative count gives an empty column instead of an invalid vector size.
    QVector<double> numbers(qMax(count, 0));
    for (int i = 0; i < numbers.size(); ++i)
        numbers[i] = i + 1;
    return numbers;
}

StatisticsColumn trackNumbers(int rows)
{
    return wholeColumn(translated("Track Number"), countingColumn(rows));
}

StatisticsColumn sliceNumbers(int rows)
{
    return wholeColumn(translated("Slice"), countingColumn(rows));
}

// An empty column with room for one value per track.
QVector<double> trackColumn(const StatisticsDataset &dataset)
{
    // Only capacity is reserved and the size stays 0, so the callers must append; their row
    // numbers are then taken from how many values were really added.
    QVector<double> values;
    values.reserve(qMax(dataset.trackCount, 0));
    return values;
}

// The per-track tables read the points in one walk, without splitting them.
template <typename Visit>
void forEachTrack(const StatisticsDataset &dataset, Visit visit)
{
    // Each track must have at least one point, because forEachTrackPath reads a first point before
    // it looks at the count.
    forEachTrackPath(dataset.points, dataset.trackLengths, dataset.trackCount, visit);
}

// Expects the number of vectors used at index 0 and the p-value at index 1, and makes one row of
// them.
StatisticsTable rayleighTable(const RayleighResult &result)
{
    const QString n = translated("Number of tracks (n)");
    // The count is a whole number held as a double; it is cut, not rounded.
    return {QStringLiteral("Rayleigh test for "),
            {wholeColumn(n, {double(int(result.at(0)))}),
             numberColumn(QStringLiteral("p Value"), {result.at(1)})}};
}

// This list only decides which keys are accepted. A key added here also needs its own branch in
// statisticsTable, or it would fall through to the Rayleigh vector test at the end.
const char *const StatisticsKeys[] = {"veloTrack", "distTrack",  "angleTrack",   "fmiTrack",
                                      "directTrack", "fmiSlice", "directSlice", "comSlice",
                                      "rayleighTest", "rayleighVectorTest"};

} // namespace

QString rayleighModeText(int pointMode)
{
    switch (pointMode) {
    case UseEndpoints:
        return QString::fromLatin1(RayleighUseEndpointsText);
    case EndpointsWithDistGreater:
        return QString::fromLatin1(RayleighEndpointsWithDistGreaterText);
    default:
        return QString::fromLatin1(RayleighFirstPointWithDistGreaterText);
    }
}

QStringList StatisticsTable::headers() const
{
    QStringList texts;
    for (const StatisticsColumn &column : columns)
        texts << column.header;
    return texts;
}

QString StatisticsTable::text(int row, int column) const
{
    // Both indexes must be in range. rowCount looks at the first column alone, so a row below it
    // is valid here only as long as all columns are equally long.
    const StatisticsColumn &cells = columns.at(column);
    const double value = cells.values.at(row);
    return cells.whole ? cellText(int(value)) : cellText(value);
}

bool isStatisticsKey(const QString &key)
{
    for (const char *known : StatisticsKeys) {
        // The comparison is case-sensitive, so "rayleightest" is not a known key.
        if (key == QLatin1String(known))
            return true;
    }
    return false;
}

StatisticsTable statisticsTable(const QString &key, int param1, double param2,
                                const StatisticsDataset &dataset)
{
    const int n = dataset.trackCount;
    const QList<int> &lengths = dataset.trackLengths;
    const QString &lengthUnit = dataset.lengthUnit;

    if (key == QLatin1String("angleTrack")) {
        QVector<double> x = trackColumn(dataset), y = trackColumn(dataset);
        QVector<double> angle = trackColumn(dataset);
        forEachEndpoint(dataset.points, lengths, n, [&](double lastX, double lastY) {
            x.append(lastX);
            y.append(lastY);
            // An end point at the origin has no direction and gives NaN; it is still appended,
            // which keeps the three columns aligned with the track numbers.
            angle.append(endpointAngle(lastX, lastY));
        });
        return {QStringLiteral("Angle series for "),
                {trackNumbers(x.size()), numberColumn(QStringLiteral("lastX"), x),
                 numberColumn(QStringLiteral("lastY"), y),
                 numberColumn(QStringLiteral("Angle [deg]"), angle)}};
    }
    // From here on the key is known to be one of the list, which lets the last return of this
    // function serve its key by elimination.
    if (!isStatisticsKey(key))
        return {};

    if (key == QLatin1String("veloTrack")) {
        QVector<double> v = trackColumn(dataset);
        forEachTrack(dataset, [&](const TrackPath &track) {
            // For a path of 10 over 5 points taken 2 apart, the duration is 4 * 2 = 8 and the
            // velocity 1.25. A track of one point, or a time interval of 0, gives 0.
            v.append(trackVelocity(track.length, track.count, dataset.timeInterval));
        });
        return {QStringLiteral("Velocity series for "),
                {trackNumbers(v.size()),
                 numberColumn(QStringLiteral("Velocity [") + lengthUnit + QLatin1Char('/')
                                      + dataset.timeUnit + QLatin1Char(']'),
                              v)}};
    }
    if (key == QLatin1String("distTrack")) {
        QVector<double> a = trackColumn(dataset), d = trackColumn(dataset);
        forEachTrack(dataset, [&](const TrackPath &track) {
            // A track from (0, 0) over (3, 0) to (3, 4) has an accumulated distance of 7 but a
            // euclidean distance of 5. The latter is measured from the origin, not from the
            // track's first point.
            a.append(track.length);
            d.append(distanceFromOrigin(track.lastX, track.lastY));
        });
        return {QStringLiteral("Distance series for "),
                {trackNumbers(a.size()),
                 numberColumn(QStringLiteral("Accumulated distance [") + lengthUnit
                                      + QLatin1Char(']'),
                              a),
                 numberColumn(QStringLiteral("Euclidean distance [") + lengthUnit
                                      + QLatin1Char(']'),
                              d)}};
    }
    if (key == QLatin1String("fmiTrack")) {
        QVector<double> fmiX = trackColumn(dataset), fmiY = trackColumn(dataset);
        QVector<double> endX = trackColumn(dataset), endY = trackColumn(dataset);
        // No guard: a track that never moved shows NaN.
        forEachTrack(dataset, [&](const TrackPath &track) {
            // The quotients go into the table unscaled, whereas the slice means pass through
            // scaleByHundredAndBack.
            fmiX.append(track.lastX / track.length);
            fmiY.append(track.lastY / track.length);
            endX.append(track.lastX);
            endY.append(track.lastY);
        });
        return {QStringLiteral("FMI series for "),
                {trackNumbers(fmiX.size()), numberColumn(QStringLiteral("x FMI"), fmiX),
                 numberColumn(QStringLiteral("y FMI"), fmiY),
                 numberColumn(QStringLiteral("Endpoint X Value"), endX),
                 numberColumn(QStringLiteral("Endpoint Y Value"), endY)}};
    }
    if (key == QLatin1String("directTrack")) {
        QVector<double> s = trackColumn(dataset);
        QVector<double> endX = trackColumn(dataset), endY = trackColumn(dataset);
        // No guard: a track that never moved has no directness.
        forEachTrack(dataset, [&](const TrackPath &track) {
            // An end point of (3, 4) reached over a path of 7 gives 5 / 7, about 0.714; a straight
            // path from the origin gives 1.
            s.append(distanceFromOrigin(track.lastX, track.lastY) / track.length);
            endX.append(track.lastX);
            endY.append(track.lastY);
        });
        return {QStringLiteral("Directionality series for "),
                {trackNumbers(s.size()), numberColumn(translated("Directionality"), s),
                 numberColumn(translated("Endpoint X Value"), endX),
                 numberColumn(translated("Endpoint Y Value"), endY)}};
    }

    // The slice tables have one row per slice, up to the longest track: tracks of 2 and 4 points
    // give 4 rows. Here a track without any path yet counts as 0, so it cannot turn a mean into
    // NaN as it would in the unguarded track tables.
    if (key == QLatin1String("fmiSlice")) {
        const FmiSliceSeries fmi = fmiSliceSeries(dataset.points, lengths, n);
        return {QStringLiteral("FMI slice series for "),
                {sliceNumbers(fmi.x.size()), numberColumn(translated("x FMI"), fmi.x),
                 numberColumn(translated("y FMI"), fmi.y)}};
    }
    if (key == QLatin1String("directSlice")) {
        const QVector<double> s = directnessSliceSeries(dataset.points, lengths, n);
        return {QStringLiteral("Directionality slice series for "),
                {sliceNumbers(s.size()), numberColumn(translated("Directionality"), s)}};
    }
    if (key == QLatin1String("comSlice")) {
        const CenterOfMassSliceSeries c = centerOfMassSliceSeries(dataset.points, lengths, n);
        const QString unit = QStringLiteral(" [") + lengthUnit + QLatin1Char(']');
        return {QStringLiteral("Center of mass slice series for "),
                {sliceNumbers(c.x.size()),
                 numberColumn(QStringLiteral("Center of mass x") + unit, c.x),
                 numberColumn(QStringLiteral("Center of mass y") + unit, c.y),
                 numberColumn(QStringLiteral("Center of mass length") + unit, c.length)}};
    }

    // The Rayleigh tests read the split points.
    QList<double> xValues;
    QList<double> yValues;
    // Points x0, y0, x1, y1 become the lists x0, x1 and y0, y1, so one point index serves both and
    // lengths still marks off the tracks. This copies every point, so it is done only after the
    // other keys have returned.
    splitXY(xValues, yValues, dataset.points, lengths, n);

    if (key == QLatin1String("rayleighTest")) {
        // Mode 0 never reads the threshold.
        const double threshold = param1 == UseEndpoints ? 0.0 : param2;
        // The mode travels as a number but the test tells modes apart by caption, so it is
        // translated first.
        return rayleighTable(computeRayleighTest(rayleighModeText(param1), threshold, xValues,
                                                 yValues, lengths, n));
    }
    // Only "rayleighVectorTest" is left at this point; it uses neither param1 nor param2.
    return rayleighTable(computeRayleighVectorTest(xValues, yValues, lengths, n));
}
