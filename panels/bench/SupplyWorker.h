#pragma once
// One bench supply's connection, on a thread of its own: its own shared record,
// clock, quiet prompts and link. It polls the supply five times a second and
// carries out what the window asks between two exchanges, so that a silent
// supply only ever holds up its own thread.
//
// Everything the link does starts from work(). A wait inside the link lets
// events run, and a request that arrives then is queued and sent as soon as
// the exchange in progress ends; the link is never entered twice.

#include "QuietPrompts.h"
#include "SupplyAction.h"
#include "SupplyReading.h"
#include "core/AppContext.h"
#include "core/BenchFile.h"
#include "panels/front/StatusBits.h"

#include <QMutex>
#include <QObject>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

namespace dalto {
class DeviceLink;
}

namespace dalto::bench {

class SupplyWorker final : public QObject {
    Q_OBJECT
public:
    static constexpr int PollIntervalMs = 200;
    // A lost supply is asked again after this long.
    static constexpr double RetrySeconds = 2.0;
    // The set points are read back every this many polls, so that a change made
    // on the supply itself or by another tool shows.
    static constexpr int PollsPerSetPointRead = 5;

    // limits: the supply's ceilings, as BenchCeilings gives them.
    SupplyWorker(const BenchSupply& supply, const Paths& paths, const BenchLimits& limits);
    ~SupplyWorker() override;

    // Any thread. Each is carried out on the worker's thread, in the order asked.
    void post(const SupplyAction& action);
    // Closes the connection (and stops polling) so that another window may open it.
    void release();
    // Opens the connection again after release.
    void resume();

    // On the worker's thread (queued): opens the link and starts polling.
    void begin();
    // On the worker's thread (queued): every wait of the link ends at once; the
    // link is closed and finished follows.
    void finish();

signals:
    void reading(const dalto::bench::SupplyReading& reading);
    // The command of action left the program at time (steady clock, seconds).
    void sent(const dalto::bench::SupplyAction& action, double time);
    void refused(const dalto::bench::SupplyAction& action, const QString& reason);
    void finished();

private:
    void enqueue(std::function<void()> job);
    void work(bool pollDue);
    void runJobs();
    void open();
    void close();
    void perform(const SupplyAction& action);
    bool sendSetPoint(const SupplyAction& action);
    void switchOutput(bool on);
    void poll();
    void tryAgain();
    bool lost() const;
    bool simulated() const;
    front::SimulatedSupply standIn() const;
    SupplyReading withoutMeasurement(SupplyPresence presence) const;

    BenchSupply supply_;
    BenchLimits limits_;
    SteadyClock clock_;
    QuietPrompts prompts_;
    AppContext context_;
    std::unique_ptr<DeviceLink> link_;
    QTimer timer_;
    QMutex mutex_;
    std::deque<std::function<void()>> jobs_;
    bool busy_ = false;
    bool finishing_ = false;
    bool released_ = false;
    double nextTry_ = 0;
    int pollsSinceSetPoints_ = 0;
    int16_t runState_ = front::runstate::Standby;
};

} // namespace dalto::bench
