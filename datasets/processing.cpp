#include "datasets/processing.h"

#include "datasets/trackfilters.h"
#include "measures/sizedlist.h"
#include "measures/trackmeasures.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

namespace Setting = DatasetSetting;

// Points of one dataset, well inside what a QList<double> can address.
constexpr qsizetype MaxPoints = qsizetype(1) << 26;

// Spans may overlap, so rows in the wrong order (say, sorted by slice) make
// every track cover most of the file and ask for far more points than the
// file has rows; past this many a result is refused, not built.
qsizetype plausiblePoints(qsizetype rowCount)
{
    return 8 * rowCount + 1000000;
}

// Missing elements read as empty texts, and text that is no number as 0.
QString text(const DatasetSettings &settings, Setting::Index index)
{
    return settings.value(index);
}

bool isOn(const DatasetSettings &settings, Setting::Index index)
{
    return text(settings, index) == QLatin1String("1");
}

int wholeNumber(const DatasetSettings &settings, Setting::Index index)
{
    return text(settings, index).toInt();
}

// "nan", "inf" and numbers beyond a double are no usable number either.
double realNumber(const DatasetSettings &settings, Setting::Index index)
{
    const double value = text(settings, index).toDouble();
    return std::isfinite(value) ? value : 0;
}

// The length filter, read from the settings once.
struct LengthFilter
{
    explicit LengthFilter(const DatasetSettings &settings)
    {
        const QString mode = text(settings, Setting::sliceMode);
        equal = mode == QLatin1String("1");
        between = mode == QLatin1String("0");
        from = wholeNumber(settings, Setting::sliceFrom);
        to = between ? wholeNumber(settings, Setting::sliceTo) : 0;
    }
    bool passes(int n) const
    {
        if (equal)
            return n == from;
        return between && from <= n && n <= to;
    }
    bool equal;
    bool between;
    int from;
    int to;
};

// The points from to to (counted from 1) that the split keeps of a track;
// bounds that name no slice range keep none.
int splitCount(int length, int from, int to)
{
    if (from < 1 || to < from)
        return 0;
    if (length >= from && length < to)
        return length - from + 1;
    return length >= to ? to - from + 1 : 0;
}

// The rows that each track keeps after the length filter and the split, in
// track order, and the points they hold together.
QVector<TrackSpan> keptSpans(const TrackRows &rows, const DatasetSettings &settings,
                             qsizetype &points)
{
    const LengthFilter length(settings);
    const bool splitOn = isOn(settings, Setting::splitOn);
    const int splitFrom = wholeNumber(settings, Setting::splitFrom);
    const int splitTo = wholeNumber(settings, Setting::splitTo);

    const QVector<TrackSpan> spans = findTrackSpans(rows);
    QVector<TrackSpan> kept;
    kept.reserve(spans.size());
    points = 0;
    for (const TrackSpan &span : spans) {
        const int n = span.last - span.first + 1;
        if (!length.passes(n))
            continue;
        const int count = splitOn ? splitCount(n, splitFrom, splitTo) : n;
        if (count > 0) {
            // A split that keeps points starts at most n points in.
            const int first = span.first + (splitOn ? splitFrom - 1 : 0);
            kept.append({span.track, first, first + count - 1});
            points += count;
        }
    }
    return kept;
}

// The calibrated points of one kept track in file orientation, re-based on
// its first kept row. Differences of whole numbers are exact, so this is
// the same as re-basing on the first row and again after the split.
class TrackPoints
{
public:
    TrackPoints(const TrackRows &rows, double calibration)
        : row(rows.constData()), calibration(calibration) {}
    void start(const TrackSpan &span)
    {
        x0 = row[4 * span.first + 2];
        y0 = row[4 * span.first + 3];
    }
    double x(int rowIndex) const { return (row[4 * rowIndex + 2] - x0) * calibration; }
    double y(int rowIndex) const { return (row[4 * rowIndex + 3] - y0) * calibration; }

private:
    const int *row;
    double calibration;
    double x0 = 0;
    double y0 = 0;
};

// The distance and velocity thresholds that are on. Each drops whole tracks
// by a value of the track alone, so the two can be tested track by track.
class ThresholdFilters
{
public:
    ThresholdFilters(const DatasetSettings &settings, double timeInterval)
        : timeInterval(timeInterval)
    {
        if (isOn(settings, Setting::distThresholdOn)) {
            distanceMode = TrackFilters::modeFromComparison(
                    text(settings, Setting::distComparison));
            distanceKind = text(settings, Setting::distKind) == QLatin1String("0")
                    ? QStringLiteral("euclid distance") : QStringLiteral("accumulated distance");
            distanceFrom = realNumber(settings, Setting::distFrom);
            distanceTo = realNumber(settings, Setting::distTo);
        }
        if (isOn(settings, Setting::veloThresholdOn)) {
            velocityMode = TrackFilters::modeFromComparison(
                    text(settings, Setting::veloComparison));
            velocityFrom = realNumber(settings, Setting::veloFrom);
            velocityTo = realNumber(settings, Setting::veloTo);
        }
    }

    bool on() const
    {
        return distanceMode != TrackFilters::NoMode || velocityMode != TrackFilters::NoMode;
    }

    // x and y start with the track's count points; the measures are the
    // ones the filters of a whole dataset use.
    bool passes(const QList<double> &x, const QList<double> &y, int count) const
    {
        const QList<int> lengths{count};
        if (distanceMode != TrackFilters::NoMode) {
            const QList<double> v = trackSeries(distanceKind, x, y, lengths, 1, 0.0);
            if (v.isEmpty() || !TrackFilters::passes(v.first(), distanceFrom, distanceTo,
                                                     distanceMode))
                return false;
        }
        if (velocityMode != TrackFilters::NoMode) {
            const QList<double> v = trackSeries(QStringLiteral("velocity"), x, y, lengths, 1,
                                                timeInterval);
            if (v.isEmpty() || !TrackFilters::passes(v.first(), velocityFrom, velocityTo,
                                                     velocityMode))
                return false;
        }
        return true;
    }

private:
    int distanceMode = TrackFilters::NoMode;
    QString distanceKind;
    double distanceFrom = 0;
    double distanceTo = 0;
    int velocityMode = TrackFilters::NoMode;
    double velocityFrom = 0;
    double velocityTo = 0;
    double timeInterval;
};

// The kept tracks that pass the thresholds.
QVector<TrackSpan> passingSpans(const QVector<TrackSpan> &kept, const ThresholdFilters &filters,
                                TrackPoints &points)
{
    if (!filters.on())
        return kept;
    int longest = 0;
    for (const TrackSpan &span : kept)
        longest = qMax(longest, span.last - span.first + 1);
    // One track at a time, in lists reused for every track.
    QList<double> x = sizedList<double>(longest);
    QList<double> y = sizedList<double>(longest);
    QVector<TrackSpan> passing;
    passing.reserve(kept.size());
    for (const TrackSpan &span : kept) {
        points.start(span);
        auto xOut = x.begin();
        auto yOut = y.begin();
        for (int i = span.first; i <= span.last; ++i) {
            *xOut++ = points.x(i);
            *yOut++ = points.y(i);
        }
        if (filters.passes(x, y, span.last - span.first + 1))
            passing.append(span);
    }
    return passing;
}

QString lengthUnit(int index)
{
    switch (index) {
    case 0: return QStringLiteral("unit");
    case 1: return QStringLiteral("mm");
    case 2: return QString(QChar(0x00B5)) + QLatin1Char('m');
    case 3: return QStringLiteral("nm");
    default: return QString();
    }
}

QString timeUnit(int index)
{
    switch (index) {
    case 0: return QStringLiteral("unit");
    case 1: return QStringLiteral("min");
    case 2: return QStringLiteral("sec");
    default: return QString();
    }
}

} // namespace

QVector<TrackSpan> findTrackSpans(const TrackRows &rows)
{
    QVector<TrackSpan> spans;
    const int rowCount = rows.size() / 4;
    if (rowCount == 0)
        return spans;
    const int *row = rows.constData();
    const int lastTrack = row[4 * (rowCount - 1)];
    if (lastTrack < 1)
        return spans;

    // One pass collects the runs of equal track numbers; a track seen in
    // several runs is merged after sorting, so the work follows the rows,
    // never the size of the track numbers.
    QVector<TrackSpan> runs;
    for (int i = 0; i < rowCount;) {
        const int track = row[4 * i];
        int j = i + 1;
        while (j < rowCount && row[4 * j] == track)
            ++j;
        if (track >= 1 && track <= lastTrack)
            runs.append({track, i, j - 1});
        i = j;
    }
    std::stable_sort(runs.begin(), runs.end(), [](const TrackSpan &a, const TrackSpan &b) {
        return a.track < b.track;
    });

    // Runs of one track stand in file order, so the first starts its span
    // and the last ends it.
    for (const TrackSpan &run : qAsConst(runs)) {
        if (!spans.isEmpty() && spans.last().track == run.track)
            spans.last().last = run.last;
        else
            spans.append(run);
    }
    return spans;
}

ProcessedDataset processTrackRows(const TrackRows &rows, const DatasetSettings &settings)
{
    const double calibration = realNumber(settings, Setting::calibration);
    const double timeInterval = realNumber(settings, Setting::timeInterval);
    ProcessedDataset result;
    result.lengthUnit = lengthUnit(wholeNumber(settings, Setting::lengthUnitIndex));
    result.timeUnit = timeUnit(wholeNumber(settings, Setting::timeUnitIndex));
    result.calibration = calibration;
    result.timeInterval = timeInterval;

    // Refused before any point is made: the thresholds alone would walk
    // every point of every span.
    qsizetype keptPoints = 0;
    const QVector<TrackSpan> kept = keptSpans(rows, settings, keptPoints);
    if (keptPoints > plausiblePoints(rows.size() / 4))
        result.refusal = ProcessingRefusal::SpansOverlap;
    else if (keptPoints > MaxPoints)
        result.refusal = ProcessingRefusal::TooManyPoints;
    if (result.refusal != ProcessingRefusal::None) {
        result.refusedPoints = keptPoints;
        return result;
    }

    TrackPoints trackPoints(rows, calibration);
    const QVector<TrackSpan> tracks
            = passingSpans(kept, ThresholdFilters(settings, timeInterval), trackPoints);

    TrackSet &set = result.tracks;
    qsizetype total = 0;
    set.trackLengths.reserve(tracks.size());
    for (const TrackSpan &span : tracks) {
        set.trackLengths.append(span.last - span.first + 1);
        total += span.last - span.first + 1;
    }
    set.trackCount = tracks.size();

    // Rotated last, in file orientation (y down), so a positive angle turns
    // clockwise as plotted; then y is turned to grow upwards.
    const bool rotateOn = isOn(settings, Setting::rotateOn);
    const double a = realNumber(settings, Setting::rotateAngle) / 180 * 3.141592653589793;
    const double c = std::cos(a);
    const double s = std::sin(a);
    set.points = sizedList<double>(static_cast<int>(2 * total));
    auto point = set.points.begin();
    for (const TrackSpan &span : tracks) {
        trackPoints.start(span);
        for (int i = span.first; i <= span.last; ++i) {
            const double x = trackPoints.x(i);
            const double y = trackPoints.y(i);
            if (rotateOn) {
                *point++ = x * c - y * s;
                *point++ = -(x * s + y * c);
            } else {
                *point++ = x;
                *point++ = -y;
            }
        }
    }
    return result;
}
