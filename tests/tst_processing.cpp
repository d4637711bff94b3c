/*
 * Checks how rows of a track file become a processed dataset: which rows belong to a track, which
 * tracks and slices stay, and how points are shifted, scaled, turned and filtered. Most tests
 * build rows from small integer triples, change a few entries of the keepAll settings by position,
 * run processTrackRows and compare the kept lengths or points with values worked out by hand.
 * Split and calibration take effect before the distance and velocity filters, and several expected
 * values rest on that order. Span search and filter functions are also called directly. The tests
 * share helpers but no state.
 */
#include "datasets/processing.h"
#include "datasets/trackfilters.h"

#include <QElapsedTimer>
#include <QtTest>

#include <climits>
#include <cmath>

namespace {

using Points = QList<double>;
using Lengths = QList<int>;

// Rows from (track, x, y) triples; slices count up from 1.
TrackRows rowsOf(const QVector<std::array<int, 3>> &triples)
{
    // A row is four ints in a flat list: track, slice, x, y. The slice number keeps rising across
    // tracks, so {1, 5, 5} and {2, 7, 7} get slices 1 and 2.
    TrackRows rows;
    int slice = 1;
    for (const auto &t : triples)
        rows << t[0] << slice++ << t[1] << t[2];
    return rows;
}

// Track t of n points moving dx per slice along x from (100, 200).
void appendTrack(QVector<std::array<int, 3>> &triples, int track, int n, int dx = 1)
{
    // n points make n - 1 steps, so the track covers (n - 1) * dx pixels: 4 points with dx 1 end
    // at x = 103, a distance of 3.
    for (int i = 0; i < n; ++i)
        triples.append({track, 100 + i * dx, 200});
}

// Settings that keep every track of 1 to 1000 points and change nothing.
DatasetSettings keepAll()
{
    // Settings are text looked up by position. 0 to 2 select track lengths, 3 to 5 the split, 6 to
    // 10 the distance filter, 11 to 14 the velocity filter, 15 is the calibration, 16 the length
    // unit, 17 the time interval, 18 the time unit, 19 and 20 the rotation. Entries 3, 6, 11 and
    // 19 are switches, turned on with "1".
    return {"0", "1", "1000", "0", "", "", "0", "1", "2", "", "", "0", "2", "", "",
            "1", "0", "2", "0", "0", "0"};
}

// Works on its own copy of the settings, so a base such as split or anyLength can be used for
// several rows. The keys must be positions that the list already has, 0 to 20 for keepAll.
DatasetSettings with(DatasetSettings settings, const QMap<int, QString> &changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it)
        settings[it.key()] = it.value();
    return settings;
}

// Points are stored flat as x0, y0, x1, y1, so x values sit at even positions and y values at odd
// ones.
Points xyOf(const Points &points, bool wantX)
{
    Points values;
    for (int i = wantX ? 0 : 1; i < points.size(); i += 2)
        values << points.at(i);
    return values;
}

} // namespace

// Test columns carry their values through Qt's meta type system, so a type used with addColumn and
// QFETCH has to be known there.
Q_DECLARE_METATYPE(DatasetSettings)
using SpanList = QVector<QVector<int>>;   // {track, first, last}

// QtTest runs the private slots in the order declared. A slot named after another with _data added
// is not a test: it runs first and fills a table, and the test then runs once for each row. A test
// function that is not declared as a private slot is not run.
class ProcessingTest : public QObject
{
    Q_OBJECT

private slots:
    void trackSpans_data();
    void trackSpans();
    void hugeLastTrackNumberIsCheap();

    void keptLengths_data();
    void keptLengths();
    void tracksStartAtOriginWithYUp();
    void splitRebasesOnFirstKeptPoint();
    void calibrationComesBeforeThresholds();
    void rotation_data();
    void rotation();
    void units_data();
    void units();
    void shortSettingsListDoesNotCrash();
    void nonFiniteValuesReadAsZero_data();
    void nonFiniteValuesReadAsZero();
    void resultFarLargerThanFileIsRefused_data();
    void resultFarLargerThanFileIsRefused();

    void comparisonCodes_data();
    void comparisonCodes();
    void filters_data();
    void filters();
    void filterKeepsPointsOfPassingTracks();
    void allStepsTogether();
};

// Spans are given as track, first row and last row, with rows counted from 0 and both ends
// included. They are expected in rising track order, whatever the order of the rows.
void ProcessingTest::trackSpans_data()
{
    QTest::addColumn<QVector<int>>("tracks");   // track number of each row
    QTest::addColumn<SpanList>("spans");

    QTest::newRow("no rows") << QVector<int>{} << SpanList{};
    QTest::newRow("tracks in order") << QVector<int>{1, 1, 2, 2, 2, 3}
                                     << SpanList{{1, 0, 1}, {2, 2, 4}, {3, 5, 5}};
    // Track 1 runs from its first to its last row and takes track 2 with it.
    QTest::newRow("interleaved") << QVector<int>{1, 1, 2, 2, 1, 3}
                                 << SpanList{{1, 0, 4}, {2, 2, 3}, {3, 5, 5}};
    // The track number in the last row is the highest one looked for. Here it is 5, so tracks 6,
    // 7, 8 and 9 get no span although they have rows.
    QTest::newRow("only up to the last row's track")
            << QVector<int>{1, 6, 7, 2, 8, 9, 5} << SpanList{{1, 0, 0}, {2, 3, 3}, {5, 6, 6}};
    QTest::newRow("numbers below 1 belong to no track")
            << QVector<int>{0, -3, 2, 2} << SpanList{{2, 2, 3}};
    // With 0 in the last row the range from 1 to that number is empty, so not even tracks 1 and 2
    // are found.
    QTest::newRow("last track below 1") << QVector<int>{1, 2, 0} << SpanList{};
    QTest::newRow("negative last track") << QVector<int>{1, -1} << SpanList{};
    // Track 1 is in rows 1 and 4, track 2 in row 3, track 3 in rows 0, 2 and 5. Only the lowest
    // and highest row of a track count.
    QTest::newRow("unsorted numbers") << QVector<int>{3, 1, 3, 2, 1, 3}
                                      << SpanList{{1, 1, 4}, {2, 3, 3}, {3, 0, 5}};
    // An int counter running up to and including INT_MAX would overflow on its last step, so the
    // search must not rely on one.
    QTest::newRow("largest track number")
            << QVector<int>{INT_MAX, 4, INT_MAX} << SpanList{{4, 1, 1}, {INT_MAX, 0, 2}};
}

void ProcessingTest::trackSpans()
{
    QFETCH(QVector<int>, tracks);
    QFETCH(SpanList, spans);

    TrackRows rows;
    // Only the track column matters for spans. The three zeros fill up the row, which has to be
    // four ints long.
    for (int track : tracks)
        rows << track << 0 << 0 << 0;
    SpanList found;
    // The spans are copied into plain int lists so that they can be compared with the table's
    // lists directly.
    for (const TrackSpan &span : findTrackSpans(rows))
        found.append({span.track, span.first, span.last});
    QCOMPARE(found, spans);
}

void ProcessingTest::hugeLastTrackNumberIsCheap()
{
    // The last row names track 2000000000; only the numbers present cost.
    QVector<std::array<int, 3>> triples;
    // Almost two thousand million unused numbers lie between the two tracks. Visiting each of them
    // would cost far more than handling the seven rows.
    appendTrack(triples, 1, 4);
    appendTrack(triples, 2000000000, 3);
    QElapsedTimer clock;
    clock.start();
    const ProcessedDataset result = processTrackRows(rowsOf(triples), keepAll());
    QVERIFY2(clock.elapsed() < 1000, "took too long");
    QCOMPARE(result.tracks.trackLengths, (Lengths{4, 3}));
    QCOMPARE(result.tracks.trackCount, 2);
}

// The kept lengths are listed in track order, and a dropped track leaves no entry behind.
void ProcessingTest::keptLengths_data()
{
    QTest::addColumn<QVector<int>>("lengths");   // points of tracks 1, 2, ...
    QTest::addColumn<DatasetSettings>("settings");
    QTest::addColumn<Lengths>("kept");

    const QVector<int> lengths{4, 5, 10, 11, 2};
    // Setting 0 chooses the rule: "1" asks for exactly the count in setting 1, "0" for a range
    // from setting 1 to setting 2.
    QTest::newRow("exact count") << lengths << with(keepAll(), {{0, "1"}, {1, "10"}})
                                 << Lengths{10};
    QTest::newRow("range includes both bounds")
            << lengths << with(keepAll(), {{1, "5"}, {2, "10"}}) << Lengths{5, 10};
    // An empty bound does not mean "no limit". No track passes, not even the shortest.
    QTest::newRow("empty upper bound keeps none")
            << lengths << with(keepAll(), {{2, ""}}) << Lengths{};
    QTest::newRow("empty exact count keeps none")
            << lengths << with(keepAll(), {{0, "1"}, {1, ""}}) << Lengths{};
    QTest::newRow("unknown slice mode keeps none")
            << lengths << with(keepAll(), {{0, "2"}}) << Lengths{};

    // Split 3 to 7: 10 points keep 3..7, 5 keep 3..5, 2 are dropped.
    const DatasetSettings split = with(keepAll(), {{3, "1"}, {4, "3"}, {5, "7"}});
    // Split slices are counted from 1 within each track, and both ends are included. So 7 points
    // keep 3..7, which is 5 points, and 3 points keep just their last one.
    QTest::newRow("split") << QVector<int>{10, 5, 2, 7, 3} << split << Lengths{5, 3, 5, 1};
    // The switch is compared with "1", so "yes" leaves the split off and the bounds 3 and 7 have
    // no effect.
    QTest::newRow("split off when not 1") << lengths << with(split, {{3, "yes"}})
                                          << Lengths(lengths.begin(), lengths.end());
    // From and to may be equal. Slice 4 alone stays, so 10 and 5 points shrink to 1 each, and the
    // track of 2 points ends before slice 4 and is dropped.
    QTest::newRow("split to a single slice")
            << QVector<int>{10, 5, 2} << with(split, {{4, "4"}, {5, "4"}}) << Lengths{1, 1};
    QTest::newRow("split from first slice")
            << QVector<int>{10, 1} << with(split, {{4, "1"}, {5, "3"}}) << Lengths{3, 1};

    // Bounds that name no slice range keep nothing and never read outside
    // a track.
    QTest::newRow("split from 0") << lengths << with(split, {{4, "0"}}) << Lengths{};
    QTest::newRow("split from negative") << lengths << with(split, {{4, "-2"}, {5, "3"}})
                                         << Lengths{};
    QTest::newRow("split to below from") << lengths << with(split, {{4, "5"}, {5, "3"}})
                                         << Lengths{};
    QTest::newRow("split fields left empty") << lengths << with(split, {{4, ""}, {5, ""}})
                                             << Lengths{};
}

void ProcessingTest::keptLengths()
{
    QFETCH(QVector<int>, lengths);
    QFETCH(DatasetSettings, settings);
    QFETCH(Lengths, kept);

    QVector<std::array<int, 3>> triples;
    // Track numbers start at 1, because 0 and below belong to no track.
    for (int t = 0; t < lengths.size(); ++t)
        appendTrack(triples, t + 1, lengths.at(t));
    const TrackSet tracks = processTrackRows(rowsOf(triples), settings).tracks;

    // The parts of a track set must agree: one length per track, and two coordinates per counted
    // point. Kept lengths 5 and 10 need 30 values in points.
    QCOMPARE(tracks.trackLengths, kept);
    QCOMPARE(tracks.trackCount, kept.size());
    int sum = 0;
    for (int n : kept)
        sum += n;
    QCOMPARE(tracks.points.size(), 2 * sum);
}

void ProcessingTest::tracksStartAtOriginWithYUp()
{
    // Track 1 spans the row of track 2, so those points belong to both.
    const TrackRows rows = rowsOf({{1, 10, 20}, {2, 13, 24}, {1, 11, 25}, {3, 7, 7}});
    // Track 1 takes in rows 0 to 2, so (10, 20), (13, 24), (11, 25) become (0, 0), (3, -4), (1,
    // -5): the first point is subtracted and y changes sign. Track 2 still has its own point, so 4
    // rows give 5 points.
    const TrackSet tracks = processTrackRows(rows, keepAll()).tracks;
    QCOMPARE(tracks.trackLengths, (Lengths{3, 1, 1}));
    QCOMPARE(tracks.points, (Points{0, 0, 3, -4, 1, -5, 0, 0, 0, 0}));
}

void ProcessingTest::splitRebasesOnFirstKeptPoint()
{
    QVector<std::array<int, 3>> triples;
    // The squares make the steps in x uneven (1, 3, 5, 7, 9). With even steps every run of three
    // points would look alike after the shift, and a wrong choice of slices would not show.
    for (int i = 0; i < 6; ++i)
        triples.append({1, i * i, 2 * i});
    const DatasetSettings split = with(keepAll(), {{3, "1"}, {4, "3"}, {5, "5"}});
    const TrackSet tracks = processTrackRows(rowsOf(triples), split).tracks;
    // Old points 3..5 are (4, 4), (9, 6), (16, 8).
    QCOMPARE(tracks.points, (Points{0, 0, 5, -2, 12, -4}));
}

void ProcessingTest::calibrationComesBeforeThresholds()
{
    // Accumulated distances 10 and 30 pixels, halved to 5 and 15.
    QVector<std::array<int, 3>> triples;
    appendTrack(triples, 1, 11, 1);
    appendTrack(triples, 2, 11, 3);
    const DatasetSettings settings
            = with(keepAll(), {{15, "0.5"}, {6, "1"}, {8, "2"}, {9, "6"}});
    const ProcessedDataset result = processTrackRows(rowsOf(triples), settings);
    // Less than 6 lets 5 through and stops 15. Compared in pixels, 10 and 30 would both fail and
    // no track would be left.
    QCOMPARE(result.tracks.trackLengths, (Lengths{11}));
    QCOMPARE(xyOf(result.tracks.points, true).last(), 5.0);
    QCOMPARE(result.calibration, 0.5);

    // Velocities 15 / (10 * 2) and 5 / 20, in calibrated units.
    const DatasetSettings velocity
            = with(keepAll(), {{15, "0.5"}, {11, "1"}, {12, "1"}, {13, "0.5"}});
    // Both tracks have 11 points, so the length cannot tell which one was kept. The last x can: 15
    // belongs to track 2, whose velocity is 0.75 against 0.25 for track 1.
    QCOMPARE(processTrackRows(rowsOf(triples), velocity).tracks.trackLengths, (Lengths{11}));
    QCOMPARE(xyOf(processTrackRows(rowsOf(triples), velocity).tracks.points, true).last(),
             15.0);
}

void ProcessingTest::rotation_data()
{
    QTest::addColumn<QString>("angle");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");   // as stored, y up

    // The second point lies at x = 1, y = 0 in file orientation.
    QTest::newRow("0") << "0" << 1.0 << 0.0;
    // The cosine of a quarter turn comes out as about 6e-17 in doubles, not 0. QCOMPARE allows a
    // relative difference only, so the expected value has to be that same cosine.
    QTest::newRow("90") << "90" << std::cos(3.141592653589793 / 2) << -1.0;
    // Turning (1, 0) by 90 leads to y = 1 in file orientation, which is stored as -1 once y points
    // up. Turning by -90 gives the opposite sign.
    QTest::newRow("-90") << "-90" << std::cos(3.141592653589793 / 2) << 1.0;
    QTest::newRow("180") << "180" << -1.0 << -std::sin(3.141592653589793);
    QTest::newRow("text reads as 0") << "abc" << 1.0 << 0.0;
    QTest::newRow("nan reads as 0") << "nan" << 1.0 << 0.0;
    QTest::newRow("inf reads as 0") << "inf" << 1.0 << 0.0;
    QTest::newRow("beyond a double reads as 0") << "-1e400" << 1.0 << 0.0;
}

void ProcessingTest::rotation()
{
    QFETCH(QString, angle);
    QFETCH(double, x);
    QFETCH(double, y);

    // The turn is about the track's first point: that one ends at (0, 0) for each angle, and (6,
    // 5) is (1, 0) relative to it.
    const TrackRows rows = rowsOf({{1, 5, 5}, {1, 6, 5}});
    const TrackSet tracks = processTrackRows(rows, with(keepAll(), {{19, "1"}, {20, angle}}))
                                    .tracks;
    QCOMPARE(tracks.points.mid(0, 2), (Points{0, 0}));
    QCOMPARE(tracks.points.at(2), x);
    QCOMPARE(tracks.points.at(3), y);
}

void ProcessingTest::units_data()
{
    QTest::addColumn<QString>("lengthIndex");
    QTest::addColumn<QString>("timeIndex");
    QTest::addColumn<QString>("lengthUnit");
    QTest::addColumn<QString>("timeUnit");

    QTest::newRow("units") << "0" << "0" << "unit" << "unit";
    QTest::newRow("mm min") << "1" << "1" << "mm" << "min";
    // The micro sign is spelled as its UTF-8 bytes, so the expected text does not depend on the
    // encoding the compiler assumes for the source.
    QTest::newRow("micro sec") << "2" << "2" << QString::fromUtf8("\xc2\xb5m") << "sec";
    QTest::newRow("nm") << "3" << "0" << "nm" << "unit";
    // The rows above use length indices 0 to 3 and time indices 0 to 2, so 4 and 3 are the next
    // ones after them. A number without a name gives an empty unit, not the default.
    QTest::newRow("out of range") << "4" << "3" << "" << "";
    // Text that is no number reads as index 0, so these come out as "unit" and not as empty.
    QTest::newRow("text") << "x" << "" << "unit" << "unit";
}

void ProcessingTest::units()
{
    QFETCH(QString, lengthIndex);
    QFETCH(QString, timeIndex);
    QFETCH(QString, lengthUnit);
    QFETCH(QString, timeUnit);

    // Units, interval and calibration come from the settings and not from the points, so a single
    // point is enough here.
    const ProcessedDataset result = processTrackRows(
            rowsOf({{1, 0, 0}}),
            with(keepAll(), {{16, lengthIndex}, {18, timeIndex}, {17, "1.5"}, {15, "0.25"}}));
    QCOMPARE(result.lengthUnit, lengthUnit);
    QCOMPARE(result.timeUnit, timeUnit);
    QCOMPARE(result.timeInterval, 1.5);
    QCOMPARE(result.calibration, 0.25);
}

void ProcessingTest::shortSettingsListDoesNotCrash()
{
    // Settings 2 to 20 are absent. The outcome is the same as for an empty upper length bound: no
    // track is kept.
    const ProcessedDataset result = processTrackRows(rowsOf({{1, 0, 0}}), {"0", "1"});
    QCOMPARE(result.tracks.trackCount, 0);
    QVERIFY(result.tracks.points.isEmpty());
}

void ProcessingTest::filters_data()
{
    QTest::addColumn<QString>("filter");   // "distance" or "velocity"
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("timeInterval");
    QTest::addColumn<Lengths>("kept");

    // Tracks of 2, 3, 4 and 1 points, one pixel per slice: accumulated
    // distances 1, 2, 3 and 0; over a time interval of 2 every moving
    // track has velocity 0.5.
    QTest::newRow("less than, strict") << "distance" << "1" << "2" << "2" << "" << "2"
                                       << Lengths{2, 1};
    // A value equal to the threshold does not pass. Of the distances 1, 2, 3 and 0 only 3 is above
    // 2, and it belongs to the track of 4 points.
    QTest::newRow("more than, strict") << "distance" << "1" << "1" << "2" << "" << "2"
                                       << Lengths{4};
    QTest::newRow("between, strict") << "distance" << "1" << "0" << "1" << "3" << "2"
                                     << Lengths{3};
    // The bounds are not swapped when they come in the wrong order. No distance is above 3 and
    // below 1 at once.
    QTest::newRow("between, from above to") << "distance" << "1" << "0" << "3" << "1" << "2"
                                            << Lengths{};
    // Kind "0" measures straight from the first to the last point. These tracks are straight, so
    // the values equal the accumulated ones, and 2 and 3 are above 1.5.
    QTest::newRow("euclidean") << "distance" << "0" << "1" << "1.5" << "" << "2"
                               << Lengths{3, 4};
    // An unknown code applies no filter.
    QTest::newRow("distance, unknown code") << "distance" << "1" << "3" << "100" << "" << "2"
                                            << Lengths{2, 3, 4, 1};
    QTest::newRow("distance, empty code") << "distance" << "1" << "" << "100" << "" << "2"
                                          << Lengths{2, 3, 4, 1};
    QTest::newRow("distance off") << "off" << "1" << "2" << "0" << "" << "2"
                                  << Lengths{2, 3, 4, 1};

    // The velocity is (n - 1) / ((n - 1) * 2) = 0.5 for each track with more than one point. The
    // single point has no duration and counts as 0, so it is slower than 0.6 too.
    QTest::newRow("slower than") << "velocity" << "" << "2" << "0.6" << "" << "2"
                                 << Lengths{2, 3, 4, 1};
    QTest::newRow("faster than, strict") << "velocity" << "" << "1" << "0.5" << "" << "2"
                                         << Lengths{};
    QTest::newRow("faster than 0") << "velocity" << "" << "1" << "0" << "" << "2"
                                   << Lengths{2, 3, 4};
    // With an interval of 0 no track has a duration, and the velocity is taken as 0 instead of
    // dividing by zero. All four are then slower than 0.1, and none is faster than 0 in the next
    // row.
    QTest::newRow("time interval 0, slower") << "velocity" << "" << "2" << "0.1" << "" << "0"
                                             << Lengths{2, 3, 4, 1};
    QTest::newRow("time interval 0, faster than 0")
            << "velocity" << "" << "1" << "0" << "" << "" << Lengths{};
    QTest::newRow("velocity between") << "velocity" << "" << "0" << "0.4" << "0.6" << "2"
                                      << Lengths{2, 3, 4};
    QTest::newRow("velocity, unknown code") << "velocity" << "" << "9" << "0" << "" << "2"
                                            << Lengths{2, 3, 4, 1};
    // A "nan" interval reads as 0, and a track without duration moves at 0.
    QTest::newRow("not a number reads as 0")
            << "velocity" << "" << "2" << "100" << "" << "nan" << Lengths{2, 3, 4, 1};
    // With the threshold read as 0 this equals "faster than 0": the moving tracks stay and the
    // single point goes.
    QTest::newRow("not a number as threshold reads as 0")
            << "velocity" << "" << "1" << "nan" << "" << "2" << Lengths{2, 3, 4};
}

void ProcessingTest::filters()
{
    QFETCH(QString, filter);
    QFETCH(QString, kind);
    QFETCH(QString, code);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, timeInterval);
    QFETCH(Lengths, kept);

    QVector<std::array<int, 3>> triples;
    // The four lengths differ, so the list of kept lengths shows by itself which tracks passed.
    appendTrack(triples, 1, 2);
    appendTrack(triples, 2, 3);
    appendTrack(triples, 3, 4);
    appendTrack(triples, 4, 1);

    DatasetSettings settings = with(keepAll(), {{17, timeInterval}});
    // With "off" neither branch runs, and both filter switches keep the "0" from keepAll. The code
    // and threshold of that row are then not used.
    if (filter == "distance")
        settings = with(settings, {{6, "1"}, {7, kind}, {8, code}, {9, from}, {10, to}});
    else if (filter == "velocity")
        settings = with(settings, {{11, "1"}, {12, code}, {13, from}, {14, to}});
    QCOMPARE(processTrackRows(rowsOf(triples), settings).tracks.trackLengths, kept);
}

// Each row is checked in both directions, from code to mode and from mode to stored text. The
// three known codes survive the round trip, while other text becomes NoMode and is stored as
// empty.
void ProcessingTest::comparisonCodes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("stored");   // what the form writes for the mode

    QTest::newRow("less") << "2" << int(TrackFilters::LessThan) << "2";
    QTest::newRow("more") << "1" << int(TrackFilters::MoreThan) << "1";
    QTest::newRow("between") << "0" << int(TrackFilters::Between) << "0";
    // The comparison is exact: nothing else names a filter.
    QTest::newRow("empty") << "" << int(TrackFilters::NoMode) << "";
    QTest::newRow("other digit") << "3" << int(TrackFilters::NoMode) << "";
    QTest::newRow("leading space") << " 2" << int(TrackFilters::NoMode) << "";
    QTest::newRow("leading zero") << "01" << int(TrackFilters::NoMode) << "";
    QTest::newRow("trailing space") << "0 " << int(TrackFilters::NoMode) << "";
}

void ProcessingTest::comparisonCodes()
{
    QFETCH(QString, code);
    QFETCH(int, mode);
    QFETCH(QString, stored);

    QCOMPARE(TrackFilters::modeFromComparison(code), mode);
    QCOMPARE(TrackFilters::comparisonCode(mode), stored);
}

void ProcessingTest::filterKeepsPointsOfPassingTracks()
{
    // The tracks end at (1, 0), (5, 0) and (2, 2), at straight distances of 1, 5 and about 2.83,
    // so less than 3 drops the middle one. The filter changes all four arguments in place. They
    // have to shrink together, or later points would be counted towards the wrong track.
    Points x{0, 1, 0, 5, 0, 2};
    Points y{0, 0, 0, 0, 0, 2};
    Lengths lengths{2, 2, 2};
    int count = 3;
    TrackFilters::byDistance(x, y, lengths, count, "euclid", 3, 0, TrackFilters::LessThan);
    QCOMPARE(x, (Points{0, 1, 0, 2}));
    QCOMPARE(y, (Points{0, 0, 0, 2}));
    QCOMPARE(lengths, (Lengths{2, 2}));
    QCOMPARE(count, 2);

    // An unknown kind of distance drops every track, here the two left from the first call. An
    // unknown comparison code, by contrast, applies no filter.
    TrackFilters::byDistance(x, y, lengths, count, "sideways", 3, 0, TrackFilters::LessThan);
    QVERIFY(x.isEmpty() && y.isEmpty() && lengths.isEmpty());
    QCOMPARE(count, 0);
}

void ProcessingTest::allStepsTogether()
{
    // Split to points 2 to 4, half a unit per pixel and 2 per slice: the kept
    // parts of the tracks end 1, 3 and 2 units out, at 0.25, 0.75 and 0.5.
    QVector<std::array<int, 3>> triples;
    // Points 2 to 4 are two steps apart, so dx 1, 3 and 2 give 2, 6 and 4 pixels, or 1, 3 and 2
    // units. Two steps of 2 last 4, which gives the velocities 0.25, 0.75 and 0.5.
    appendTrack(triples, 1, 5, 1);
    appendTrack(triples, 2, 5, 3);
    appendTrack(triples, 3, 5, 2);
    // Farther than 1.5 drops track 1, slower than 0.6 drops track 2.
    const DatasetSettings settings = with(keepAll(), {{3, "1"}, {4, "2"}, {5, "4"},
                                                      {15, "0.5"}, {17, "2"},
                                                      {6, "1"}, {7, "0"}, {8, "1"}, {9, "1.5"},
                                                      {11, "1"}, {12, "2"}, {13, "0.6"},
                                                      {19, "1"}, {20, "90"}});
    const TrackSet tracks = processTrackRows(rowsOf(triples), settings).tracks;
    QCOMPARE(tracks.trackCount, 1);
    QCOMPARE(tracks.trackLengths, Lengths{3});
    // Track 3 from (0, 0) to (2, 0), turned a quarter in file orientation.
    const double a = 90.0 / 180 * 3.141592653589793;
    Points expected;
    // The cosine of the quarter turn is tiny but not 0, so the expected points keep that
    // remainder. For x = 0 the second term is -0.0, which compares equal to 0.0.
    for (const double x : {0.0, 1.0, 2.0})
        expected << x * std::cos(a) << -(x * std::sin(a));
    QCOMPARE(tracks.points, expected);
}

void ProcessingTest::nonFiniteValuesReadAsZero_data()
{
    QTest::addColumn<QString>("value");
    // The values cover the words for non-finite numbers as well as numbers too large to hold: the
    // largest double is about 1.8e308.
    for (const char *value : {"nan", "NaN", "inf", "-inf", "1e400", "-1e999"})
        QTest::newRow(value) << value;
}

void ProcessingTest::nonFiniteValuesReadAsZero()
{
    QFETCH(QString, value);

    // Calibration and time interval as text that does not parse: every
    // point at (0, 0), both stored as 0, the dataset still has its track.
    const ProcessedDataset result = processTrackRows(
            rowsOf({{1, 5, 5}, {1, 9, 2}}), with(keepAll(), {{15, value}, {17, value}}));
    QCOMPARE(result.calibration, 0.0);
    QCOMPARE(result.timeInterval, 0.0);
    // The second point lies (4, 3) from the first with y up, and a scale of 0 brings it to (0, 0)
    // as well. A NaN or infinite scale would leave values here that differ from 0.
    QCOMPARE(result.tracks.points, (Points{0, 0, 0, 0}));
}

void ProcessingTest::resultFarLargerThanFileIsRefused_data()
{
    QTest::addColumn<bool>("bySlice");
    QTest::addColumn<DatasetSettings>("settings");
    QTest::addColumn<int>("refusal");
    // This counts points, each of which is two values in the result's list.
    QTest::addColumn<qsizetype>("points");   // kept, or refused

    // 800 tracks of 100 slices. Written slice by slice, every track spans
    // from its row in the first slice to its row in the last: 79201 rows.
    const DatasetSettings anyLength = with(keepAll(), {{2, "1000000"}});
    const int overlap = int(ProcessingRefusal::SpansOverlap);
    const int none = int(ProcessingRefusal::None);
    // Track t has its first row at t - 1 and its last at 99 * 800 + t - 1, which makes 79201 rows
    // per span. All 800 spans would turn 80000 rows into 63360800 points. The cast gives the value
    // the column's exact type, which QtTest insists on.
    QTest::newRow("sorted by slice") << true << anyLength << overlap << qsizetype(800) * 79201;
    // Grouped by track, the spans do not overlap, so the same 80000 rows give just 80000 points.
    QTest::newRow("sorted by track") << false << anyLength << none << qsizetype(800) * 100;
    // Only what is kept counts: a split to five points is small again.
    QTest::newRow("sorted by slice, split")
            << true << with(anyLength, {{3, "1"}, {4, "1"}, {5, "5"}}) << none
            << qsizetype(800) * 5;
    // The length filter drops the long spans before they cost anything.
    QTest::newRow("sorted by slice, short tracks only") << true << keepAll() << none
                                                        << qsizetype(0);
}

void ProcessingTest::resultFarLargerThanFileIsRefused()
{
    QFETCH(bool, bySlice);
    QFETCH(DatasetSettings, settings);
    QFETCH(int, refusal);
    QFETCH(qsizetype, points);

    const int tracks = 800;
    const int slices = 100;
    TrackRows rows;
    // Both orders produce the same set of rows. The outer loop runs over slices or over tracks,
    // and track and slice are then taken from whichever loop counts them.
    for (int outer = 0; outer < (bySlice ? slices : tracks); ++outer) {
        for (int inner = 0; inner < (bySlice ? tracks : slices); ++inner) {
            const int track = 1 + (bySlice ? inner : outer);
            const int slice = 1 + (bySlice ? outer : inner);
            rows << track << slice << track + slice << slice;
        }
    }

    // The clock starts once the rows are built, so the limit applies to the processing alone.
    QElapsedTimer clock;
    clock.start();
    const ProcessedDataset result = processTrackRows(rows, settings);
    QVERIFY2(clock.elapsed() < 2000, "took too long");
    QCOMPARE(int(result.refusal), refusal);
    // There is no partial result. Either the points are there and refusedPoints is 0, or the track
    // set is empty and refusedPoints tells how large it would have become.
    if (result.refusal == ProcessingRefusal::None) {
        QCOMPARE(result.tracks.points.size() / 2, points);
        QCOMPARE(result.refusedPoints, qsizetype(0));
    } else {
        QCOMPARE(result.refusedPoints, points);
        QVERIFY(result.tracks.points.isEmpty());
        QVERIFY(result.tracks.trackLengths.isEmpty());
        QCOMPARE(result.tracks.trackCount, 0);
    }
}

// The tests need no application object, so this main creates none. The moc include comes after the
// class because its Q_OBJECT code is generated from this source file.
QTEST_APPLESS_MAIN(ProcessingTest)
#include "tst_processing.moc"
