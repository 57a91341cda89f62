#pragma once
// One line of a sequence file: the set points of a step, how long it lasts,
// whether it ramps to them and whether the output is on.

#include <QString>
#include <optional>

namespace dalto {

// A set point as the file gives it: the value and the text it was written as
// ("500mV", "MAX"), which is what the supply is sent.
struct StepLevel {
    double value = 0;
    QString text;
};

struct SequenceStep {
    std::optional<StepLevel> voltage; // none: the step keeps the voltage before it
    std::optional<StepLevel> current;
    double dwellSeconds = 0;
    bool ramp = false; // move linearly from the previous levels over the dwell
    bool outputOn = true;
    int line = 0; // in the file, for messages
};

} // namespace dalto
