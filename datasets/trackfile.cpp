#include "datasets/trackfile.h"

#include "app/workerthreads.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Blanks around a number; the tab separates fields and is never one.
inline bool isBlank(char c)
{
    return c == ' ' || c == '\r' || c == '\v' || c == '\f';
}

// A whole number with optional blanks around it and an optional sign.
// Fractions, text, empty fields and values beyond int are refused.
bool readWholeNumber(const char *begin, const char *end, int &value)
{
    while (begin < end && isBlank(*begin))
        ++begin;
    while (end > begin && isBlank(end[-1]))
        --end;
    if (begin < end && *begin == '+') {
        ++begin;
        if (begin < end && *begin == '-')
            return false;
    }
    if (begin == end)
        return false;
    const auto [last, error] = std::from_chars(begin, end, value);
    return error == std::errc() && last == end;
}

inline const char *findByte(const char *begin, const char *end, char byte)
{
    const void *found = std::memchr(begin, byte, static_cast<size_t>(end - begin));
    return found ? static_cast<const char *>(found) : end;
}

// Line ends counted in byte-wide blocks, which compilers turn into vector
// compares; std::count widens every byte to a full counter first.
qsizetype countLineEnds(const char *p, const char *end)
{
    qsizetype total = 0;
    while (p < end) {
        const qsizetype block = std::min<qsizetype>(end - p, 255);
        unsigned char inBlock = 0;
        for (qsizetype i = 0; i < block; ++i)
            inBlock += p[i] == '\n';
        total += inBlock;
        p += block;
    }
    return total;
}

// The row of a plain line in one pass: the ignored first field, then four
// fields of digits with an optional sign, each ended by a tab, the last by
// the line end (LF or CR LF), the end of the data or a tab before further
// fields. Anything else (blanks, a number beyond int, a short line) returns
// false and is left to the general reading below, which accepts exactly
// these lines with the same values, and more.
inline bool readPlainRow(const char *p, const char *end, int *values, const char *&next)
{
    while (p < end && *p != '\t') {
        if (*p == '\n')
            return false;
        ++p;
    }
    if (p == end)
        return false;
    ++p;
    for (int field = 0; field < 4; ++field) {
        bool negative = false;
        if (p < end && (*p == '-' || *p == '+')) {
            negative = *p == '-';
            ++p;
        }
        const char *digits = p;
        unsigned long long value = 0;
        while (p < end && static_cast<unsigned char>(*p - '0') < 10) {
            value = value * 10 + static_cast<unsigned>(*p - '0');
            if (value > 2147483648ULL)
                return false;
            ++p;
        }
        if (p == digits || value > 2147483647ULL + (negative ? 1 : 0))
            return false;
        values[field] = negative ? static_cast<int>(-static_cast<long long>(value))
                                 : static_cast<int>(value);
        if (field < 3) {
            if (p == end || *p != '\t')
                return false;
            ++p;
        }
    }
    if (p == end) {
        next = end;
        return true;
    }
    if (*p == '\r' && (p + 1 == end || p[1] == '\n')) {
        next = p + 1 == end ? end : p + 2;
        return true;
    }
    if (*p == '\n' || *p == '\t') {
        const char *lineEnd = *p == '\n' ? p : findByte(p, end, '\n');
        next = lineEnd == end ? end : lineEnd + 1;
        return true;
    }
    return false;
}

// More rows than one list of four integers per row can hold.
constexpr qsizetype maxRows = INT_MAX / 4;

struct RowsRead
{
    qsizetype rows = 0;
    TrackFileStop stop = TrackFileStop::EndOfFile;
};

// Reads the rows of whole lines from pos to end into out, at most
// `limit` of them, until the first line that holds no row.
RowsRead readRows(const char *pos, const char *end, int *out, qsizetype limit)
{
    RowsRead read;
    int *const first = out;
    while (pos < end) {
        if (out - first == 4 * limit) {
            read.stop = TrackFileStop::TooManyRows;
            break;
        }
        if (readPlainRow(pos, end, out, pos)) {
            out += 4;
            continue;
        }
        const char *lineEnd = findByte(pos, end, '\n');
        const char *next = lineEnd == end ? end : lineEnd + 1;
        if (lineEnd > pos && lineEnd[-1] == '\r')
            --lineEnd;

        // The first field is ignored; fields 2 to 5 must all be there
        // before any of them is read.
        const char *tabs[5];
        tabs[0] = findByte(pos, lineEnd, '\t');
        int found = tabs[0] == lineEnd ? 0 : 1;
        for (; found > 0 && found < 4; ++found) {
            tabs[found] = findByte(tabs[found - 1] + 1, lineEnd, '\t');
            if (tabs[found] == lineEnd)
                break;
        }
        if (found < 4) {
            read.stop = TrackFileStop::TooFewFields;
            break;
        }
        tabs[4] = findByte(tabs[3] + 1, lineEnd, '\t');

        int values[4];
        bool numbers = true;
        for (int field = 0; field < 4 && numbers; ++field)
            numbers = readWholeNumber(tabs[field] + 1, tabs[field + 1], values[field]);
        if (!numbers) {
            read.stop = TrackFileStop::NotAWholeNumber;
            break;
        }
        std::copy(values, values + 4, out);
        out += 4;
        pos = next;
    }
    read.rows = (out - first) / 4;
    return read;
}

// Cuts the rows to those read; every line before the stop was a row, so
// the stop line follows from their number (the header is line 1).
void finish(TrackFileContents &contents, qsizetype rows, TrackFileStop stop)
{
    contents.rows.resize(static_cast<int>(4 * rows));
    contents.stop = stop;
    if (!contents.complete()) {
        contents.stopLine = static_cast<int>(2 + rows);
        contents.rows.squeeze();
    }
}

// The data after the header line, or null when there is no line after it.
const char *afterHeader(const char *data, const char *end)
{
    const char *headerEnd = findByte(data, end, '\n');
    return headerEnd == end ? nullptr : headerEnd + 1;
}

} // namespace

TrackFileContents readTrackFile(const char *data, qsizetype size)
{
    TrackFileContents contents;
    const char *end = data + size;
    const char *pos = afterHeader(data, end);
    if (!pos)
        return contents;

    // Room for every line, written through a raw pointer and cut to size
    // at the end: no growth and no per-field checks on a million rows.
    // A row takes at least nine bytes of the file ("\t1\t1\t1\t1" and its line end).
    const qsizetype lineCount = std::min<qsizetype>(countLineEnds(pos, end) + 1,
                                                    (end - pos) / 9 + 1);
    contents.rows.resize(static_cast<int>(4 * std::min(lineCount, maxRows)));
    const RowsRead read = readRows(pos, end, contents.rows.data(), maxRows);
    finish(contents, read.rows, read.stop);
    return contents;
}

namespace {

// Below this a file is read on the calling thread alone: starting the
// others would cost more than they save.
constexpr qsizetype parallelFrom = 256 * 1024;
constexpr qsizetype minPieceBytes = 64 * 1024;

// Makes bytes [from, to) of the data available (reads them from the file);
// false if that failed.
using FillRange = std::function<bool(qsizetype from, qsizetype to)>;

// Reads the data in pieces on several threads: the bytes are cut into
// equal ranges, each range is filled and its line ends counted; the pieces
// then start at the first line that starts in their range, so every line
// lies in one piece, and each piece knows from the counts where its rows
// go in the joined list. A line that holds no row stops its piece; the
// first such piece in file order stops the file, exactly where reading
// line by line would stop.
bool readInPieces(const char *data, qsizetype size, int threads, const FillRange &fill,
                  TrackFileContents &contents)
{
    const char *end = data + size;
    const int pieces = static_cast<int>(
            std::max<qsizetype>(1, std::min<qsizetype>(qsizetype(threads) * 4,
                                                       size / minPieceBytes)));
    std::vector<qsizetype> bounds(pieces + 1);
    for (int i = 0; i <= pieces; ++i)
        bounds[i] = size / pieces * i + std::min<qsizetype>(i, size % pieces);

    // Line ends per range; -1 marks a range that could not be filled.
    std::vector<qsizetype> lineEnds(pieces);
    WorkerThreads::run(pieces, [&](int i) {
        const bool filled = !fill || fill(bounds[i], bounds[i + 1]);
        lineEnds[i] = filled ? countLineEnds(data + bounds[i], data + bounds[i + 1]) : -1;
    }, threads);
    if (std::find(lineEnds.begin(), lineEnds.end(), -1) != lineEnds.end())
        return false;

    const char *pos = afterHeader(data, end);
    if (!pos)
        return true;

    // Line ends before each cut, counted from the start of the data.
    std::vector<const char *> cuts(pieces + 1);
    std::vector<qsizetype> endsBefore(pieces + 1);
    qsizetype endsBeforeRange = 0;
    for (int i = 0; i <= pieces; ++i) {
        const char *range = data + bounds[i];
        const char *cut;
        if (i == 0 || range <= pos)
            cut = pos;
        else if (i == pieces)
            cut = end;
        else
            cut = std::min(end, findByte(range - 1, end, '\n') + 1);
        cuts[i] = cut;
        // At most one line end lies between a range's start and its cut.
        endsBefore[i] = endsBeforeRange + (cut > range && cut[-1] == '\n' ? 1 : 0);
        if (i < pieces)
            endsBeforeRange += lineEnds[i];
    }
    // Lines of each piece; an unfinished last line belongs to the last
    // piece that holds anything.
    std::vector<qsizetype> lines(pieces);
    std::vector<qsizetype> firstRow(pieces + 1, 0);
    int lastFilled = -1;
    for (int i = 0; i < pieces; ++i) {
        lines[i] = endsBefore[i + 1] - endsBefore[i];
        if (cuts[i + 1] > cuts[i])
            lastFilled = i;
    }
    if (lastFilled >= 0 && end[-1] != '\n')
        ++lines[lastFilled];
    for (int i = 0; i < pieces; ++i)
        firstRow[i + 1] = firstRow[i] + lines[i];
    const qsizetype totalLines = firstRow[pieces];
    if (totalLines > maxRows) {
        contents = readTrackFile(data, size);
        return true;
    }

    // The room for the rows is touched first by every thread at once, which
    // on a large file costs less than one thread zeroing it page by page.
    contents.rows.reserve(static_cast<int>(4 * totalLines));
    {
        char *room = reinterpret_cast<char *>(contents.rows.data());
        const qsizetype bytes = 4 * totalLines * qsizetype(sizeof(int));
        constexpr qsizetype page = 4096;
        const auto pageStart = [&](int i) {
            return i == pieces ? bytes : (bytes / pieces * i + page - 1) / page * page;
        };
        WorkerThreads::run(pieces, [&](int i) {
            for (qsizetype at = pageStart(i); at < pageStart(i + 1); at += page)
                room[at] = 0;
        }, threads);
    }
    contents.rows.resize(static_cast<int>(4 * totalLines));

    std::vector<RowsRead> read(pieces);
    int *out = contents.rows.data();
    WorkerThreads::run(pieces, [&](int i) {
        read[i] = readRows(cuts[i], cuts[i + 1], out + 4 * firstRow[i], lines[i]);
    }, threads);

    qsizetype rows = 0;
    TrackFileStop stop = TrackFileStop::EndOfFile;
    for (int i = 0; i < pieces && stop == TrackFileStop::EndOfFile; ++i) {
        rows += read[i].rows;
        stop = read[i].stop;
        Q_ASSERT(stop != TrackFileStop::EndOfFile || read[i].rows == lines[i]);
    }
    finish(contents, rows, stop);
    return true;
}

int threadsFor(int threads)
{
    return threads > 0 ? threads : WorkerThreads::count();
}

} // namespace

TrackFileContents readTrackFileInParallel(const char *data, qsizetype size, int threads)
{
    threads = threadsFor(threads);
    if (threads <= 1 || size < parallelFrom)
        return readTrackFile(data, size);
    TrackFileContents contents;
    readInPieces(data, size, threads, FillRange(), contents);
    return contents;
}

namespace {

// Reads the rest of the device into a buffer with plain reads, until the
// end however its size changes meanwhile; false if a read failed.
bool readToEnd(QIODevice &device, std::unique_ptr<char[]> &buffer, qsizetype &size)
{
    qsizetype capacity = std::max<qsizetype>(
            device.isSequential() ? 0 : device.size() - device.pos(), 0) + 1;
    buffer.reset(new char[capacity]);
    size = 0;
    for (;;) {
        if (size == capacity) {
            // The file grew while read.
            std::unique_ptr<char[]> larger(new char[2 * capacity]);
            std::memcpy(larger.get(), buffer.get(), size);
            buffer = std::move(larger);
            capacity *= 2;
        }
        const qint64 got = device.read(buffer.get() + size, capacity - size);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        size += got;
    }
}

} // namespace

TrackFileContents readTrackFile(QIODevice &device, int threads)
{
    threads = threadsFor(threads);
    TrackFileContents contents;
    std::unique_ptr<char[]> buffer;

#ifdef Q_OS_UNIX
    // A large file is read by all threads at once, each its own ranges at
    // their offsets; the file position is not used.
    auto *file = qobject_cast<QFile *>(&device);
    const qint64 fileSize = file && !file->isSequential() ? file->size() : 0;
    if (threads > 1 && fileSize >= parallelFrom && file->pos() == 0 && file->handle() >= 0) {
        buffer.reset(new char[fileSize]);
        const int handle = file->handle();
        char *data = buffer.get();
        const FillRange fill = [handle, data](qsizetype from, qsizetype to) {
            while (from < to) {
                const ssize_t got = ::pread(handle, data + from, size_t(to - from), off_t(from));
                if (got < 0 && errno == EINTR)
                    continue;
                if (got <= 0)
                    return false;   // an error, or the file shrank while read
                from += got;
            }
            return true;
        };
        if (readInPieces(data, fileSize, threads, fill, contents))
            return contents;
        // Read again from the start, to the end as it now stands.
        contents = TrackFileContents();
        if (!file->seek(0)) {
            contents.stop = TrackFileStop::ReadFailed;
            return contents;
        }
    }
#endif

    qsizetype size = 0;
    if (!readToEnd(device, buffer, size)) {
        contents.stop = TrackFileStop::ReadFailed;
        return contents;
    }
    return readTrackFileInParallel(buffer.get(), size, threads);
}
