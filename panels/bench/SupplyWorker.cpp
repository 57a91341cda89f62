/*
 * Runs one bench supply's link on the worker's thread and reports what it reads. Requests from any
 * thread become jobs in a mutex-guarded deque, and enqueue then queues a call to work(false),
 * while the timer calls work(true) every PollIntervalMs. work runs the jobs first, then a poll,
 * then whatever was asked during that poll, and busy_ turns away any call made from inside a link
 * wait. Each poll emits one reading: Released, Offline with the link's reason, or Online or
 * Simulated with the parsed status and the set points from the shared record. finish sets
 * finishing_, and close runs either at once or when the outer work returns.
 */
#include "SupplyWorker.h"

#include "core/BusCode.h"
#include "ctl/SetPoint.h"
#include "protocol/FrontPanelCommands.h"
#include "link/DeviceLink.h"
#include "link/LinkBackends.h"
#include "panels/front/SimulatedStatus.h"
#include "panels/front/StatusQuery.h"
#include "protocol/StatusProtocol.h"

#include <QMutexLocker>
#include <QStringList>

namespace dalto::bench {

namespace {

// A "<>STA" reply holds at least voltage, current and the two words; a shorter
// one measured nothing.
constexpr qsizetype StatusFields = 4;

// Used both in refusals and as the reason of a Released reading, so the tile shows the same words
// in either case.
const QString ReleasedReason = QStringLiteral("its own panel window has the connection");

} // namespace

SupplyWorker::SupplyWorker(const BenchSupply& supply, const Paths& paths, const BenchLimits& limits)
    : supply_(supply), limits_(limits), context_(clock_, prompts_, paths), timer_(this)
{
    // Ending means: this supply's link transfers nothing more. The program goes on.
    context_.onEndProgram = [] {};
    timer_.setInterval(PollIntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] { work(true); });
}

SupplyWorker::~SupplyWorker() = default;

void SupplyWorker::enqueue(std::function<void()> job)
{
    {
        const QMutexLocker lock(&mutex_);
        jobs_.push_back(std::move(job));
    }
    // Queued, so the job runs on the worker's thread. If the worker is inside a link wait, this
    // work call returns at once, and the outer runJobs, which drains until the deque is empty,
    // runs the job.
    QMetaObject::invokeMethod(this, [this] { work(false); }, Qt::QueuedConnection);
}

void SupplyWorker::post(const SupplyAction& action)
{
    enqueue([this, action] { perform(action); });
}

void SupplyWorker::release()
{
    // Runs as a job, so the link is dropped between exchanges and never during one. The timer
    // keeps ticking, and each poll then reports Released.
    enqueue([this] {
        released_ = true;
        link_.reset();
    });
}

void SupplyWorker::resume()
{
    enqueue([this] {
        // A resume with no release before it does nothing, so it never reopens a link that is
        // working.
        if (!released_)
            return;
        released_ = false;
        open();
    });
}

void SupplyWorker::begin()
{
    // Even if the timer ticks first, work(true) runs pending jobs before polling, so open precedes
    // the first poll.
    enqueue([this] { open(); });
    timer_.start();
}

void SupplyWorker::finish()
{
    // A second finish does nothing. If the worker is inside a link exchange, busy_ is set and
    // close waits for the outer work to return.
    if (finishing_)
        return;
    context_.endProgram();
    finishing_ = true;
    if (!busy_)
        close();
}

void SupplyWorker::close()
{
    // Runs once: finish calls it only when no work is running, and otherwise the running work
    // calls it on its way out.
    timer_.stop();
    link_.reset();
    emit finished();
}

// The one way into the link. Called again from inside one of its waits, it
// returns at once: the outer call sends what was asked meanwhile.
void SupplyWorker::work(bool pollDue)
{
    // A call from inside a link wait, or any call after finish, returns without touching the link.
    if (busy_ || finishing_)
        return;
    busy_ = true;
    runJobs();
    if (pollDue && !finishing_) {
        poll();
        runJobs(); // what was asked during the poll leaves now, not at the next tick
    }
    busy_ = false;
    if (finishing_)
        close();
}

void SupplyWorker::runJobs()
{
    // Jobs are taken one at a time under the lock and run without it, so other threads can enqueue
    // during a long exchange. Once finishing_ is set, the jobs left are not run.
    while (!finishing_) {
        std::function<void()> job;
        {
            const QMutexLocker lock(&mutex_);
            if (jobs_.empty())
                return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

void SupplyWorker::open()
{
    // Every open, including one after resume, fills the record from the bench file and resets the
    // run state to Standby, so nothing the worker knew before a release is kept.
    SharedState& state = context_.state;
    state.BusCode = supply_.bus;
    state.DeviceAddress = supply_.address;
    state.DevicePort = supply_.port;
    state.GpibEosText = QStringLiteral("10");
    state.Limits = limits_;
    state.SimStatus = front::SimStatusAtLoad;
    state.SimAlarms = front::SimAlarmsAtLoad;
    runState_ = front::runstate::Standby;
    link_ = std::make_unique<DeviceLink>(context_, realLinkBackends(context_));
    link_->InitComm();
    QueryDeviceInfo(*link_, context_.state);
    // A failed open is retried by poll: opened at 5.0 s, the first retry comes at the first poll
    // at or after 7.0 s.
    nextTry_ = clock_.now() + RetrySeconds;
}

bool SupplyWorker::lost() const
{
    // Lost means no link, or a link that fell back to a simulation the bench file did not choose;
    // a chosen simulation counts as present.
    return !link_ || (link_->health().simulated && !link_->health().chosen);
}

bool SupplyWorker::simulated() const
{
    return link_ && link_->health().simulated && link_->health().chosen;
}

void SupplyWorker::tryAgain()
{
    // Moved forward before the attempt, so a failed reconnect waits another RetrySeconds; on
    // success the device information is read again.
    nextTry_ = clock_.now() + RetrySeconds;
    if (link_->reconnect(status::Live))
        QueryDeviceInfo(*link_, context_.state);
}

void SupplyWorker::perform(const SupplyAction& action)
{
    // The checks run in this order, so a released supply gets the release reason even though its
    // link is gone.
    if (released_) {
        emit refused(action, QStringLiteral("not sent: ") + ReleasedReason);
        return;
    }
    if (lost()) {
        emit refused(action, QStringLiteral("not sent: the supply is offline"));
        return;
    }
    switch (action.kind) {
    case SupplyActionKind::OutputOn:
    case SupplyActionKind::OutputOff:
        switchOutput(action.kind == SupplyActionKind::OutputOn);
        break;
    case SupplyActionKind::SetVoltage:
    case SupplyActionKind::SetCurrent:
        // sendSetPoint has already emitted its own refusal, so returning here avoids a second one.
        if (!sendSetPoint(action))
            return;
        break;
    }
    // A link that became lost during the write turns the action into a refusal carrying the link's
    // reason; otherwise sent carries the steady-clock time.
    if (lost())
        emit refused(action, QStringLiteral("not sent: ") + link_->health().reason);
    else
        emit sent(action, clock_.now());
}

void SupplyWorker::switchOutput(bool on)
{
    for (const QString& command : OutputCommands(on))
        link_->WriteDevice(command, false);
    SharedState& state = context_.state;
    // The simulated status and the run state follow the switch at once, so the next reading's
    // outputOn starts from it.
    state.SimStatus = on ? front::SimStatusAfterStart(state.SimStatus) : front::SimStatusAfterStop(state.SimStatus);
    runState_ = on ? front::runstate::OutputOn : front::runstate::Standby;
}

bool SupplyWorker::sendSetPoint(const SupplyAction& action)
{
    const bool volts = action.kind == SupplyActionKind::SetVoltage;
    const ctl::SetPointCommand command =
        ctl::MakeSetPointCommand(volts ? QStringLiteral("voltage") : QStringLiteral("current"), action.value,
                                 context_.state);
    // An empty command means MakeSetPointCommand refused the value; its error becomes the refusal
    // and nothing is written.
    if (command.command.isEmpty()) {
        emit refused(action, command.error);
        return false;
    }
    link_->WriteDevice(command.command, false);
    // Shown until the next read-back of the set points says what the supply took.
    context_.state.DeviceState[volts ? 0 : 1] = action.value.trimmed().toFloat();
    return true;
}

front::SimulatedSupply SupplyWorker::standIn() const
{
    const SharedState& state = context_.state;
    // The values ReadStatusReply is given along with the reply.
    return {runState_, state.DeviceState[0], state.DeviceState[1], state.SimStatus, state.SimAlarms, state.SimExtra};
}

SupplyReading SupplyWorker::withoutMeasurement(SupplyPresence presence) const
{
    SupplyReading reading;
    reading.presence = presence;
    reading.time = clock_.now();
    // Released readings carry the fixed reason; other readings carry the link's own reason, or
    // none when there is no link.
    if (presence == SupplyPresence::Released)
        reading.reason = ReleasedReason;
    else if (link_)
        reading.reason = link_->health().reason;
    return reading;
}

void SupplyWorker::poll()
{
    if (released_) {
        emit reading(withoutMeasurement(SupplyPresence::Released));
        return;
    }
    // A lost link is retried only once nextTry_ has passed; with no link at all there is nothing
    // to reconnect, and the reading is Offline.
    if (lost() && link_ && clock_.now() >= nextTry_)
        tryAgain();
    if (lost()) {
        emit reading(withoutMeasurement(SupplyPresence::Offline));
        return;
    }
    const QString reply = front::QueryStatus(*link_, false);
    if (lost()) {
        // A supply lost during the status query waits a full RetrySeconds from now before the next
        // attempt.
        nextTry_ = clock_.now() + RetrySeconds;
        emit reading(withoutMeasurement(SupplyPresence::Offline));
        return;
    }
    const bool madeUp = simulated();
    // Counted only for a real supply: every fifth poll (5 × 200 ms, so once a second) reads back
    // all state, and a simulated supply never does.
    if (!madeUp && ++pollsSinceSetPoints_ >= PollsPerSetPointRead) {
        pollsSinceSetPoints_ = 0;
        ReadAllState(*link_, context_.state);
    }
    SupplyReading next = withoutMeasurement(madeUp ? SupplyPresence::Simulated : SupplyPresence::Online);
    // A supply that answers with fewer fields has measured nothing this time; the
    // stand-in values are for a supply the bench file chose to simulate only.
    if (madeUp || reply.split(QLatin1Char(',')).size() >= StatusFields)
        next.status = front::ReadStatusReply(reply, standIn());
    // With no status this poll, the run state stays as it was.
    if (next.status)
        runState_ = front::RunState(runState_, next.status->statusBits);
    const SharedState& state = context_.state;
    // The set points come from the record, so a value just sent shows until the next read-back
    // replaces it.
    next.outputOn = runState_ == front::runstate::OutputOn;
    next.setVoltage = state.DeviceState[0];
    next.setCurrent = state.DeviceState[1];
    next.voltFormat = state.VoltFormat;
    next.currFormat = state.CurrFormat;
    next.ratings = state.Ratings;
    emit reading(next);
}

} // namespace dalto::bench
