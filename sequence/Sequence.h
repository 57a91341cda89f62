#pragma once
// Runs a step list on the supply. Every send is due at an absolute time from the
// start of the run (a pass begins at its number times the list's length, a step
// at the sum of the dwells before it), so lateness never adds up. The run sends
// through the one link between the front panel's polls: while a read waits for
// its reply nothing is sent, and the send follows as soon as the reply is in.
//
// A timer of its own calls service() when the next send is due; tests on a fake
// clock call it themselves. Pause holds the levels and moves the rest of the
// schedule on by the pause; stop and the end of the last pass switch the output
// off or hold the last levels. A link that faults or falls into Simulated mode
// ends the run at once: it never goes on against a simulation.

#include "SequencePass.h"
#include "SequenceStep.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <optional>
#include <vector>

namespace dalto {

class Clock;
class DeviceLink;
struct LinkHealth;
struct SharedState;

enum class AtEnd { OutputOff, Hold };

struct SequenceOptions {
    int repeat = 1; // passes through the list
    AtEnd atEnd = AtEnd::OutputOff;
    double rampIntervalSeconds = 0.05; // the shortest time between two ramp increments
};

struct StepStart {
    int step = 0;   // index in the list
    int repeat = 0; // pass, from 0
    double scheduledSeconds = 0; // from the start of the run, pauses left out
    double clockSeconds = 0;     // the Clock's time of the send
    double lateSeconds = 0;      // how long after its time the step's commands went out
    double voltage = 0;          // the step's levels (where a ramp ends)
    double current = 0;
    bool outputOn = true;
};

enum class RunEndKind { Completed, Stopped, LinkLost };

struct RunEnd {
    RunEndKind kind = RunEndKind::Completed;
    QString text; // for the user: what ended the run, and where
};

class Sequence final : public QObject {
    Q_OBJECT
public:
    Sequence(DeviceLink& link, SharedState& state, Clock& clock, QObject* parent = nullptr);

    // Starts at once; the refusal instead when the run may not start (a level the
    // ceilings refuse now, Simulated mode, no steps, a run already going).
    std::optional<QString> start(std::vector<SequenceStep> steps, const SequenceOptions& options);
    void pause();
    void resume();
    // The end action, then the end.
    void stop();

    // Sends every command due by now; a ramp increment already overtaken by the
    // next one is left out.
    void service();
    // Clock time of the next send; none while paused or idle.
    std::optional<double> nextDue() const;

    bool running() const { return running_; }
    bool paused() const { return pausedAt_.has_value(); }
    int currentStep() const { return currentStep_; }
    int currentRepeat() const { return pass_; }
    const SequenceOptions& options() const { return options_; }
    const std::vector<SequenceStep>& steps() const { return steps_; }
    // Run time so far, pauses left out; and the whole run's length.
    double elapsedSeconds() const;
    double totalSeconds() const;

signals:
    void stepStarted(const dalto::StepStart& start);
    void pausedChanged(bool paused);
    void ended(const dalto::RunEnd& end);

private:
    void healthChanged(const LinkHealth& health);
    void beginPass(int pass, const PassStart& from);
    double dueTime(const ScheduledSend& send) const;
    double runEndTime() const;
    bool sendAll(const QStringList& commands);
    void announceStep(const ScheduledSend& send);
    void finish(RunEndKind kind, const QString& text);
    // Sets the timer for the next send.
    void arm();
    QString where() const;

    DeviceLink& link_;
    SharedState& state_;
    Clock& clock_;
    std::vector<SequenceStep> steps_;
    SequenceOptions options_;
    std::vector<ScheduledSend> schedule_; // the pass under way
    std::size_t next_ = 0;
    PassStart passStart_;
    PassStart levels_; // the levels of the step under way
    int pass_ = 0;
    int currentStep_ = -1;
    double passSeconds_ = 0;
    double startedAt_ = 0;
    double pausedTotal_ = 0;
    std::optional<double> pausedAt_;
    bool running_ = false;
    bool stopRequested_ = false; // stop() came during an exchange
    bool servicing_ = false;
    QTimer timer_;
};

} // namespace dalto

Q_DECLARE_METATYPE(dalto::StepStart)
Q_DECLARE_METATYPE(dalto::RunEnd)
