// Fuzz target: track file bytes -> rows and stop reason; rows and dataset
// settings -> tracks. An input is described in trackinput.h.
//
// The reader is compared with a plain line-by-line reading of the file
// format, under the program's limits or smaller ones, and with itself
// reading the data a few bytes at a time, from a device and on several
// threads. Processing is compared with the processing steps done one after
// another on whole lists. The measures have a target of their own
// (fuzz_measures).

#include "fuzzcheck.h"
#include "trackinput.h"

#include "datasets/processing.h"
#include "datasets/trackfile.h"
#include "datasets/trackfilters.h"

#include <QBuffer>
#include <QString>
#include <QStringList>

#include <algorithm>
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
    // Four integers a row, flat as in TrackRows, so the two can be compared element by element.
    std::vector<int> rows;
    TrackFileStop stop = TrackFileStop::EndOfFile;
    int stopLine = 0;
};

bool isBlank(char c)
{
    // Tab and line feed are absent because they separate fields and lines.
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
    // Only one sign is taken off, after the blanks: "+-5" and "- 5" then fail at the digit test.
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
        // Capping at 2^40 keeps a long run of digits from overflowing, yet stays far outside int,
        // so the range test below still refuses it.
        magnitude = std::min(magnitude * 10 + (c - '0'), 1LL << 40);
    }
    // The sign is applied before the range test, so -2147483648 is accepted and 2147483648 is not.
    const long long signedValue = negative ? -magnitude : magnitude;
    if (signedValue < INT32_MIN || signedValue > INT32_MAX)
        return false;
    value = int(signedValue);
    return true;
}

// The reader's limits, from the input's length: most inputs are read
// with the program's, others with few rows or short lines allowed.
TrackFileLimits limitsFor(std::size_t size)
{
    // Both limits can shrink at once: 31 bytes give 6 rows and 10 bytes a line. Either can be 0,
    // so that the first row, or any header that is not empty, stops the reading.
    TrackFileLimits limits;
    if (size % 5 == 1)
        limits.maxRows = qsizetype(size / 5 % 40);
    if (size % 3 == 1)
        limits.maxLineBytes = qsizetype(size / 3 % 150);
    return limits;
}

// The reference reading. For each line it tests room, length, field count and numbers in that
// order, and the first test that fails names the stop, so the order is part of what is compared.
ReadResult readLineByLine(std::string_view file, const TrackFileLimits &limits)
{
    ReadResult result;
    const auto stopAt = [&result](TrackFileStop stop, int line) {
        result.stop = stop;
        result.stopLine = line;
        return result;
    };
    // Without a line feed pos is npos, and the smaller of the two is then the file's size, which
    // is the header's length.
    std::size_t pos = file.find('\n');
    if (std::min(pos, file.size()) > std::size_t(limits.maxLineBytes))
        return stopAt(TrackFileStop::LineTooLong, 1);
    if (pos == std::string_view::npos)
        return result;
    ++pos;
    // A line feed at the very end starts no further line, while an empty line in the middle is a
    // line with one field and stops the reading.
    for (int line = 2; pos < file.size(); ++line) {
        // Room is tested only once another line exists, so a file with exactly maxRows rows is
        // complete. The line beyond is not parsed: even a malformed one counts as TooManyRows.
        if (qsizetype(result.rows.size() / 4) == limits.maxRows)
            return stopAt(TrackFileStop::TooManyRows, line);
        std::size_t end = file.find('\n', pos);
        const std::size_t next = end == std::string_view::npos ? file.size() : end + 1;
        if (end == std::string_view::npos)
            end = file.size();
        if (end - pos > std::size_t(limits.maxLineBytes))
            return stopAt(TrackFileStop::LineTooLong, line);
        std::string_view text = file.substr(pos, end - pos);
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);

        std::vector<std::string_view> fields;
        for (std::size_t start = 0;;) {
            const std::size_t tab = text.find('\t', start);
            // Empty fields are kept, so the number of fields is the number of tabs plus one.
            fields.push_back(text.substr(start, tab == std::string_view::npos
                                                        ? std::string_view::npos
                                                        : tab - start));
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
        if (fields.size() < 5)
            return stopAt(TrackFileStop::TooFewFields, line);
        // All four numbers are read before any is stored, so a bad y leaves no partial row behind.
        // The first field and those after the fifth are not looked at.
        int values[4];
        for (int i = 0; i < 4; ++i) {
            if (!wholeNumber(fields[i + 1], values[i]))
                return stopAt(TrackFileStop::NotAWholeNumber, line);
        }
        result.rows.insert(result.rows.end(), values, values + 4);
        pos = next;
    }
    return result;
}

void checkAgainstLines(const TrackFileContents &contents, const ReadResult &expected)
{
    // The sizes must be compared first: std::equal reads as many expected numbers as contents has.
    FUZZ_CHECK(std::size_t(contents.rows.size()) == expected.rows.size());
    FUZZ_CHECK(std::equal(contents.rows.cbegin(), contents.rows.cend(), expected.rows.cbegin()));
    FUZZ_CHECK(contents.stop == expected.stop);
    FUZZ_CHECK(contents.stopLine == expected.stopLine);
    FUZZ_CHECK(contents.complete() == (contents.stopLine == 0));
}

bool same(const TrackFileContents &a, const TrackFileContents &b)
{
    return a.rows == b.rows && a.stop == b.stop && a.stopLine == b.stopLine;
}

// The reader on the whole data, and on windows of a few bytes: on the
// calling thread, from a device, and for one input in four (by its
// length) on several threads, which costs more than the rest.
TrackFileContents checkReading(const char *data, std::size_t size)
{
    const std::string_view file(data, size);
    const TrackFileLimits limits = limitsFor(size);
    const TrackFileContents contents = readTrackFile(data, qsizetype(size), limits);
    checkAgainstLines(contents, readLineByLine(file, limits));

    TrackFileLimits small = limits;
    // Lines may have at most 136 bytes here and pieces have 1 to 13, so most rows cross piece
    // borders. The lower line limit can change the result, which is why the plain reading is done
    // again.
    small.maxLineBytes = std::min<qsizetype>(limits.maxLineBytes, 40 + qsizetype(size % 97));
    small.pieceBytes = 1 + qsizetype(size % 13);
    const TrackFileContents windows = readTrackFile(data, qsizetype(size), small);
    checkAgainstLines(windows, readLineByLine(file, small));

    // fromRawData does not copy; data outlives both bytes and the buffer.
    QByteArray bytes = QByteArray::fromRawData(data, int(size));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    FUZZ_CHECK(same(readTrackFile(buffer, 1, small), windows));

    if (size % 4 == 0) {
        // Cuts the data into at most 24 pieces for 2 to 4 threads: 48 bytes give pieces of 3 bytes
        // and 2 threads. The piece size differs from that of windows, but must not affect the
        // result.
        small.pieceBytes = 1 + qsizetype(size / 24);
        const int threads = 2 + int(size / 4 % 3);
        FUZZ_CHECK(same(readTrackFileInParallel(data, qsizetype(size), threads, small), windows));
    }
    // The reading under limitsFor goes on to processing, not the one with the small windows.
    return contents;
}

// --- Processing, step after step ------------------------------------------

struct Steps
{
    QList<double> x;
    QList<double> y;
    QList<int> lengths;
    int count = 0;
    // Set even when the steps end early with empty lists, because checkProcessing derives the
    // expected refusal from it.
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
        // Text that is no number already gives 0; infinity and NaN are turned into 0 as well, so
        // every setting enters the arithmetic finite.
        const double v = text(i).toDouble();
        return std::isfinite(v) ? v : 0;
    }
    DatasetSettings texts;
};

// Lengths of the tracks the length filter and the split keep, with their
// first rows, in track order.
struct KeptTrack
{
    // A row index, not an index into the flat list: row r starts at 4 * r.
    int first;
    int count;
};

std::vector<KeptTrack> keptTracks(const TrackRows &rows, const Settings &s)
{
    std::vector<KeptTrack> kept;
    const int rowCount = rows.size() / 4;
    if (rowCount == 0 || rows.at(4 * (rowCount - 1)) < 1)
        return kept;
    // The last row's track number is the highest one used: for rows of tracks 1, 5, 3 track 5 is
    // ignored.
    const int lastTrack = rows.at(4 * (rowCount - 1));
    // First and last row of each track; the map puts the tracks in ascending order, whatever their
    // order in the file.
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
        // Rows of other tracks inside the span count too. Tracks 1, 2, 1, 2 give two spans of 3
        // rows, 6 points from 4 rows, which is how the kept points can outnumber the rows.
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
        // The split keeps positions splitFrom to splitTo, counted from 1, both included. For 3 to
        // 6, a track of 10 rows keeps 4, one of 4 rows keeps 2, and one of 2 rows is dropped.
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
    // Ends before any list is built, so heavily overlapping spans cannot exhaust memory.
    // checkProcessing repeats these two bounds; they must change together.
    if (steps.keptPoints > 8 * qsizetype(rows.size() / 4) + 1000000
        || steps.keptPoints > (qsizetype(1) << 26))
        return steps;

    // Re-based on the first kept row, calibrated.
    const double c = s.real(Setting::calibration);
    // Results are compared exactly, so the order of operations matters: subtract as doubles, then
    // scale. With calibration 0.5, x values 100 and 103 become 0 and 1.5.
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
        // NoMode means no filter, but the filter itself would drop every track, so the call is
        // skipped.
        if (mode != TrackFilters::NoMode)
            TrackFilters::byDistance(steps.x, steps.y, steps.lengths, steps.count,
                                     s.text(Setting::distKind) == QLatin1String("0")
                                             ? QStringLiteral("euclid")
                                             : QStringLiteral("accumulated"),
                                     s.real(Setting::distFrom), s.real(Setting::distTo), mode);
    }
    // Sees only the tracks the distance filter left.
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
            // Both old coordinates are copied first, since the new y needs the x that is
            // overwritten.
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
    // Equality is exact. NaN pairs count as equal because a huge calibration can overflow to
    // infinity, and rotating that can give NaN.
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
    // Both bounds can be exceeded at once, and overlap then wins: 70 million points from 5 million
    // rows are SpansOverlap, from 10 million rows TooManyPoints.
    FUZZ_CHECK(result.refusal
               == (overlap ? ProcessingRefusal::SpansOverlap
                           : tooMany ? ProcessingRefusal::TooManyPoints
                                     : ProcessingRefusal::None));
    if (result.refusal != ProcessingRefusal::None) {
        // A refusal reports how many points there would have been and leaves no tracks.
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
        // The processed points hold y negated, while the steps keep the file's direction: a step
        // result of 3, 4 must appear as 3, -4.
        FUZZ_CHECK(same(tracks.points.at(2 * i + 1), -expected.y.at(i)));
    }
    FUZZ_CHECK(same(result.calibration, s.real(Setting::calibration)));
    FUZZ_CHECK(same(result.timeInterval, s.real(Setting::timeInterval)));
    FUZZ_CHECK(std::isfinite(result.calibration) && std::isfinite(result.timeInterval));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TrackInput input = splitTrackInput(reinterpret_cast<const char *>(data), size);
    // A stop in the file does not end the run: the rows before it are processed and checked.
    const TrackFileContents contents = checkReading(input.file, input.fileSize);
    const ProcessedDataset result = processTrackRows(contents.rows, input.settings);
    checkProcessing(contents.rows, input.settings, result);
    return 0;
}
