#pragma once
// The sequence file: CSV in UTF-8, "#" starting a comment line, a header line
// naming the columns (voltage, current, dwell, ramp, output; any order; output
// optional), one step a line. A file is checked whole: the first bad line,
// missing column or value above the ratings or bench limits refuses it, with its
// line number, and no step is taken from it.

#include "SequenceStep.h"

#include <QString>
#include <optional>
#include <vector>

namespace dalto {

struct SharedState;

// The shortest dwell a step may have, in seconds.
inline constexpr double ShortestDwellSeconds = 0.05;

struct SequenceRefusal {
    int line = 0; // 0: the file as a whole
    QString reason;
    // "line 3: dwell must be at least 0.05 s"
    QString text() const;
};

struct SequenceReading {
    std::vector<SequenceStep> steps;
    std::optional<SequenceRefusal> refusal;
};

SequenceReading ParseSequence(const QString& text, const SharedState& state);
SequenceReading ReadSequenceFile(const QString& path, const SharedState& state);

// The first step whose levels the ratings or bench limits refuse now; also run
// before a run starts, since the ceilings may have changed since the file was read.
std::optional<SequenceRefusal> CheckSequenceLevels(const std::vector<SequenceStep>& steps,
                                                   const SharedState& state);

// The file text of steps, in the column order of the header it writes.
QString SequenceCsv(const std::vector<SequenceStep>& steps);
// The reason of a failure, or an empty text.
QString SaveSequenceFile(const QString& path, const std::vector<SequenceStep>& steps);

} // namespace dalto
