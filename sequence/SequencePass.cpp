/*
 * Turns a step list into a timed list of supply commands for one pass. SchedulePass walks the
 * steps once, carrying the levels and output state the supply holds, and adds a start send per
 * step plus, for a ramp step, the intermediate sends that addRamp spreads over its dwell.
 * PassSeconds and PassEnd follow the same walk without building sends: one gives the pass length,
 * the other the state that the next pass's SchedulePass call should start from.
 */
#include "SequencePass.h"

#include "protocol/FrontPanelCommands.h"

#include <cmath>

namespace dalto {

namespace {

QString levelCommand(SetPointKind kind, const QString& text)
{
    return SetPointCommandPrefix(kind) + text;
}

// An increment on the way: a tenth of a millivolt or milliampere is finer than
// any supply of the range sets.
QString incrementText(double value)
{
    // Rounds to four decimals and prints up to 12 significant digits, so 2.50000001 is sent as
    // "2.5" rather than as a long binary tail.
    return QString::number(std::round(value * 1e4) / 1e4, 'g', 12);
}

struct Levels {
    StepLevel voltage;
    StepLevel current;
};

void addRamp(std::vector<ScheduledSend>& sends, const Levels& from, const Levels& to, double stepOffset,
             double dwell, int step, double rampInterval)
{
    const bool voltageMoves = from.voltage.value != to.voltage.value;
    const bool currentMoves = from.current.value != to.current.value;
    if (!voltageMoves && !currentMoves)
        return;
    // Equal increments no closer than the interval; at least one, at the end.
    const int count = std::max(1, int(std::floor(dwell / rampInterval + 1e-9)));
    for (int k = 1; k <= count; ++k) {
        const bool last = k == count;
        // Worked example: from 0 V to 10 V over a 1 s dwell with a 0.25 s interval gives 4 sends
        // at +0.25, +0.5, +0.75 and +1.0 s, carrying 2.5, 5 and 7.5 and then the file's own text
        // "10".
        const double fraction = double(k) / count;
        ScheduledSend send;
        send.step = step;
        // The last send lands exactly at the end of the dwell, which is also the next step's start
        // offset. It is pushed before that step's start send, so it comes first in the list.
        send.offsetSeconds = last ? stepOffset + dwell : stepOffset + dwell * fraction;
        if (voltageMoves) {
            send.commands << levelCommand(SetPointKind::Voltage,
                                          last ? to.voltage.text
                                               : incrementText(from.voltage.value
                                                               + (to.voltage.value - from.voltage.value) * fraction));
        }
        if (currentMoves) {
            send.commands << levelCommand(SetPointKind::Current,
                                          last ? to.current.text
                                               : incrementText(from.current.value
                                                               + (to.current.value - from.current.value) * fraction));
        }
        sends.push_back(std::move(send));
    }
}

} // namespace

std::vector<ScheduledSend> SchedulePass(const std::vector<SequenceStep>& steps, const PassStart& start,
                                        double rampIntervalSeconds)
{
    std::vector<ScheduledSend> sends;
    Levels levels{start.voltage, start.current};
    std::optional<bool> output = start.outputOn;
    double offset = 0;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const SequenceStep& step = steps[i];
        // A step without a voltage or current keeps the level carried from before. A ramp
        // therefore always has a full target to move towards.
        const Levels target{step.voltage.value_or(levels.voltage), step.current.value_or(levels.current)};
        ScheduledSend begin;
        begin.step = int(i);
        begin.stepStart = true;
        begin.offsetSeconds = offset;
        QStringList levelCommands;
        // A ramp step sends no levels at its start; addRamp reaches them gradually, and its final
        // send uses the file's text.
        if (!step.ramp) {
            if (step.voltage)
                levelCommands << levelCommand(SetPointKind::Voltage, step.voltage->text);
            if (step.current)
                levelCommands << levelCommand(SetPointKind::Current, step.current->text);
        }
        // On the first step the output state may be unknown (no value). It then compares unequal
        // to either setting, so the first step always sends its output command.
        const bool switching = output != step.outputOn;
        // Levels before the output comes on, and after it goes off, so the
        // output never shows the old levels.
        if (switching && !step.outputOn)
            begin.commands << OutputCommands(false);
        begin.commands << levelCommands;
        if (switching && step.outputOn)
            begin.commands << OutputCommands(true);
        // Pushed even when its command list is empty, so each step has exactly one stepStart send
        // marking where it begins.
        sends.push_back(std::move(begin));
        if (step.ramp)
            addRamp(sends, levels, target, offset, step.dwellSeconds, int(i), rampIntervalSeconds);
        levels = target;
        output = step.outputOn;
        offset += step.dwellSeconds;
    }
    return sends;
}

double PassSeconds(const std::vector<SequenceStep>& steps)
{
    double seconds = 0;
    for (const SequenceStep& step : steps)
        seconds += step.dwellSeconds;
    return seconds;
}

// Tracks the same levels and output as SchedulePass, so its result matches the supply's state
// after the pass's last send. A ramp ends on its target, so ramp steps need no special case here.
PassStart PassEnd(const std::vector<SequenceStep>& steps, const PassStart& start)
{
    PassStart end = start;
    for (const SequenceStep& step : steps) {
        end.voltage = step.voltage.value_or(end.voltage);
        end.current = step.current.value_or(end.current);
        end.outputOn = step.outputOn;
    }
    return end;
}

} // namespace dalto
