#ifndef DATASETSETTINGS_H
#define DATASETSETTINGS_H

#include <QStringList>

// The 21 texts with which a dataset is processed, exactly as the set-up
// form holds them; an empty list means "no settings".
using DatasetSettings = QStringList;

// The position of each text in a DatasetSettings list. Stored lists keep
// this order, so new texts may only be added at the end.
namespace DatasetSetting {

enum Index {
    sliceMode,          // "1": exactly sliceFrom slices, "0": sliceFrom to sliceTo
    sliceFrom,
    sliceTo,
    splitOn,            // flag
    splitFrom,
    splitTo,
    distThresholdOn,    // flag
    distKind,           // "1" accumulated, "0" euclidean distance
    distComparison,     // comparison code, see TrackFilters::modeFromComparison
    distFrom,
    distTo,
    veloThresholdOn,    // flag
    veloComparison,     // comparison code
    veloFrom,
    veloTo,
    calibration,
    lengthUnitIndex,    // "0" unit, "1" mm, "2" µm, "3" nm
    timeInterval,
    timeUnitIndex,      // "0" unit, "1" min, "2" sec
    rotateOn,           // flag
    rotateAngle,
    Count               // a complete list holds this many texts
};

// A complete list of empty texts, for writers that fill it by position.
inline DatasetSettings blankSettings()
{
    DatasetSettings settings;
    settings.reserve(Count);
    while (settings.size() < Count)
        settings.append(QString());
    return settings;
}

} // namespace DatasetSetting

#endif // DATASETSETTINGS_H
