#include "datasets/trackfile.h"

#include <QFile>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstring>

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

} // namespace

TrackFileContents readTrackFile(const char *data, qsizetype size)
{
    TrackFileContents contents;
    const char *end = data + size;

    // The header line, whatever it holds.
    const char *headerEnd = findByte(data, end, '\n');
    if (headerEnd == end)
        return contents;
    const char *pos = headerEnd + 1;

    // Room for every line, written through a raw pointer and cut to size
    // at the end: no growth and no per-field checks on a million rows.
    // A row takes at least nine bytes of the file ("\t1\t1\t1\t1" and its line end).
    constexpr qsizetype maxRows = INT_MAX / 4;
    const qsizetype lineCount = std::min<qsizetype>(countLineEnds(pos, end) + 1,
                                                    (end - pos) / 9 + 1);
    contents.rows.resize(static_cast<int>(4 * std::min(lineCount, maxRows)));
    int *out = contents.rows.data();
    int *const first = out;

    int lineNumber = 2;
    for (; pos < end; ++lineNumber) {
        if (out - first == 4 * maxRows) {
            contents.stop = TrackFileStop::TooManyRows;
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
            contents.stop = TrackFileStop::TooFewFields;
            break;
        }
        tabs[4] = findByte(tabs[3] + 1, lineEnd, '\t');

        int values[4];
        bool numbers = true;
        for (int field = 0; field < 4 && numbers; ++field)
            numbers = readWholeNumber(tabs[field] + 1, tabs[field + 1], values[field]);
        if (!numbers) {
            contents.stop = TrackFileStop::NotAWholeNumber;
            break;
        }
        std::copy(values, values + 4, out);
        out += 4;
        pos = next;
    }

    contents.rows.resize(static_cast<int>(out - first));
    if (!contents.complete()) {
        contents.stopLine = lineNumber;
        contents.rows.squeeze();
    }
    return contents;
}

TrackFileContents readTrackFile(QFile &file)
{
    const qint64 size = file.size();
    if (size > 0) {
        if (const uchar *data = file.map(0, size)) {
            TrackFileContents contents
                    = readTrackFile(reinterpret_cast<const char *>(data), size);
            file.unmap(const_cast<uchar *>(data));
            return contents;
        }
    }
    return readTrackFile(file.readAll());
}
