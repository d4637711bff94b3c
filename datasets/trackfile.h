#ifndef TRACKFILE_H
#define TRACKFILE_H

#include "datasets/trackrows.h"

#include <QByteArray>

class QIODevice;

// Why reading a track file stopped.
enum class TrackFileStop {
    EndOfFile,        // every row was read
    TooFewFields,     // a line with fewer than five tab-separated fields
    NotAWholeNumber,  // a track, slice, x or y field that is not a whole number
    TooManyRows,      // more rows than one dataset can hold
    ReadFailed        // reading the file failed; nothing was read
};

struct TrackFileContents
{
    TrackRows rows;   // the rows before the stop
    TrackFileStop stop = TrackFileStop::EndOfFile;
    int stopLine = 0; // 1-based line of the file that stopped reading, 0 at the end

    bool complete() const { return stop == TrackFileStop::EndOfFile; }
};

// Parses the bytes of a track file: a header line, then one row per line
// with at least five tab-separated fields, of which fields 2 to 5 are the
// whole numbers track, slice, x and y. Lines end in LF or CR LF. Reading
// stops at the first line that does not hold a row.
TrackFileContents readTrackFile(const char *data, qsizetype size);

inline TrackFileContents readTrackFile(const QByteArray &bytes)
{
    return readTrackFile(bytes.constData(), bytes.size());
}

// The same rows, stop and stop line, read in pieces on up to `threads`
// threads (0: as many as WorkerThreads allows); small data is read on the
// calling thread.
TrackFileContents readTrackFileInParallel(const char *data, qsizetype size, int threads = 0);

// Reads an open device from its position to its end with plain reads (a
// file that shrinks meanwhile gives what is left of it) and parses it as
// readTrackFileInParallel does. A failed read gives ReadFailed and no rows.
TrackFileContents readTrackFile(QIODevice &device, int threads = 0);

#endif // TRACKFILE_H
