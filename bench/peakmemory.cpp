// Peak resident memory of importing and processing the million-row track
// file, against the same program doing nothing, and what the original-data
// tables of the imported rows add. Each is measured in a process of its
// own, started from this one.
//
//   tandrevo_peakmem [tracks]     the report (10000 tracks by default)
//   tandrevo_peakmem --empty      peak of a run that does nothing
//   tandrevo_peakmem --import F   peak of importing and processing file F
//   tandrevo_peakmem --tables F   resident memory and peak of importing F,
//                                 then of one and of three original-data
//                                 tables of it, each painted once

#include "benchdata.h"

#include "app/mainwindow.h"
#include "datasets/trackfile.h"

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QListWidget>
#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>
#include <cstring>

namespace {

// Peak resident set in kB (VmHWM).
long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// What importData and initApplied keep of one dataset.
int importAndProcess(const char *path)
{
    QFile file(QString::fromLocal8Bit(path));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    QHash<int, TrackRows> originalData;
    QHash<int, QList<double>> currentData;
    QHash<int, QList<int>> trackLengths;
    TrackFileContents contents = readTrackFile(file);
    file.close();
    originalData.insert(0, std::move(contents.rows));

    const ProcessedDataset result
            = processTrackRows(originalData.value(0), BenchData::processingSettings());
    currentData.insert(0, result.tracks.points);
    trackLengths.insert(0, result.tracks.trackLengths);
    std::printf("%ld %d\n", peakKilobytes(), originalData.value(0).size() / 4);
    return 0;
}

// Runs this program with the arguments and reads the peak it prints.
bool childPeak(const char *self, const QStringList &arguments, long &kilobytes, int &rows)
{
    QProcess child;
    child.start(QString::fromLocal8Bit(self), arguments);
    if (!child.waitForFinished(-1) || child.exitCode() != 0)
        return false;
    const QList<QByteArray> fields = child.readAllStandardOutput().simplified().split(' ');
    kilobytes = fields.value(0).toLong();
    rows = fields.value(1).toInt();
    return kilobytes > 0;
}

// Resident set in kB now (VmRSS).
long residentKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

// Imports file `path` into a main window, then opens its original-data
// table three times; prints the resident set and the peak after the
// import, after the first table and after the third.
int openTables(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype");
    QApplication app(argc, argv);
    BenchData::redirectSettings();
    MainWindow window;
    window.show();
    QCoreApplication::processEvents();

    QFile file(QString::fromLocal8Bit(argv[2]));
    if (!file.open(QIODevice::ReadOnly))
        return 1;
    auto *item = new QListWidgetItem(QStringLiteral("tracks.txt"));
    window.originalDataHash.insert(item, readTrackFile(file).rows);
    file.close();
    window.datasetList->addItem(item);
    item->setSelected(true);

    std::printf("%ld %ld", residentKilobytes(), peakKilobytes());
    for (int table = 1; table <= 3; ++table) {
        window.showOriginalData();
        QCoreApplication::processEvents();
        if (table != 2)
            std::printf(" %ld %ld", residentKilobytes(), peakKilobytes());
    }
    std::printf("\n");
    return window.workspaceWidgets().size() == 3 ? 0 : 1;
}

double megabytes(long kilobytes)
{
    return kilobytes / 1024.0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 2 && std::strcmp(argv[1], "--empty") == 0) {
        std::printf("%ld 0\n", peakKilobytes());
        return 0;
    }
    if (argc == 3 && std::strcmp(argv[1], "--import") == 0)
        return importAndProcess(argv[2]);
    if (argc == 3 && std::strcmp(argv[1], "--tables") == 0)
        return openTables(argc, argv);

    const int tracks = argc > 1 ? std::atoi(argv[1]) : 10000;
    if (tracks < 1) {
        std::fprintf(stderr, "usage: %s [tracks]\n", argv[0]);
        return 2;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tracks.txt"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        BenchData::makeTrackFile(tracks, [&file](const QByteArray &piece) { file.write(piece); });
    }

    long empty = 0;
    long imported = 0;
    int rows = 0;
    int none = 0;
    if (!childPeak(argv[0], {QStringLiteral("--empty")}, empty, none)
        || !childPeak(argv[0], {QStringLiteral("--import"), path}, imported, rows)) {
        std::fprintf(stderr, "a measuring run failed\n");
        return 1;
    }
    std::printf("file: %d tracks, %d rows, %.1f MB\n", tracks, rows,
                QFile(path).size() / (1024.0 * 1024.0));
    std::printf("peak resident memory, empty program:       %7.1f MB\n", megabytes(empty));
    std::printf("peak resident memory, import + processing: %7.1f MB\n", megabytes(imported));
    std::printf("above the empty program:                   %7.1f MB\n",
                megabytes(imported - empty));

    QProcess child;
    child.start(QString::fromLocal8Bit(argv[0]), {QStringLiteral("--tables"), path});
    if (!child.waitForFinished(-1) || child.exitCode() != 0) {
        std::fprintf(stderr, "the tables run failed\n");
        return 1;
    }
    const QList<QByteArray> fields = child.readAllStandardOutput().simplified().split(' ');
    if (fields.size() != 6) {
        std::fprintf(stderr, "the tables run printed no figures\n");
        return 1;
    }
    const long afterImport = fields.at(0).toLong();
    std::printf("original-data tables, resident set (peak):\n");
    std::printf("  after the import:                    %7.1f MB (%.1f MB)\n",
                megabytes(afterImport), megabytes(fields.at(1).toLong()));
    std::printf("  after the first table's first paint: %7.1f MB (%.1f MB), +%.1f MB\n",
                megabytes(fields.at(2).toLong()), megabytes(fields.at(3).toLong()),
                megabytes(fields.at(2).toLong() - afterImport));
    std::printf("  after the third table's:             %7.1f MB (%.1f MB), +%.1f MB\n",
                megabytes(fields.at(4).toLong()), megabytes(fields.at(5).toLong()),
                megabytes(fields.at(4).toLong() - afterImport));
    return 0;
}
