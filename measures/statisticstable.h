#ifndef STATISTICSTABLE_H
#define STATISTICSTABLE_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// Which points of each track the Rayleigh test takes; travels as the first
// parameter of the "rayleighTest" request.
enum RayleighPointMode {
    UseEndpoints = 0,
    EndpointsWithDistGreater = 1,
    FirstPointWithDistGreater = 2
};

// The caption computeRayleighTest compares for a point mode; any mode but
// 0 and 1 counts as FirstPointWithDistGreater.
QString rayleighModeText(int pointMode);

// What a statistics table reads of one dataset.
struct StatisticsDataset
{
    QList<double> points;
    QList<int> trackLengths;
    int trackCount = 0;
    QString lengthUnit;
    QString timeUnit;
    double timeInterval = 0;
};

// One column of a statistics table: its numbers, shown either as whole
// numbers or with six significant digits.
struct StatisticsColumn
{
    QString header;
    bool whole = false;
    QVector<double> values;
};

// The table one statistics request gives for one dataset. The window title
// is `title` followed by the dataset's name.
struct StatisticsTable
{
    QString title;
    QVector<StatisticsColumn> columns;

    int rowCount() const { return columns.isEmpty() ? 0 : columns.first().values.size(); }
    QStringList headers() const;
    QString text(int row, int column) const;
};

// True for the ten keys of the statistics dialog, compared exactly.
bool isStatisticsKey(const QString &key);

// The table for a key; an unknown key gives a table without columns.
// param1 and param2 are the point mode and the distance threshold of
// "rayleighTest"; every other key ignores them.
StatisticsTable statisticsTable(const QString &key, int param1, double param2,
                                const StatisticsDataset &dataset);

#endif // STATISTICSTABLE_H
