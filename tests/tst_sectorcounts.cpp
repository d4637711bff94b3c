#include "measures/diagrambins.h"
#include "measures/sectorcounts.h"
#include "measures/trackmeasures.h"
#include "tests/support/trackfixtures.h"

#include <QRandomGenerator>
#include <QtTest>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

// The counts of SectorCounter held against countEndpointsInSector, which
// tests every end point against the two edges: they must agree exactly,
// whatever the end points and however close to an edge they lie.

namespace {

const double Pi = 3.141592653589793;
const double Inf = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

// Openings on both sides of the half turn and of the sign tests, the empty
// and the full one, and some the cells do not serve.
const QList<int> InteriorAngles{0, 1, 2, 33, 66, 90, 179, 180, 181, 260, 359, 360, -1, 361, 720};

QPointF atAngle(double degrees, double radius)
{
    const double a = degrees * Pi / 180;
    return {radius * std::cos(a), radius * std::sin(a)};
}

// One track per end point; every third track takes a detour first, so that
// only the last point may count.
TrackSet tracksEndingAt(const QVector<QPointF> &ends)
{
    QList<QVector<QPointF>> tracks;
    for (int i = 0; i < ends.size(); ++i) {
        if (i % 3 == 1)
            tracks << QVector<QPointF>{{0, 0}, {-ends.at(i).y(), ends.at(i).x()}, ends.at(i)};
        else if (i % 3 == 2)
            tracks << QVector<QPointF>{ends.at(i)};
        else
            tracks << QVector<QPointF>{{0, 0}, ends.at(i)};
    }
    return TestSupport::trackSet(tracks);
}

// End points on edges and within a hair of them: whole-degree directions
// of small whole numbers (the axes, (1, 1), (-3, 4) ...), the origin and
// signed zeros, every half degree at several radii and turned just off it
// by amounts on both sides of the counter's hair, and points no cell can
// place.
QVector<QPointF> tieHeavyEnds()
{
    QVector<QPointF> ends;
    for (int x = -4; x <= 4; ++x) {
        for (int y = -4; y <= 4; ++y) {
            ends << QPointF(x, y) << QPointF(x * 1e-3, y * 1e-3) << QPointF(x * 1e6, y * 1e6);
        }
    }
    ends << QPointF(-0.0, 0) << QPointF(0, -0.0) << QPointF(-0.0, -0.0) << QPointF(-0.0, 2)
         << QPointF(3, -0.0) << QPointF(-3, -0.0);
    const double offsets[] = {0, 1e-13, -1e-13, 1e-9, -1e-9, 2e-7, -2e-7,
                              5e-7, -5e-7, 6e-7, -6e-7, 1e-5, -1e-5};
    for (int h = 0; h < 720; ++h) {
        for (double offset : offsets)
            ends << atAngle(h * 0.5 + offset, 1 + h % 7);
        ends << atAngle(h * 0.5, 1e-250) << atAngle(h * 0.5, 3e250);
    }
    const double Tiny = std::numeric_limits<double>::denorm_min();
    ends << QPointF(NaN, 1) << QPointF(1, NaN) << QPointF(NaN, NaN) << QPointF(Inf, 0)
         << QPointF(-Inf, 1) << QPointF(1, Inf) << QPointF(Inf, Inf) << QPointF(-Inf, -Inf)
         << QPointF(DBL_MAX, DBL_MAX) << QPointF(-DBL_MAX, 1) << QPointF(1e300, -1e299)
         << QPointF(Tiny, Tiny) << QPointF(-Tiny, 0) << QPointF(1e-320, 1)
         << QPointF(1, 1e-320) << QPointF(1e-300, -2e-300) << QPointF(1e-310, -1e-310);
    return ends;
}

QVector<QPointF> randomEnds(int size, quint32 seed)
{
    QRandomGenerator random(seed);
    QVector<QPointF> ends;
    for (int i = 0; i < size; ++i) {
        // A share of small whole numbers, so that ties on edges are common.
        if (i % 4 == 0)
            ends << QPointF(random.bounded(7) - 3, random.bounded(7) - 3);
        else
            ends << QPointF(random.bounded(200.0) - 100, random.bounded(200.0) - 100);
    }
    return ends;
}

QString firstDifference(const TrackSet &set, int interiorAngle)
{
    const SectorCounter counter(set.points, set.trackLengths, set.trackCount);
    const QVector<int> counts = counter.countsAtAllPositions(interiorAngle);
    for (int direction = 0; direction < 360; ++direction) {
        const int expected = countEndpointsInSector(direction, interiorAngle, set.points,
                                                    set.trackLengths, set.trackCount);
        if (counts.at(direction) != expected) {
            return QStringLiteral("angle %1, direction %2: %3 instead of %4")
                    .arg(interiorAngle)
                    .arg(direction)
                    .arg(counts.at(direction))
                    .arg(expected);
        }
    }
    return {};
}

} // namespace

class SectorCountsTest : public QObject
{
    Q_OBJECT

private slots:
    void matchesEdgeTest_data();
    void matchesEdgeTest();
    void directionsBeyondOneTurn();
    void diagramsMatchEdgeTest();
};

void SectorCountsTest::matchesEdgeTest_data()
{
    QTest::addColumn<QVector<QPointF>>("ends");
    QTest::newRow("ties") << tieHeavyEnds();
    QTest::newRow("none") << QVector<QPointF>();
    QTest::newRow("origin only") << QVector<QPointF>{{0, 0}, {0, 0}};
    QTest::newRow("unplaced only") << QVector<QPointF>{{NaN, 0}, {Inf, Inf}, {1e-320, 0}};
    quint32 seed = 1;
    for (int size : {1, 2, 3, 10, 100, 1000, 5000})
        QTest::newRow(qPrintable(QStringLiteral("random %1").arg(size)))
                << randomEnds(size, seed++);
}

void SectorCountsTest::matchesEdgeTest()
{
    QFETCH(QVector<QPointF>, ends);
    const TrackSet set = tracksEndingAt(ends);
    for (int interiorAngle : InteriorAngles) {
        const QString difference = firstDifference(set, interiorAngle);
        if (!difference.isEmpty())
            QFAIL(qPrintable(difference));
    }
}

void SectorCountsTest::directionsBeyondOneTurn()
{
    // Directions the field steering never reaches still give the edge
    // test's counts, turned by whole turns or not.
    const TrackSet set = tracksEndingAt(tieHeavyEnds());
    const SectorCounter counter(set.points, set.trackLengths, set.trackCount);
    for (int direction : {-1, -181, -360, 360, 361, 539, 720, 100001, -100001, INT_MAX,
                          INT_MIN, INT_MAX - 200}) {
        for (int interiorAngle : {1, 66, 180, 181, 260, 360}) {
            QCOMPARE(counter.count(direction, interiorAngle),
                     countEndpointsInSector(direction, interiorAngle, set.points,
                                            set.trackLengths, set.trackCount));
        }
    }
}

void SectorCountsTest::diagramsMatchEdgeTest()
{
    // The bins and shares are sums and complements of the edge test's
    // counts, on ends where any misplaced tie would show.
    const TrackSet set = tracksEndingAt(tieHeavyEnds() + randomEnds(300, 99));
    auto direct = [&set](int direction, int interiorAngle) {
        return countEndpointsInSector(direction, interiorAngle, set.points, set.trackLengths,
                                      set.trackCount);
    };

    for (int interiorAngle : {1, 66, 179, 260}) {
        const QList<double> bins =
                directionBins(interiorAngle, 15, set.points, set.trackLengths, set.trackCount);
        QCOMPARE(bins.size(), 24);
        for (int b = 0; b < bins.size(); ++b) {
            double expected = 0;
            for (int direction = 15 * b; direction < 15 * (b + 1); ++direction)
                expected += direct(direction, interiorAngle);
            QCOMPARE(bins.at(b), expected);
        }
    }

    for (int position : {0, 45, 90, 133, 359}) {
        const QList<double> values =
                densityValues(position, set.points, set.trackLengths, set.trackCount);
        const double n = set.trackCount;
        const int opposite = int(normalizeAngle(position + 180.0));
        QCOMPARE(values.at(0), 0.0);
        for (int j = 1; j < 360; ++j) {
            const double expected = j <= 180 ? direct(position, j) / n
                                             : (n - direct(opposite, 360 - j)) / n;
            QCOMPARE(values.at(j), expected);
        }
    }
}

QTEST_APPLESS_MAIN(SectorCountsTest)
#include "tst_sectorcounts.moc"
