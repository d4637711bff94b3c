#ifndef TRACKINPUT_H
#define TRACKINPUT_H

#include "datasets/datasetsettings.h"

#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstring>

// An input of the track fuzz targets: either a whole track file, processed
// under settings that keep every track, or the dataset settings (texts
// separated by 0x1f, then the measure parameters radius, sector direction,
// sector angle, Rayleigh threshold and slice), a 0x1e, and the track file.
struct TrackInput
{
    const char *file = nullptr;
    std::size_t fileSize = 0;
    DatasetSettings settings;
    QStringList parameters;
};

// Keeps tracks of 1 to 1000000 points, changes nothing.
inline DatasetSettings keepEverything()
{
    namespace Setting = DatasetSetting;
    DatasetSettings settings = Setting::blankSettings();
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

inline TrackInput splitTrackInput(const char *bytes, std::size_t size)
{
    TrackInput input;
    input.file = bytes;
    input.fileSize = size;
    input.settings = keepEverything();
    if (const void *mark = size > 0 ? std::memchr(bytes, 0x1e, size) : nullptr) {
        const char *end = static_cast<const char *>(mark);
        const QStringList texts = QString::fromUtf8(bytes, int(end - bytes)).split(QChar(0x1f));
        input.settings = texts.mid(0, DatasetSetting::Count);
        input.parameters = texts.mid(DatasetSetting::Count);
        input.file = end + 1;
        input.fileSize = size - std::size_t(input.file - bytes);
    }
    return input;
}

#endif // TRACKINPUT_H
