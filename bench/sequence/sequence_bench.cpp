// The sequencer's own cost: building the schedule of a pass, and sending a run of
// 1,000 steps through a link whose socket takes every byte at once, on a clock
// moved by hand to each send's time. What remains is the scheduler and the link's
// write path, not the network or the timer.
#include "core/AppContext.h"
#include "core/SharedState.h"
#include "link/DeviceLink.h"
#include "link/LinkBackends.h"
#include "sequence/Sequence.h"
#include "sequence/SequenceFile.h"
#include "sequence/SequencePass.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace dalto;

// A connected socket that accepts every write and never answers.
class SinkSocket final : public StreamSocket {
public:
    void connectToHost(const QString&, int32_t) override {}
    bool isConnected() const override { return true; }
    bool isActive() const override { return true; }
    void close() override {}
    void write(const QByteArray& bytes) override { written_ += bytes.size(); }
    qint64 bytesAvailable() const override { return 0; }
    QByteArray readAll() override { return {}; }
    void waitForReadyRead(int) override {}
    void discardInput() override {}

private:
    qint64 written_ = 0;
};

class HandClock final : public Clock {
public:
    double now() const override { return now_; }
    void pump(int) override {}
    void delay(int ms) override { now_ += ms / 1000.0; }
    void set(double seconds) { now_ = seconds; }

private:
    double now_ = 100;
};

class SilentPrompts final : public Prompts {
public:
    PromptAnswer message(const QString&, const QString&, PromptButtons, PromptIcon) override
    {
        return PromptAnswer::Ok;
    }
    QString pickFile(const FilePickRequest&) override { return {}; }
    QString inputValue(const QString&, const QString&) override { return {}; }
};

// steps steps of 50 ms, alternating levels; every one a ramp when ramps.
std::vector<SequenceStep> stepList(int steps, bool ramps, const SharedState& state)
{
    QString text = QStringLiteral("voltage,current,dwell,ramp,output\n");
    for (int i = 0; i < steps; ++i)
        text += QStringLiteral("%1,%2,%3,%4,on\n").arg(i % 2 ? 12 : 5).arg(i % 2 ? 1.5 : 1).arg(ramps ? 1 : 0.05).arg(ramps ? 1 : 0);
    return ParseSequence(text, state).steps;
}

void BM_SchedulePass(benchmark::State& bench)
{
    const SharedState state;
    const bool ramps = bench.range(1) != 0;
    const std::vector<SequenceStep> steps = stepList(int(bench.range(0)), ramps, state);
    std::size_t sends = 0;
    for (auto _ : bench) {
        const std::vector<ScheduledSend> schedule = SchedulePass(steps, PassStart{}, 0.05);
        sends = schedule.size();
        benchmark::DoNotOptimize(schedule.data());
    }
    bench.counters["sends"] = double(sends);
    bench.SetItemsProcessed(bench.iterations() * bench.range(0));
}
BENCHMARK(BM_SchedulePass)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);

void BM_RunThousandSteps(benchmark::State& bench)
{
    QTemporaryDir folder;
    HandClock clock;
    SilentPrompts prompts;
    AppContext context(clock, prompts, Paths(folder.path(), folder.path() + "/Dalto_Panel.ini", folder.path()));
    context.state.BusCode = 2;
    context.state.DeviceAddress = QStringLiteral("127.0.0.1");
    context.state.DevicePort = 5025;
    // The real serial line and GPIB library stay closed; the socket is the sink.
    std::unique_ptr<LinkBackends> backends = realLinkBackends(context);
    backends->socket = std::make_unique<SinkSocket>();
    DeviceLink link(context, std::move(backends));
    link.InitComm();
    Sequence sequence(link, context.state, clock);
    const std::vector<SequenceStep> steps = stepList(1000, false, context.state);
    SequenceOptions options;
    options.atEnd = AtEnd::Hold;
    for (auto _ : bench) {
        if (sequence.start(steps, options))
            bench.SkipWithError("the run was refused");
        while (const std::optional<double> due = sequence.nextDue()) {
            clock.set(*due);
            sequence.service();
        }
    }
    bench.SetItemsProcessed(bench.iterations() * 1000);
}
BENCHMARK(BM_RunThousandSteps)->Unit(benchmark::kMillisecond);

} // namespace
