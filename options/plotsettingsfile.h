#ifndef PLOTSETTINGSFILE_H
#define PLOTSETTINGSFILE_H

#include "app/plotsettings.h"

#include <QByteArray>
#include <QString>

// The XML plot settings file: 22 of the plot settings (grid, markers,
// flags, the seven plot colours, widths and sizes, grid interval and the
// four fonts). The rest keep their values when a file is read.
namespace PlotSettingsFile {

// The widths, sizes and point sizes the options dialog can give.
constexpr int MinLineWidth = 1;
constexpr int MaxLineWidth = 7;
constexpr int MinSymbolSize = 1;
constexpr int MaxSymbolSize = 30;
constexpr int MinFontPointSize = 1;
constexpr int MaxFontPointSize = 512;  // the font dialog's own limit
constexpr int MaxFontWeight = 99;

// The whole document: one line, then a single line break.
QString documentText(const PlotSettings &settings);

// Reads a file's bytes (in the locale's encoding, as a text stream reads
// them) into `settings`. The file is outside input: a value the options
// dialog could not have produced is passed over and the old one kept.
// Returns false when the document is not well-formed or ends early; then
// `settings` is left exactly as it was.
bool readDocument(const QByteArray &bytes, PlotSettings &settings);

} // namespace PlotSettingsFile

#endif // PLOTSETTINGSFILE_H
