// N supplies of one dalto-sim process polled 5 times a second by one
// dalto-gateway and published to mosquitto: the gateway's CPU share of one core,
// its memory, and the time from a reply reaching the gateway (the "time" of the
// state message) to the message reaching a subscriber, median and 99th percentile.
#include "GatewayHarness.h"
#include "StopSignal.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <benchmark/benchmark.h>
#include <mosquitto.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <mutex>
#include <set>
#include <vector>

using namespace dalto::testing;

namespace {

// WarmUpMs is the longest the benchmark waits, in 100 ms steps, for a live state message from
// every supply; MeasureMs is the length of the one measured window.
constexpr int WarmUpMs = 30000;
constexpr int MeasureMs = 10000;

// The subscriber: every state message's delay behind the reading it carries.
class StateSubscriber {
public:
    // The object passes itself as mosquitto's user data so the static onMessage can reach its
    // fields; mosquitto_loop_start runs the network on a thread of its own, so onMessage runs
    // there and touches seen_ and delaysMs_ only under mutex_.
    explicit StateSubscriber(quint16 port)
    {
        mosquitto_lib_init();
        client_ = mosquitto_new(nullptr, true, this);
        mosquitto_message_callback_set(client_, &StateSubscriber::onMessage);
        mosquitto_connect(client_, "127.0.0.1", port, 30);
        mosquitto_subscribe(client_, nullptr, "dalto/scale/+/state", 1);
        mosquitto_loop_start(client_);
    }
    // Disconnecting first lets the network thread end, since loop_stop without force waits for
    // that thread; destroy then frees a client no thread still uses.
    ~StateSubscriber()
    {
        mosquitto_disconnect(client_);
        mosquitto_loop_stop(client_, false);
        mosquitto_destroy(client_);
    }
    // Counts distinct topics that have carried a live, timestamped state; the warm-up loop
    // compares it with the supply count.
    std::size_t suppliesSeen()
    {
        std::lock_guard lock(mutex_);
        return seen_.size();
    }
    // The delays since the last take, in milliseconds.
    std::vector<double> take()
    {
        std::lock_guard lock(mutex_);
        // Swapping in an empty vector under the lock hands each delay out exactly once.
        return std::exchange(delaysMs_, {});
    }

private:
    // The delay is the wall clock at arrival minus the state's "time", both in milliseconds since
    // the epoch: a reading stamped 12.300 s that arrives at 12.345 s gives 45 ms. Retained copies
    // replayed by the broker, states without a valid time and offline states are dropped, so they
    // count neither as seen nor as delays.
    static void onMessage(mosquitto*, void* self, const mosquitto_message* message)
    {
        auto* subscriber = static_cast<StateSubscriber*>(self);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const QJsonObject state =
            QJsonDocument::fromJson(QByteArray(static_cast<const char*>(message->payload), message->payloadlen)).object();
        const QDateTime read = QDateTime::fromString(state.value("time").toString(), Qt::ISODateWithMs);
        if (message->retain || !read.isValid() || !state.value("online").toBool())
            return;
        std::lock_guard lock(subscriber->mutex_);
        subscriber->seen_.insert(message->topic);
        subscriber->delaysMs_.push_back(double(now - read.toMSecsSinceEpoch()));
    }

    mosquitto* client_;
    // Guards seen_ and delaysMs_, written on mosquitto's thread and read on the benchmark's.
    std::mutex mutex_;
    std::set<std::string> seen_;
    std::vector<double> delaysMs_;
};

// User and system time of a process, in seconds.
double cpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    // Splitting after the last ")" skips a process name that may itself hold spaces or ")"; an
    // unreadable file gives 0, and ticks over _SC_CLK_TCK give seconds, e.g. 250 ticks at 100 a
    // second is 2.5 s.
    const QList<QByteArray> fields = stat.readAll().split(')').last().split(' ');
    // After "pid (name)": state is field 1 here, utime 12 and stime 13.
    return (fields.value(12).toDouble() + fields.value(13).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

double residentMegabytes(qint64 pid)
{
    // VmRSS is given in kB, so "VmRSS: 20480 kB" gives 20 MB; an unreadable file or a missing line
    // gives 0.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0;
}

// Takes its own copy to sort and picks index floor(fraction × n), clamped to n − 1, without
// interpolation: of 200 delays, 0.99 picks index 198. An empty list gives 0.
double percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(fraction * double(values.size())))];
}

void BM_SuppliesPublishedAtFiveReadingsASecond(benchmark::State& state)
{
    const int supplies = int(state.range(0));
    MosquittoBroker broker;
    if (!broker.start()) {
        state.SkipWithError("mosquitto does not start");
        return;
    }
    QProcess sim;
    sim.setProgram(QCoreApplication::applicationDirPath() + "/dalto-sim");
    // Port 0 leaves the choice of listening port to dalto-sim; the ports it chose are read from
    // its first output line.
    sim.setArguments({"--tcp", "127.0.0.1:0", "--supplies", QString::number(supplies)});
    PrepareForStopSignal(sim);
    sim.start();
    if (!sim.waitForStarted() || !sim.waitForReadyRead(30000)) {
        state.SkipWithError("dalto-sim does not start");
        return;
    }
    while (!sim.canReadLine())
        sim.waitForReadyRead(1000);
    QStringList sections;
    static const QRegularExpression port(QStringLiteral("tcp 127\\.0\\.0\\.1:(\\d+)"));
    auto matches = port.globalMatch(QString::fromLatin1(sim.readLine()));
    while (matches.hasNext())
        sections << TcpSupplySection(QStringLiteral("psu%1").arg(sections.size() + 1), matches.next().captured(1).toUShort(), 0);
    QTemporaryDir folder;
    // The gateway polls at rate 5 and publishes to the broker started above.
    GatewayProcess gateway(WriteBenchFile(folder.path(), "scale", sections),
                           {"--mqtt", QStringLiteral("127.0.0.1:%1").arg(broker.port()), "--rate", "5"});
    if (!gateway.isReady()) {
        state.SkipWithError("dalto-gateway does not start");
        return;
    }
    StateSubscriber subscriber(broker.port());
    // qWait keeps Qt events flowing while waiting; if not every supply appears within WarmUpMs,
    // measuring goes on anyway and supplies_seen shows the shortfall.
    for (int waited = 0; subscriber.suppliesSeen() < std::size_t(supplies) && waited < WarmUpMs; waited += 100)
        QTest::qWait(100);

    std::vector<double> delays;
    double cpu = 0;
    double seconds = 0;
    for (auto _ : state) {
        // Drops the delays gathered during the warm-up, so the window holds only its own messages.
        subscriber.take();
        const double cpuBefore = cpuSeconds(gateway.processId());
        QElapsedTimer elapsed;
        elapsed.start();
        QTest::qWait(MeasureMs);
        seconds = double(elapsed.nsecsElapsed()) / 1e9;
        // CPU seconds over wall seconds, e.g. 1.2 s used in a 10 s window is 0.12, reported as 12
        // percent of a core.
        cpu = (cpuSeconds(gateway.processId()) - cpuBefore) / seconds;
        delays = subscriber.take();
        state.SetIterationTime(seconds);
    }
    // Read once, after the window, while the gateway still runs.
    const double megabytes = residentMegabytes(gateway.processId());
    state.counters["supplies_seen"] = double(subscriber.suppliesSeen());
    state.counters["messages_per_s"] = double(delays.size()) / seconds;
    state.counters["cpu_percent_of_a_core"] = cpu * 100;
    state.counters["rss_MB"] = megabytes;
    // E.g. 50 MB over 100 supplies is 512 kB a supply.
    state.counters["rss_kB_per_supply"] = megabytes * 1024 / supplies;
    state.counters["delay_p50_ms"] = percentile(delays, 0.5);
    state.counters["delay_p99_ms"] = percentile(delays, 0.99);
    // The gateway stops before dalto-sim gets SIGTERM and up to 5 s to exit.
    gateway.stop();
    SendStopSignal(sim, SIGTERM);
    sim.waitForFinished(5000);
}
// One iteration per supply count; the manual time is the measured window.
BENCHMARK(BM_SuppliesPublishedAtFiveReadingsASecond)
    ->Arg(10)->Arg(100)->Arg(250)->Arg(500)->Arg(750)->Arg(1000)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
