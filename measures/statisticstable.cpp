#include "statisticstable.h"

#include "celltext.h"
#include "endpoints.h"
#include "sliceseries.h"
#include "trackmeasures.h"

#include <QCoreApplication>

namespace {

QString translated(const char *text)
{
    return QCoreApplication::translate("MainWindow", text);
}

StatisticsColumn wholeColumn(const QString &header, QVector<double> values)
{
    return {header, true, std::move(values)};
}

StatisticsColumn numberColumn(const QString &header, QVector<double> values)
{
    return {header, false, std::move(values)};
}

QVector<double> numbersFrom(const QList<double> &list)
{
    return QVector<double>(list.cbegin(), list.cend());
}

// 1, 2, ..., count: the row numbers of the track series and the slices.
QVector<double> countingColumn(int count)
{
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

// The last point of each track, in track order.
struct Endpoints
{
    QVector<double> x;
    QVector<double> y;
};

Endpoints endpointsOf(const StatisticsDataset &dataset)
{
    Endpoints ends;
    ends.x.reserve(qMax(dataset.trackCount, 0));
    ends.y.reserve(qMax(dataset.trackCount, 0));
    forEachEndpoint(dataset.points, dataset.trackLengths, dataset.trackCount,
                    [&ends](double x, double y) {
                        ends.x.append(x);
                        ends.y.append(y);
                    });
    return ends;
}

StatisticsTable rayleighTable(const RayleighResult &result)
{
    const QString n = translated("Number of tracks (n)");
    // The count is a whole number held as a double; it is cut, not rounded.
    return {QStringLiteral("Rayleigh test for "),
            {wholeColumn(n, {double(int(result.at(0)))}),
             numberColumn(QStringLiteral("p Value"), {result.at(1)})}};
}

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
    const StatisticsColumn &cells = columns.at(column);
    const double value = cells.values.at(row);
    return cells.whole ? cellText(int(value)) : cellText(value);
}

bool isStatisticsKey(const QString &key)
{
    for (const char *known : StatisticsKeys) {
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
        // The angles come from the unsplit points.
        const QList<double> g = endpointAngles(dataset.points, lengths, n);
        const int rows = g.size() / 3;
        QVector<double> x(rows), y(rows), angle(rows);
        for (int r = 0; r < rows; ++r) {
            x[r] = g.at(3 * r);
            y[r] = g.at(3 * r + 1);
            angle[r] = g.at(3 * r + 2);
        }
        return {QStringLiteral("Angle series for "),
                {trackNumbers(rows), numberColumn(QStringLiteral("lastX"), x),
                 numberColumn(QStringLiteral("lastY"), y),
                 numberColumn(QStringLiteral("Angle [deg]"), angle)}};
    }
    if (!isStatisticsKey(key))
        return {};

    QList<double> xValues;
    QList<double> yValues;
    splitXY(xValues, yValues, dataset.points, lengths, n);

    if (key == QLatin1String("veloTrack")) {
        const QList<double> v = trackSeries(QStringLiteral("velocity"), xValues, yValues, lengths,
                                            n, dataset.timeInterval);
        return {QStringLiteral("Velocity series for "),
                {trackNumbers(v.size()),
                 numberColumn(QStringLiteral("Velocity [") + lengthUnit + QLatin1Char('/')
                                      + dataset.timeUnit + QLatin1Char(']'),
                              numbersFrom(v))}};
    }
    if (key == QLatin1String("distTrack")) {
        const QList<double> a = trackSeries(QStringLiteral("accumulated distance"), xValues,
                                            yValues, lengths, n, dataset.timeInterval);
        const QList<double> d = trackSeries(QStringLiteral("euclid distance"), xValues, yValues,
                                            lengths, n, dataset.timeInterval);
        return {QStringLiteral("Distance series for "),
                {trackNumbers(a.size()),
                 numberColumn(QStringLiteral("Accumulated distance [") + lengthUnit
                                      + QLatin1Char(']'),
                              numbersFrom(a)),
                 numberColumn(QStringLiteral("Euclidean distance [") + lengthUnit
                                      + QLatin1Char(']'),
                              numbersFrom(d))}};
    }
    if (key == QLatin1String("fmiTrack")) {
        const QList<double> a = trackSeries(QStringLiteral("accumulated distance"), xValues,
                                            yValues, lengths, n, dataset.timeInterval);
        const Endpoints ends = endpointsOf(dataset);
        const int rows = a.size();
        QVector<double> fmiX(rows), fmiY(rows);
        // No guard: a track that never moved shows NaN.
        for (int r = 0; r < rows; ++r) {
            fmiX[r] = ends.x.at(r) / a.at(r);
            fmiY[r] = ends.y.at(r) / a.at(r);
        }
        return {QStringLiteral("FMI series for "),
                {trackNumbers(rows), numberColumn(QStringLiteral("x FMI"), fmiX),
                 numberColumn(QStringLiteral("y FMI"), fmiY),
                 numberColumn(QStringLiteral("Endpoint X Value"), ends.x),
                 numberColumn(QStringLiteral("Endpoint Y Value"), ends.y)}};
    }
    if (key == QLatin1String("directTrack")) {
        const QList<double> s = directnessSeries(xValues, yValues, lengths, n);
        const Endpoints ends = endpointsOf(dataset);
        return {QStringLiteral("Directionality series for "),
                {trackNumbers(s.size()),
                 numberColumn(translated("Directionality"), numbersFrom(s)),
                 numberColumn(translated("Endpoint X Value"), ends.x),
                 numberColumn(translated("Endpoint Y Value"), ends.y)}};
    }
    if (key == QLatin1String("fmiSlice")) {
        const FmiSliceSeries fmi = fmiSliceSeries(xValues, yValues, lengths, n);
        return {QStringLiteral("FMI slice series for "),
                {sliceNumbers(fmi.x.size()), numberColumn(translated("x FMI"), fmi.x),
                 numberColumn(translated("y FMI"), fmi.y)}};
    }
    if (key == QLatin1String("directSlice")) {
        const QVector<double> s = directnessSliceSeries(xValues, yValues, lengths, n);
        return {QStringLiteral("Directionality slice series for "),
                {sliceNumbers(s.size()), numberColumn(translated("Directionality"), s)}};
    }
    if (key == QLatin1String("comSlice")) {
        const CenterOfMassSliceSeries c = centerOfMassSliceSeries(xValues, yValues, lengths, n);
        const QString unit = QStringLiteral(" [") + lengthUnit + QLatin1Char(']');
        return {QStringLiteral("Center of mass slice series for "),
                {sliceNumbers(c.x.size()),
                 numberColumn(QStringLiteral("Center of mass x") + unit, c.x),
                 numberColumn(QStringLiteral("Center of mass y") + unit, c.y),
                 numberColumn(QStringLiteral("Center of mass length") + unit, c.length)}};
    }
    if (key == QLatin1String("rayleighTest")) {
        // Mode 0 never reads the threshold.
        const double threshold = param1 == UseEndpoints ? 0.0 : param2;
        return rayleighTable(computeRayleighTest(rayleighModeText(param1), threshold, xValues,
                                                 yValues, lengths, n));
    }
    return rayleighTable(computeRayleighVectorTest(xValues, yValues, lengths, n));
}
