// One query through dalto-gateway against the same query straight to dalto-sim
// (the rate ratio is the figure: one extra hop on loopback), and eight clients
// sharing one supply (each should get about an eighth of the replies).
#include "GatewayHarness.h"
#include "SimProcess.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace dalto::testing;

namespace {

const QByteArray Query = QByteArrayLiteral("MEAS:VOLT?");

void roundTrips(benchmark::State& state, LineClient& client)
{
    for (auto _ : state) {
        if (!client.query(Query)) {
            state.SkipWithError("no reply");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_QueryStraightToTheSimulator(benchmark::State& state)
{
    SimProcess sim;
    if (!sim.isReady()) {
        state.SkipWithError("dalto-sim does not start");
        return;
    }
    LineClient client(sim.port());
    roundTrips(state, client);
}
BENCHMARK(BM_QueryStraightToTheSimulator)->UseRealTime()->MinTime(3.0);

void BM_QueryThroughTheGateway(benchmark::State& state)
{
    ServedSimulator served;
    if (!served.isReady()) {
        state.SkipWithError("dalto-sim or dalto-gateway does not start");
        return;
    }
    LineClient client(served.servePort);
    roundTrips(state, client);
}
BENCHMARK(BM_QueryThroughTheGateway)->UseRealTime()->MinTime(3.0);

// Eight clients, each keeping a few queries outstanding (so that each always has
// a line waiting and the share is the gateway's doing, not the client process's
// scheduling), for a fixed time;
// the counters give the total rate and the smallest and largest share of a
// client relative to an eighth of the total (1.0 is a fair share).
void BM_EightClientsShareOneSupply(benchmark::State& state)
{
    constexpr int Clients = 8;
    constexpr int RunMs = 3000;
    constexpr int Outstanding = 4;
    ServedSimulator served;
    if (!served.isReady()) {
        state.SkipWithError("dalto-sim or dalto-gateway does not start");
        return;
    }
    double lowest = 0;
    double highest = 0;
    double rate = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<LineClient>> clients;
        std::vector<int> replies(Clients, 0);
        bool running = true;
        for (int i = 0; i < Clients; ++i) {
            clients.push_back(std::make_unique<LineClient>(served.servePort));
            QTcpSocket& socket = clients.back()->socket();
            QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&, i, &socket = socket] {
                while (socket.canReadLine()) {
                    socket.readLine();
                    ++replies[std::size_t(i)];
                    if (running)
                        socket.write(Query + '\n');
                }
            });
        }
        QElapsedTimer elapsed;
        elapsed.start();
        for (auto& client : clients) {
            for (int i = 0; i < Outstanding; ++i)
                client->send(Query);
        }
        // An event loop of its own: QTest::qWait sleeps between its rounds of events.
        QEventLoop loop;
        QTimer::singleShot(RunMs, &loop, &QEventLoop::quit);
        loop.exec();
        running = false;
        const double seconds = double(elapsed.nsecsElapsed()) / 1e9;
        int total = 0;
        for (int count : replies)
            total += count;
        const double fair = double(total) / Clients;
        lowest = *std::min_element(replies.begin(), replies.end()) / fair;
        highest = *std::max_element(replies.begin(), replies.end()) / fair;
        rate = total / seconds;
        state.SetIterationTime(seconds);
    }
    state.counters["replies_per_s"] = rate;
    state.counters["lowest_share"] = lowest;
    state.counters["highest_share"] = highest;
}
BENCHMARK(BM_EightClientsShareOneSupply)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
