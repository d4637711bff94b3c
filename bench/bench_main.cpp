#include "benchdata.h"

#include "app/workerthreads.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    // The widget benchmarks draw offscreen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_QPA_FONTDIR"))
        qputenv("QT_QPA_FONTDIR", "/usr/share/fonts/truetype");
    Q_INIT_RESOURCE(resources);

    // --threads=N: the threads of the parallel work, fewer than the cores
    // on a busy machine.
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--threads=", 10) == 0) {
            WorkerThreads::setCount(std::atoi(argv[i] + 10));
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    QApplication app(argc, argv);
    BenchData::redirectSettings();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    BenchData::releaseMainWindow();
    return 0;
}
