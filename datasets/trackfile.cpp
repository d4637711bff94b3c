#include "datasets/trackfile.h"

#include "app/workerthreads.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/mman.h>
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
    if (begin == end)
        return end;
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

struct RowsRead
{
    qsizetype rows = 0;
    TrackFileStop stop = TrackFileStop::EndOfFile;
};

// Reads the rows of whole lines from pos to end into out, at most `limit`
// of them, until the first line that holds no row or is longer than
// maxLine bytes (its line end not counted).
RowsRead readRows(const char *pos, const char *end, int *out, qsizetype limit, qsizetype maxLine)
{
    RowsRead read;
    int *const first = out;
    while (pos < end) {
        if (out - first == 4 * limit) {
            read.stop = TrackFileStop::TooManyRows;
            break;
        }
        const char *next;
        if (readPlainRow(pos, end, out, next)) {
            // next lies past the line's LF, or at the end of the data.
            if ((next[-1] == '\n' ? next - 1 : next) - pos > maxLine) {
                read.stop = TrackFileStop::LineTooLong;
                break;
            }
            out += 4;
            pos = next;
            continue;
        }
        const char *lineEnd = findByte(pos, end, '\n');
        if (lineEnd - pos > maxLine) {
            read.stop = TrackFileStop::LineTooLong;
            break;
        }
        next = lineEnd == end ? end : lineEnd + 1;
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

// A piece of a window is parsed by one thread; a window holds a few of
// them for each thread, and none smaller than this unless the piece size
// is set smaller.
constexpr int piecesPerThread = 4;
constexpr qsizetype minPieceBytes = 64 * 1024;
// A row takes at least nine bytes of the file ("\t1\t1\t1\t1" and its line end).
constexpr qsizetype minRowBytes = 9;

// Bytes of the file that are in memory at once: the unfinished line of the
// last window followed by new bytes, cut into equal slots whose line ends
// are counted on the threads.
struct Window
{
    const char *data = nullptr;
    qsizetype size = 0;
    bool last = false;                 // reaches the end of the data
    std::vector<qsizetype> bounds;     // slot i is [bounds[i], bounds[i + 1])
    std::vector<qsizetype> lineEnds;   // per slot
};

void planSlots(Window &window, qsizetype size, int threads, const TrackFileLimits &limits)
{
    const qsizetype smallest = std::max<qsizetype>(1, std::min(minPieceBytes, limits.pieceBytes));
    const int most = threads > 1 ? threads * piecesPerThread : 1;
    const int slotCount = int(std::max<qsizetype>(1, std::min<qsizetype>(most, size / smallest)));
    window.bounds.resize(slotCount + 1);
    for (int i = 0; i <= slotCount; ++i)
        window.bounds[i] = size / slotCount * i + std::min<qsizetype>(i, size % slotCount);
    window.lineEnds.assign(slotCount, 0);
}

void countSlot(Window &window, int i, qsizetype to)
{
    window.lineEnds[i] = countLineEnds(window.data + window.bounds[i], window.data + to);
}

// Cuts a window that is in memory into slots and counts their line ends.
void countLines(Window &window, int threads, const TrackFileLimits &limits)
{
    planSlots(window, window.size, threads, limits);
    WorkerThreads::run(int(window.lineEnds.size()), [&](int i) {
        countSlot(window, i, window.bounds[i + 1]);
    }, threads);
}

// Where the windows come from. Each one starts with the last `carry` bytes
// of the one before.
class Source
{
public:
    virtual ~Source() = default;
    // False if reading failed.
    virtual bool next(qsizetype carry, qsizetype wanted, int threads,
                      const TrackFileLimits &limits, Window &window) = 0;
    // The bytes the data will likely hold, or -1 when unknown.
    virtual qint64 expectedSize() const = 0;
};

// Data already in memory: windows are views into it.
class MemorySource : public Source
{
public:
    MemorySource(const char *data, qsizetype size) : data(data), size(size) {}

    bool next(qsizetype carry, qsizetype wanted, int threads, const TrackFileLimits &limits,
              Window &window) override
    {
        offset += previous - carry;
        window.data = data + offset;
        window.size = std::min(size - offset, carry + wanted);
        window.last = offset + window.size == size;
        previous = window.size;
        countLines(window, threads, limits);
        return true;
    }
    qint64 expectedSize() const override { return size; }

private:
    const char *data;
    qsizetype size;
    qsizetype offset = 0;
    qsizetype previous = 0;
};

// Large blocks are filled by all threads at once; in pages of 2 MB (where
// the system offers them) that takes far fewer page faults than in 4 KB ones.
void preferHugePages(void *block, size_t size)
{
#ifdef MADV_HUGEPAGE
    constexpr quintptr huge = 2 * 1024 * 1024;
    const quintptr start = (quintptr(block) + huge - 1) & ~(huge - 1);
    const quintptr end = (quintptr(block) + size) & ~(huge - 1);
    if (end > start)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
#else
    Q_UNUSED(block);
    Q_UNUSED(size);
#endif
}

// A buffer that keeps the unfinished line at its start and takes the new
// bytes behind it.
class Buffer
{
public:
    // Room for `carry` kept bytes and `more` new ones; the kept bytes are
    // moved to the start. Short of memory, `more` is cut to what the buffer
    // holds already, or a small piece; if even that fails, bad_alloc.
    char *prepare(qsizetype carry, qsizetype &more)
    {
        if (carry + more > capacity) {
            std::unique_ptr<char[]> larger;
            try {
                larger.reset(new char[size_t(carry + more)]);
            } catch (const std::bad_alloc &) {
                more = std::max(capacity - carry, std::min(more, minPieceBytes));
                if (carry + more > capacity)
                    larger.reset(new char[size_t(carry + more)]);
            }
            if (larger) {
                preferHugePages(larger.get(), size_t(carry + more));
                if (carry > 0)
                    std::memcpy(larger.get(), bytes.get() + used - carry, size_t(carry));
                bytes = std::move(larger);
                capacity = carry + more;
                return bytes.get();
            }
        }
        if (carry > 0)
            std::memmove(bytes.get(), bytes.get() + used - carry, size_t(carry));
        return bytes.get();
    }
    void setUsed(qsizetype size) { used = size; }

private:
    std::unique_ptr<char[]> bytes;
    qsizetype capacity = 0;
    qsizetype used = 0;
};

// New bytes to read for a window: what the data still holds by its size,
// else a small probe for its end, and only if that comes full, as many as
// wanted (the file grew, or its size was not known).
qsizetype newBytes(qint64 left, qsizetype wanted, bool &probed)
{
    if (left > 0)
        return qsizetype(std::min<qint64>(wanted, left));
    if (probed)
        return wanted;
    probed = true;
    return std::min(wanted, minPieceBytes);
}

// Any device, read on the calling thread from its position on.
class DeviceSource : public Source
{
public:
    explicit DeviceSource(QIODevice &device)
        : device(device),
          expected(device.isSequential() ? -1 : std::max<qint64>(0, device.size() - device.pos()))
    {
    }

    bool next(qsizetype carry, qsizetype wanted, int threads, const TrackFileLimits &limits,
              Window &window) override
    {
        qsizetype more = newBytes(expected - done, wanted, probed);
        char *data = buffer.prepare(carry, more);
        qsizetype got = 0;
        bool atEnd = false;
        while (got < more) {
            const qint64 n = device.read(data + carry + got, more - got);
            if (n < 0)
                return false;
            if (n == 0) {
                atEnd = true;
                break;
            }
            got += n;
        }
        done += got;
        window.data = data;
        window.size = carry + got;
        window.last = atEnd;
        buffer.setUsed(window.size);
        countLines(window, threads, limits);
        return true;
    }
    qint64 expectedSize() const override { return expected; }

private:
    QIODevice &device;
    const qint64 expected;
    qint64 done = 0;
    bool probed = false;
    Buffer buffer;
};

#ifdef Q_OS_UNIX
// A file read by all threads at once, each slot at its own offset; the
// file position is not used. A read that comes short is the end of the
// file as it now stands.
class FileSource : public Source
{
public:
    FileSource(int handle, qint64 start, qint64 fileSize)
        : handle(handle), start(start), offset(start), fileSize(fileSize)
    {
    }

    bool next(qsizetype carry, qsizetype wanted, int threads, const TrackFileLimits &limits,
              Window &window) override
    {
        offset += previous - carry;
        qsizetype more = newBytes(fileSize - (offset + carry), wanted, probed);
        char *data = buffer.prepare(carry, more);
        window.data = data;
        planSlots(window, carry + more, threads, limits);
        const int slotCount = int(window.lineEnds.size());
        filledTo.resize(slotCount);
        failed.assign(slotCount, 0);
        WorkerThreads::run(slotCount, [&](int i) {
            qsizetype from = std::max(window.bounds[i], carry);
            const qsizetype to = window.bounds[i + 1];
            while (from < to) {
                const ssize_t got = ::pread(handle, data + from, size_t(to - from),
                                            off_t(offset + from));
                if (got < 0 && errno == EINTR)
                    continue;
                if (got < 0)
                    failed[i] = 1;
                if (got <= 0)
                    break;
                from += got;
            }
            filledTo[i] = std::max(from, window.bounds[i]);
            countSlot(window, i, filledTo[i]);
        }, threads);
        if (std::find(failed.begin(), failed.end(), 1) != failed.end())
            return false;

        // The window ends where the first slot came short.
        window.size = window.bounds[slotCount];
        window.last = false;
        for (int i = 0; i < slotCount; ++i) {
            if (window.last) {
                window.bounds[i + 1] = window.size;
                window.lineEnds[i] = 0;
            } else if (filledTo[i] < window.bounds[i + 1]) {
                window.size = filledTo[i];
                window.bounds[i + 1] = window.size;
                window.last = true;
            }
        }
        previous = window.size;
        buffer.setUsed(window.size);
        return true;
    }
    qint64 expectedSize() const override { return std::max<qint64>(0, fileSize - start); }

private:
    int handle;
    const qint64 start;
    qint64 offset;       // of the window in the file
    const qint64 fileSize;
    qsizetype previous = 0;
    bool probed = false;
    Buffer buffer;
    // Per slot of the window, kept from window to window.
    std::vector<qsizetype> filledTo;
    std::vector<char> failed;
};
#endif

// Reads the windows of a source one after another into the rows.
class Reader
{
public:
    Reader(int threads, const TrackFileLimits &limits)
        : allThreads(std::max(1, threads)), limits(limits)
    {
        this->limits.maxRows = std::max<qsizetype>(0, std::min(limits.maxRows,
                                                               TrackFileLimits::DefaultMaxRows));
        this->limits.maxLineBytes = std::max<qsizetype>(0, limits.maxLineBytes);
        this->limits.pieceBytes = std::max<qsizetype>(1, limits.pieceBytes);
    }

    TrackFileContents read(Source &source)
    {
        expected = source.expectedSize();
        const qsizetype wanted = std::max(qsizetype(allThreads) * piecesPerThread
                                                  * limits.pieceBytes,
                                          limits.maxLineBytes + 1);
        // The first windows are small and read on this thread, until the
        // header has ended: a file that is no track file (random bytes, a
        // movie, zeros) ends before more is read or any other thread woken.
        qsizetype more = std::min(wanted, minPieceBytes);
        threads = 1;
        qsizetype carry = 0;
        Window window;   // its lists are kept from window to window
        for (;;) {
            qsizetype used = 0;
            try {
                if (!source.next(carry, more, threads, limits, window)) {
                    TrackFileContents failed;
                    failed.stop = TrackFileStop::ReadFailed;
                    return failed;
                }
                if (parse(window, used))
                    return std::move(contents);
            } catch (const std::bad_alloc &) {
                // No memory left for the next rows: those read stay.
                stopAt(TrackFileStop::TooManyRows, headerRead ? 2 + rows : 1);
                return std::move(contents);
            }
            carry = window.size - used;
            windowStart += used;
            more = headerRead ? wanted : std::min(wanted, limits.maxLineBytes + 1);
            threads = headerRead ? allThreads : 1;
        }
    }

private:
    // Parses the whole lines of a window; true when reading is over, else
    // `used` is where the unfinished line starts.
    bool parse(const Window &window, qsizetype &used)
    {
        const char *data = window.data;
        const char *end = data + window.size;
        const char *pos = data;
        if (!headerRead) {
            const char *limit = data + std::min(window.size, limits.maxLineBytes + 1);
            const char *headerEnd = findByte(data, limit, '\n');
            if (headerEnd == limit) {
                if (limit - data > limits.maxLineBytes)
                    return stopAt(TrackFileStop::LineTooLong, 1);
                if (window.last)
                    return stopAt(TrackFileStop::EndOfFile, 0);
                used = 0;   // the header goes on in the next window
                return false;
            }
            headerRead = true;
            pos = headerEnd + 1;
        }

        // Whole lines only, but at the end of the data its last line too.
        const char *wholeEnd = end;
        if (!window.last) {
            const void *lastEnd = pos < end ? memrchr(pos, '\n', size_t(end - pos)) : nullptr;
            wholeEnd = lastEnd ? static_cast<const char *>(lastEnd) + 1 : pos;
        }
        if (wholeEnd > pos) {
            const TrackFileStop stop = readPieces(window, pos, wholeEnd);
            if (stop != TrackFileStop::EndOfFile)
                return stopAt(stop, 2 + rows);
        }
        if (window.last)
            return stopAt(TrackFileStop::EndOfFile, 0);
        // The unfinished line is too long already, unless no row may follow.
        if (end - wholeEnd > limits.maxLineBytes)
            return stopAt(rows == limits.maxRows ? TrackFileStop::TooManyRows
                                                 : TrackFileStop::LineTooLong,
                          2 + rows);
        used = wholeEnd - data;
        return false;
    }

    // The pieces start at the first line that starts in their slot, so
    // every line lies in one piece, and each piece knows from the counts
    // where its rows go in the joined list. A line that holds no row stops
    // its piece; the first such piece in file order stops the file,
    // exactly where reading line by line would stop.
    TrackFileStop readPieces(const Window &window, const char *pos, const char *end)
    {
        const char *data = window.data;
        const int pieces = int(window.lineEnds.size());

        // Line ends before each cut, counted from the start of the window.
        cuts.resize(pieces + 1);
        endsBefore.resize(pieces + 1);
        qsizetype endsBeforeSlot = 0;
        for (int i = 0; i <= pieces; ++i) {
            const char *slot = data + window.bounds[i];
            const char *cut;
            if (i == 0 || slot <= pos)
                cut = pos;
            else if (i == pieces || slot >= end)
                cut = end;
            else if (cuts[i - 1] >= slot)
                cut = cuts[i - 1];   // a line that runs over the whole slot
            else
                cut = std::min(end, findByte(slot - 1, end, '\n') + 1);
            cuts[i] = cut;
            // At most one line end lies between a slot's start and its cut.
            endsBefore[i] = endsBeforeSlot + (cut > slot && cut[-1] == '\n' ? 1 : 0);
            if (i < pieces)
                endsBeforeSlot += window.lineEnds[i];
        }

        // Lines of each piece; an unfinished last line belongs to the last
        // piece that holds anything. Room for as many rows as the piece has
        // lines, or could hold in its bytes, and no more than may be kept:
        // a piece with more lines than that stops before its room is full.
        lines.resize(pieces);
        int lastFilled = -1;
        for (int i = 0; i < pieces; ++i) {
            lines[i] = endsBefore[i + 1] - endsBefore[i];
            if (cuts[i + 1] > cuts[i])
                lastFilled = i;
        }
        if (lastFilled >= 0 && end[-1] != '\n')
            ++lines[lastFilled];
        const qsizetype mayKeep = limits.maxRows - rows;
        room.resize(pieces);
        firstRow.assign(pieces + 1, 0);
        for (int i = 0; i < pieces; ++i) {
            room[i] = std::min({lines[i], (cuts[i + 1] - cuts[i]) / minRowBytes + 1,
                                std::max<qsizetype>(0, mayKeep - firstRow[i])});
            firstRow[i + 1] = firstRow[i] + room[i];
        }
        if (!makeRoom(firstRow[pieces], windowStart + (end - data)))
            return TrackFileStop::TooManyRows;

        std::vector<RowsRead> &read = piecesRead;
        read.resize(pieces);
        int *out = contents.rows.data() + 4 * rows;
        WorkerThreads::run(pieces, [&](int i) {
            read[i] = readRows(cuts[i], cuts[i + 1], out + 4 * firstRow[i], room[i],
                               limits.maxLineBytes);
        }, threads);

        TrackFileStop stop = TrackFileStop::EndOfFile;
        for (int i = 0; i < pieces && stop == TrackFileStop::EndOfFile; ++i) {
            rows += read[i].rows;
            stop = read[i].stop;
            Q_ASSERT(stop != TrackFileStop::EndOfFile || read[i].rows == lines[i]);
        }
        contents.rows.resize(int(4 * rows));
        return stop;
    }

    // Room for `more` rows behind those read. The list grows to the rows
    // the whole data likely holds at the density so far, so a large file
    // is seldom copied; false if memory cannot hold them.
    bool makeRoom(qsizetype more, qint64 bytesSoFar)
    {
        const qsizetype need = rows + more;
        TrackRows &list = contents.rows;
        if (4 * need > list.capacity()) {
            const qsizetype held = list.capacity() / 4;
            // The first small windows tell little of the density; later
            // ones are guessed from all bytes read, with some to spare.
            double likely = 2.0 * need;
            if (expected >= 0 && expected <= bytesSoFar)
                likely = need;   // the last window of data of known size
            else if (expected > bytesSoFar && bytesSoFar >= 16 * minPieceBytes)
                likely = double(need) * double(expected) / double(bytesSoFar) * 1.1 + 1024;
            const qsizetype wanted = qsizetype(std::min<double>(
                    limits.maxRows, std::max<double>({double(need), likely, 1.5 * held})));
            // Short of memory, less room is tried, down to this window's.
            bool reserved = false;
            for (const qsizetype rowsWanted : {wanted, std::max(need, held + held / 2), need}) {
                try {
                    list.reserve(int(4 * rowsWanted));
                    reserved = true;
                    break;
                } catch (const std::bad_alloc &) {
                }
            }
            if (!reserved)
                return false;
            preferHugePages(list.data(), size_t(list.capacity()) * sizeof(int));
        }
        // Pages are touched first by every thread at once, which on a large
        // file costs less than one thread zeroing them page by page.
        constexpr qsizetype page = 4096;
        const qsizetype bytes = 4 * more * qsizetype(sizeof(int));
        if (threads > 1 && bytes >= 64 * page) {
            char *room = reinterpret_cast<char *>(list.data() + 4 * rows);
            const int parts = threads * 4;
            WorkerThreads::run(parts, [&](int i) {
                for (qsizetype at = bytes / parts * i; at < bytes / parts * (i + 1); at += page)
                    room[at] = 0;
            }, threads);
        }
        list.resize(int(4 * need));
        return true;
    }

    // Every line before the stop was a row, so the stop line follows from
    // their number (the header is line 1).
    bool stopAt(TrackFileStop stop, qsizetype line)
    {
        contents.rows.resize(int(4 * rows));
        contents.stop = stop;
        contents.stopLine = int(line);
        // Room guessed for rows that never came is given back when that is
        // worth a copy (and there is memory for it); room never touched
        // takes no memory, only addresses.
        if (contents.rows.capacity() > contents.rows.size() + contents.rows.size() / 2 + 4096) {
            try {
                contents.rows.squeeze();
            } catch (const std::bad_alloc &) {
            }
        }
        return true;
    }

    const int allThreads;
    int threads = 1;   // for the window being read
    TrackFileLimits limits;
    TrackFileContents contents;
    qsizetype rows = 0;
    bool headerRead = false;
    qint64 expected = -1;
    qint64 windowStart = 0;   // bytes of the data before the window

    // The pieces of a window, kept from window to window.
    std::vector<const char *> cuts;
    std::vector<qsizetype> endsBefore;
    std::vector<qsizetype> lines;
    std::vector<qsizetype> room;
    std::vector<qsizetype> firstRow;
    std::vector<RowsRead> piecesRead;
};

int threadsFor(int threads)
{
    return threads > 0 ? threads : WorkerThreads::count();
}

} // namespace

TrackFileContents readTrackFile(const char *data, qsizetype size, const TrackFileLimits &limits)
{
    MemorySource source(data, size);
    return Reader(1, limits).read(source);
}

TrackFileContents readTrackFileInParallel(const char *data, qsizetype size, int threads,
                                          const TrackFileLimits &limits)
{
    MemorySource source(data, size);
    return Reader(threadsFor(threads), limits).read(source);
}

TrackFileContents readTrackFile(QIODevice &device, int threads, const TrackFileLimits &limits)
{
    Reader reader(threadsFor(threads), limits);
#ifdef Q_OS_UNIX
    auto *file = qobject_cast<QFile *>(&device);
    if (file && !file->isSequential() && file->handle() >= 0) {
        FileSource source(file->handle(), file->pos(), file->size());
        return reader.read(source);
    }
#endif
    DeviceSource source(device);
    return reader.read(source);
}
