/*
 * Checks directionBins, densityValues and velocityBins against expectations that are reached
 * without calling them. The direction and density tests turn short point lists into a TrackSet and
 * pass its points, lengths and count on; what matters there is the direction from the origin to
 * each track's last point. Fixed cases pin exact edges, while a spread of 49 directions is
 * compared with a brute-force angular distance. The velocity tests hand over plain numbers with
 * their maximum and minimum and check the axis limits, the bin count and the counts per bin.
 * Unusable input has to give an empty result.
 */
#include "measures/diagrambins.h"
#include "tests/support/trackfixtures.h"

#include <QtTest>

#include <cmath>
#include <limits>
#include <numeric>

// Expected values are worked out by hand or by plain angular distance, not
// by the sector count the code uses.

using TestSupport::trackSet;

namespace {

const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Pixel-free tracks that end at 0, 90 and about 161.57 degrees.
const QList<QVector<QPointF>> ThreeEnds{{{0, 0}, {2, 0}, {5, 0}},
                                        {{0, 0}, {0, 20}},
                                        {{0, 0}, {-3, 1}}};

// End points clear of every half degree, each behind a detour, so the
// result cannot depend on how an edge is tipped or on the inner points.
struct SpreadTracks
{
    // The points handed to the functions under test; directions holds the matching end angles in
    // degrees, one per track, from which the expected counts are made.
    TrackSet set;
    QList<double> directions;
};

// Builds 49 tracks whose ends run from 0.29 to about 340.67 degrees in steps of 7.0913. Tests
// compare distances with half an opening, which is a multiple of 0.5, so an end exactly on such an
// edge would make the expected count depend on rounding.
SpreadTracks spreadTracks()
{
    SpreadTracks spread;
    QList<QVector<QPointF>> tracks;
    for (int j = 0; j < 49; ++j) {
        const double phi = 0.29 + 7.0913 * j;
        const double a = phi * 3.141592653589793 / 180;
        // Lengths cycle through 1, 4.7, 8.4, 12.1 and 15.8, so a result that depended on distance
        // rather than direction would show up.
        const double r = 1 + (j % 5) * 3.7;
        spread.directions << phi;
        tracks << QVector<QPointF>{{0, 0}, {-7.0 * (j % 3), 4.0 * (j % 2)},
                                   {r * std::cos(a), r * std::sin(a)}};
    }
    spread.set = trackSet(tracks);
    return spread;
}

double angularDistance(double phi, double direction)
{
    double diff = std::fmod(phi - direction + 720.0, 360.0);
    return diff > 180 ? 360 - diff : diff;
}

} // namespace

// Qt Test runs the private slots as tests. A slot with the suffix _data runs before its namesake
// and supplies the rows, and the namesake then runs once per row, so the two names must stay
// paired.
class DiagramBinsTest : public QObject
{
    Q_OBJECT

private slots:
    void directionBinsByHand();
    void directionBinsMatchAngularDistance_data();
    void directionBinsMatchAngularDistance();
    void originEndpointCountsInEveryDirection();
    void refusedRangeIntervals_data();
    void refusedRangeIntervals();

    void densityByHand_data();
    void densityByHand();
    void densityMatchesAngularDistance();
    void densityOfOriginEndpoint();

    void velocityBins_data();
    void velocityBins();
    void velocityBinsAreCapped();
    void refusedVelocityAxes_data();
    void refusedVelocityAxes();
};

void DiagramBinsTest::directionBinsByHand()
{
    const TrackSet set = trackSet(ThreeEnds);
    // Angle 66: the 0 degree end lies in the sectors of directions -33..33,
    // the 90 degree end in 57..123, the 161.57 degree end in 129..194.
    QCOMPARE(directionBins(66, 180, set.points, set.trackLengths, set.trackCount),
             (QList<double>{34 + 67 + 51, 33 + 15}));

    // With one direction per bin, the index is the direction itself, which exposes both edges of
    // each sector. The sector around 0 wraps, so it also covers 327 to 359.
    const QList<double> single = directionBins(66, 1, set.points, set.trackLengths,
                                               set.trackCount);
    QCOMPARE(single.size(), 360);
    QCOMPARE(single.at(0), 1.0);
    QCOMPARE(single.at(33), 1.0);
    QCOMPARE(single.at(34), 0.0);
    QCOMPARE(single.at(57), 1.0);
    QCOMPARE(single.at(123), 1.0);
    QCOMPARE(single.at(124), 0.0);
    QCOMPARE(single.at(129), 1.0);
    QCOMPARE(single.at(195), 0.0);
    QCOMPARE(single.at(327), 1.0);
}

void DiagramBinsTest::directionBinsMatchAngularDistance_data()
{
    QTest::addColumn<int>("interiorAngle");
    QTest::addColumn<int>("rangeInterval");

    // The angles include odd ones, whose half falls between whole degrees, and values on and
    // beyond the half circle, where a sector is no longer convex.
    for (int angle : {1, 66, 180, 181, 260}) {
        for (int range : {1, 10, 45, 180})
            QTest::addRow("angle %d, range %d", angle, range) << angle << range;
    }
}

void DiagramBinsTest::directionBinsMatchAngularDistance()
{
    QFETCH(int, interiorAngle);
    QFETCH(int, rangeInterval);

    const SpreadTracks spread = spreadTracks();
    const QList<double> bins = directionBins(interiorAngle, rangeInterval, spread.set.points,
                                             spread.set.trackLengths, spread.set.trackCount);
    QCOMPARE(bins.size(), 360 / rangeInterval);
    for (int i = 0; i < bins.size(); ++i) {
        int expected = 0;
        // A bin adds up the counts of its whole-degree directions, so one track can count several
        // times in a bin. With range 10, bin 2 sums directions 20 to 29.
        for (int d = i * rangeInterval; d < (i + 1) * rangeInterval; ++d) {
            for (double phi : spread.directions)
                expected += angularDistance(phi, d) <= interiorAngle / 2.0 ? 1 : 0;
        }
        QCOMPARE(bins.at(i), double(expected));
    }
}

// An end at the origin has no direction and is expected in every sector. Both tracks then count
// once per direction: range 10 gives 36 bins of 20.
void DiagramBinsTest::originEndpointCountsInEveryDirection()
{
    // A one-point track, and one that returns to where it started.
    const TrackSet set = trackSet({{{0, 0}}, {{0, 0}, {3, 3}, {0, 0}}});
    for (int range : {1, 10, 180}) {
        const QList<double> bins = directionBins(30, range, set.points, set.trackLengths,
                                                 set.trackCount);
        QCOMPARE(bins, QVector<double>(360 / range, 2.0 * range).toList());
    }
}

void DiagramBinsTest::refusedRangeIntervals_data()
{
    QTest::addColumn<int>("rangeInterval");

    // An interval must be positive and divide 360 evenly. 7 would leave a remainder of 3 degrees,
    // 361 and 720 exceed the circle, and the smallest int cannot be negated without overflow.
    for (int range : {0, -10, 7, 361, 720, std::numeric_limits<int>::min()})
        QTest::addRow("%d", range) << range;
}

void DiagramBinsTest::refusedRangeIntervals()
{
    QFETCH(int, rangeInterval);

    const TrackSet set = trackSet(ThreeEnds);
    QVERIFY(directionBins(66, rangeInterval, set.points, set.trackLengths, set.trackCount)
                    .isEmpty());
}

void DiagramBinsTest::densityByHand_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QList<double>>("firstOfRuns");   // value at the start of each run
    QTest::addColumn<QList<int>>("runStarts");

    const double third = 1.0 / 3;
    // At 0: the 0 degree end from opening 1, the 90 degree end from 180;
    // beyond 180 the complement around 180 keeps the 161.57 degree end out
    // until the opening around 180 is below 36.87 degrees, from 324 on.
    QTest::newRow("0") << 0 << QList<double>{0, third, 2 * third, 1}
                       << QList<int>{0, 1, 180, 324};
    // At 90 (opposite 270): the 90 degree end from 1, the 161.57 degree end
    // from 143.13 on, the 0 degree end from 180.
    QTest::newRow("90") << 90 << QList<double>{0, third, 2 * third, 1}
                        << QList<int>{0, 1, 144, 180};
    // At 359 the opposite 539 folds to 179: the 0 degree end from 2; the
    // 90 degree end lies on the edge of the opening 178 around 179 and
    // leaves from 183; the 161.57 degree end leaves from 326.
    QTest::newRow("359") << 359 << QList<double>{0, third, 2 * third, 1}
                         << QList<int>{0, 2, 183, 326};
}

// Each row describes 360 values as runs of equal height. For position 0 these are index 0, then 1
// to 179, 180 to 323 and 324 to 359, with heights 0, 1/3, 2/3 and 1.
void DiagramBinsTest::densityByHand()
{
    QFETCH(int, position);
    QFETCH(QList<double>, firstOfRuns);
    QFETCH(QList<int>, runStarts);

    const TrackSet set = trackSet(ThreeEnds);
    const QList<double> values = densityValues(position, set.points, set.trackLengths,
                                               set.trackCount);
    QCOMPARE(values.size(), 360);
    // Closes the last run, so that run + 1 is a valid index for it too.
    runStarts << 360;
    for (int run = 0; run < firstOfRuns.size(); ++run) {
        for (int j = runStarts.at(run); j < runStarts.at(run + 1); ++j) {
            // qFuzzyCompare works with a relative tolerance, which is useless near 0; adding 1 to
            // both sides makes the expected height 0 comparable.
            if (!qFuzzyCompare(1 + values.at(j), 1 + firstOfRuns.at(run)))
                QFAIL(qPrintable(QStringLiteral("value %1 is %2, not %3")
                                         .arg(j).arg(values.at(j)).arg(firstOfRuns.at(run))));
        }
    }
}

void DiagramBinsTest::densityMatchesAngularDistance()
{
    const SpreadTracks spread = spreadTracks();
    // Kept as a double so that inside / n below is not an integer division.
    const double n = spread.directions.size();
    // Positions on both sides of 180 and next to 360 exercise the opposite direction and its
    // wrap-around.
    for (int position : {0, 45, 179, 180, 181, 300, 359}) {
        const QList<double> values = densityValues(position, spread.set.points,
                                                   spread.set.trackLengths,
                                                   spread.set.trackCount);
        QCOMPARE(values.size(), 360);
        QCOMPARE(values.at(0), 0.0);
        // Index j is the full opening in degrees, so an end counts up to j / 2.0 to either side.
        // The loop starts at 1 because each value is also compared with its predecessor: a wider
        // opening cannot lose one of these ends.
        for (int j = 1; j < 360; ++j) {
            int inside = 0;
            for (double phi : spread.directions)
                inside += angularDistance(phi, position) <= j / 2.0 ? 1 : 0;
            QCOMPARE(values.at(j), inside / n);
            QVERIFY(values.at(j) >= values.at(j - 1));
        }
    }
}

// The value falls from 1 to 0.5 at opening 181, where only the track ending at 90 degrees still
// counts, so densities need not rise steadily once a track ends at the origin.
void DiagramBinsTest::densityOfOriginEndpoint()
{
    // Inside every sector, so in every value up to 180, and, as part of
    // every complement's sector, in none beyond.
    const TrackSet set = trackSet({{{0, 0}}, {{0, 0}, {0, 4}}});
    const QList<double> values = densityValues(90, set.points, set.trackLengths,
                                               set.trackCount);
    QCOMPARE(values.at(0), 0.0);
    for (int j = 1; j <= 180; ++j)
        QCOMPARE(values.at(j), 1.0);
    for (int j = 181; j < 360; ++j)
        QCOMPARE(values.at(j), 0.5);
}

void DiagramBinsTest::velocityBins_data()
{
    QTest::addColumn<QList<double>>("velocities");
    QTest::addColumn<double>("width");
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<double>("binWidth");
    QTest::addColumn<QList<double>>("bins");

    QTest::newRow("2.6, 3.1, 3.9 at 0.5")
            << QList<double>{2.6, 3.1, 3.9} << 0.5 << 2 << 4 << 0.5
            << QList<double>{0, 1, 1, 1};
    QTest::newRow("one per bin") << QList<double>{0.2, 0.7, 1.1, 1.6} << 0.5 << 0 << 2 << 0.5
                                 << QList<double>{1, 1, 1, 1};
    QTest::newRow("width 0.3 over a span of 2")
            << QList<double>{2.6, 3.1, 3.9} << 0.3 << 2 << 4 << 2.0 / 7
            << QList<double>{0, 0, 1, 1, 0, 0, 1};
    QTest::newRow("a lower edge belongs to its bin")
            << QList<double>{1.5, 2.0, 2.5} << 0.5 << 1 << 3 << 0.5
            << QList<double>{0, 1, 1, 1};
    QTest::newRow("whole-number maximum at the top edge")
            << QList<double>{1, 2, 3} << 1.0 << 0 << 3 << 1.0 << QList<double>{0, 1, 2};
    QTest::newRow("maximum's fraction below one half")
            << QList<double>{2.2, 3.2} << 1.0 << 1 << 3 << 1.0 << QList<double>{0, 2};
    QTest::newRow("a one-point track's velocity 0")
            << QList<double>{0, 1.2} << 0.5 << 0 << 1 << 0.5 << QList<double>{1, 1};
    QTest::newRow("every velocity below 0.5") << QList<double>{0.1, 0.3, 0} << 0.25 << 0 << 1
                                              << 1.0 << QList<double>{3};
    QTest::newRow("width over twice the span")
            << QList<double>{2.6, 3.9} << 5.0 << 2 << 4 << 2.0 << QList<double>{2};
    // A negative time interval: the maximum of the summary stays at 0.
    QTest::newRow("negative velocities")
            << QList<double>{-2.6, -3.1, 0} << 1.0 << -3 << 0 << 1.0
            << QList<double>{2, 0, 1};
    QTest::newRow("a velocity that is no number")
            << QList<double>{1.0, NaN, 0.6} << 1.0 << 0 << 1 << 1.0 << QList<double>{2};
}

void DiagramBinsTest::velocityBins()
{
    QFETCH(QList<double>, velocities);
    QFETCH(double, width);
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(double, binWidth);
    QFETCH(QList<double>, bins);

    // The summary's way: the maximum starts at 0, the minimum at the maximum.
    double maximum = 0;
    // A NaN compares false and so leaves both extremes untouched. Starting the minimum from the
    // finished maximum, not from 0, lets it stay positive when all velocities are, so the order of
    // the two loops matters.
    for (double v : velocities)
        maximum = v > maximum ? v : maximum;
    double minimum = maximum;
    for (double v : velocities)
        minimum = v < minimum ? v : minimum;

    // The leading :: is needed because the test slot of the same name hides the free function
    // inside this class.
    const VelocityBins result = ::velocityBins(velocities, maximum, minimum, width);
    QVERIFY(result.valid);
    QCOMPARE(result.lo, lo);
    QCOMPARE(result.hi, hi);
    QCOMPARE(result.span, hi - lo);
    QCOMPARE(result.n, bins.size());
    QCOMPARE(result.width, binWidth);
    QCOMPARE(result.bins, bins);
}

void DiagramBinsTest::velocityBinsAreCapped()
{
    // The axis runs from 2 to 4, so these widths ask for 2e9, 2e300 and 20000 bins. The second
    // count fits in no integer type, so the limit has to hold before a conversion to int.
    for (double width : {1e-9, 1e-300, 2.0 / 20000}) {
        const VelocityBins result = ::velocityBins({2.6, 4.0}, 4.0, 2.6, width);
        QVERIFY(result.valid);
        QCOMPARE(result.n, MaxVelocityBins);
        QCOMPARE(result.bins.size(), MaxVelocityBins);
        QCOMPARE(result.width, 2.0 / MaxVelocityBins);
        // Both velocities must still be counted after the bins have been widened.
        QCOMPARE(std::accumulate(result.bins.cbegin(), result.bins.cend(), 0.0), 2.0);
        QCOMPARE(result.bins.last(), 1.0);   // 4.0, the top edge
    }
    // Just below the cap the width is kept.
    const VelocityBins kept = ::velocityBins({0, 9999}, 9999, 0, 1);
    QCOMPARE(kept.n, 9999);
    QCOMPARE(kept.width, 1.0);
}

void DiagramBinsTest::refusedVelocityAxes_data()
{
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("width");

    QTest::newRow("width 0") << 3.0 << 1.0 << 0.0;
    QTest::newRow("negative width") << 3.0 << 1.0 << -1.0;
    QTest::newRow("infinite width") << 3.0 << 1.0 << Inf;
    QTest::newRow("width no number") << 3.0 << 1.0 << NaN;
    QTest::newRow("maximum beyond an int") << 3e9 << 1.0 << 1.0;
    QTest::newRow("minimum beyond an int") << 0.0 << -3e9 << 1.0;
    // Each end fits in an int here, but their difference of 4e9 does not.
    QTest::newRow("span beyond an int") << 2e9 << -2e9 << 1.0;
    QTest::newRow("infinite maximum") << Inf << 1.0 << 1.0;
    QTest::newRow("maximum no number") << NaN << 1.0 << 1.0;
}

// A refused axis must be marked invalid and carry no bins, so a caller that reads only the bins
// finds nothing to draw.
void DiagramBinsTest::refusedVelocityAxes()
{
    QFETCH(double, maximum);
    QFETCH(double, minimum);
    QFETCH(double, width);

    const VelocityBins result = ::velocityBins({minimum, maximum}, maximum, minimum, width);
    QVERIFY(!result.valid);
    QVERIFY(result.bins.isEmpty());
}

// Runs the tests without creating an application object, which these plain calculations do not
// need. The moc file has to be included below because the Q_OBJECT class is defined in this source
// file.
QTEST_APPLESS_MAIN(DiagramBinsTest)
#include "tst_diagrambins.moc"
