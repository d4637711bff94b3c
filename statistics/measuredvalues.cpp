#include "statistics/measuredvalues.h"

#include "measures/sliceseries.h"

namespace {

// Positions in DatasetSettings.
enum SettingIndex {
    SliceMode = 0,
    SliceFrom = 1,
    SliceTo = 2,
    SplitOn = 3,
    SplitFrom = 4,
    SplitTo = 5,
    DistThresholdOn = 6,
    DistKind = 7,
    DistComparison = 8,
    DistFrom = 9,
    DistTo = 10,
    VeloThresholdOn = 11,
    VeloComparison = 12,
    VeloFrom = 13,
    VeloTo = 14,
    RotateOn = 19,
    RotateAngle = 20
};

// A short list reads as empty texts, never past its end.
QString setting(const DatasetSettings &settings, int index)
{
    return settings.value(index);
}

bool isOn(const DatasetSettings &settings, int index)
{
    return setting(settings, index) == QLatin1String("1");
}

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

// A stored text as a number; text that does not parse reads as 0.
QString number(const DatasetSettings &settings, int index)
{
    return number(setting(settings, index).toDouble());
}

// How a threshold row of the set-up reads.
enum class Threshold { NotSelected, Below, Above, Between, Unknown };

Threshold threshold(const DatasetSettings &settings, int onIndex, int comparisonIndex)
{
    if (!isOn(settings, onIndex))
        return Threshold::NotSelected;
    const QString comparison = setting(settings, comparisonIndex);
    if (comparison == QLatin1String("2"))
        return Threshold::Below;
    if (comparison == QLatin1String("1"))
        return Threshold::Above;
    if (comparison == QLatin1String("0"))
        return Threshold::Between;
    return Threshold::Unknown;
}

// A threshold row of the window; `below` and `above` carry their blank,
// `suffix` follows a set threshold.
QString thresholdText(Threshold state, const char *below, const char *above,
                      const DatasetSettings &settings, int fromIndex, int toIndex,
                      const QString &suffix = QString())
{
    switch (state) {
    case Threshold::NotSelected:
        return QStringLiteral("Not selected.");
    case Threshold::Below:
        return QLatin1String(below) + number(settings, fromIndex) + suffix;
    case Threshold::Above:
        return QLatin1String(above) + number(settings, fromIndex) + suffix;
    case Threshold::Between:
        return QStringLiteral("Between ") + number(settings, fromIndex) + QStringLiteral(" and ")
                + number(settings, toIndex) + suffix;
    case Threshold::Unknown:
        break;
    }
    return QString();
}

QString distanceKind(const DatasetSettings &settings)
{
    return setting(settings, DistKind) == QLatin1String("0") ? QStringLiteral("euclid")
                                                              : QStringLiteral("accumulated");
}

QString bracketed(const QString &text)
{
    return QLatin1Char('[') + text + QLatin1Char(']');
}

QString velocityUnit(const QString &lengthUnit, const QString &timeUnit)
{
    return bracketed(lengthUnit + QLatin1Char('/') + timeUnit);
}

QString fields(const QStringList &list)
{
    return list.join(QLatin1Char('\t'));
}

} // namespace

MeasuredValues computeMeasuredValues(const QList<double> &points, const QList<int> &trackLengths,
                                     int trackCount, double timeInterval)
{
    MeasuredValues values;
    values.trackCount = trackCount;
    const int longest = longestTrack(trackLengths, trackCount);

    QList<double> xValues;
    QList<double> yValues;
    splitXY(xValues, yValues, points, trackLengths, trackCount);

    for (const char *kind : {"accumulated distance", "euclid distance", "velocity"}) {
        values.summaries << seriesSummary(QLatin1String(kind), xValues, yValues, trackLengths,
                                          trackCount, timeInterval);
    }

    // At the longest track's length every track gives its last point and
    // its whole path; no tracks put the centre of mass at the origin.
    const QList<double> com = centerOfMassAtSlice(longest, xValues, yValues, trackCount,
                                                  trackLengths);
    values.comX = com.at(0);
    values.comY = com.at(1);
    values.comLength = com.at(2);
    values.fmiX = meanFmi(xValues, yValues, longest, trackCount, 2, trackLengths);
    values.fmiY = meanFmi(xValues, yValues, longest, trackCount, 1, trackLengths);
    values.directness = meanDirectness(xValues, yValues, longest, trackCount, trackLengths);
    values.rayleighPValue = computeRayleighTest(QLatin1String(RayleighUseEndpointsText), 0,
                                                xValues, yValues, trackLengths, trackCount)
                                    .value(1);
    return values;
}

SetupTexts setupTexts(const DatasetSettings &settings, const QString &lengthUnit,
                      const QString &timeUnit)
{
    SetupTexts texts;
    const QString sliceMode = setting(settings, SliceMode);
    if (sliceMode == QLatin1String("1"))
        texts.sliceLength = setting(settings, SliceFrom);
    else if (sliceMode == QLatin1String("0"))
        texts.sliceLength = setting(settings, SliceFrom) + QStringLiteral(" to ")
                + setting(settings, SliceTo);

    texts.split = isOn(settings, SplitOn)
            ? QStringLiteral("From ") + setting(settings, SplitFrom) + QStringLiteral(" to ")
                    + setting(settings, SplitTo)
            : QStringLiteral("Not selected.");

    texts.distanceThreshold = thresholdText(
            threshold(settings, DistThresholdOn, DistComparison), "less than ", "More than ",
            settings, DistFrom, DistTo,
            QStringLiteral("  (") + distanceKind(settings) + QLatin1Char(')'));
    if (isOn(settings, DistThresholdOn))
        texts.distanceUnit = bracketed(lengthUnit);

    texts.velocityThreshold = thresholdText(threshold(settings, VeloThresholdOn, VeloComparison),
                                            "Slower than ", "Faster than ", settings, VeloFrom,
                                            VeloTo);
    if (isOn(settings, VeloThresholdOn))
        texts.velocityUnit = velocityUnit(lengthUnit, timeUnit);

    texts.rotation = isOn(settings, RotateOn) ? number(settings, RotateAngle)
                                              : QStringLiteral("Not selected.");
    return texts;
}

ValueTexts valueTexts(const MeasuredValues &values, const QString &lengthUnit,
                      const QString &timeUnit)
{
    ValueTexts texts;
    texts.tracks = QString::number(values.trackCount);
    texts.fmi = QStringLiteral("X: ") + number(values.fmiX) + QStringLiteral("  Y: ")
            + number(values.fmiY);
    texts.directness = number(values.directness);
    texts.centerOfMass = QStringLiteral("X: ") + number(values.comX) + QStringLiteral("  Y: ")
            + number(values.comY) + QStringLiteral("  Length: ") + number(values.comLength);
    texts.centerUnit = bracketed(lengthUnit);
    texts.rayleigh = QStringLiteral("pValue: ") + number(values.rayleighPValue)
            + QStringLiteral(" (Using endpoints)");

    texts.table.rowTitles = QStringList{
        QStringLiteral("Accumulated distance ") + bracketed(lengthUnit),
        QStringLiteral("Euclidean distance ") + bracketed(lengthUnit),
        QStringLiteral("Velocity ") + velocityUnit(lengthUnit, timeUnit)};
    texts.table.columnTitles = QStringList{QStringLiteral("Min"), QStringLiteral("Max"),
                                           QStringLiteral("Mean"), QStringLiteral("Std Dev")};
    for (const SeriesStats &stats : values.summaries) {
        // SeriesStats holds the maximum first; the table starts at the minimum.
        texts.table.cells << QStringList{number(stats.value(1)), number(stats.value(0)),
                                         number(stats.value(2)), number(stats.value(3))};
    }
    return texts;
}

QByteArray measuredValuesFile(const DatasetSettings &settings, const MeasuredValues &values,
                              const ShownTexts &shown)
{
    QStringList lines;

    const QString sliceMode = setting(settings, SliceMode);
    if (sliceMode == QLatin1String("0"))
        lines << fields({QStringLiteral("Slice length"), QStringLiteral("From"),
                         setting(settings, SliceFrom), QStringLiteral("To"),
                         setting(settings, SliceTo)});
    else if (sliceMode == QLatin1String("1"))
        lines << fields({QStringLiteral("Slice length"), setting(settings, SliceFrom)});
    else
        lines << QString();

    lines << fields({QStringLiteral("Number of tracks"), shown.tracks});

    if (isOn(settings, SplitOn))
        lines << fields({QStringLiteral("Split dataset"), QStringLiteral("From"),
                         setting(settings, SplitFrom), QStringLiteral("To"),
                         setting(settings, SplitTo)});
    else
        lines << fields({QStringLiteral("Split dataset"), QStringLiteral("Not selected")});

    // The two threshold lines differ only in their head and words.
    auto thresholdLine = [&settings](Threshold state, const QString &bareHead,
                                     const QString &head, const char *below, const char *above,
                                     int fromIndex, int toIndex) {
        switch (state) {
        case Threshold::NotSelected:
            return fields({bareHead, QStringLiteral("Not selected")});
        case Threshold::Below:
            return fields({head, QLatin1String(below), number(settings, fromIndex)});
        case Threshold::Above:
            return fields({head, QLatin1String(above), number(settings, fromIndex)});
        case Threshold::Between:
            return fields({head, QStringLiteral("between"), number(settings, fromIndex),
                           QStringLiteral("and"), number(settings, toIndex)});
        case Threshold::Unknown:
            break;
        }
        return QString();
    };
    lines << thresholdLine(threshold(settings, DistThresholdOn, DistComparison),
                           QStringLiteral("Threshold distance"),
                           QStringLiteral("Threshold distance ") + distanceKind(settings)
                                   + QLatin1Char(' ') + shown.distanceUnit,
                           "less than", "more than", DistFrom, DistTo);
    lines << thresholdLine(threshold(settings, VeloThresholdOn, VeloComparison),
                           QStringLiteral("Velocity distance"),
                           QStringLiteral("Velocity distance") + shown.velocityUnit,
                           "slower than", "faster than", VeloFrom, VeloTo);

    if (isOn(settings, RotateOn))
        lines << fields({QStringLiteral("Rotation"), number(settings, RotateAngle)});
    else
        lines << fields({QStringLiteral("Rotation"), QStringLiteral("Not selected")});

    lines << fields({QStringLiteral("FMI"), QStringLiteral("X"), number(values.fmiX),
                     QStringLiteral("Y"), number(values.fmiY)});
    lines << fields({QStringLiteral("Directness"), number(values.directness)});
    lines << fields({QStringLiteral("Center of mass") + shown.centerUnit, QStringLiteral("X"),
                     number(values.comX), QStringLiteral("Y"), number(values.comY),
                     QStringLiteral("Length"), number(values.comLength)});
    lines << fields({QStringLiteral("Rayleight Test(Using endpoints)"), QStringLiteral("PValue"),
                     number(values.rayleighPValue)});
    lines << QString();

    // The table as the window shows it: three rows of four columns.
    const SummaryTable &table = shown.table;
    for (int row = 0; row < 3; ++row) {
        QStringList line{table.rowTitles.value(row)};
        for (int column = 0; column < 4; ++column)
            line << table.columnTitles.value(column) << table.cells.value(row).value(column);
        lines << fields(line);
    }

    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}
