/*
 * Makes the synthetic datasets of the benchmarks and keeps the main window they share. Data runs
 * along a chain, from a seeded random walk to file bytes, imported rows and the processed dataset,
 * and each stage is cached by track count, so asking for a late stage fills the earlier ones.
 * selectDataset copies the stages into the main window's hashes under one list item, which the
 * widget benchmarks then work on. The caches and the window pointer have no lock, so these calls
 * belong on one thread.
 */
#include "benchdata.h"

#include "app/mainwindow.h"
#include "datasets/trackfile.h"

#include <QColor>
#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QListWidget>
#include <QMdiArea>
#include <QSettings>
#include <QTemporaryDir>

#include <charconv>
#include <cstdint>
#include <map>
#include <memory>

namespace BenchData {

namespace {

// A fixed 64-bit generator: the same numbers everywhere, unlike the
// standard distributions.
class Random
{
public:
    explicit Random(uint64_t seed) : state(seed) {}
    uint32_t next()
    {
        // The unsigned product wraps modulo 2^64, which is the modulus this generator relies on.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Drops the low 33 bits, since the low bits of such a generator repeat after short
        // periods; the 31 bits left also fit an int.
        return uint32_t(state >> 33);
    }
    // Gives 0 to n - 1; n must be positive, as zero would divide by zero.
    int below(int n) { return int(next() % uint32_t(n)); }

private:
    uint64_t state;
};

void appendNumber(QByteArray &out, int value)
{
    // Sixteen characters hold any 32-bit int, which needs 11 at most with its sign. to_chars
    // writes no terminator, so the length comes from the returned pointer.
    char digits[16];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, int(result.ptr - digits));
}

QTemporaryDir &temporaryDir()
{
    // Made on first use and removed with its contents at normal program exit, so cached paths and
    // the redirected settings stay usable until then.
    static QTemporaryDir dir;
    return dir;
}

} // namespace

void makeTrackFile(int tracks, const std::function<void(const QByteArray &)> &sink, int chunk)
{
    // Each call starts the same sequence again, so a file of fewer tracks is the beginning of a
    // larger one.
    Random random(20240517);
    QByteArray out;
    // The size is checked only after a whole row, so a piece may pass the limit by one row; five
    // ints with tabs and a newline take at most 60 bytes.
    out.reserve(chunk + 64);
    out.append("Row\tTrack\tSlice\tX\tY\n");
    int row = 0;
    for (int track = 1; track <= tracks; ++track) {
        // A random walk with a slight drift towards +x, starting anywhere
        // in a 1000 x 1000 pixel frame.
        int x = 100 + random.below(800);
        int y = 100 + random.below(800);
        for (int slice = 1; slice <= SlicesPerTrack; ++slice) {
            appendNumber(out, ++row);
            out.append('\t');
            appendNumber(out, track);
            out.append('\t');
            appendNumber(out, slice);
            out.append('\t');
            appendNumber(out, x);
            out.append('\t');
            appendNumber(out, y);
            out.append('\n');
            // x moves by -4 to 4 and by one more in a quarter of the steps, a mean drift of 0.25
            // pixels per slice or about 25 over a track; y has no drift.
            x += random.below(9) - 4 + (random.below(4) == 0 ? 1 : 0);
            y += random.below(9) - 4;
            if (out.size() >= chunk) {
                sink(out);
                out.clear();
            }
        }
    }
    // Hands out the remainder; with no tracks this is the header line alone.
    if (!out.isEmpty())
        sink(out);
}

QByteArray trackFileBytes(int tracks)
{
    QByteArray bytes;
    // 24 bytes is a typical row, such as row 100000 of track 1000 at slice 100 with three-digit
    // coordinates; longer rows only make the array grow.
    bytes.reserve(24 * SlicesPerTrack * tracks);
    makeTrackFile(tracks, [&bytes](const QByteArray &piece) { bytes.append(piece); });
    return bytes;
}

DatasetSettings processingSettings()
{
    using namespace DatasetSetting;
    DatasetSettings settings = blankSettings();
    settings[sliceMode] = QStringLiteral("0");             // length 1 to 100
    settings[sliceFrom] = QStringLiteral("1");
    // The upper ends here and in the split range equal SlicesPerTrack, so change them together.
    settings[sliceTo] = QStringLiteral("100");
    settings[splitOn] = QStringLiteral("1");               // split 1 to 100
    settings[splitFrom] = QStringLiteral("1");
    settings[splitTo] = QStringLiteral("100");
    // Both thresholds do their work but drop nothing: a step is at most 5 pixels in x and 4 in y,
    // so 99 steps at 0.65 µm reach about 412 µm, and the speed stays near 2 µm per minute at most.
    settings[distThresholdOn] = QStringLiteral("1");       // euclid distance below 100000
    settings[distKind] = QStringLiteral("0");
    settings[distComparison] = QStringLiteral("2");
    settings[distFrom] = QStringLiteral("100000");
    settings[distTo] = QStringLiteral("0");
    settings[veloThresholdOn] = QStringLiteral("1");       // velocity between 0 and 1000
    settings[veloComparison] = QStringLiteral("0");
    settings[veloFrom] = QStringLiteral("0");
    settings[veloTo] = QStringLiteral("1000");
    settings[calibration] = QStringLiteral("0.65");        // 0.65 µm per pixel
    settings[lengthUnitIndex] = QStringLiteral("2");
    settings[timeInterval] = QStringLiteral("2");          // 2 min per slice
    settings[timeUnitIndex] = QStringLiteral("1");
    settings[rotateOn] = QStringLiteral("1");              // rotated by 30°
    settings[rotateAngle] = QStringLiteral("30");
    return settings;
}

const QByteArray &fileBytes(int tracks)
{
    // Inserting into a std::map leaves its other entries in place and nothing is erased here, so a
    // returned reference stays valid while other sizes are added. The other caches rely on this
    // too.
    static std::map<int, QByteArray> cache;
    auto found = cache.find(tracks);
    if (found == cache.end())
        found = cache.emplace(tracks, trackFileBytes(tracks)).first;
    return found->second;
}

QString filePath(int tracks)
{
    static std::map<int, QString> cache;
    auto found = cache.find(tracks);
    if (found == cache.end()) {
        const QString path = temporaryDir().filePath(QStringLiteral("tracks_%1.txt").arg(tracks));
        // The file closes at the end of this block, so its bytes are flushed before the path is
        // returned.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(fileBytes(tracks));
        found = cache.emplace(tracks, path).first;
    }
    return found->second;
}

// Parses the bytes in memory, so no temporary file is needed for it.
const TrackRows &importedRows(int tracks)
{
    static std::map<int, TrackRows> cache;
    auto found = cache.find(tracks);
    if (found == cache.end())
        found = cache.emplace(tracks, readTrackFile(fileBytes(tracks)).rows).first;
    return found->second;
}

const ProcessedDataset &processedDataset(int tracks)
{
    static std::map<int, ProcessedDataset> cache;
    auto found = cache.find(tracks);
    if (found == cache.end())
        found = cache.emplace(tracks, processTrackRows(importedRows(tracks), processingSettings()))
                        .first;
    return found->second;
}

void redirectSettings()
{
    const QString root = temporaryDir().path();
    // setPath works per format and scope, so all four pairs are set; a pair left out would still
    // look in its usual place.
    const QSettings::Format formats[] = {QSettings::NativeFormat, QSettings::IniFormat};
    for (QSettings::Format format : formats) {
        QSettings::setPath(format, QSettings::UserScope, root + QLatin1String("/user"));
        QSettings::setPath(format, QSettings::SystemScope, root + QLatin1String("/system"));
    }
}

namespace {
// Kept outside mainWindow() so that releaseMainWindow can delete the window while the application
// object still lives; a function-local static would be destroyed only after main returns.
std::unique_ptr<MainWindow> theMainWindow;
}

MainWindow &mainWindow()
{
    // Built on the first call, so the QApplication must exist and redirectSettings must have run
    // by then.
    if (!theMainWindow) {
        theMainWindow = std::make_unique<MainWindow>();
        theMainWindow->show();
    }
    return *theMainWindow;
}

// selectDataset keeps pointers to items in this window's list, so it must not be called after
// this.
void releaseMainWindow()
{
    theMainWindow.reset();
}

void closeWorkspaceWindows()
{
    MainWindow &window = mainWindow();
    window.workspace->closeAllSubWindows();
    // processEvents by itself can leave deferred deletes waiting, so they are sent explicitly. The
    // rounds repeat because handling one batch may post further events or deletes.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

QListWidgetItem *selectDataset(int tracks)
{
    static std::map<int, QListWidgetItem *> items;
    MainWindow &window = mainWindow();
    auto found = items.find(tracks);
    if (found == items.end()) {
        // Stored as the import and the set-up form's Apply store them.
        auto *item = new QListWidgetItem(QStringLiteral("tracks_%1.txt").arg(tracks));
        const ProcessedDataset &result = processedDataset(tracks);
        // The hashes share the item as their key and are filled before it is listed and selected,
        // so whatever reacts to the selection finds a complete dataset.
        window.originalDataHash.insert(item, importedRows(tracks));
        window.currentDataHash.insert(item, result.tracks.points);
        window.trackLengthHash.insert(item, result.tracks.trackLengths);
        window.trackCountHash.insert(item, result.tracks.trackCount);
        window.lengthUnitHash.insert(item, result.lengthUnit);
        window.timeUnitHash.insert(item, result.timeUnit);
        window.calibrationHash.insert(item, result.calibration);
        window.timeIntervalHash.insert(item, result.timeInterval);
        window.settingsHash.insert(item, processingSettings());
        item->setForeground(QColor(Qt::green));
        window.datasetList->addItem(item);
        found = items.emplace(tracks, item).first;
    }
    // Clearing first leaves just this dataset selected, also where the list allows several.
    window.datasetList->clearSelection();
    found->second->setSelected(true);
    return found->second;
}

} // namespace BenchData
