#ifndef PLOTSETTINGSFILE_H
#define PLOTSETTINGSFILE_H

#include "app/plotsettings.h"

#include <QByteArray>
#include <QString>

// The XML plot settings file: 22 of the plot settings (grid, markers,
// flags, the seven plot colours, widths and sizes, grid interval and the
// four fonts). The rest keep their values when a file is read.
namespace PlotSettingsFile {

// A settings file is one line of about a kilobyte; a larger file is none.
constexpr qint64 MaxFileSize = 1 << 20;

// The whole document: one line, then a single line break.
QString documentText(const PlotSettings &settings);

// Reads a file's bytes (in the locale's encoding, as a text stream reads
// them) into `settings`. The file is outside input: a value the options
// dialog could not have produced is passed over and the old one kept (a
// grid interval that is not above 0 is stored as 10, a font size of 0 or
// less gives the default size). Returns false when the document is not
// well-formed, ends early, is larger than MaxFileSize, declares entities
// or holds a value longer than a setting can be; then `settings` is left
// exactly as it was.
bool readDocument(const QByteArray &bytes, PlotSettings &settings);

enum class ReadResult {
    NotOpened,   // no regular file, or it cannot be opened
    NotSettings, // too large, or readDocument refused it
    Read
};

// Reads the named file through readDocument. A pipe or a device is never
// opened for good, and a file larger than MaxFileSize is not read.
ReadResult readFile(const QString &fileName, PlotSettings &settings);

} // namespace PlotSettingsFile

#endif // PLOTSETTINGSFILE_H
