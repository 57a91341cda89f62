/*
 * Drives a run from a timer. start() checks and stores the steps, beginPass() builds one pass's
 * schedule of timed sends, service() sends each entry whose due time has passed, and arm() then
 * sets the single-shot timer for the next one. Every due time is worked out from startedAt_,
 * pausedTotal_ and the pass number, so pause and resume only have to move pausedTotal_. Each path
 * to the line first checks that the link is not waiting for a reply, and looks again a millisecond
 * later when it is. finish() is the only place running_ is cleared, whether the run completed, was
 * stopped or lost its link.
 */
#include "Sequence.h"

#include "SequenceFile.h"
#include "core/Clock.h"
#include "core/SharedState.h"
#include "link/DeviceLink.h"
#include "protocol/FrontPanelCommands.h"

#include <algorithm>
#include <cmath>

namespace dalto {

namespace {

// Turns a level held in the shared state into a step level, its text being the value with seven
// significant digits, so a pass can start from what the device holds.
StepLevel heldLevel(float value)
{
    return {double(value), QString::number(double(value), 'g', 7)};
}

QString endingText(AtEnd atEnd)
{
    return atEnd == AtEnd::OutputOff ? QStringLiteral("output off") : QStringLiteral("levels held");
}

} // namespace

Sequence::Sequence(DeviceLink& link, SharedState& state, Clock& clock, QObject* parent)
    : QObject(parent), link_(link), state_(state), clock_(clock)
{
    // Registering both types lets stepStarted and ended carry their values across queued
    // connections.
    qRegisterMetaType<StepStart>();
    qRegisterMetaType<RunEnd>();
    connect(&link_, &DeviceLink::healthChanged, this, &Sequence::healthChanged);
    // Single-shot because arm() sets a fresh interval after every service; the sends are not
    // evenly spaced.
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Sequence::service);
}

void Sequence::arm()
{
    const std::optional<double> due = nextDue();
    if (!due) {
        timer_.stop();
        return;
    }
    // Inside another exchange: look again shortly rather than spin in its wait.
    const double waitMs = link_.awaitingReply() ? 1.0 : std::ceil((*due - clock_.now()) * 1000.0);
    // Example: a send due 0.0421 s from now gives ceil(42.1) = 43 ms. A send already late gives a
    // negative wait, which is clamped to 0. A far one waits at most 60 s before service() looks
    // again.
    timer_.start(int(std::clamp(waitMs, 0.0, 60000.0)));
}

std::optional<QString> Sequence::start(std::vector<SequenceStep> steps, const SequenceOptions& options)
{
    if (running_)
        return QStringLiteral("A sequence is already running.");
    if (steps.empty())
        return QStringLiteral("The sequence holds no steps.");
    if (options.repeat < 1)
        return QStringLiteral("The repeat count must be at least 1.");
    if (link_.health().simulated)
        return QStringLiteral("The sequence does not run in Simulated mode: no supply is connected.");
    // The ceilings checked are the ones state_ holds at this moment, not those in force when the
    // steps were read.
    if (const auto refusal = CheckSequenceLevels(steps, state_))
        return refusal->text();
    steps_ = std::move(steps);
    options_ = options;
    passSeconds_ = PassSeconds(steps_);
    pausedTotal_ = 0;
    pausedAt_.reset();
    stopRequested_ = false;
    running_ = true;
    startedAt_ = clock_.now();
    // The first pass starts from the voltage and current the shared state holds now. The service()
    // that follows at once sends whatever is already due.
    beginPass(0, PassStart{heldLevel(state_.DeviceState[0]), heldLevel(state_.DeviceState[1]), std::nullopt});
    service();
    return std::nullopt;
}

void Sequence::beginPass(int pass, const PassStart& from)
{
    pass_ = pass;
    passStart_ = from;
    // levels_ starts equal to the pass's start levels and is moved on by each step's announcement.
    levels_ = from;
    schedule_ = SchedulePass(steps_, from, options_.rampIntervalSeconds);
    next_ = 0;
}

void Sequence::pause()
{
    if (!running_ || paused())
        return;
    pausedAt_ = clock_.now();
    timer_.stop();
    emit pausedChanged(true);
}

void Sequence::resume()
{
    if (!running_ || !paused())
        return;
    // The pause's length is added to pausedTotal_, which every due time includes, so the rest of
    // the schedule moves on by exactly the pause.
    pausedTotal_ += clock_.now() - *pausedAt_;
    pausedAt_.reset();
    emit pausedChanged(false);
    service();
}

void Sequence::stop()
{
    if (!running_)
        return;
    // The end action waits for the exchange on the line to finish.
    if (link_.awaitingReply()) {
        // nextDue() now reads as the present moment, so arm() retries every millisecond until the
        // line is free and service() calls stop() again.
        stopRequested_ = true;
        arm();
        return;
    }
    const QString text = QStringLiteral("Sequence stopped at %1; %2.").arg(where(), endingText(options_.atEnd));
    if (options_.atEnd == AtEnd::OutputOff && !sendAll(OutputCommands(false)))
        return;
    finish(RunEndKind::Stopped, text);
}

double Sequence::dueTime(const ScheduledSend& send) const
{
    // Example: a run started at 100 s, paused for 5 s in all, on pass 2 of a 10 s list, with an
    // offset of 3 s, is due at 100 + 5 + 20 + 3 = 128 s.
    return startedAt_ + pausedTotal_ + pass_ * passSeconds_ + send.offsetSeconds;
}

double Sequence::runEndTime() const
{
    return startedAt_ + pausedTotal_ + (pass_ + 1) * passSeconds_;
}

std::optional<double> Sequence::nextDue() const
{
    if (!running_)
        return std::nullopt;
    if (stopRequested_)
        return clock_.now();
    if (paused())
        return std::nullopt;
    // Once a pass's sends are all out, the pass's end becomes the next due time, so the last dwell
    // is waited out before the next pass or the end action.
    return next_ < schedule_.size() ? dueTime(schedule_[next_]) : runEndTime();
}

double Sequence::elapsedSeconds() const
{
    if (!running_)
        return 0;
    // While paused, the time is taken as pausedAt_, so elapsed time stands still.
    return pausedAt_.value_or(clock_.now()) - startedAt_ - pausedTotal_;
}

double Sequence::totalSeconds() const
{
    return passSeconds_ * options_.repeat;
}

void Sequence::service()
{
    // Nothing goes on the line inside another exchange, nor inside a send of our own
    // that lets events run.
    if (!running_ || servicing_)
        return;
    if (link_.awaitingReply()) {
        arm();
        return;
    }
    servicing_ = true;
    if (stopRequested_) {
        stop();
    } else if (link_.health().simulated) {
        // A link already in Simulated mode ends the run here, even when no health signal arrives.
        healthChanged(link_.health());
    }
    // The clock is read once for the whole loop, so time spent sending cannot keep making more
    // entries due.
    const double now = clock_.now();
    while (running_ && !paused()) {
        if (next_ == schedule_.size()) {
            if (runEndTime() > now)
                break;
            if (pass_ + 1 < options_.repeat) {
                // The next pass starts from the levels PassEnd works out from the list and this
                // pass's start.
                beginPass(pass_ + 1, PassEnd(steps_, passStart_));
                continue;
            }
            const QString text = QStringLiteral("Sequence finished: %1 steps, %2 %3; %4.")
                                     .arg(steps_.size())
                                     .arg(options_.repeat)
                                     .arg(options_.repeat == 1 ? QStringLiteral("pass") : QStringLiteral("passes"),
                                          endingText(options_.atEnd));
            if (options_.atEnd == AtEnd::OutputOff && !sendAll(OutputCommands(false)))
                break;
            finish(RunEndKind::Completed, text);
            break;
        }
        const ScheduledSend& send = schedule_[next_];
        if (dueTime(send) > now)
            break;
        ++next_;
        // A ramp increment is skipped when the send after it is also an increment and already due,
        // so only the newest level of a late ramp goes out. A step start is never skipped.
        const bool overtaken = !send.stepStart && next_ < schedule_.size() && !schedule_[next_].stepStart
            && dueTime(schedule_[next_]) <= now;
        if (overtaken)
            continue;
        // currentStep_ is set before the send, so where() names this step if the send ends the
        // run.
        if (send.stepStart)
            currentStep_ = send.step;
        if (!sendAll(send.commands))
            break;
        if (send.stepStart)
            announceStep(send);
    }
    servicing_ = false;
    arm();
}

bool Sequence::sendAll(const QStringList& commands)
{
    for (const QString& command : commands) {
        link_.WriteDevice(command, false);
        // A fault on the way has ended the run (healthChanged).
        if (!running_)
            return false;
    }
    return true;
}

void Sequence::announceStep(const ScheduledSend& send)
{
    const SequenceStep& step = steps_[std::size_t(send.step)];
    levels_.voltage = step.voltage.value_or(levels_.voltage);
    levels_.current = step.current.value_or(levels_.current);
    const PassStart& levels = levels_;
    state_.DeviceState[0] = float(levels.voltage.value);
    state_.DeviceState[1] = float(levels.current.value);
    StepStart start;
    start.step = send.step;
    start.repeat = pass_;
    start.scheduledSeconds = pass_ * passSeconds_ + send.offsetSeconds;
    start.clockSeconds = clock_.now();
    start.lateSeconds = start.clockSeconds - dueTime(send);
    start.voltage = levels.voltage.value;
    start.current = levels.current.value;
    start.outputOn = step.outputOn;
    emit stepStarted(start);
}

void Sequence::healthChanged(const LinkHealth& health)
{
    // Only a health report marked simulated ends the run; any other health change is ignored here.
    if (!running_ || !health.simulated)
        return;
    const QString reason = health.reason.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(health.reason);
    finish(RunEndKind::LinkLost,
           QStringLiteral("Sequence stopped at %1: the link to the supply was lost%2; nothing more was sent.")
               .arg(where(), reason));
}

QString Sequence::where() const
{
    // Before any step has started, currentStep_ is -1 and reads as step 1.
    return QStringLiteral("step %1 of %2, repeat %3 of %4")
        .arg(std::max(currentStep_, 0) + 1)
        .arg(steps_.size())
        .arg(pass_ + 1)
        .arg(options_.repeat);
}

void Sequence::finish(RunEndKind kind, const QString& text)
{
    running_ = false;
    stopRequested_ = false;
    pausedAt_.reset();
    timer_.stop();
    emit ended(RunEnd{kind, text});
    // This is cleared after the signal, so slots handling ended still see the last step through
    // currentStep().
    currentStep_ = -1;
}

} // namespace dalto
