/*
 * Checks the free functions of the track measures against fixed reference values. Test tracks are
 * written as lists of points; makeTrackSet flattens them into the interleaved form that the
 * end-point counts, endpointAngles and splitXY take, and makeSplit runs splitXY to get the
 * separate x and y lists that the series, summary, slice and Rayleigh functions take. A splitXY
 * error can therefore also show up in those later tests. Data slots supply rows, and the slot of
 * the same name fetches one row, builds the input and compares the result, with NaN as a
 * legitimate expected value.
 */
#include "measures/trackmeasures.h"

#include <QPointF>
#include <QtTest>

#include <cmath>
#include <limits>

// Reference values below come from an independent calculation (plain
// double arithmetic outside this program), not from the code under test.

namespace {

using Track = QList<QPointF>;
using Tracks = QList<Track>;

// NaN compares unequal even to itself, so rows that expect it are checked through std::isnan, as
// closeTo does.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Writes the points of all tracks one after another as x, y, x, y. Nothing in the list marks where
// a track ends, so the lengths must be read along with it. Tracks of 3 and 1 points give 8 numbers
// and the lengths 3, 1.
TrackSet makeTrackSet(const Tracks &tracks)
{
    TrackSet set;
    for (const Track &track : tracks) {
        for (const QPointF &p : track) {
            set.points.append(p.x());
            set.points.append(p.y());
        }
        // The length counts points, not numbers, so a track takes up twice its length in the
        // points list.
        set.trackLengths.append(track.size());
    }
    set.trackCount = tracks.size();
    return set;
}

// Input for the functions that take x and y as separate lists. Entry i of x and entry i of y are
// the same point, and lengths cuts both lists into tracks in order.
struct SplitTracks
{
    QList<double> x;
    QList<double> y;
    QList<int> lengths;
    int count = 0;
};

// Goes through the tested splitXY instead of filling x and y directly. When many series tests fail
// at once, look at the results of the splitXY tests first.
SplitTracks makeSplit(const Tracks &tracks)
{
    const TrackSet set = makeTrackSet(tracks);
    SplitTracks split;
    splitXY(split.x, split.y, set.points, set.trackLengths, set.trackCount);
    split.lengths = set.trackLengths;
    split.count = set.trackCount;
    return split;
}

// A track from the origin straight to one end point (a single point when
// the end point is the origin).
Track toEndpoint(double x, double y)
{
    // The origin gives one point, not two equal ones, so rows can cover tracks without a single
    // step. A track with two points at the origin has to be written out, as directnessSeries does.
    if (x == 0 && y == 0)
        return Track{QPointF(0, 0)};
    return Track{QPointF(0, 0), QPointF(x, y)};
}

// The tracks keep the order of the end points, which rayleighVectorTest_data relies on when it
// changes some of them by index.
Tracks toEndpoints(const QList<QPointF> &endpoints)
{
    Tracks tracks;
    for (const QPointF &p : endpoints)
        tracks.append(toEndpoint(p.x(), p.y()));
    return tracks;
}

// Turns a direction in degrees and a distance into an end point. The cosine and sine are rounded,
// so the point can lie a hair off the exact direction; tests that use it must not place it on a
// sector edge.
Track atAngle(double degrees, double radius)
{
    const double a = degrees * 3.141592653589793 / 180;
    return toEndpoint(radius * std::cos(a), radius * std::sin(a));
}

Tracks repeated(const Track &track, int times)
{
    Tracks tracks;
    for (int i = 0; i < times; ++i)
        tracks.append(track);
    return tracks;
}

// The tolerance is relative for expected values above 1 in size and absolute below that. With the
// default, 1000 may be off by 1e-9, while 0.001 and 0 may be off by 1e-12.
bool closeTo(double actual, double expected, double relative = 1e-12)
{
    // An expected NaN accepts nothing but NaN. The other way round, a NaN result against a number
    // fails, because the comparison below is false for NaN.
    if (std::isnan(expected))
        return std::isnan(actual);
    return std::abs(actual - expected) <= relative * qMax(1.0, std::abs(expected));
}

// 17 significant digits are enough to tell any two different doubles apart, so a failure message
// shows differences in the last bit too.
QString describe(const QList<double> &values)
{
    QStringList texts;
    for (double v : values)
        texts.append(QString::number(v, 'g', 17));
    return QLatin1Char('[') + texts.join(QLatin1String(", ")) + QLatin1Char(']');
}

// A macro and not a function, so that QFAIL leaves the test slot itself and reports the caller's
// position. The sizes are compared first, which keeps at() within both lists. An argument with
// commas inside braces needs its own parentheses, or the preprocessor splits it.
#define COMPARE_VALUES(actual, expected)                                                 \
    do {                                                                                 \
        const QList<double> a_ = (actual);                                               \
        const QList<double> e_ = (expected);                                             \
        bool same_ = a_.size() == e_.size();                                             \
        for (int i_ = 0; same_ && i_ < a_.size(); ++i_)                                  \
            same_ = closeTo(a_.at(i_), e_.at(i_));                                       \
        if (!same_)                                                                      \
            QFAIL(qPrintable(QStringLiteral("got %1, expected %2")                       \
                                     .arg(describe(a_), describe(e_))));                 \
    } while (false)

// The sector membership of a direction phi (degrees 0 ... 360), worked out
// by angular distance instead of edge slopes.
bool withinSector(double phi, int direction, double interiorAngle)
{
    // Adding 720 keeps the sum positive for both inputs in 0 ... 360, since fmod would otherwise
    // return a negative remainder. Direction 350 and phi 10 give 380, which folds to 20.
    double diff = std::fmod(phi - direction + 720.0, 360.0);
    // The distance is taken the short way round: phi 350 and direction 0 give 350 here, which
    // becomes 10.
    if (diff > 180)
        diff = 360 - diff;
    return diff <= interiorAngle / 2;
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared. A slot whose name ends in _data
// is not a test but supplies the rows for its namesake, so the two names must match. Many slots
// share their name with the function they test, and inside the class that name would find the
// slot; the leading :: reaches the free function.
class TestTrackMeasures : public QObject
{
    Q_OBJECT

private slots:
    // geometry and end-point counting
    void scaleByHundredAndBack_data();
    void scaleByHundredAndBack();
    void normalizeAngle_data();
    void normalizeAngle();
    void normalizeAngleReturnsForUnusableAngles();
    void countEndpointsInCircle_data();
    void countEndpointsInCircle();
    void countEndpointsInSector_data();
    void countEndpointsInSector();
    void sectorCountLooksAtEndpointsOnly();
    void sectorCountMatchesAngularDistance();
    void splitXY();
    void splitXYOfManyPoints_data();
    void splitXYOfManyPoints();

    // series and summaries
    void trackSeries_data();
    void trackSeries();
    void directnessSeries();
    void seriesSummary_data();
    void seriesSummary();
    void summaryAndSliceMeansAreScaled();
    void endpointAngles_data();
    void endpointAngles();
    void sliceMeans_data();
    void sliceMeans();

    // Rayleigh tests
    void rayleighTest_data();
    void rayleighTest();
    void rayleighVectorTest_data();
    void rayleighVectorTest();
};

// ---------------------------------------------------------------------------
// Geometry and end-point counting

void TestTrackMeasures::scaleByHundredAndBack_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("expected");

    // The round trip keeps the value or moves it by the last bit; it never
    // rounds to two decimals.
    QTest::newRow("one third moves a bit") << 1.0 / 3 << 0x1.5555555555554p-2;
    QTest::newRow("minus two thirds") << -2.0 / 3 << -0x1.5555555555554p-1;
    QTest::newRow("0.29 kept") << 0.29 << 0.29;
    QTest::newRow("more than two decimals kept") << 123.456 << 123.456;
    QTest::newRow("zero") << 0.0 << 0.0;
}

void TestTrackMeasures::scaleByHundredAndBack()
{
    QFETCH(double, value);
    QFETCH(double, expected);
    QCOMPARE(::scaleByHundredAndBack(value), expected);
}

void TestTrackMeasures::normalizeAngle_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("expected");

    // Negative angles gain full turns until they are no longer below 0: -33 + 360 = 327, and -393
    // + 720 = 327 as well.
    QTest::newRow("-33") << -33.0 << 327.0;
    QTest::newRow("-360") << -360.0 << 0.0;
    QTest::newRow("-393") << -393.0 << 327.0;
    QTest::newRow("-0.5") << -0.5 << 359.5;
    QTest::newRow("0") << 0.0 << 0.0;
    QTest::newRow("33.5") << 33.5 << 33.5;
    // 0 and 360 are both valid results and are kept apart. Positive multiples of 360 end at 360,
    // while negative ones, such as -360 above, end at 0.
    QTest::newRow("360 stays") << 360.0 << 360.0;
    QTest::newRow("393") << 393.0 << 33.0;
    QTest::newRow("400") << 400.0 << 40.0;
    QTest::newRow("720 folds to 360") << 720.0 << 360.0;
    QTest::newRow("1080 folds to 360") << 1080.0 << 360.0;
}

void TestTrackMeasures::normalizeAngle()
{
    QFETCH(double, angle);
    QFETCH(double, expected);
    QCOMPARE(::normalizeAngle(angle), expected);
}

void TestTrackMeasures::normalizeAngleReturnsForUnusableAngles()
{
    // Turn-by-turn folding would never end for these.
    QVERIFY(std::isnan(::normalizeAngle(std::numeric_limits<double>::infinity())));
    // Infinity has no direction and must come back as NaN, not as some angle in range.
    QVERIFY(std::isnan(::normalizeAngle(-std::numeric_limits<double>::infinity())));
    QVERIFY(std::isnan(::normalizeAngle(NaN)));

    const double big = ::normalizeAngle(1e300);
    // The two ranges are open at different ends. A positive angle folds into a value above 0 and
    // up to 360, a negative one into 0 up to but not including 360, in line with the rows for 720
    // and -360.
    QVERIFY(big > 0 && big <= 360);
    const double bigNegative = ::normalizeAngle(-1e300);
    QVERIFY(bigNegative >= 0 && bigNegative < 360);
    // 360 times 1e10 is a whole number that a double holds exactly, so the fold has no rounding
    // excuse for missing 360 or 0.
    QCOMPARE(::normalizeAngle(360.0 * 1e10), 360.0);
    QCOMPARE(::normalizeAngle(-360.0 * 1e10), 0.0);
}

void TestTrackMeasures::countEndpointsInCircle_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<Tracks>("tracks");
    QTest::addColumn<int>("trackCount");
    QTest::addColumn<int>("expected");

    // The first end point lies at exactly 10, from 36 + 64 = 100; the second lies at about 10.008,
    // just outside radius 10.
    const Tracks edge{toEndpoint(6, 8), toEndpoint(6, 8.01)};
    QTest::newRow("edge belongs to the circle") << 10.0 << edge << 2 << 1;
    QTest::newRow("one-point track, radius 0") << 0.0 << Tracks{toEndpoint(0, 0)} << 1 << 1;
    QTest::newRow("no tracks") << 10.0 << edge << 0 << 0;

    // Only where a track ends counts, not where it went.
    const Tracks wandering{
        Track{QPointF(0, 0), QPointF(20, 0), QPointF(1, 1)},
        Track{QPointF(0, 0), QPointF(1, 0), QPointF(0, 30)},
        Track{QPointF(0, 0)},
        Track{QPointF(0, 0), QPointF(-2, 1)},
    };
    // The tracks end at distances of about 1.41, 30, 0 and 2.24, so three lie within 3. The first
    // one strays to 20 and still counts; the second passes (1, 0) and does not.
    QTest::newRow("end points of longer tracks") << 3.0 << wandering << 4 << 3;
    QTest::newRow("first tracks only") << 3.0 << wandering << 2 << 1;
}

void TestTrackMeasures::countEndpointsInCircle()
{
    QFETCH(double, radius);
    QFETCH(Tracks, tracks);
    QFETCH(int, trackCount);
    QFETCH(int, expected);

    // The number of tracks comes from the row and not from the set, so a row can ask for fewer
    // tracks than the lists hold.
    const TrackSet set = makeTrackSet(tracks);
    QCOMPARE(::countEndpointsInCircle(radius, set.points, set.trackLengths, trackCount),
             expected);
}

void TestTrackMeasures::countEndpointsInSector_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<double>("interiorAngle");
    QTest::addColumn<QPointF>("endpoint");
    QTest::addColumn<bool>("inside");

    // Builds the row name from the input, so a failed row can be found by its direction, angle and
    // point.
    auto row = [](int direction, double angle, double x, double y, bool inside) {
        const QString name = QStringLiteral("dir %1 angle %2 at (%3, %4)")
                                     .arg(direction).arg(angle).arg(x).arg(y);
        QTest::newRow(qPrintable(name)) << direction << angle << QPointF(x, y) << inside;
    };

    // edges 327 and 33
    row(0, 66, 1, 0, true);
    row(0, 66, 1, 0.5, true);
    row(0, 66, 1, 0.64, true);     // 32.6 degrees
    row(0, 66, 1, 0.66, false);    // 33.4 degrees
    row(0, 66, 1, -0.64, true);
    row(0, 66, 1, -0.66, false);
    row(0, 66, 0, 1, false);
    row(0, 66, -1, 0, false);
    // The origin has no direction and counts as inside the sector.
    row(0, 66, 0, 0, true);
    // edges 0 and 180: the closed upper half-plane
    row(90, 180, 5, 0, true);
    row(90, 180, -5, 0, true);
    row(90, 180, 0, 1, true);
    row(90, 180, 3, -0.01, false);
    row(90, 180, -3, -0.01, false);
    // edges 88 and 180
    row(134, 92, -1, 0.5, true);
    row(134, 92, 1, 0.1, false);
    row(134, 92, -1, -0.01, false);
    row(134, 92, 0, 1, true);
    // edges 230 and 130: everything but the opening around 180
    row(0, 260, -1, 0, false);
    row(0, 260, 0, -1, true);
    row(0, 260, 0, 1, true);
    row(0, 260, 1, 0, true);
    row(0, 260, -1, 1.1, false);   // 132.3 degrees
    row(0, 260, -1, 1.3, true);    // 127.6 degrees
    row(0, 260, -1, -1.3, true);   // 232.4 degrees
    row(0, 260, -1, -1.1, false);  // 227.7 degrees
    // edges on the axes belong to the sector
    row(45, 90, 1, 0, true);
    row(45, 90, 0, 1, true);
    row(45, 90, -0.01, 1, false);
    row(45, 90, 1, -0.01, false);
    row(225, 90, -1, 0, true);     // edges 180 and 270
    row(225, 90, 0, -1, true);
    row(225, 90, -1, 0.01, false);
    row(225, 90, 0.01, -1, false);
    row(315, 90, 0, -1, true);     // edges 270 and 360
    row(315, 90, 1, 0, true);
    row(315, 90, -0.01, -1, false);
    row(315, 90, 1, 0.01, false);
    // a sector across 0, and direction 360 from an opposite direction
    row(350, 40, 1, 0.17, true);   // 9.6 degrees
    row(350, 40, 1, 0.18, false);  // 10.2 degrees
    row(350, 40, 1, -0.57, true);  // 330.3 degrees
    row(350, 40, 1, -0.59, false); // 329.5 degrees
    // Direction 360 must act like direction 0: the edges are 350 and 10, and the two points lie at
    // about 9.6 and 349.2 degrees.
    row(360, 20, 1, 0.17, true);
    row(360, 20, 1, -0.19, false);
    // half a degree either side of the x axis
    row(0, 1, 1, 0.008, true);
    row(0, 1, 1, -0.008, true);
    row(0, 1, 1, 0.0088, false);
    row(0, 1, -1, 0, false);
    row(0, 1, 0, 0, true);
    // a wide sector through the lower half
    row(270, 260, 1, 0.8, true);   // 38.7 degrees
    row(270, 260, 1, 0.9, false);  // 42.0 degrees
    row(270, 260, 0, 1, false);
    row(270, 260, -1, 0, true);
}

void TestTrackMeasures::countEndpointsInSector()
{
    QFETCH(int, direction);
    QFETCH(double, interiorAngle);
    QFETCH(QPointF, endpoint);
    QFETCH(bool, inside);

    const TrackSet set = makeTrackSet(Tracks{toEndpoint(endpoint.x(), endpoint.y())});
    QCOMPARE(::countEndpointsInSector(direction, interiorAngle, set.points, set.trackLengths,
                                      set.trackCount),
             inside ? 1 : 0);
}

void TestTrackMeasures::sectorCountLooksAtEndpointsOnly()
{
    const Tracks tracks{
        Track{QPointF(0, 0), QPointF(5, 0), QPointF(0, 5)},     // passes through, ends out
        Track{QPointF(0, 0), QPointF(0, -5), QPointF(4, 0.5)},  // ends in
        Track{QPointF(0, 0)},                                   // at the origin: in
        Track{QPointF(0, 0), QPointF(-3, 0)},                   // out
        Track{QPointF(0, 0), QPointF(2, -0.1)},                 // in
    };
    const TrackSet set = makeTrackSet(tracks);
    // The sector reaches 15 degrees either side of the x axis. Tracks 2 and 5 end at about 7 and
    // -3 degrees and track 3 ends at the origin, which makes 3.
    QCOMPARE(::countEndpointsInSector(0, 30, set.points, set.trackLengths, 5), 3);
    // With the first three tracks the fifth drops out and 2 remain. The lists still hold all five,
    // so the count must be what limits the loop.
    QCOMPARE(::countEndpointsInSector(0, 30, set.points, set.trackLengths, 3), 2);
    QCOMPARE(::countEndpointsInSector(0, 30, set.points, set.trackLengths, 0), 0);
}

void TestTrackMeasures::sectorCountMatchesAngularDistance()
{
    // End points at directions that keep clear of every half degree, so the
    // slope tests cannot tip either way; the counts must agree with plain
    // angular distance for every direction the field steering can reach.
    Tracks tracks;
    QList<double> directions;
    for (int j = 0; j < 49; ++j) {
        // Steps of 7.0913 degrees spread the 49 directions from 0.29 to about 340.7, in all four
        // quadrants and within the range withinSector expects.
        const double phi = 0.29 + 7.0913 * j;
        directions.append(phi);
        // The distances cycle from 1 to 15.8, so a sector test that depended on length would show.
        // None is 0, because the origin counts as inside at any direction and has no angle to
        // compare.
        tracks.append(atAngle(phi, 1 + (j % 5) * 3.7));
    }
    const TrackSet set = makeTrackSet(tracks);

    // The angles lie below, at and above 180, where a sector turns from narrower to wider than a
    // half-plane. They are whole numbers, so with whole directions the edges fall on full or half
    // degrees, which the end points avoid.
    const QList<double> interiorAngles{1, 30, 66, 90, 135, 179, 180, 181, 225, 260};
    for (double interiorAngle : interiorAngles) {
        for (int direction = 0; direction <= 360; ++direction) {
            int expected = 0;
            for (double phi : directions)
                expected += withinSector(phi, direction, interiorAngle) ? 1 : 0;
            const int count = ::countEndpointsInSector(direction, interiorAngle, set.points,
                                                       set.trackLengths, set.trackCount);
            // Compared by hand so that the message names the direction and angle; within these
            // loops a plain comparison would show just the two counts.
            if (count != expected)
                QFAIL(qPrintable(QStringLiteral("direction %1, angle %2: %3 instead of %4")
                                         .arg(direction).arg(interiorAngle)
                                         .arg(count).arg(expected)));
        }
    }
}

void TestTrackMeasures::splitXY()
{
    const TrackSet set = makeTrackSet(Tracks{
            Track{QPointF(0, 0), QPointF(1, 2), QPointF(3, 4)},
            Track{QPointF(0, 0)},
            Track{QPointF(0, 0), QPointF(-5, -6)},
    });
    // The lists start out filled, and with different sizes, to show that splitXY replaces old
    // contents instead of appending to them.
    QList<double> x{99, 98};
    QList<double> y{97};

    ::splitXY(x, y, set.points, set.trackLengths, 3);
    QCOMPARE(x, (QList<double>{0, 1, 3, 0, 0, -5}));
    QCOMPARE(y, (QList<double>{0, 2, 4, 0, 0, -6}));

    ::splitXY(x, y, set.points, set.trackLengths, 2);
    // The same lists are used again with fewer tracks, so they must shrink: the first two tracks
    // have 3 + 1 = 4 points, and the last two entries have to go.
    QCOMPARE(x, (QList<double>{0, 1, 3, 0}));
    QCOMPARE(y, (QList<double>{0, 2, 4, 0}));

    ::splitXY(x, y, set.points, set.trackLengths, 0);
    QVERIFY(x.isEmpty());
    QVERIFY(y.isEmpty());
}

void TestTrackMeasures::splitXYOfManyPoints_data()
{
    // The lists are built by doubling a short start; these sizes end the
    // doubling in different places.
    QTest::addColumn<int>("count");
    // The sizes include 64, a power of two, with a neighbour on either side, and others that are
    // far from one.
    for (const int count : {1, 63, 64, 65, 127, 1000, 4097, 100003})
        QTest::newRow(qPrintable(QString::number(count))) << count;
}

void TestTrackMeasures::splitXYOfManyPoints()
{
    QFETCH(int, count);
    QList<double> points;
    // x and y of a point differ in sign and fraction, and no two points are equal, so a swapped,
    // shifted or repeated value is noticed.
    for (int k = 0; k < count; ++k)
        points << k << -k - 0.5;
    // Tracks of 7 points and a shorter last one.
    QList<int> lengths;
    // 65 points give nine tracks of 7 and one of 2. The lengths must add up to the number of
    // points, because splitXY gets no other total here.
    for (int left = count; left > 0; left -= 7)
        lengths << qMin(left, 7);

    QList<double> x;
    QList<double> y;
    ::splitXY(x, y, points, lengths, lengths.size());
    QCOMPARE(x.size(), count);
    QCOMPARE(y.size(), count);
    for (int k = 0; k < count; ++k) {
        // Whole numbers and halves of this size are exact in a double, so the comparison needs no
        // tolerance.
        if (x.at(k) != k || y.at(k) != -k - 0.5) {
            QFAIL(qPrintable(QStringLiteral("point %1 is (%2, %3)")
                                     .arg(k).arg(x.at(k)).arg(y.at(k))));
        }
    }
}

// ---------------------------------------------------------------------------
// Series and summaries

namespace {

// Runs 5 out and 4 back along y: the path is 9 long, but the end lies 3 from the origin. Path
// length and distance therefore cannot be mixed up unnoticed, and the directness is 3 / 9.
const Track partTrack{QPointF(0, 0), QPointF(3, 4), QPointF(3, 0)};

} // namespace

void TestTrackMeasures::trackSeries_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Tracks>("tracks");
    QTest::addColumn<double>("timeInterval");
    QTest::addColumn<QList<double>>("expected");

    const Tracks three{partTrack, Track{QPointF(0, 0)},
                       Track{QPointF(0, 0), QPointF(-1, 0), QPointF(-1, 2), QPointF(-4, 6)}};

    // Velocity is path length over elapsed time, and time counts steps, not points: 9 / (2 * 2) =
    // 2.25 and (1 + 2 + 5) / (3 * 2) = 8 / 6. A track with one point has no steps and gives 0.
    QTest::newRow("velocity") << "velocity" << three << 2.0
                              << QList<double>{2.25, 0, 8.0 / 6};
    // An interval of 0 gives velocity 0 rather than infinity or NaN.
    QTest::newRow("velocity, interval 0") << "velocity" << three << 0.0
                                          << QList<double>{0, 0, 0};
    QTest::newRow("accumulated distance") << "accumulated distance" << three << 2.0
                                          << QList<double>{9, 0, 8};
    QTest::newRow("euclid distance") << "euclid distance" << three << 2.0
                                     << QList<double>{3, 0, std::sqrt(52.0)};
    // An unknown kind gives an empty list, not one zero per track, so callers cannot count on one
    // entry for each track.
    QTest::newRow("unknown kind") << "euclid" << three << 2.0 << QList<double>{};
    QTest::newRow("kinds are case-sensitive") << "Velocity" << three << 2.0
                                              << QList<double>{};
    QTest::newRow("no tracks") << "velocity" << Tracks{} << 2.0 << QList<double>{};
}

void TestTrackMeasures::trackSeries()
{
    QFETCH(QString, kind);
    QFETCH(Tracks, tracks);
    QFETCH(double, timeInterval);
    QFETCH(QList<double>, expected);

    const SplitTracks s = makeSplit(tracks);
    COMPARE_VALUES(::trackSeries(kind, s.x, s.y, s.lengths, s.count, timeInterval), expected);
}

void TestTrackMeasures::directnessSeries()
{
    // The second and fourth tracks have a path length of 0, once with one point and once with two
    // equal ones. Both must give NaN, and both keep their place in the series.
    const SplitTracks s = makeSplit(Tracks{
            partTrack, Track{QPointF(0, 0)}, Track{QPointF(0, 0), QPointF(2, 2), QPointF(4, 4)},
            Track{QPointF(0, 0), QPointF(0, 0)}});
    const QList<double> series = ::directnessSeries(s.x, s.y, s.lengths, s.count);
    QCOMPARE(series.size(), 4);
    QCOMPARE(series.at(0), 3.0 / 9);           // not passed through scaling
    QVERIFY(std::isnan(series.at(1)));         // a track that never moved
    QVERIFY(closeTo(series.at(2), 1));
    QVERIFY(std::isnan(series.at(3)));
}

void TestTrackMeasures::seriesSummary_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Tracks>("tracks");
    QTest::addColumn<double>("timeInterval");
    QTest::addColumn<SeriesStats>("expected");

    // For these tracks the distance from start to end and the path length are both the size of the
    // given value, so the statistics can be worked out by hand.
    auto distances = [](const QList<double> &values) {
        Tracks tracks;
        for (double v : values)
            tracks.append(toEndpoint(v, 0));
        return tracks;
    };

    // The four results are maximum, minimum, mean and standard deviation. The deviation divides by
    // N - 1: for 2 and 4 the squares add up to 2, and the root of 2 / 1 is 1.414.
    QTest::newRow("2, 4") << "euclid distance" << distances({2, 4}) << 1.0
                          << SeriesStats{4, 2, 3, 1.4142135623730951};
    // 1 / (N - 1) in integers would give 0 here
    QTest::newRow("1, 2, 3") << "euclid distance" << distances({3, 1, 2}) << 1.0
                             << SeriesStats{3, 1, 2, 1};
    QTest::newRow("four values") << "euclid distance" << distances({0.3, 9.1, 1.7, 2.2}) << 1.0
                                 << SeriesStats{9.1, 0.3, 3.3249999999999997, 3.933086150425219};
    // With one value N - 1 is 0, so the deviation is undefined and NaN is expected.
    QTest::newRow("one value") << "euclid distance" << distances({5}) << 1.0
                               << SeriesStats{5, 5, 5, NaN};
    // negative velocities: the maximum stays at 0
    QTest::newRow("maximum never below 0") << "velocity" << distances({2, 4}) << -1.0
                                           << SeriesStats{0, -4, -3, 1.4142135623730951};
    QTest::newRow("velocity") << "velocity" << Tracks{partTrack, toEndpoint(0, 0)} << 2.0
                              << SeriesStats{2.25, 0, 1.125, 1.5909902576697321};
    // An unknown kind leaves no values, just like a list without tracks: maximum, minimum and
    // deviation are 0 and the mean is NaN.
    QTest::newRow("unknown kind") << "speed" << distances({2, 4}) << 1.0
                                  << SeriesStats{0, 0, NaN, 0};
    QTest::newRow("no tracks") << "velocity" << Tracks{} << 1.0 << SeriesStats{0, 0, NaN, 0};
}

void TestTrackMeasures::seriesSummary()
{
    QFETCH(QString, kind);
    QFETCH(Tracks, tracks);
    QFETCH(double, timeInterval);
    QFETCH(SeriesStats, expected);

    const SplitTracks s = makeSplit(tracks);
    const SeriesStats stats = ::seriesSummary(kind, s.x, s.y, s.lengths, s.count, timeInterval);
    COMPARE_VALUES(stats, expected);
    // closeTo cannot tell -0 from 0, so the sign needs its own check.
    if (stats.at(3) == 0)
        QVERIFY(!std::signbit(stats.at(3)));   // never a -0 deviation
}

void TestTrackMeasures::summaryAndSliceMeansAreScaled()
{
    // 1/3 comes back one bit lower from the scale step; these results must
    // carry that bit, the unscaled series must not.
    const double scaledThird = 0x1.5555555555554p-2;

    // The samples here are chosen so that the plain result is 1/3: distances 1, 0, 0 for the mean,
    // 3 / 9 for partTrack, and end points (1, 1), (0, 0), (0, 0) for the centre of mass.
    const SplitTracks d = makeSplit(Tracks{toEndpoint(1, 0), toEndpoint(0, 0), toEndpoint(0, 0)});
    QCOMPARE(::seriesSummary("euclid distance", d.x, d.y, d.lengths, d.count, 1).at(2),
             scaledThird);

    const SplitTracks t = makeSplit(Tracks{partTrack});
    QCOMPARE(::meanDirectness(t.x, t.y, 3, t.count, t.lengths), scaledThird);
    QCOMPARE(::meanFmi(t.x, t.y, 3, t.count, 2, t.lengths), scaledThird);

    const SplitTracks c = makeSplit(Tracks{toEndpoint(1, 1), toEndpoint(0, 0), toEndpoint(0, 0)});
    const QList<double> com = ::centerOfMassAtSlice(2, c.x, c.y, c.count, c.lengths);
    QCOMPARE(com.at(0), scaledThird);
    QCOMPARE(com.at(1), scaledThird);
}

void TestTrackMeasures::endpointAngles_data()
{
    QTest::addColumn<QList<QPointF>>("endpoints");
    QTest::addColumn<QList<double>>("expected");

    // The result is one flat list with x, y and angle for each track in turn. Angles run
    // counter-clockwise from the positive x axis, so (1, -1) gives 315 and not -45.
    QTest::newRow("quadrants") << QList<QPointF>{{1, 1}, {1, -1}, {-1, 0}, {1, 0}}
                               << QList<double>{1, 1, 45, 1, -1, 315, -1, 0, 180, 1, 0, 0};
    QTest::newRow("axes and a lower-left point")
            << QList<QPointF>{{0, 2}, {0, -2}, {-3, -4}}
            << QList<double>{0, 2, 90, 0, -2, 270, -3, -4, 233.13010235415598};
    // The origin keeps its entry with NaN as the angle, so the groups of three stay in step with
    // the tracks.
    QTest::newRow("origin has no angle") << QList<QPointF>{{0, 0}}
                                         << QList<double>{0, 0, NaN};
    QTest::newRow("no tracks") << QList<QPointF>{} << QList<double>{};
}

void TestTrackMeasures::endpointAngles()
{
    QFETCH(QList<QPointF>, endpoints);
    QFETCH(QList<double>, expected);

    // Lead every track through a detour, so only its last point can give
    // the expected angle.
    Tracks tracks;
    for (const QPointF &p : endpoints)
        tracks.append(Track{QPointF(0, 0), QPointF(7, -9), p});
    const TrackSet set = makeTrackSet(tracks);
    COMPARE_VALUES(::endpointAngles(set.points, set.trackLengths, set.trackCount), expected);
}

void TestTrackMeasures::sliceMeans_data()
{
    QTest::addColumn<Tracks>("tracks");
    QTest::addColumn<int>("slice");
    QTest::addColumn<double>("directness");
    QTest::addColumn<double>("fmiX");
    QTest::addColumn<double>("fmiY");
    QTest::addColumn<QList<double>>("centerOfMass");

    // Slices count from 1, so slice 2 is the point (3, 4). The path up to there is 5, which gives
    // a directness of 5 / 5, an x index of 3 / 5 and a y index of 4 / 5.
    QTest::newRow("track at slice 2") << Tracks{partTrack} << 2 << 1.0 << 0.6 << 0.8
                                      << QList<double>{3, 4, 5};
    // At slice 3 the path is 9 and the point is (3, 0): directness and x index are 3 / 9, and the
    // y index is 0.
    QTest::newRow("track at slice 3") << Tracks{partTrack} << 3 << 1.0 / 3 << 1.0 / 3 << 0.0
                                      << QList<double>{3, 0, 3};
    QTest::newRow("negative index") << Tracks{Track{QPointF(0, 0), QPointF(-2, 0)}} << 2
                                    << 1.0 << -1.0 << 0.0 << QList<double>{-2, 0, 2};

    // A one-point track adds 0 to the ratios but still counts in the mean.
    const Tracks three{partTrack, Track{QPointF(0, 0), QPointF(-2, 0)}, Track{QPointF(0, 0)}};
    QTest::newRow("three tracks, slice 1") << three << 1 << 0.0 << 0.0 << 0.0
                                           << QList<double>{0, 0, 0};
    // The ratios are 1, 1 and 0, so their mean is 2 / 3; the x index is (0.6 - 1 + 0) / 3. The
    // third centre-of-mass value is the distance of the mean point (1/3, 4/3) from the origin,
    // about 1.374, not the mean of the three distances.
    QTest::newRow("three tracks, slice 2")
            << three << 2 << 0.6666666666666665 << -0.13333333333333333 << 0.26666666666666666
            << QList<double>{0.33333333333333326, 1.333333333333333, 1.3743685418725535};
    // A track shorter than the slice stays at its last point. The two-point track still adds a
    // directness of 1 here, so the mean is (1/3 + 1 + 0) / 3 = 0.444, and slice 10 below gives the
    // same.
    QTest::newRow("three tracks, slice 3")
            << three << 3 << 0.4444444444444444 << -0.22222222222222224 << 0.0
            << QList<double>{0.33333333333333326, 0, 0.33333333333333326};
    QTest::newRow("slice beyond every track")
            << three << 10 << 0.4444444444444444 << -0.22222222222222224 << 0.0
            << QList<double>{0.33333333333333326, 0, 0.33333333333333326};
    // Without tracks the ratios are NaN, but the centre of mass is 0, 0, 0.
    QTest::newRow("no tracks") << Tracks{} << 1 << NaN << NaN << NaN << QList<double>{0, 0, 0};
}

void TestTrackMeasures::sliceMeans()
{
    QFETCH(Tracks, tracks);
    QFETCH(int, slice);
    QFETCH(double, directness);
    QFETCH(double, fmiX);
    QFETCH(double, fmiY);
    QFETCH(QList<double>, centerOfMass);

    const SplitTracks s = makeSplit(tracks);
    // The number before the lengths selects the axis in meanFmi: 2 for x and 1 for y. Swapping
    // them would exchange fmiX and fmiY.
    COMPARE_VALUES((QList<double>{::meanDirectness(s.x, s.y, slice, s.count, s.lengths),
                                  ::meanFmi(s.x, s.y, slice, s.count, 2, s.lengths),
                                  ::meanFmi(s.x, s.y, slice, s.count, 1, s.lengths)}),
                   (QList<double>{directness, fmiX, fmiY}));
    COMPARE_VALUES(::centerOfMassAtSlice(slice, s.x, s.y, s.count, s.lengths), centerOfMass);
}

// ---------------------------------------------------------------------------
// Rayleigh tests

void TestTrackMeasures::rayleighTest_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<Tracks>("tracks");
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("p");

    const QString ends = QString::fromLatin1(RayleighUseEndpointsText);
    const QString farEnds = QString::fromLatin1(RayleighEndpointsWithDistGreaterText);
    const QString firstFar = QString::fromLatin1(RayleighFirstPointWithDistGreaterText);
    // The mode is selected by its text, so a changed wording would stop matching stored or typed
    // strings; such a mode ends up like the unknown one at the end of the rows.
    QCOMPARE(ends, QStringLiteral("Use endpoints"));
    QCOMPARE(farEnds, QStringLiteral("Endpoints with dist greater than"));
    QCOMPARE(firstFar, QStringLiteral("First point with dist greater than"));

    QTest::newRow("one vector") << ends << 0.0 << Tracks{toEndpoint(3, 4)}
                                << 1.0 << 0.5122210274644041;
    // The directions cancel although one track is twice as long, because each end point counts as
    // a unit vector. The resultant is 0 and p is 1.
    QTest::newRow("opposite directions") << ends << 0.0
                                         << Tracks{toEndpoint(1, 0), toEndpoint(-2, 0)}
                                         << 2.0 << 1.0;
    QTest::newRow("three in one direction")
            << ends << 0.0 << Tracks{toEndpoint(1, 0), toEndpoint(2, 0), toEndpoint(5, 0)}
            << 3.0 << 0.03336425067707549;
    // the same formula as established circular-statistics packages
    QTest::newRow("130, 90, 0 and 145 degrees")
            << ends << 0.0
            << Tracks{atAngle(130, 10), atAngle(90, 7), atAngle(0, 3), atAngle(145, 2)}
            << 4.0 << 0.2563487734;
    // z = 2 at n = 50: no small-sample correction (that would give 0.135338)
    QTest::newRow("n = 50 uses exp(-z)")
            << ends << 0.0 << repeated(toEndpoint(1, 0), 30) + repeated(toEndpoint(-1, 0), 20)
            << 50.0 << 0.1353352832366127;
    // z = 81 / 49; exp(-z) alone would be 0.191462899678705
    QTest::newRow("n = 49 is corrected")
            << ends << 0.0 << repeated(toEndpoint(1, 0), 29) + repeated(toEndpoint(-1, 0), 20)
            << 49.0 << 0.192035575410011;
    // The correction series gives -3.44e-5 and -2.9e-6 here.
    QTest::newRow("six aligned clamped to 0") << ends << 0.0 << repeated(toEndpoint(3, 4), 6)
                                              << 6.0 << 0.0;
    QTest::newRow("ten aligned clamped to 0") << ends << 0.0 << repeated(toEndpoint(0, -2), 10)
                                              << 10.0 << 0.0;
    // Without usable directions n is 0 and p is NaN, so callers have to check before they show or
    // compare p.
    QTest::newRow("no tracks") << ends << 0.0 << Tracks{} << 0.0 << NaN;
    QTest::newRow("every track back at the origin")
            << ends << 0.0 << Tracks{toEndpoint(0, 0), Track{QPointF(0, 0), QPointF(4, 4),
                                                             QPointF(0, 0)}}
            << 0.0 << NaN;

    // Multi-point tracks: the last point, or the first one far enough out.
    //   1: ends at (6, -8), first at 5 or more: (3, 4)
    //   2: back at the origin, never far enough
    //   3: ends at (-7, 1), which is also its first far point
    //   4, 5: end at 4.9 and 4.92, short of 5
    //   6: ends at (-3, -4), exactly 5
    const Tracks mixed{
        Track{QPointF(0, 0), QPointF(3, 4), QPointF(6, -8)},
        Track{QPointF(0, 0), QPointF(1, 1), QPointF(0, 0)},
        Track{QPointF(0, 0), QPointF(-2, 0), QPointF(-7, 1)},
        Track{QPointF(0, 0), QPointF(0, 4.9)},
        Track{QPointF(0, 0), QPointF(3, 3.9)},
        Track{QPointF(0, 0), QPointF(-3, -4)},
    };
    // Five of the six tracks count, as the second ends at the origin and has no direction. In this
    // mode the threshold plays no part, which the next row confirms with -1.
    QTest::newRow("end points") << ends << 5.0 << mixed << 5.0 << 0.9546816710809264;
    QTest::newRow("end points ignore the threshold") << ends << -1.0 << mixed
                                                     << 5.0 << 0.9546816710809264;
    QTest::newRow("end points at least 5 out") << farEnds << 5.0 << mixed
                                               << 3.0 << 0.3903184140424598;
    // Tracks 1, 3 and 6 qualify. (3, 4) and (-3, -4) point in opposite directions and cancel,
    // which leaves the unit vector of track 3, so z = 1 / 3. With end points, track 1 would supply
    // (6, -8) instead and p would differ.
    QTest::newRow("first points at least 5 out") << firstFar << 5.0 << mixed
                                                 << 3.0 << 0.7507995761272082;
    // In the two distance modes a threshold of 0 or below selects nothing, rather than every
    // track.
    QTest::newRow("far end points, threshold 0") << farEnds << 0.0 << mixed << 0.0 << NaN;
    QTest::newRow("first points, threshold below 0") << firstFar << -5.0 << mixed
                                                     << 0.0 << NaN;
    QTest::newRow("nothing far enough") << firstFar << 100.0 << mixed << 0.0 << NaN;
    QTest::newRow("unknown mode") << "use endpoints" << 5.0 << mixed << 0.0 << NaN;
}

void TestTrackMeasures::rayleighTest()
{
    QFETCH(QString, mode);
    QFETCH(double, threshold);
    QFETCH(Tracks, tracks);
    QFETCH(double, n);
    QFETCH(double, p);

    const SplitTracks s = makeSplit(tracks);
    const RayleighResult result = ::computeRayleighTest(mode, threshold, s.x, s.y, s.lengths,
                                                        s.count);
    QCOMPARE(result.size(), 2);
    QCOMPARE(result.at(0), n);
    // The tolerance is wider than the default because one reference value is given to ten
    // decimals.
    if (!closeTo(result.at(1), p, 1e-10))
        QFAIL(qPrintable(QStringLiteral("p = %1, expected %2")
                                 .arg(result.at(1), 0, 'g', 17).arg(p, 0, 'g', 17)));
    // The tolerance alone would let through a p slightly below 0 or above 1, so the range is
    // checked separately.
    if (!std::isnan(p))
        QVERIFY(result.at(1) >= 0 && result.at(1) <= 1);
}

void TestTrackMeasures::rayleighVectorTest_data()
{
    QTest::addColumn<Tracks>("tracks");
    QTest::addColumn<double>("n");
    QTest::addColumn<double>("p");

    QTest::newRow("one vector") << Tracks{toEndpoint(3, 4)} << 1.0 << std::exp(-1.0);
    // Each direction is weighted by the rank of its length. Ranks 1 and 2 the same way add up to
    // 3, and p = exp(-3 * 3 / (1 + 4)) = exp(-1.8).
    QTest::newRow("ranks 1 and 2") << Tracks{toEndpoint(1, 0), toEndpoint(2, 0)}
                                   << 2.0 << 0.16529888822158653;
    // Both vectors get weight 1, but the divisor still uses the untied ranks 1 and 2: p = exp(-2 *
    // 2 / 5) = exp(-0.8).
    QTest::newRow("equal distances share rank 1")
            << Tracks{toEndpoint(0, 3), toEndpoint(0, 3)} << 2.0 << 0.44932896411722156;
    // 1/3 and the double below it are one length once scaled
    QTest::newRow("lengths equal after scaling share a rank")
            << Tracks{toEndpoint(0x1.5555555555555p-2, 0), toEndpoint(0, 0x1.5555555555554p-2)}
            << 2.0 << std::exp(-0.4);
    QTest::newRow("ranks 1, 2, 2, 4")
            << toEndpoints({{2, 0}, {0, 5}, {-5, 0}, {0, -7}}) << 4.0 << 0.8464817248906141;

    // Groups of equal lengths (5, 5, 5; 1.41, 1.41; 10, 10), one track back at
    // the origin, and detours that must not enter the ranking.
    Tracks many = toEndpoints({{3, 4}, {5, 0}, {0, -5}, {1, 1}, {-1, -1}, {6, 8}, {-8, 6},
                               {0, 2}, {2, -1}, {7, -3}, {-4, -4.5}, {0, 0}, {0.5, 0}});
    // The detours go in between the origin and the end point, so the end points and thus the ranks
    // stay as they were listed.
    many[1].insert(1, QPointF(50, 50));
    many[7].insert(1, QPointF(-0.1, 0));
    // This track starts as a single point. It now leaves the origin and returns, so it has a path
    // but no direction, and n is 12 out of 13 tracks.
    many[11].append(QPointF(9, 9));
    many[11].append(QPointF(0, 0));
    QTest::newRow("thirteen tracks with ties") << many << 12.0 << 0.64326951201565197;

    QTest::newRow("no tracks") << Tracks{} << 0.0 << NaN;
    QTest::newRow("only the origin") << Tracks{toEndpoint(0, 0)} << 0.0 << NaN;
}

void TestTrackMeasures::rayleighVectorTest()
{
    QFETCH(Tracks, tracks);
    QFETCH(double, n);
    QFETCH(double, p);

    const SplitTracks s = makeSplit(tracks);
    const RayleighResult result = ::computeRayleighVectorTest(s.x, s.y, s.lengths, s.count);
    QCOMPARE(result.size(), 2);
    QCOMPARE(result.at(0), n);
    // These reference values carry full precision, so the default tolerance applies, unlike in
    // rayleighTest.
    if (!closeTo(result.at(1), p))
        QFAIL(qPrintable(QStringLiteral("p = %1, expected %2")
                                 .arg(result.at(1), 0, 'g', 17).arg(p, 0, 'g', 17)));
}

// Runs the slots under a QCoreApplication, so no display is needed. The include that follows
// brings in the meta-object code that moc generates for a Q_OBJECT class defined in a .cpp file;
// without it the program would not link.
QTEST_GUILESS_MAIN(TestTrackMeasures)

#include "tst_trackmeasures.moc"
