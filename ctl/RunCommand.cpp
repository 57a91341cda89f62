// run FILE: a sequence file walked through on the supply, one line per step as it
// starts. The file is checked whole before the bus is opened; --dry-run stops
// there and prints the schedule.
#include "ConsoleOutput.h"
#include "ExitCodes.h"
#include "InterruptWatch.h"
#include "Session.h"
#include "Subcommands.h"
#include "protocol/StatusProtocol.h"
#include "sequence/Sequence.h"
#include "sequence/SequenceFile.h"
#include "sequence/SequencePass.h"

#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>

namespace dalto::ctl {

namespace {

// A step as a line: its place in the run and its levels (none: as before the run).
struct StepLine {
    // Zero-based index of the step in the pass; both printed forms add one, as they do for repeat
    // below.
    int step = 0;
    int steps = 0;
    int repeat = 0;
    int repeats = 0;
    // Scheduled start counted from the beginning of the run, in seconds, earlier passes included.
    double seconds = 0;
    // Empty when no step so far in this pass has set the level; the text then says unchanged, and
    // JSON leaves the key out.
    std::optional<double> voltage;
    std::optional<double> current;
    bool outputOn = true;
    // Set only from a live run's StepStart; the dry-run schedule leaves it empty. Only JSON shows
    // it, as late_ms: 0.0042 s gives 4.2.
    std::optional<double> lateSeconds;
};

QString levelText(const std::optional<double>& value, const char* unit)
{
    // Up to 12 significant digits, so 5 gives "5 V" and 0.125 gives "0.125 A".
    return value ? QString::number(*value, 'g', 12) + QLatin1String(unit) : QStringLiteral("unchanged");
}

void print(const StepLine& line, bool json)
{
    if (json) {
        QJsonObject object{{"step", line.step + 1},   {"steps", line.steps},
                           {"repeat", line.repeat + 1}, {"repeats", line.repeats},
                           {"time", line.seconds},     {"output", line.outputOn ? "on" : "off"}};
        if (line.voltage)
            object.insert("voltage", *line.voltage);
        if (line.current)
            object.insert("current", *line.current);
        if (line.lateSeconds)
            object.insert("late_ms", *line.lateSeconds * 1000);
        PrintLine(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
        return;
    }
    // Time has three decimals: 1.5 s prints as 1.500.
    PrintLine(QStringLiteral("step %1/%2 repeat %3/%4 at %5 s: %6 %7 output %8")
                  .arg(line.step + 1)
                  .arg(line.steps)
                  .arg(line.repeat + 1)
                  .arg(line.repeats)
                  .arg(line.seconds, 0, 'f', 3)
                  .arg(levelText(line.voltage, " V"), levelText(line.current, " A"),
                       line.outputOn ? QStringLiteral("on") : QStringLiteral("off")));
}

void printSchedule(const std::vector<SequenceStep>& steps, const SequenceOptions& options, bool json)
{
    // Pass r starts at r times the pass length: with a 12 s pass, the third pass starts at 24 s.
    const double passSeconds = PassSeconds(steps);
    for (int repeat = 0; repeat < options.repeat; ++repeat) {
        // Reset for every pass, so a level carries forward only within one pass: a pass whose
        // first step sets no voltage shows it unchanged.
        std::optional<double> voltage;
        std::optional<double> current;
        double offset = repeat * passSeconds;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            if (steps[i].voltage)
                voltage = steps[i].voltage->value;
            if (steps[i].current)
                current = steps[i].current->value;
            print({int(i), int(steps.size()), repeat, options.repeat, offset, voltage, current, steps[i].outputOn, {}},
                  json);
            // Advanced after printing, so each line shows when its step starts: dwells of 2 and 3
            // s put the steps at 0, 2 and 5 s.
            offset += steps[i].dwellSeconds;
        }
    }
}

// The ratings come first; the check of the file against them below reads them from state.
void readRatingsAndLevels(DeviceLink& link, SharedState& state)
{
    ReadScale(link, state);
    ReadAllState(link, state);
}

} // namespace

int RunSequence(const CtlOptions& options)
{
    Session session(options.connection);
    if (const int code = session.configure(); code != exitcode::Success)
        return code;
    const QString path = QString::fromStdString(options.file);
    // ReadSequenceFile reads session.state(), so configure must have loaded the settings first.
    const SequenceReading reading = ReadSequenceFile(path, session.state());
    if (reading.refusal) {
        PrintError(QStringLiteral("%1 refused: %2").arg(path, reading.refusal->text()));
        return exitcode::UsageError;
    }
    SequenceOptions sequenceOptions;
    sequenceOptions.repeat = options.repeat;
    // The parser lets only off and hold through; anything but hold means output off.
    sequenceOptions.atEnd = options.atEnd == "hold" ? AtEnd::Hold : AtEnd::OutputOff;
    if (options.dryRun) {
        printSchedule(reading.steps, sequenceOptions, options.json);
        return exitcode::Success;
    }
    if (const int code = session.connect(); code != exitcode::Success)
        return code;
    readRatingsAndLevels(session.link(), session.state());
    if (session.failed())
        return session.exitCode();
    // The ratings are known now: the file is checked against them too.
    if (const auto refusal = CheckSequenceLevels(reading.steps, session.state())) {
        PrintError(QStringLiteral("%1 refused: %2").arg(path, refusal->text()));
        return exitcode::UsageError;
    }

    Sequence sequence(session.link(), session.state(), session.context().clock);
    const int steps = int(reading.steps.size());
    // The lambdas capture locals by reference; sequence, loop and end all live until this function
    // returns.
    QObject::connect(&sequence, &Sequence::stepStarted, [&](const StepStart& start) {
        print({start.step, steps, start.repeat, sequenceOptions.repeat, start.scheduledSeconds, start.voltage,
               start.current, start.outputOn, start.lateSeconds},
              options.json);
    });
    QEventLoop loop;
    // Stays empty until ended fires; if it fires already inside start, the loop below is never
    // entered.
    std::optional<RunEnd> end;
    QObject::connect(&sequence, &Sequence::ended, [&](const RunEnd& e) {
        end = e;
        loop.quit();
    });
    // Ctrl-C stops as the Stop button does: the end action runs first.
    InterruptWatch interrupt([&sequence] { sequence.stop(); });
    if (const auto refusal = sequence.start(reading.steps, sequenceOptions)) {
        // The ceilings were checked above: what is left is Simulated mode chosen with --bus sim.
        PrintError(*refusal);
        return exitcode::UsageError;
    }
    if (!end)
        loop.exec();
    // The end's text goes to standard error on every ending, a normal one included.
    PrintError(end->text);
    // A lost link or failed session is checked before the interrupt, so a Ctrl-C that meets a lost
    // supply still exits with DeviceError.
    if (end->kind == RunEndKind::LinkLost || session.failed())
        return exitcode::DeviceError;
    if (interrupt.interrupted())
        return exitcode::Interrupted;
    return exitcode::Success;
}

} // namespace dalto::ctl
