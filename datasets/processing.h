#ifndef PROCESSING_H
#define PROCESSING_H

#include "datasets/datasetsettings.h"
#include "datasets/trackrows.h"
#include "measures/trackset.h"

#include <QString>
#include <QVector>

// Why processing built no tracks although some passed the filters.
enum class ProcessingRefusal {
    None,
    SpansOverlap,    // far more points than the file has rows: rows out of track order
    TooManyPoints    // more points than one dataset can hold
};

// One dataset's rows processed under its settings, with what the store
// keeps beside the tracks.
struct ProcessedDataset
{
    TrackSet tracks;
    QString lengthUnit;   // "unit", "mm", "µm", "nm" or empty
    QString timeUnit;     // "unit", "min", "sec" or empty
    double calibration = 0;
    double timeInterval = 0;
    // When refused, the tracks are empty and refusedPoints holds the
    // points they would have had.
    ProcessingRefusal refusal = ProcessingRefusal::None;
    qsizetype refusedPoints = 0;
};

// The rows of one track: from its first to its last row, in file order,
// with any rows of other tracks between them.
struct TrackSpan
{
    int track;
    int first;   // row index
    int last;    // row index, inclusive
};

// The spans of the tracks 1 to N, N being the track number of the last row,
// in ascending track order; numbers that occur in no row have none.
QVector<TrackSpan> findTrackSpans(const TrackRows &rows);

// Length filter, split, calibration, distance and velocity filters and
// rotation, in that order; the points come out with y growing upwards.
ProcessedDataset processTrackRows(const TrackRows &rows, const DatasetSettings &settings);

#endif // PROCESSING_H
