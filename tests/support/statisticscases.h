#ifndef STATISTICSCASES_H
#define STATISTICSCASES_H

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QtTest>

using StatisticsRows = QList<QStringList>;
Q_DECLARE_METATYPE(StatisticsRows)

namespace TestSupport {

// One statistics request on the two-track fixture and the table it gives.
struct StatisticsCase
{
    const char *name;
    QString key;
    int param1;
    double param2;
    QString title;
    QStringList headers;
    StatisticsRows rows;
};

// Two tracks in their processed form: ends (3, 0) after a path of 9 and
// (-2, 0) after a path of 2; read with a time interval of 2, in µm and min.
inline QList<QVector<QPointF>> twoStatisticsTracks()
{
    return {{{0, 0}, {3, 4}, {3, 0}}, {{0, 0}, {-2, 0}}};
}

inline QList<StatisticsCase> twoTrackStatisticsCases()
{
    const QString um = QString::fromUtf8("µm");
    const QString rayleigh = QStringLiteral("Rayleigh test for ");
    const QStringList test{"Number of tracks (n)", "p Value"};
    return {
        {"veloTrack", "veloTrack", 0, 0.0, "Velocity series for ",
         {"Track Number", "Velocity [" + um + "/min]"},
         {{"1", "2.25"}, {"2", "1"}}},
        {"distTrack", "distTrack", 0, 0.0, "Distance series for ",
         {"Track Number", "Accumulated distance [" + um + "]", "Euclidean distance [" + um + "]"},
         {{"1", "9", "3"}, {"2", "2", "2"}}},
        {"angleTrack", "angleTrack", 0, 0.0, "Angle series for ",
         {"Track Number", "lastX", "lastY", "Angle [deg]"},
         {{"1", "3", "0", "0"}, {"2", "-2", "0", "180"}}},
        {"fmiTrack", "fmiTrack", 0, 0.0, "FMI series for ",
         {"Track Number", "x FMI", "y FMI", "Endpoint X Value", "Endpoint Y Value"},
         {{"1", "0.333333", "0", "3", "0"}, {"2", "-1", "0", "-2", "0"}}},
        {"directTrack", "directTrack", 0, 0.0, "Directionality series for ",
         {"Track Number", "Directionality", "Endpoint X Value", "Endpoint Y Value"},
         {{"1", "0.333333", "3", "0"}, {"2", "1", "-2", "0"}}},
        // Three slices; from slice 3 on the short track stays at (-2, 0).
        {"fmiSlice", "fmiSlice", 0, 0.0, "FMI slice series for ", {"Slice", "x FMI", "y FMI"},
         {{"1", "0", "0"}, {"2", "-0.2", "0.4"}, {"3", "-0.333333", "0"}}},
        {"directSlice", "directSlice", 0, 0.0, "Directionality slice series for ",
         {"Slice", "Directionality"},
         {{"1", "0"}, {"2", "1"}, {"3", "0.666667"}}},
        {"comSlice", "comSlice", 0, 0.0, "Center of mass slice series for ",
         {"Slice", "Center of mass x [" + um + "]", "Center of mass y [" + um + "]",
          "Center of mass length [" + um + "]"},
         {{"1", "0", "0", "0"}, {"2", "0.5", "2", "2.06155"}, {"3", "0.5", "0", "0.5"}}},
        // Opposite end points: no direction at all.
        {"rayleighTest, end points", "rayleighTest", 0, 0.0, rayleigh, test, {{"2", "1"}}},
        {"rayleighTest, far end points", "rayleighTest", 1, 2.5, rayleigh, test,
         {{"1", "0.512221"}}},
        {"rayleighTest, end points at the threshold count", "rayleighTest", 1, 2.0, rayleigh,
         test, {{"2", "1"}}},
        // (3, 4) and (-2, 0): z = 0.4.
        {"rayleighTest, first far points", "rayleighTest", 2, 2.0, rayleigh, test,
         {{"2", "0.727953"}}},
        {"rayleighTest, threshold 0 selects nothing", "rayleighTest", 1, 0.0, rayleigh, test,
         {{"0", "nan"}}},
        // Ranks 2 for (3, 0) and 1 for (-2, 0): exp(-6 / 30).
        {"rayleighVectorTest", "rayleighVectorTest", 0, 0.0, rayleigh, test,
         {{"2", "0.818731"}}},
    };
}

// The columns key, param1, param2, title, headers and rows of a data
// function, with one row per case.
inline void addTwoTrackStatisticsCases()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("param1");
    QTest::addColumn<double>("param2");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<StatisticsRows>("rows");
    for (const StatisticsCase &c : twoTrackStatisticsCases()) {
        QTest::newRow(c.name) << c.key << c.param1 << c.param2 << c.title << c.headers
                              << c.rows;
    }
}

} // namespace TestSupport

#endif // STATISTICSCASES_H
