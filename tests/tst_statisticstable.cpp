/*
 * Checks the statistics tables and the slice series beneath them in two ways: against fixed rows
 * of text, and against the same measures worked out by another route. Tracks are built as point
 * lists, packed into a StatisticsDataset, then handed to statisticsTable or to the slice series
 * functions. Fixed rows cover number formatting and edge cases such as resting tracks, unknown
 * keys and a zero time interval, while seeded random tracks cover the arithmetic. Some comparisons
 * allow a small rounding tolerance and others demand identical doubles, so the order of
 * floating-point operations in the reference matters.
 */
#include "measures/sliceseries.h"
#include "measures/statisticstable.h"
#include "measures/trackmeasures.h"
#include "tests/support/statisticscases.h"
#include "tests/support/trackfixtures.h"

#include <QRandomGenerator>
#include <QtTest>

#include <array>
#include <cmath>

using Rows = StatisticsRows;

namespace {

// Points, lengths and count come from one track set and so agree with each other; a test that
// wants an odd dataset changes the returned copy. With the default interval of 1, a single step of
// length 1 has velocity 1.
StatisticsDataset datasetOf(const QList<QVector<QPointF>> &tracks, double timeInterval = 1)
{
    const TrackSet set = TestSupport::trackSet(tracks);
    StatisticsDataset dataset;
    dataset.points = set.points;
    dataset.trackLengths = set.trackLengths;
    dataset.trackCount = set.trackCount;
    dataset.lengthUnit = QString::fromUtf8("µm");
    dataset.timeUnit = QStringLiteral("min");
    dataset.timeInterval = timeInterval;
    return dataset;
}

// The interval is 2 instead of the default 1, so leaving it out of a nonzero velocity would change
// the number.
StatisticsDataset twoTracks()
{
    return datasetOf(TestSupport::twoStatisticsTracks(), 2);
}

// Goes through text(), so a comparison covers the formatting, such as "0.727953" or "nan", and not
// just the stored doubles. A table without rows gives an empty result whatever its columns, which
// is why tests on empty tables also check the column count.
Rows cells(const StatisticsTable &table)
{
    Rows rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table.columns.size(); ++c)
            row << table.text(r, c);
        rows << row;
    }
    return rows;
}

// The slice series read from split x and y lists, as the program once did:
// the reference the interleaved reader must match exactly. Per slice, sums
// of FMI x, FMI y, directness, x and y, in the same order of additions.
struct SplitSliceSeries
{
    FmiSliceSeries fmi;
    QVector<double> directness;
    CenterOfMassSliceSeries centerOfMass;
};

// Adds each track's value to the slices it reaches, and its last value to every later slice, so a
// mean is always taken over all trackCount tracks. The ended tracks are not added slice by slice:
// their last values are noted once in endedAt and summed up in a second pass. Changing this order
// of additions could change the last bits of a result, and the exact comparison would then fail.
SplitSliceSeries splitSliceSeries(const QList<double> &xValues, const QList<double> &yValues,
                                  const QList<int> &trackLengths, int trackCount)
{
    constexpr int N = 5;
    const int slices = longestTrack(trackLengths, trackCount);
    std::array<QVector<double>, N> sums;
    std::array<QVector<double>, N> endedAt;
    sums.fill(QVector<double>(slices, 0.0));
    endedAt.fill(QVector<double>(slices, 0.0));
    // A path of 0 gives 0, not NaN, so a track that has not moved yet pulls the mean down instead
    // of making the whole slice NaN.
    auto ratio = [](double value, double path) { return path != 0 ? value / path : 0.0; };

    // Index of the current track's first point in the flat lists. It has to advance by the full
    // length of every track, or all later tracks would be read from the wrong place.
    int first = 0;
    for (int i = 0; i < trackCount; ++i) {
        const int count = trackLengths.at(i);
        double path = 0;
        std::array<double, N> last{};
        for (int m = 0; m < count; ++m) {
            const int k = first + m;
            const double x = xValues.at(k);
            const double y = yValues.at(k);
            if (m > 0) {
                const double dx = x - xValues.at(k - 1);
                const double dy = y - yValues.at(k - 1);
                path += std::sqrt(dx * dx + dy * dy);
            }
            // The position here fixes the meaning of index j in sums and endedAt, and the final
            // loop reads them back by the same numbers. After the inner loop, last still holds the
            // values of the track's final point.
            last = {ratio(x, path), ratio(y, path), ratio(std::sqrt(x * x + y * y), path), x, y};
            for (int j = 0; j < N; ++j)
                sums[j][m] += last[j];
        }
        // With 4 slices, a track of 2 points fills indices 0 and 1 and leaves its last values at
        // endedAt index 2. A track as long as the longest has no later slice, and its count would
        // index one past the end.
        if (count >= 1 && count < slices) {
            for (int j = 0; j < N; ++j)
                endedAt[j][count] += last[j];
        }
        first += count;
    }
    // Running sum over the ended tracks: a value noted at index 2 of 4 is added to slices 2 and 3,
    // and to none before.
    for (int j = 0; j < N; ++j) {
        double carried = 0;
        for (int s = 0; s < slices; ++s) {
            carried += endedAt[j].at(s);
            sums[j][s] += carried;
        }
    }

    SplitSliceSeries series;
    for (int s = 0; s < slices; ++s) {
        series.fmi.x << scaleByHundredAndBack(sums[0].at(s) / trackCount);
        series.fmi.y << scaleByHundredAndBack(sums[1].at(s) / trackCount);
        series.directness << scaleByHundredAndBack(sums[2].at(s) / trackCount);
        // The raw means are kept in x and y because the length must be computed from them, before
        // scaleByHundredAndBack is applied. It is the length of the mean position, not the mean of
        // the lengths: points (1, 0) and (-1, 0) give 0.
        const double x = sums[3].at(s) / trackCount;
        const double y = sums[4].at(s) / trackCount;
        series.centerOfMass.x << scaleByHundredAndBack(x);
        series.centerOfMass.y << scaleByHundredAndBack(y);
        series.centerOfMass.length << scaleByHundredAndBack(std::sqrt(x * x + y * y));
    }
    return series;
}

// Tracks of 1 to 40 points, random steps.
StatisticsDataset randomTracks(quint32 seed, int tracks)
{
    // The fixed seed repeats the same tracks on every run, so a failure can be reproduced. Adding,
    // removing or reordering a draw below changes all tracks that follow it.
    QRandomGenerator random(seed);
    QList<QVector<QPointF>> list;
    for (int t = 0; t < tracks; ++t) {
        QVector<QPointF> track{{0, 0}};
        const int length = 1 + random.bounded(40);
        for (int i = 1; i < length; ++i) {
            // Some steps stand still, so paths of length 0 occur past slice 1.
            const double dx = random.bounded(4) == 0 ? 0 : random.bounded(20.0) - 10;
            const double dy = random.bounded(4) == 0 ? 0 : random.bounded(20.0) - 10;
            track << track.last() + QPointF(dx, dy);
        }
        list << track;
    }
    return datasetOf(list);
}

// The tolerance is relative for large values and absolute below 1: for b = 200 it is 2e-10, for b
// = 0.5 it is 1e-12. Two NaNs count as equal, since they would fail any ordinary comparison.
bool close(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::abs(a - b) <= 1e-12 * qMax(1.0, std::abs(b));
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name, which then runs once per row.
class StatisticsTableTest : public QObject
{
    Q_OBJECT

private slots:
    void tables_data();
    void tables();
    void oneAndNoTracks_data();
    void oneAndNoTracks();
    void keysAreExact();
    void velocityWithoutTimeInterval();
    void sliceSeriesMatchThePerSliceMeasures_data();
    void sliceSeriesMatchThePerSliceMeasures();
    void trackTablesMatchTheSplitSeries();
    void sliceSeriesOfUnsplitPoints();
};

void StatisticsTableTest::tables_data()
{
    // Has to come first, because it also declares the columns that the rows below fill. Their
    // values must follow the order and types that tables() fetches, hence -5.0 and not -5 for the
    // double.
    TestSupport::addTwoTrackStatisticsCases();
    // What the dialog cannot send: the threshold is not read in mode 0, and
    // a mode above 2 is mode 2.
    const QString rayleigh = QStringLiteral("Rayleigh test for ");
    const QStringList test{"Number of tracks (n)", "p Value"};
    QTest::newRow("rayleighTest, mode 0 ignores the threshold")
            << "rayleighTest" << 0 << -5.0 << rayleigh << test << Rows{{"2", "1"}};
    QTest::newRow("rayleighTest, mode 5 is mode 2")
            << "rayleighTest" << 5 << 2.0 << rayleigh << test << Rows{{"2", "0.727953"}};
    QTest::newRow("rayleighVectorTest ignores its parameters")
            << "rayleighVectorTest" << 1 << 3.0 << rayleigh << test << Rows{{"2", "0.818731"}};
}

void StatisticsTableTest::tables()
{
    QFETCH(QString, key);
    QFETCH(int, param1);
    QFETCH(double, param2);
    QFETCH(QString, title);
    QFETCH(QStringList, headers);
    QFETCH(Rows, rows);

    QVERIFY(isStatisticsKey(key));
    const StatisticsTable table = statisticsTable(key, param1, param2, twoTracks());
    QCOMPARE(table.title, title);
    QCOMPARE(table.headers(), headers);
    QCOMPARE(cells(table), rows);
}

void StatisticsTableTest::oneAndNoTracks_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<Rows>("oneAndTwoPoints");
    // Number of columns the table keeps when there are no tracks, including the leading track or
    // slice number.
    QTest::addColumn<int>("columnsWithoutTracks");

    // A track of one point ends where it starts: it never moved.
    QTest::newRow("veloTrack") << "veloTrack" << Rows{{"1", "0"}, {"2", "1"}} << 2;
    QTest::newRow("distTrack") << "distTrack" << Rows{{"1", "0", "0"}, {"2", "1", "1"}} << 3;
    QTest::newRow("angleTrack") << "angleTrack"
            << Rows{{"1", "0", "0", "nan"}, {"2", "1", "0", "0"}} << 4;
    // The resting track divides 0 by a path of 0 and shows nan here, whereas the slice means below
    // count it as 0: (0 + 1) / 2 = 0.5 at slice 2.
    QTest::newRow("fmiTrack") << "fmiTrack"
            << Rows{{"1", "nan", "nan", "0", "0"}, {"2", "1", "0", "1", "0"}} << 5;
    QTest::newRow("directTrack") << "directTrack"
            << Rows{{"1", "nan", "0", "0"}, {"2", "1", "1", "0"}} << 4;
    // In the means the resting track counts 0.
    QTest::newRow("fmiSlice") << "fmiSlice" << Rows{{"1", "0", "0"}, {"2", "0.5", "0"}} << 3;
    QTest::newRow("directSlice") << "directSlice" << Rows{{"1", "0"}, {"2", "0.5"}} << 2;
    QTest::newRow("comSlice") << "comSlice"
            << Rows{{"1", "0", "0", "0"}, {"2", "0.5", "0", "0.5"}} << 4;
    // Two tracks go in but n is 1: the one-point track, whose angle is nan above, is not counted.
    QTest::newRow("rayleighTest") << "rayleighTest" << Rows{{"1", "0.512221"}} << 2;
    QTest::newRow("rayleighVectorTest") << "rayleighVectorTest" << Rows{{"1", "0.367879"}} << 2;
}

void StatisticsTableTest::oneAndNoTracks()
{
    QFETCH(QString, key);
    QFETCH(Rows, oneAndTwoPoints);
    QFETCH(int, columnsWithoutTracks);

    StatisticsDataset dataset = datasetOf({{{0, 0}}, {{0, 0}, {1, 0}}});
    QCOMPARE(cells(statisticsTable(key, 0, 0.0, dataset)), oneAndTwoPoints);

    // Points but no tracks: the window still opens, without rows; a test
    // has no vector.
    dataset.trackCount = 0;
    const StatisticsTable empty = statisticsTable(key, 0, 0.0, dataset);
    QCOMPARE(empty.columns.size(), columnsWithoutTracks);
    if (key.startsWith(QLatin1String("rayleigh")))
        QCOMPARE(cells(empty), (Rows{{"0", "nan"}}));
    else
        QCOMPARE(empty.rowCount(), 0);
}

void StatisticsTableTest::keysAreExact()
{
    // Wrong case, a trailing space, an empty key and a mere prefix of valid keys must all be
    // refused. Such a key still gives a table, one without columns or rows.
    for (const char *key : {"velotrack", "VeloTrack", "veloTrack ", "", "rayleigh"}) {
        QVERIFY2(!isStatisticsKey(QLatin1String(key)), key);
        const StatisticsTable table = statisticsTable(QLatin1String(key), 0, 0.0, twoTracks());
        QVERIFY(table.columns.isEmpty());
        QCOMPARE(table.rowCount(), 0);
    }
    QCOMPARE(rayleighModeText(0), QString("Use endpoints"));
    QCOMPARE(rayleighModeText(1), QString("Endpoints with dist greater than"));
    for (int mode : {2, 3, -1})
        QCOMPARE(rayleighModeText(mode), QString("First point with dist greater than"));
}

void StatisticsTableTest::velocityWithoutTimeInterval()
{
    StatisticsDataset dataset = twoTracks();
    dataset.timeInterval = 0;
    // Without an interval the velocity is 0, not infinite or NaN. The parentheses around Rows keep
    // the commas inside its braces from splitting the macro's arguments.
    QCOMPARE(cells(statisticsTable("veloTrack", 0, 0.0, dataset)),
             (Rows{{"1", "0"}, {"2", "0"}}));
}

void StatisticsTableTest::sliceSeriesMatchThePerSliceMeasures_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("tracks");

    // The u suffix matters: the value streamed in must have exactly the column's type, quint32.
    QTest::newRow("one track") << 1u << 1;
    QTest::newRow("a few tracks") << 2u << 5;
    QTest::newRow("many tracks") << 3u << 300;
}

void StatisticsTableTest::sliceSeriesMatchThePerSliceMeasures()
{
    QFETCH(quint32, seed);
    QFETCH(int, tracks);

    const StatisticsDataset dataset = randomTracks(seed, tracks);
    const QList<int> &lengths = dataset.trackLengths;
    const int n = dataset.trackCount;
    QList<double> x;
    QList<double> y;
    splitXY(x, y, dataset.points, lengths, n);

    const int slices = longestTrack(lengths, n);
    QCOMPARE(slices, *std::max_element(lengths.cbegin(), lengths.cend()));
    const FmiSliceSeries fmi = fmiSliceSeries(dataset.points, lengths, n);
    const QVector<double> directness = directnessSliceSeries(dataset.points, lengths, n);
    const CenterOfMassSliceSeries com = centerOfMassSliceSeries(dataset.points, lengths, n);
    QCOMPARE(fmi.x.size(), slices);
    QCOMPARE(fmi.y.size(), slices);
    QCOMPARE(directness.size(), slices);
    QCOMPARE(com.length.size(), slices);

    // The per-slice measures count slices from 1, the series index from 0. In meanFmi the argument
    // 2 selects x and 1 selects y.
    for (int k = 1; k <= slices; ++k) {
        const int s = k - 1;
        QVERIFY2(close(fmi.x.at(s), meanFmi(x, y, k, n, 2, lengths)), qPrintable(QString::number(k)));
        QVERIFY2(close(fmi.y.at(s), meanFmi(x, y, k, n, 1, lengths)), qPrintable(QString::number(k)));
        QVERIFY(close(directness.at(s), meanDirectness(x, y, k, n, lengths)));
        const QList<double> c = centerOfMassAtSlice(k, x, y, n, lengths);
        QVERIFY(close(com.x.at(s), c.at(0)));
        QVERIFY(close(com.y.at(s), c.at(1)));
        QVERIFY(close(com.length.at(s), c.at(2)));
    }
}

void StatisticsTableTest::trackTablesMatchTheSplitSeries()
{
    // The per-track tables read the points unsplit; their numbers must be
    // those of the series the rest of the program takes from split points,
    // exactly, or one track would show two values.
    const StatisticsDataset dataset = randomTracks(7, 300);
    const QList<int> &lengths = dataset.trackLengths;
    const int n = dataset.trackCount;
    QList<double> x;
    QList<double> y;
    splitXY(x, y, dataset.points, lengths, n);
    auto series = [&](const char *kind) {
        const QList<double> values =
                trackSeries(QLatin1String(kind), x, y, lengths, n, dataset.timeInterval);
        return QVector<double>(values.cbegin(), values.cend());
    };
    const QList<double> directness = directnessSeries(x, y, lengths, n);
    const QList<double> angles = endpointAngles(dataset.points, lengths, n);
    QVector<double> endX, endY, fmiX, fmiY, angle;
    const QVector<double> path = series("accumulated distance");
    // endpointAngles returns a flat list of three values per track: end x, end y, angle. Track 4
    // is therefore at 12, 13 and 14. The division is left unguarded so that a path of 0 yields
    // NaN, as the table does.
    for (int t = 0; t < n; ++t) {
        endX << angles.at(3 * t);
        endY << angles.at(3 * t + 1);
        angle << angles.at(3 * t + 2);
        fmiX << endX.last() / path.at(t);
        fmiY << endY.last() / path.at(t);
    }

    const struct
    {
        const char *key;
        QVector<QVector<double>> columns;   // after the track numbers
    } cases[] = {
        {"veloTrack", {series("velocity")}},
        {"distTrack", {path, series("euclid distance")}},
        {"angleTrack", {endX, endY, angle}},
        {"fmiTrack", {fmiX, fmiY, endX, endY}},
        {"directTrack", {QVector<double>(directness.cbegin(), directness.cend()), endX, endY}},
    };
    for (const auto &c : cases) {
        const StatisticsTable table = statisticsTable(QLatin1String(c.key), 0, 0.0, dataset);
        QCOMPARE(table.columns.size(), c.columns.size() + 1);
        for (int i = 0; i < c.columns.size(); ++i) {
            const QVector<double> &got = table.columns.at(i + 1).values;
            const QVector<double> &expected = c.columns.at(i);
            // A failed check returns from the test, so a column of the wrong size never reaches
            // the indexing below.
            QCOMPARE(got.size(), n);
            for (int t = 0; t < n; ++t) {
                // Equal, not close; NaN where the series has NaN.
                QVERIFY2(got.at(t) == expected.at(t)
                                 || (std::isnan(got.at(t)) && std::isnan(expected.at(t))),
                         qPrintable(QStringLiteral("%1 column %2 track %3")
                                            .arg(QLatin1String(c.key)).arg(i + 1).arg(t)));
            }
        }
    }
}

void StatisticsTableTest::sliceSeriesOfUnsplitPoints()
{
    // Read from the interleaved points, the slice series are those of the
    // split lists, exactly.
    for (quint32 seed : {11u, 12u}) {
        // Seed 11 gives a single track, where nothing is carried past an ended track; seed 12
        // gives 300 tracks of mixed lengths, where the carried sums matter.
        const StatisticsDataset dataset = randomTracks(seed, seed == 11u ? 1 : 300);
        const QList<double> &points = dataset.points;
        const QList<int> &lengths = dataset.trackLengths;
        const int n = dataset.trackCount;
        QList<double> x;
        QList<double> y;
        splitXY(x, y, points, lengths, n);

        const SplitSliceSeries split = splitSliceSeries(x, y, lengths, n);
        const FmiSliceSeries fmi = fmiSliceSeries(points, lengths, n);
        const FmiSliceSeries &splitFmi = split.fmi;
        QCOMPARE(fmi.x, splitFmi.x);
        QCOMPARE(fmi.y, splitFmi.y);
        QCOMPARE(directnessSliceSeries(points, lengths, n), split.directness);
        const CenterOfMassSliceSeries com = centerOfMassSliceSeries(points, lengths, n);
        const CenterOfMassSliceSeries &splitCom = split.centerOfMass;
        QCOMPARE(com.x, splitCom.x);
        QCOMPARE(com.y, splitCom.y);
        QCOMPARE(com.length, splitCom.length);
    }
}

// Runs the tests without creating an application object, so a test added here cannot rely on one.
QTEST_APPLESS_MAIN(StatisticsTableTest)

#include "tst_statisticstable.moc"
