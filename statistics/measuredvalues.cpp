/*
 * Reduces one dataset's points to a few measures and words them twice, for a window and for a
 * saved file. computeMeasuredValues produces the numbers; setupTexts and valueTexts turn settings
 * and numbers into display texts. measuredValuesFile then builds its lines from the same settings
 * and numbers, and takes the track count, the units and the table as texts already shown. Window
 * and file read thresholds and round numbers through the same helpers, so their values agree
 * although their wording differs. Nothing is kept between calls.
 */
#include "statistics/measuredvalues.h"

#include "datasets/trackfilters.h"
#include "measures/sliceseries.h"

namespace {

namespace Setting = DatasetSetting;

// A short list reads as empty texts, never past its end.
QString setting(const DatasetSettings &settings, Setting::Index index)
{
    return settings.value(index);
}

// Only the exact text "1" counts as on, so a setting missing from a short list is off.
bool isOn(const DatasetSettings &settings, Setting::Index index)
{
    return setting(settings, index) == QLatin1String("1");
}

// Rounds to six significant digits and drops trailing zeros: 0.5 stays 0.5, while 1234567 becomes
// 1.23457e+06.
QString number(double value)
{
    return QString::number(value, 'g', 6);
}

// A stored text as a number; text that does not parse reads as 0.
QString number(const DatasetSettings &settings, Setting::Index index)
{
    return number(setting(settings, index).toDouble());
}

// How a threshold row of the set-up reads: a filter mode, or this when the
// threshold is off.
const int NotSelected = -1;

// The switch is read before the comparison, so a comparison text still stored beside a threshold
// that is off has no effect.
int threshold(const DatasetSettings &settings, Setting::Index onIndex,
              Setting::Index comparisonIndex)
{
    if (!isOn(settings, onIndex))
        return NotSelected;
    return TrackFilters::modeFromComparison(setting(settings, comparisonIndex));
}

int distanceThreshold(const DatasetSettings &settings)
{
    return threshold(settings, Setting::distThresholdOn, Setting::distComparison);
}

int velocityThreshold(const DatasetSettings &settings)
{
    return threshold(settings, Setting::veloThresholdOn, Setting::veloComparison);
}

// A threshold row of the window; `below` and `above` carry their blank,
// `suffix` follows a set threshold.
QString thresholdText(int state, const char *below, const char *above,
                      const DatasetSettings &settings, Setting::Index fromIndex,
                      Setting::Index toIndex, const QString &suffix = QString())
{
    switch (state) {
    // NotSelected shares this switch with the filter modes, so it must keep a value that none of
    // them has.
    case NotSelected:
        return QStringLiteral("Not selected.");
    case TrackFilters::LessThan:
        return QLatin1String(below) + number(settings, fromIndex) + suffix;
    case TrackFilters::MoreThan:
        return QLatin1String(above) + number(settings, fromIndex) + suffix;
    // The only mode that reads toIndex: limits 5 and 20 with the suffix "  (euclid)" give "Between
    // 5 and 20  (euclid)".
    case TrackFilters::Between:
        return QStringLiteral("Between ") + number(settings, fromIndex) + QStringLiteral(" and ")
                + number(settings, toIndex) + suffix;
    // The threshold is on but has no mode. The row then stays blank, which keeps it apart from
    // "Not selected."
    case TrackFilters::NoMode:
        break;
    }
    return QString();
}

// Only "0" means euclid; other texts, an empty or missing one included, read as accumulated.
QString distanceKind(const DatasetSettings &settings)
{
    return setting(settings, Setting::distKind) == QLatin1String("0")
            ? QStringLiteral("euclid")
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
    // Fills the two coordinate lists that the measures below read, so it has to come before them.
    splitXY(xValues, yValues, points, trackLengths, trackCount);

    // The order here fixes the order of the summaries. valueTexts pairs them with its row titles
    // by position alone, so a kind moved or added here needs the same change there, and
    // measuredValuesFile writes exactly three rows.
    for (const char *kind : {"accumulated distance", "euclid distance", "velocity"}) {
        values.summaries << seriesSummary(QLatin1String(kind), xValues, yValues, trackLengths,
                                          trackCount, timeInterval);
    }

    // At the longest track's length every track gives its last point and
    // its whole path; no tracks put the centre of mass at the origin.
    const QList<double> com = centerOfMassAtSlice(longest, xValues, yValues, trackCount,
                                                  trackLengths);
    // at() does not tolerate a short list, so this relies on centerOfMassAtSlice giving three
    // entries even when there are no tracks.
    values.comX = com.at(0);
    values.comY = com.at(1);
    values.comLength = com.at(2);
    // The number after the track count picks the axis: 2 gives the value kept as X, 1 the value
    // kept as Y.
    values.fmiX = meanFmi(xValues, yValues, longest, trackCount, 2, trackLengths);
    values.fmiY = meanFmi(xValues, yValues, longest, trackCount, 1, trackLengths);
    values.directness = meanDirectness(xValues, yValues, longest, trackCount, trackLengths);
    // The p-value is the second entry of the result; value() reads a missing one as 0. The words
    // "Using endpoints" are fixed text in valueTexts and measuredValuesFile, so choosing another
    // mode here means changing them too.
    values.rayleighPValue = computeRayleighTest(QLatin1String(RayleighUseEndpointsText), 0,
                                                xValues, yValues, trackLengths, trackCount)
                                    .value(1);
    return values;
}

SetupTexts setupTexts(const DatasetSettings &settings, const QString &lengthUnit,
                      const QString &timeUnit)
{
    SetupTexts texts;
    // Mode "1" shows a single length and "0" a range, such as "1 to 1000"; with another mode the
    // text stays empty. The limits are shown as stored, without passing through number().
    const QString sliceMode = setting(settings, Setting::sliceMode);
    if (sliceMode == QLatin1String("1"))
        texts.sliceLength = setting(settings, Setting::sliceFrom);
    else if (sliceMode == QLatin1String("0"))
        texts.sliceLength = setting(settings, Setting::sliceFrom) + QStringLiteral(" to ")
                + setting(settings, Setting::sliceTo);

    texts.split = isOn(settings, Setting::splitOn)
            ? QStringLiteral("From ") + setting(settings, Setting::splitFrom)
                    + QStringLiteral(" to ") + setting(settings, Setting::splitTo)
            : QStringLiteral("Not selected.");

    // The distance kind travels as the suffix, so it appears only beside a set threshold: LessThan
    // with 50 reads "less than 50  (euclid)".
    texts.distanceThreshold = thresholdText(
            distanceThreshold(settings), "less than ", "More than ", settings, Setting::distFrom,
            Setting::distTo,
            QStringLiteral("  (") + distanceKind(settings) + QLatin1Char(')'));
    // Without a threshold the unit label stays empty, so no unit stands beside "Not selected."
    if (isOn(settings, Setting::distThresholdOn))
        texts.distanceUnit = bracketed(lengthUnit);

    texts.velocityThreshold = thresholdText(velocityThreshold(settings), "Slower than ",
                                            "Faster than ", settings, Setting::veloFrom,
                                            Setting::veloTo);
    if (isOn(settings, Setting::veloThresholdOn))
        texts.velocityUnit = velocityUnit(lengthUnit, timeUnit);

    texts.rotation = isOn(settings, Setting::rotateOn) ? number(settings, Setting::rotateAngle)
                                                       : QStringLiteral("Not selected.");
    return texts;
}

ValueTexts valueTexts(const MeasuredValues &values, const QString &lengthUnit,
                      const QString &timeUnit)
{
    ValueTexts texts;
    // The count uses the integer conversion, so 1234567 tracks appear in full instead of as
    // 1.23457e+06.
    texts.tracks = QString::number(values.trackCount);
    texts.fmi = QStringLiteral("X: ") + number(values.fmiX) + QStringLiteral("  Y: ")
            + number(values.fmiY);
    texts.directness = number(values.directness);
    texts.centerOfMass = QStringLiteral("X: ") + number(values.comX) + QStringLiteral("  Y: ")
            + number(values.comY) + QStringLiteral("  Length: ") + number(values.comLength);
    texts.centerUnit = bracketed(lengthUnit);
    texts.rayleigh = QStringLiteral("pValue: ") + number(values.rayleighPValue)
            + QStringLiteral(" (Using endpoints)");

    // These titles must follow the order in which computeMeasuredValues appends the summaries,
    // because cells are matched to titles by row number.
    texts.table.rowTitles = QStringList{
        QStringLiteral("Accumulated distance ") + bracketed(lengthUnit),
        QStringLiteral("Euclidean distance ") + bracketed(lengthUnit),
        QStringLiteral("Velocity ") + velocityUnit(lengthUnit, timeUnit)};
    texts.table.columnTitles = QStringList{QStringLiteral("Min"), QStringLiteral("Max"),
                                           QStringLiteral("Mean"), QStringLiteral("Std Dev")};
    // A series stored as 9, 1, 4, 2 becomes the cells 1, 9, 4, 2, in line with the column titles
    // above.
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

    const QString sliceMode = setting(settings, Setting::sliceMode);
    // Each setting adds exactly one line whatever its state, here an empty one for an unknown
    // mode. Later lines therefore keep their place: FMI is the seventh line in every file.
    if (sliceMode == QLatin1String("0"))
        lines << fields({QStringLiteral("Slice length"), QStringLiteral("From"),
                         setting(settings, Setting::sliceFrom), QStringLiteral("To"),
                         setting(settings, Setting::sliceTo)});
    else if (sliceMode == QLatin1String("1"))
        lines << fields({QStringLiteral("Slice length"), setting(settings, Setting::sliceFrom)});
    else
        lines << QString();

    lines << fields({QStringLiteral("Number of tracks"), shown.tracks});

    if (isOn(settings, Setting::splitOn))
        lines << fields({QStringLiteral("Split dataset"), QStringLiteral("From"),
                         setting(settings, Setting::splitFrom), QStringLiteral("To"),
                         setting(settings, Setting::splitTo)});
    else
        lines << fields({QStringLiteral("Split dataset"), QStringLiteral("Not selected")});

    // The two threshold lines differ only in their head and words.
    auto thresholdLine = [&settings](int state, const QString &bareHead,
                                     const QString &head, const char *below, const char *above,
                                     Setting::Index fromIndex, Setting::Index toIndex) {
        switch (state) {
        case NotSelected:
            // The bare head leaves out distance kind and unit, which would mean nothing for a
            // threshold that is off.
            return fields({bareHead, QStringLiteral("Not selected")});
        case TrackFilters::LessThan:
            return fields({head, QLatin1String(below), number(settings, fromIndex)});
        case TrackFilters::MoreThan:
            return fields({head, QLatin1String(above), number(settings, fromIndex)});
        case TrackFilters::Between:
            return fields({head, QStringLiteral("between"), number(settings, fromIndex),
                           QStringLiteral("and"), number(settings, toIndex)});
        case TrackFilters::NoMode:
            break;
        }
        // Reached for NoMode. The empty text still becomes a line, which keeps the line count at
        // fourteen.
        return QString();
    };
    // With the shown unit [µm], a euclid threshold of LessThan 50 gives three fields: "Threshold
    // distance euclid [µm]", "less than" and "50".
    lines << thresholdLine(distanceThreshold(settings),
                           QStringLiteral("Threshold distance"),
                           QStringLiteral("Threshold distance ") + distanceKind(settings)
                                   + QLatin1Char(' ') + shown.distanceUnit,
                           "less than", "more than", Setting::distFrom, Setting::distTo);
    lines << thresholdLine(velocityThreshold(settings),
                           QStringLiteral("Velocity distance"),
                           QStringLiteral("Velocity distance") + shown.velocityUnit,
                           "slower than", "faster than", Setting::veloFrom, Setting::veloTo);

    if (isOn(settings, Setting::rotateOn))
        lines << fields({QStringLiteral("Rotation"), number(settings, Setting::rotateAngle)});
    else
        lines << fields({QStringLiteral("Rotation"), QStringLiteral("Not selected")});

    // From here the measures are formatted again from the numbers, because the window's texts join
    // several values with labels and could not be split into separate fields.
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
    // Each row holds nine fields: its title, then four pairs of column title and value. value()
    // reads missing rows and cells as empty text, so a table with fewer summaries still gives
    // three complete lines.
    for (int row = 0; row < 3; ++row) {
        QStringList line{table.rowTitles.value(row)};
        for (int column = 0; column < 4; ++column)
            line << table.columnTitles.value(column) << table.cells.value(row).value(column);
        lines << fields(line);
    }

    // The last line ends in CR LF too. As the line ends are already in the bytes, they must be
    // written without QIODevice::Text, which on Windows would turn each LF into another CR LF.
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    return bytes;
}
