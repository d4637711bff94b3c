#ifndef BENCHDATA_H
#define BENCHDATA_H

#include "datasets/datasetsettings.h"
#include "datasets/processing.h"
#include "datasets/trackrows.h"

#include <QByteArray>
#include <QString>

#include <functional>

class MainWindow;
class QListWidgetItem;

namespace BenchData {

constexpr int SlicesPerTrack = 100;

// A track file of `tracks` tracks of SlicesPerTrack rows each, in the input
// format, the same bytes on every run. The bytes are handed out in pieces
// of about `chunk` bytes, so a large file need not be held whole.
void makeTrackFile(int tracks, const std::function<void(const QByteArray &)> &sink,
                   int chunk = 1 << 16);
QByteArray trackFileBytes(int tracks);

// Split, calibration, both filters and rotation on; every track passes,
// so the processed dataset keeps all its points.
DatasetSettings processingSettings();

// Made once per size and kept for the whole run.
const QByteArray &fileBytes(int tracks);
QString filePath(int tracks);   // the bytes written to a temporary file
const TrackRows &importedRows(int tracks);
const ProcessedDataset &processedDataset(int tracks);

// One main window for the widget benchmarks, with its settings store in a
// temporary folder.
MainWindow &mainWindow();
// Deletes it; before the application object goes.
void releaseMainWindow();
// Closes every workspace window and lets the deletes happen.
void closeWorkspaceWindows();
// A dataset of the main window imported and processed like the user would,
// selected alone in the dataset list.
QListWidgetItem *selectDataset(int tracks);

// Points every settings store at a temporary folder; call before the first
// QSettings is made.
void redirectSettings();

} // namespace BenchData

#endif // BENCHDATA_H
