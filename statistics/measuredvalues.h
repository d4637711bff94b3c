#ifndef MEASUREDVALUES_H
#define MEASUREDVALUES_H

#include "datasets/datasetsettings.h"
#include "measures/trackmeasures.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The summary of one processed dataset that a measured-values window shows
// and saves. Plain computation and text; the window only displays it.

struct MeasuredValues
{
    int trackCount = 0;
    double fmiX = 0;
    double fmiY = 0;
    double directness = 0;
    double comX = 0;
    double comY = 0;
    double comLength = 0;
    double rayleighPValue = 0;
    // Accumulated distance, euclidean distance, velocity, in that order.
    QList<SeriesStats> summaries;
};

MeasuredValues computeMeasuredValues(const QList<double> &points, const QList<int> &trackLengths,
                                     int trackCount, double timeInterval);

// The texts of the set-up rows and their unit labels.
struct SetupTexts
{
    QString sliceLength;
    QString split;
    QString distanceThreshold;
    QString distanceUnit;
    QString velocityThreshold;
    QString velocityUnit;
    QString rotation;
};

SetupTexts setupTexts(const DatasetSettings &settings, const QString &lengthUnit,
                      const QString &timeUnit);

// Minimum, maximum, mean and standard deviation per series, as shown.
struct SummaryTable
{
    QStringList rowTitles;
    QStringList columnTitles;
    QList<QStringList> cells;
};

// The texts of the measured-value rows, their unit label and the table.
struct ValueTexts
{
    QString tracks;
    QString fmi;
    QString directness;
    QString centerOfMass;
    QString centerUnit;
    QString rayleigh;
    SummaryTable table;
};

ValueTexts valueTexts(const MeasuredValues &values, const QString &lengthUnit,
                      const QString &timeUnit);

// What the file repeats of the window as text rather than as numbers.
struct ShownTexts
{
    QString tracks;
    QString distanceUnit;
    QString velocityUnit;
    QString centerUnit;
    SummaryTable table;
};

// The measured-values file: fourteen tab-separated lines ending in CR LF,
// in UTF-8.
QByteArray measuredValuesFile(const DatasetSettings &settings, const MeasuredValues &values,
                              const ShownTexts &shown);

#endif // MEASUREDVALUES_H
