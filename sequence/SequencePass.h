#pragma once
// One pass through a step list as a schedule of sends, each at its offset from
// the start of the pass. A step begins at the sum of the dwells before it; a
// ramp moves the changing levels in equal increments over its dwell, no more
// often than the ramp interval allows, the last increment at the end of the
// dwell and exactly on the step's levels as the file wrote them.

#include "SequenceStep.h"

#include <QStringList>
#include <vector>

namespace dalto {

// The levels the supply holds when a pass begins.
struct PassStart {
    StepLevel voltage;
    StepLevel current;
    // Before the first pass nobody knows: the first step sends its output command.
    std::optional<bool> outputOn;
};

struct ScheduledSend {
    double offsetSeconds = 0;
    int step = 0;           // index in the list
    bool stepStart = false; // the step's first send (its commands may be none)
    QStringList commands;
};

std::vector<ScheduledSend> SchedulePass(const std::vector<SequenceStep>& steps, const PassStart& start,
                                        double rampIntervalSeconds);

// The sum of the dwells.
double PassSeconds(const std::vector<SequenceStep>& steps);

// What the supply holds after the pass: where the next pass starts from.
PassStart PassEnd(const std::vector<SequenceStep>& steps, const PassStart& start);

} // namespace dalto
