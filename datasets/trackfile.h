#ifndef TRACKFILE_H
#define TRACKFILE_H

#include "datasets/trackrows.h"

#include <QByteArray>

#include <climits>

class QIODevice;

// Why reading a track file stopped.
enum class TrackFileStop {
    EndOfFile,        // every row was read
    TooFewFields,     // a line with fewer than five tab-separated fields
    NotAWholeNumber,  // a track, slice, x or y field that is not a whole number
    TooManyRows,      // more rows than one dataset can hold, or than memory holds
    LineTooLong,      // a line longer than any track file has (a movie, a file of zeros)
    ReadFailed        // reading the file failed; nothing was read
};

struct TrackFileContents
{
    TrackRows rows;   // the rows before the stop
    TrackFileStop stop = TrackFileStop::EndOfFile;
    int stopLine = 0; // 1-based line of the file that stopped reading, 0 at the end

    bool complete() const { return stop == TrackFileStop::EndOfFile; }
};

// The bounds of one reading. The defaults are the program's; tests set
// smaller ones to reach them with small files.
struct TrackFileLimits
{
    // Rows that one QVector<int> of four integers a row can hold.
    static constexpr qsizetype DefaultMaxRows = (INT_MAX - 64) / (4 * qsizetype(sizeof(int)));

    qsizetype maxRows = DefaultMaxRows;
    // A longer line (header included, line end not counted) stops reading:
    // it cannot be held while it is read in pieces, and no track file has one.
    qsizetype maxLineBytes = 1024 * 1024;
    // Bytes a thread reads and parses at a time; memory beyond the rows
    // stays within a few of these a thread.
    qsizetype pieceBytes = 512 * 1024;
};

// Parses the bytes of a track file: a header line, then one row per line
// with at least five tab-separated fields, of which fields 2 to 5 are the
// whole numbers track, slice, x and y. Lines end in LF or CR LF. Reading
// stops at the first line that does not hold a row, is too long or finds
// no room (see TrackFileLimits).
TrackFileContents readTrackFile(const char *data, qsizetype size,
                                const TrackFileLimits &limits = TrackFileLimits());

inline TrackFileContents readTrackFile(const QByteArray &bytes)
{
    return readTrackFile(bytes.constData(), bytes.size());
}

// The same rows, stop and stop line, read in pieces on up to `threads`
// threads (0: as many as WorkerThreads allows); small data is read on the
// calling thread.
TrackFileContents readTrackFileInParallel(const char *data, qsizetype size, int threads = 0,
                                          const TrackFileLimits &limits = TrackFileLimits());

// Reads an open device from its position to its end with plain reads, a
// few pieces at a time, and parses each as it comes, as
// readTrackFileInParallel does: reading ends at the first line that stops
// it, and a file that shrinks meanwhile gives what is left of it. A failed
// read gives ReadFailed and no rows.
TrackFileContents readTrackFile(QIODevice &device, int threads = 0,
                                const TrackFileLimits &limits = TrackFileLimits());

#endif // TRACKFILE_H
