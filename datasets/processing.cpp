#include "datasets/processing.h"

#include "datasets/trackfilters.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

namespace {

// The indices of the settings list.
enum SettingIndex {
    SliceMode = 0, SliceFrom, SliceTo,
    SplitOn, SplitFrom, SplitTo,
    DistThresholdOn, DistKind, DistComparison, DistFrom, DistTo,
    VeloThresholdOn, VeloComparison, VeloFrom, VeloTo,
    Calibration, LengthUnitIndex, TimeInterval, TimeUnitIndex,
    RotateOn, RotateAngle
};

// Points of one dataset, well inside what a QList<double> can address.
constexpr qsizetype MaxPoints = qsizetype(1) << 26;

// The working lists of one dataset: the split form of a TrackSet.
struct Tracks
{
    QList<double> x;
    QList<double> y;
    QList<int> lengths;
    int count = 0;
};

// Missing elements read as empty texts, and text that is no number as 0.
QString text(const DatasetSettings &settings, int index)
{
    return settings.value(index);
}

bool isOn(const DatasetSettings &settings, int index)
{
    return text(settings, index) == QLatin1String("1");
}

int wholeNumber(const DatasetSettings &settings, int index)
{
    return text(settings, index).toInt();
}

double realNumber(const DatasetSettings &settings, int index)
{
    return text(settings, index).toDouble();
}

bool lengthPasses(int n, const DatasetSettings &settings)
{
    const QString mode = text(settings, SliceMode);
    if (mode == QLatin1String("1"))
        return n == wholeNumber(settings, SliceFrom);
    if (mode == QLatin1String("0"))
        return wholeNumber(settings, SliceFrom) <= n && n <= wholeNumber(settings, SliceTo);
    return false;
}

// The tracks that pass the length filter, each re-based on its first row.
Tracks lengthFiltered(const TrackRows &rows, const DatasetSettings &settings)
{
    const QVector<TrackSpan> spans = findTrackSpans(rows);
    QVector<const TrackSpan *> kept;
    qsizetype points = 0;
    for (const TrackSpan &span : spans) {
        const int n = span.last - span.first + 1;
        if (lengthPasses(n, settings)) {
            kept.append(&span);
            points += n;
        }
    }

    // Spans may overlap, so badly ordered rows (say, sorted by slice) can
    // ask for far more points than there are rows; past what the lists can
    // hold, no track is kept rather than running out of memory.
    Tracks tracks;
    if (points > MaxPoints)
        return tracks;
    tracks.x.reserve(static_cast<int>(points));
    tracks.y.reserve(static_cast<int>(points));
    tracks.lengths.reserve(kept.size());
    const int *row = rows.constData();
    for (const TrackSpan *span : kept) {
        const double x0 = row[4 * span->first + 2];
        const double y0 = row[4 * span->first + 3];
        for (int i = span->first; i <= span->last; ++i) {
            tracks.x.append(row[4 * i + 2] - x0);
            tracks.y.append(row[4 * i + 3] - y0);
        }
        tracks.lengths.append(span->last - span->first + 1);
    }
    tracks.count = kept.size();
    return tracks;
}

// Cuts every track down to its points from to to (counted from 1), re-based
// on point from. Bounds that name no slice range keep no track.
void split(Tracks &tracks, int from, int to)
{
    Tracks cut;
    if (from >= 1 && to >= from) {
        int first = 0;
        for (int t = 0; t < tracks.count; ++t) {
            const int length = tracks.lengths.at(t);
            const int keepFrom = first + from - 1;
            int kept = 0;
            if (length >= from && length < to)
                kept = length - from + 1;
            else if (length >= to)
                kept = to - from + 1;
            if (kept > 0) {
                const double x0 = tracks.x.at(keepFrom);
                const double y0 = tracks.y.at(keepFrom);
                for (int i = keepFrom; i < keepFrom + kept; ++i) {
                    cut.x.append(tracks.x.at(i) - x0);
                    cut.y.append(tracks.y.at(i) - y0);
                }
                cut.lengths.append(kept);
                ++cut.count;
            }
            first += length;
        }
    }
    tracks = cut;
}

void rotate(Tracks &tracks, double degrees)
{
    const double a = degrees / 180 * 3.141592653589793;
    const double c = std::cos(a);
    const double s = std::sin(a);
    for (int i = 0; i < tracks.x.size(); ++i) {
        const double x = tracks.x.at(i);
        const double y = tracks.y.at(i);
        tracks.x[i] = x * c - y * s;
        tracks.y[i] = x * s + y * c;
    }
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
    Tracks tracks = lengthFiltered(rows, settings);

    if (isOn(settings, SplitOn))
        split(tracks, wholeNumber(settings, SplitFrom), wholeNumber(settings, SplitTo));

    const double calibration = realNumber(settings, Calibration);
    for (int i = 0; i < tracks.x.size(); ++i) {
        tracks.x[i] *= calibration;
        tracks.y[i] *= calibration;
    }

    const double timeInterval = realNumber(settings, TimeInterval);

    if (isOn(settings, DistThresholdOn)) {
        const int mode = TrackFilters::modeFromComparison(text(settings, DistComparison));
        if (mode != TrackFilters::NoMode) {
            const QString kind = text(settings, DistKind) == QLatin1String("0")
                    ? QStringLiteral("euclid") : QStringLiteral("accumulated");
            TrackFilters::byDistance(tracks.x, tracks.y, tracks.lengths, tracks.count, kind,
                                     realNumber(settings, DistFrom),
                                     realNumber(settings, DistTo), mode);
        }
    }

    if (isOn(settings, VeloThresholdOn)) {
        const int mode = TrackFilters::modeFromComparison(text(settings, VeloComparison));
        if (mode != TrackFilters::NoMode)
            TrackFilters::byVelocity(tracks.x, tracks.y, tracks.lengths, tracks.count,
                                     realNumber(settings, VeloFrom),
                                     realNumber(settings, VeloTo), mode, timeInterval);
    }

    // In file orientation (y down), so a positive angle turns clockwise as
    // plotted.
    if (isOn(settings, RotateOn))
        rotate(tracks, realNumber(settings, RotateAngle));

    ProcessedDataset result;
    result.tracks.points.reserve(2 * tracks.x.size());
    for (int i = 0; i < tracks.x.size(); ++i) {
        result.tracks.points.append(tracks.x.at(i));
        result.tracks.points.append(-tracks.y.at(i));
    }
    result.tracks.trackLengths = tracks.lengths;
    result.tracks.trackCount = tracks.count;
    result.lengthUnit = lengthUnit(wholeNumber(settings, LengthUnitIndex));
    result.timeUnit = timeUnit(wholeNumber(settings, TimeUnitIndex));
    result.calibration = calibration;
    result.timeInterval = timeInterval;
    return result;
}
