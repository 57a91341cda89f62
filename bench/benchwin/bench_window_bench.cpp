// Sixteen dalto-sim supplies in one Bench window; with the argument 1, one of
// them falls silent after its first replies (and is then tried again and again).
// Reported per run:
//   cpu_pct        the whole program's CPU (window and every link thread) over
//                  the measured span, in percent of one core;
//   late_p50_ms,   how much later than its 200 ms period each poll of the
//   late_p99_ms    answering supplies came, median and 99th percentile;
//   all_off_ms     from the press of "All outputs off" until the last command
//                  had left for every answering supply.
// Run in Release, several times (--benchmark_repetitions=5), on a quiet machine.

#include "BenchOnSimulators.h"
#include "panels/bench/SupplyWorker.h"

#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <vector>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>
#endif

using namespace dalto;
using namespace dalto::bench;
using namespace dalto::testing;

namespace {

constexpr int Supplies = 16;
constexpr int StartMs = 120000;
constexpr int MeasureMs = 10000;
constexpr double PollSeconds = SupplyWorker::PollIntervalMs / 1000.0;

double processCpuSeconds()
{
#ifdef Q_OS_WIN
    FILETIME created, exited, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    const auto seconds = [](const FILETIME& t) {
        return double((quint64(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 1e7;
    };
    return seconds(kernel) + seconds(user);
#else
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
#endif
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

void BM_SixteenSupplies(benchmark::State& state)
{
    const bool oneSilent = state.range(0) != 0;
    const QString planPath = QDir::temp().filePath(QStringLiteral("bench-window-bench-silent"));
    QFile plan(planPath);
    if (!plan.open(QIODevice::WriteOnly) || plan.write("silent after 20\n") < 0) {
        state.SkipWithError("cannot write the fault plan");
        return;
    }
    plan.close();

    QList<BenchSupplySpec> specs;
    for (int i = 0; i < Supplies; ++i) {
        BenchSupplySpec spec{QStringLiteral("psu%1").arg(i), QStringLiteral("g%1").arg(i % 4)};
        if (oneSilent && i == Supplies - 1)
            spec.simOptions = {QStringLiteral("--fault-plan"), planPath};
        specs.append(spec);
    }
    const int answering = oneSilent ? Supplies - 1 : Supplies;

    for (auto _ : state) {
        BenchOnSimulators bench(specs);
        if (!bench.isStarted()) {
            state.SkipWithError(qPrintable(bench.errorText()));
            return;
        }
        BenchWindow& window = bench.window();
        const auto settled = [&] {
            for (int i = 0; i < Supplies; ++i) {
                const SupplyPresence wanted = i < answering ? SupplyPresence::Online : SupplyPresence::Offline;
                if (window.lastReading(i).presence != wanted)
                    return false;
            }
            return true;
        };
        if (!bench.waitFor(settled, StartMs)) {
            state.SkipWithError("the supplies did not all come up (and the silent one go offline)");
            return;
        }

        std::map<int, double> lastPoll;
        std::vector<double> lateMs;
        QObject::connect(&window, &BenchWindow::readingShown, &window, [&](int i, const SupplyReading& r) {
            if (i >= answering || r.presence != SupplyPresence::Online)
                return;
            if (const auto last = lastPoll.find(i); last != lastPoll.end())
                lateMs.push_back(std::max(0.0, r.time - last->second - PollSeconds) * 1000);
            lastPoll[i] = r.time;
        });
        SteadyClock clock;
        const double cpuStart = processCpuSeconds();
        const double wallStart = clock.now();
        bench.waitFor([] { return false; }, MeasureMs);
        const double cpu = processCpuSeconds() - cpuStart;
        const double wall = clock.now() - wallStart;

        double lastSent = 0;
        int sent = 0;
        QObject::connect(&window, &BenchWindow::commandSent, &window,
                         [&](int, const SupplyAction& action, double time) {
                             if (action.kind == SupplyActionKind::OutputOff) {
                                 lastSent = std::max(lastSent, time);
                                 ++sent;
                             }
                         });
        const double pressed = clock.now();
        window.allOutputsOff();
        bench.waitFor([&] { return sent >= answering; }, MeasureMs);

        state.SetIterationTime(wall);
        state.counters["cpu_pct"] = 100 * cpu / wall;
        state.counters["late_p50_ms"] = percentile(lateMs, 0.5);
        state.counters["late_p99_ms"] = percentile(lateMs, 0.99);
        state.counters["polls"] = double(lateMs.size());
        state.counters["all_off_ms"] = sent >= answering ? (lastSent - pressed) * 1000 : -1;
    }
    QFile::remove(planPath);
}

} // namespace

BENCHMARK(BM_SixteenSupplies)->Arg(0)->Arg(1)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
