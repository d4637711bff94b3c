// Reading the track file: the floor any parser is held against, and the
// program's own import.

#include "benchdata.h"

#include "app/workerthreads.h"
#include "datasets/trackfile.h"

#include <QFile>
#include <QHash>

#include <benchmark/benchmark.h>

#include <charconv>

namespace {

void setFileCounters(benchmark::State &state, int tracks)
{
    const QByteArray &bytes = BenchData::fileBytes(tracks);
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
    state.counters["rows"] = double(tracks) * BenchData::SlicesPerTrack;
}

// Splits lines and tabs and converts the four whole numbers of each row,
// keeping nothing but their sum: no checks, no storage.
long long bareParse(const char *p, const char *end)
{
    while (p < end && *p != '\n')
        ++p;
    ++p;
    long long sum = 0;
    while (p < end) {
        while (*p != '\t')
            ++p;
        ++p;
        for (int field = 0; field < 4; ++field) {
            int value = 0;
            p = std::from_chars(p, end, value).ptr + 1;   // past the tab or line end
            sum += value;
        }
    }
    return sum;
}

void BM_BareParse(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    const QByteArray &bytes = BenchData::fileBytes(tracks);
    for (auto _ : state) {
        long long sum = bareParse(bytes.constData(), bytes.constData() + bytes.size());
        benchmark::DoNotOptimize(sum);
    }
    setFileCounters(state, tracks);
}
BENCHMARK(BM_BareParse)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// What importData does with each chosen file, from opening it to the rows
// in the dataset store; the second argument is the number of threads, 0
// for as many as the program uses.
void BM_ImportTrackFile(benchmark::State &state)
{
    const int tracks = int(state.range(0));
    const int threads = state.range(1) > 0 ? int(state.range(1)) : WorkerThreads::count();
    const QString path = BenchData::filePath(tracks);
    QHash<const void *, TrackRows> store;
    const void *key = &store;
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot open the track file");
            break;
        }
        TrackFileContents contents = readTrackFile(file, threads);
        file.close();
        store.insert(key, std::move(contents.rows));

        state.PauseTiming();
        const bool whole = contents.complete()
                && store.value(key).size() == 4 * tracks * BenchData::SlicesPerTrack;
        store.clear();   // a new import makes a new dataset; nothing is freed then
        state.ResumeTiming();
        if (!whole) {
            state.SkipWithError("the track file did not read whole");
            break;
        }
    }
    setFileCounters(state, tracks);
    state.counters["threads"] = threads;
}
BENCHMARK(BM_ImportTrackFile)
        ->Args({1000, 1})->Args({1000, 0})
        ->Args({10000, 1})->Args({10000, 0})
        ->Args({80000, 1})->Args({80000, 0})
        ->Unit(benchmark::kMillisecond);

} // namespace
