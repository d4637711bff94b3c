// Fuzz target: track file bytes -> rows and stop reason; rows and dataset
// settings -> tracks; the measures on those tracks.
//
// An input is either a whole track file, processed under settings that keep
// every track, or the dataset settings (texts separated by 0x1f, then the
// measure parameters radius, sector direction, sector angle, Rayleigh
// threshold and slice), a 0x1e, and the track file.
//
// The reader is compared with a plain line-by-line reading of the file
// format (and with itself on several threads), and processing with the processing steps done one after another
// on whole lists; the measures, the statistics tables and the diagram bins
// are checked for their invariants.

#include "fuzzcheck.h"

#include "datasets/processing.h"
#include "datasets/trackfile.h"
#include "datasets/trackfilters.h"
#include "measures/diagrambins.h"
#include "measures/statisticstable.h"
#include "measures/trackmeasures.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string_view>
#include <vector>

namespace {

namespace Setting = DatasetSetting;

// --- Reading, line by line ------------------------------------------------

struct ReadResult
{
    std::vector<int> rows;
    TrackFileStop stop = TrackFileStop::EndOfFile;
    int stopLine = 0;
};

bool isBlank(char c)
{
    return c == ' ' || c == '\r' || c == '\v' || c == '\f';
}

// Blanks around it, an optional '+' or '-' (not both), digits, inside int.
bool wholeNumber(std::string_view field, int &value)
{
    while (!field.empty() && isBlank(field.front()))
        field.remove_prefix(1);
    while (!field.empty() && isBlank(field.back()))
        field.remove_suffix(1);
    bool negative = false;
    if (!field.empty() && field.front() == '+')
        field.remove_prefix(1);
    else if (!field.empty() && field.front() == '-') {
        negative = true;
        field.remove_prefix(1);
    }
    if (field.empty())
        return false;
    long long magnitude = 0;
    for (const char c : field) {
        if (c < '0' || c > '9')
            return false;
        magnitude = std::min(magnitude * 10 + (c - '0'), 1LL << 40);
    }
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
        return false;
    value = int(signedValue);
    return true;
}

ReadResult readLineByLine(std::string_view file)
{
    ReadResult result;
    std::size_t pos = file.find('\n');
    if (pos == std::string_view::npos)
        return result;
    ++pos;
    for (int line = 2; pos < file.size(); ++line) {
        std::size_t end = file.find('\n', pos);
        const std::size_t next = end == std::string_view::npos ? file.size() : end + 1;
        if (end == std::string_view::npos)
            end = file.size();
        std::string_view text = file.substr(pos, end - pos);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);

        std::vector<std::string_view> fields;
        for (std::size_t start = 0;;) {
            const std::size_t tab = text.find('\t', start);
            fields.push_back(text.substr(start, tab == std::string_view::npos
                                                        ? std::string_view::npos
                                                        : tab - start));
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
        if (fields.size() < 5) {
            result.stop = TrackFileStop::TooFewFields;
            result.stopLine = line;
            return result;
        }
        int values[4];
        for (int i = 0; i < 4; ++i) {
            if (!wholeNumber(fields[i + 1], values[i])) {
                result.stop = TrackFileStop::NotAWholeNumber;
                result.stopLine = line;
                return result;
            }
        }
        result.rows.insert(result.rows.end(), values, values + 4);
        pos = next;
    }
    return result;
}

void checkReading(const char *data, std::size_t size, const TrackFileContents &contents)
{
    const ReadResult expected = readLineByLine(std::string_view(data, size));
    FUZZ_CHECK(std::size_t(contents.rows.size()) == expected.rows.size());
    FUZZ_CHECK(std::equal(contents.rows.cbegin(), contents.rows.cend(), expected.rows.cbegin()));
    FUZZ_CHECK(contents.stop == expected.stop);
    FUZZ_CHECK(contents.stopLine == expected.stopLine);
    FUZZ_CHECK(contents.complete() == (contents.stopLine == 0));
}

// The reader on several threads must give what one pass gives. Data below
// a quarter megabyte is read on one thread, so the file's body is repeated
// behind its header up to that size: its lines then fall across the cuts
// between the pieces at ever other places. Costly, so one input in eight
// (by its length) is read so.
void checkParallelReading(const char *data, std::size_t size)
{
    const void *headerEnd = std::memchr(data, '\n', size);
    if (size % 8 != 0 || !headerEnd)
        return;
    const int headerSize = int(static_cast<const char *>(headerEnd) - data) + 1;
    const QByteArray body(data + headerSize, int(size) - headerSize);
    if (body.isEmpty())
        return;
    QByteArray file(data, headerSize);
    while (file.size() < 256 * 1024 + body.size())
        file += body;
    const TrackFileContents one = readTrackFile(file.constData(), file.size());
    for (const int threads : {2, 3 + int(size / 8 % 6)}) {
        const TrackFileContents many =
                readTrackFileInParallel(file.constData(), file.size(), threads);
        FUZZ_CHECK(many.rows == one.rows);
        FUZZ_CHECK(many.stop == one.stop && many.stopLine == one.stopLine);
    }
}

// --- Processing, step after step ------------------------------------------

struct Steps
{
    QList<double> x;
    QList<double> y;
    QList<int> lengths;
    int count = 0;
    qsizetype keptPoints = 0;   // after the length filter and the split
};

struct Settings
{
    explicit Settings(const DatasetSettings &texts) : texts(texts) {}
    QString text(Setting::Index i) const { return texts.value(i); }
    bool on(Setting::Index i) const { return text(i) == QLatin1String("1"); }
    int whole(Setting::Index i) const { return text(i).toInt(); }
    double real(Setting::Index i) const
    {
        const double v = text(i).toDouble();
        return std::isfinite(v) ? v : 0;
    }
    DatasetSettings texts;
};

// Lengths of the tracks the length filter and the split keep, with their
// first rows, in track order.
struct KeptTrack
{
    int first;
    int count;
};

std::vector<KeptTrack> keptTracks(const TrackRows &rows, const Settings &s)
{
    std::vector<KeptTrack> kept;
    const int rowCount = rows.size() / 4;
    if (rowCount == 0 || rows.at(4 * (rowCount - 1)) < 1)
        return kept;
    const int lastTrack = rows.at(4 * (rowCount - 1));
    std::map<int, std::pair<int, int>> spans;
    for (int i = 0; i < rowCount; ++i) {
        const int t = rows.at(4 * i);
        if (t < 1 || t > lastTrack)
            continue;
        auto found = spans.find(t);
        if (found == spans.end())
            spans.emplace(t, std::make_pair(i, i));
        else
            found->second.second = i;
    }
    const QString mode = s.text(Setting::sliceMode);
    const int from = s.whole(Setting::sliceFrom);
    const int to = s.whole(Setting::sliceTo);
    const int splitFrom = s.whole(Setting::splitFrom);
    const int splitTo = s.whole(Setting::splitTo);
    for (const auto &span : spans) {
        const int n = span.second.second - span.second.first + 1;
        const bool passes = mode == QLatin1String("1") ? n == from
                : mode == QLatin1String("0")          ? from <= n && n <= to
                                                       : false;
        if (!passes)
            continue;
        if (!s.on(Setting::splitOn)) {
            kept.push_back({span.second.first, n});
            continue;
        }
        // Bounds that name no range keep nothing.
        if (splitFrom < 1 || splitTo < splitFrom)
            continue;
        if (n >= splitFrom && n < splitTo)
            kept.push_back({span.second.first + splitFrom - 1, n - splitFrom + 1});
        else if (n >= splitTo)
            kept.push_back({span.second.first + splitFrom - 1, splitTo - splitFrom + 1});
    }
    return kept;
}

Steps processStepByStep(const TrackRows &rows, const Settings &s)
{
    Steps steps;
    const std::vector<KeptTrack> kept = keptTracks(rows, s);
    for (const KeptTrack &track : kept)
        steps.keptPoints += track.count;
    if (steps.keptPoints > 8 * qsizetype(rows.size() / 4) + 1000000
        || steps.keptPoints > (qsizetype(1) << 26))
        return steps;

    // Re-based on the first kept row, calibrated.
    const double c = s.real(Setting::calibration);
    for (const KeptTrack &track : kept) {
        const double x0 = rows.at(4 * track.first + 2);
        const double y0 = rows.at(4 * track.first + 3);
        for (int i = track.first; i < track.first + track.count; ++i) {
            steps.x.append((rows.at(4 * i + 2) - x0) * c);
            steps.y.append((rows.at(4 * i + 3) - y0) * c);
        }
        steps.lengths.append(track.count);
    }
    steps.count = int(kept.size());

    if (s.on(Setting::distThresholdOn)) {
        const int mode = TrackFilters::modeFromComparison(s.text(Setting::distComparison));
        if (mode != TrackFilters::NoMode)
            TrackFilters::byDistance(steps.x, steps.y, steps.lengths, steps.count,
                                     s.text(Setting::distKind) == QLatin1String("0")
                                             ? QStringLiteral("euclid")
                                             : QStringLiteral("accumulated"),
                                     s.real(Setting::distFrom), s.real(Setting::distTo), mode);
    }
    if (s.on(Setting::veloThresholdOn)) {
        const int mode = TrackFilters::modeFromComparison(s.text(Setting::veloComparison));
        if (mode != TrackFilters::NoMode)
            TrackFilters::byVelocity(steps.x, steps.y, steps.lengths, steps.count,
                                     s.real(Setting::veloFrom), s.real(Setting::veloTo), mode,
                                     s.real(Setting::timeInterval));
    }
    if (s.on(Setting::rotateOn)) {
        const double a = s.real(Setting::rotateAngle) / 180 * 3.141592653589793;
        const double cosA = std::cos(a);
        const double sinA = std::sin(a);
        for (int i = 0; i < steps.x.size(); ++i) {
            const double x = steps.x.at(i);
            const double y = steps.y.at(i);
            steps.x[i] = x * cosA - y * sinA;
            steps.y[i] = x * sinA + y * cosA;
        }
    }
    return steps;
}

bool same(double a, double b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

void checkProcessing(const TrackRows &rows, const DatasetSettings &settings,
                     const ProcessedDataset &result)
{
    const Settings s(settings);
    const Steps expected = processStepByStep(rows, s);
    const TrackSet &tracks = result.tracks;

    const bool tooMany = expected.keptPoints > (qsizetype(1) << 26);
    const bool overlap = expected.keptPoints > 8 * qsizetype(rows.size() / 4) + 1000000;
    FUZZ_CHECK(result.refusal
               == (overlap ? ProcessingRefusal::SpansOverlap
                           : tooMany ? ProcessingRefusal::TooManyPoints
                                     : ProcessingRefusal::None));
    if (result.refusal != ProcessingRefusal::None) {
        FUZZ_CHECK(result.refusedPoints == expected.keptPoints);
        FUZZ_CHECK(tracks.points.isEmpty() && tracks.trackLengths.isEmpty()
                   && tracks.trackCount == 0);
        return;
    }
    FUZZ_CHECK(result.refusedPoints == 0);
    FUZZ_CHECK(tracks.trackCount == expected.count);
    FUZZ_CHECK(tracks.trackLengths == expected.lengths);
    FUZZ_CHECK(tracks.points.size() == 2 * expected.x.size());
    for (int i = 0; i < expected.x.size(); ++i) {
        FUZZ_CHECK(same(tracks.points.at(2 * i), expected.x.at(i)));
        FUZZ_CHECK(same(tracks.points.at(2 * i + 1), -expected.y.at(i)));
    }
    FUZZ_CHECK(same(result.calibration, s.real(Setting::calibration)));
    FUZZ_CHECK(same(result.timeInterval, s.real(Setting::timeInterval)));
    FUZZ_CHECK(std::isfinite(result.calibration) && std::isfinite(result.timeInterval));
}

// --- Measures ---------------------------------------------------------------

bool isProbability(double p)
{
    return std::isnan(p) || (p >= 0 && p <= 1);
}

void checkRayleigh(const RayleighResult &result, int trackCount)
{
    FUZZ_CHECK(result.size() == 2);
    FUZZ_CHECK(result.at(0) >= 0 && result.at(0) <= trackCount);
    FUZZ_CHECK(isProbability(result.at(1)));
}

void checkMeasures(const TrackSet &tracks, const QStringList &parameters, double timeInterval)
{
    const QList<double> &points = tracks.points;
    const QList<int> &lengths = tracks.trackLengths;
    const int n = tracks.trackCount;

    // The invariants every measure relies on.
    FUZZ_CHECK(lengths.size() == n);
    qsizetype total = 0;
    int longest = 0;
    for (const int length : lengths) {
        FUZZ_CHECK(length >= 1);
        total += length;
        longest = std::max(longest, length);
    }
    FUZZ_CHECK(2 * total == points.size());
    for (int first = 0, t = 0; t < n; first += lengths.at(t), ++t)
        FUZZ_CHECK(points.at(2 * first) == 0 && points.at(2 * first + 1) == 0);

    QList<double> x;
    QList<double> y;
    splitXY(x, y, points, lengths, n);
    FUZZ_CHECK(2 * x.size() == points.size() && x.size() == y.size());

    bool ok = false;
    const double radius = parameters.value(0).toDouble(&ok);
    const int inCircle = countEndpointsInCircle(ok ? radius : 10, points, lengths, n);
    FUZZ_CHECK(inCircle >= 0 && inCircle <= n);
    const int direction = parameters.value(1).toInt();
    const double angle = parameters.value(2).toDouble(&ok);
    const int inSector = countEndpointsInSector(direction, ok ? angle : 66, points, lengths, n);
    FUZZ_CHECK(inSector >= 0 && inSector <= n);
    const double normalized = normalizeAngle(angle);
    FUZZ_CHECK(std::isnan(normalized) || (normalized >= 0 && normalized <= 360));

    const QList<double> angles = endpointAngles(points, lengths, n);
    FUZZ_CHECK(angles.size() == 3 * n);
    for (int i = 2; i < angles.size(); i += 3)
        FUZZ_CHECK(std::isnan(angles.at(i)) || (angles.at(i) >= 0 && angles.at(i) <= 360));

    for (const char *kind : {"velocity", "accumulated distance", "euclid distance"}) {
        const QString k = QLatin1String(kind);
        FUZZ_CHECK(trackSeries(k, x, y, lengths, n, timeInterval).size() == n);
        FUZZ_CHECK(seriesSummary(k, x, y, lengths, n, timeInterval).size() == 4);
    }
    FUZZ_CHECK(trackSeries(QStringLiteral("speed"), x, y, lengths, n, timeInterval).isEmpty());
    FUZZ_CHECK(directnessSeries(x, y, lengths, n).size() == n);

    const int slice = parameters.value(4).toInt();
    for (const int s : {slice, 0, 1, longest, longest + 1}) {
        meanDirectness(x, y, s, n, lengths);
        meanFmi(x, y, s, n, 1, lengths);
        meanFmi(x, y, s, n, 2, lengths);
        FUZZ_CHECK(std::isnan(meanFmi(x, y, s, n, 3, lengths)));
        FUZZ_CHECK(centerOfMassAtSlice(s, x, y, n, lengths).size() == 3);
    }

    const double threshold = parameters.value(3).toDouble();
    for (const char *mode : {RayleighUseEndpointsText, RayleighEndpointsWithDistGreaterText,
                             RayleighFirstPointWithDistGreaterText, "none"})
        checkRayleigh(computeRayleighTest(QLatin1String(mode), threshold, x, y, lengths, n), n);
    checkRayleigh(computeRayleighVectorTest(x, y, lengths, n), n);

    // The statistics tables: columns of equal length, and whole-number
    // columns that an int can show.
    StatisticsDataset dataset;
    dataset.points = points;
    dataset.trackLengths = lengths;
    dataset.trackCount = n;
    dataset.timeInterval = timeInterval;
    for (const char *key : {"veloTrack", "distTrack", "angleTrack", "fmiTrack", "directTrack",
                            "fmiSlice", "directSlice", "comSlice", "rayleighTest",
                            "rayleighVectorTest"}) {
        const StatisticsTable table =
                statisticsTable(QLatin1String(key), direction % 4, threshold, dataset);
        for (const StatisticsColumn &column : table.columns) {
            FUZZ_CHECK(column.values.size() == table.rowCount());
            if (column.whole) {
                for (const double v : column.values)
                    FUZZ_CHECK(v >= INT32_MIN && v <= INT32_MAX);
            }
        }
    }

    // The diagrams' bins.
    const int interior = ok && std::isfinite(angle) ? int(std::fmod(std::fabs(angle), 361)) : 66;
    for (const int range : {1, 5, 7, 360, 0, -5})
        directionBins(interior, range, points, lengths, n);
    FUZZ_CHECK(densityValues(direction, points, lengths, n).size() == 360);
    const QList<double> velocities =
            trackSeries(QStringLiteral("velocity"), x, y, lengths, n, timeInterval);
    const SeriesStats summary =
            seriesSummary(QStringLiteral("velocity"), x, y, lengths, n, timeInterval);
    const VelocityBins bins = velocityBins(velocities, summary.at(0), summary.at(1),
                                           ok ? angle / 10 : 0.5);
    if (bins.valid) {
        FUZZ_CHECK(bins.n >= 1 && bins.n <= MaxVelocityBins && bins.bins.size() == bins.n);
        double counted = 0;
        for (const double b : bins.bins)
            counted += b;
        int numbers = 0;
        for (const double v : velocities)
            numbers += std::isnan(v) ? 0 : 1;
        FUZZ_CHECK(counted == numbers);
    }
}

// Keeps tracks of 1 to 1000000 points, changes nothing.
DatasetSettings keepEverything()
{
    DatasetSettings settings = DatasetSetting::blankSettings();
    for (Setting::Index off : {Setting::splitOn, Setting::distThresholdOn,
                               Setting::veloThresholdOn, Setting::rotateOn})
        settings[off] = QStringLiteral("0");
    settings[Setting::sliceMode] = QStringLiteral("0");
    settings[Setting::sliceFrom] = QStringLiteral("1");
    settings[Setting::sliceTo] = QStringLiteral("1000000");
    settings[Setting::distKind] = QStringLiteral("1");
    settings[Setting::distComparison] = QStringLiteral("2");
    settings[Setting::veloComparison] = QStringLiteral("2");
    settings[Setting::calibration] = QStringLiteral("1");
    settings[Setting::lengthUnitIndex] = QStringLiteral("0");
    settings[Setting::timeInterval] = QStringLiteral("1");
    settings[Setting::timeUnitIndex] = QStringLiteral("0");
    settings[Setting::rotateAngle] = QStringLiteral("0");
    return settings;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *bytes = reinterpret_cast<const char *>(data);
    const char *file = bytes;
    std::size_t fileSize = size;
    DatasetSettings settings = keepEverything();
    QStringList parameters;
    if (const void *mark = std::memchr(bytes, 0x1e, size)) {
        const char *end = static_cast<const char *>(mark);
        const QStringList texts = QString::fromUtf8(bytes, int(end - bytes)).split(QChar(0x1f));
        settings = texts.mid(0, DatasetSetting::Count);
        parameters = texts.mid(DatasetSetting::Count);
        file = end + 1;
        fileSize = size - std::size_t(file - bytes);
    }

    const TrackFileContents contents = readTrackFile(file, qsizetype(fileSize));
    checkReading(file, fileSize, contents);
    checkParallelReading(file, fileSize);

    const ProcessedDataset result = processTrackRows(contents.rows, settings);
    checkProcessing(contents.rows, settings, result);
    checkMeasures(result.tracks, parameters, result.timeInterval);
    return 0;
}
