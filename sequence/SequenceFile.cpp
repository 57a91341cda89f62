/*
 * Reads and writes step lists as comma-separated text. A header line names the columns in any
 * order, and each later line is one step. The cell readers throw LineError, which ParseSequence
 * catches to return a refusal carrying the line number and no steps. Once parsing is done,
 * CheckSequenceLevels checks the levels against the ceilings in the shared state; Sequence::start
 * calls it as well. SequenceCsv writes all five columns in a fixed order and keeps each level's
 * text as written, so its output reads back through ParseSequence.
 */
#include "SequenceFile.h"

#include "core/ReplaceFile.h"
#include "core/SharedState.h"
#include "protocol/FrontPanelCommands.h"
#include "protocol/SetPointCommands.h"

#include <QFile>
#include <QStringList>
#include <array>
#include <cmath>
#include <map>

namespace dalto {

namespace {

enum class Column { Voltage, Current, Dwell, Ramp, Output };

struct ColumnName {
    Column column;
    const char* name;
    bool required;
};

// The missing-column check reports in this order. Output is the only column a header may leave
// out.
const std::array<ColumnName, 5> Columns = {{
    {Column::Voltage, "voltage", true},
    {Column::Current, "current", true},
    {Column::Dwell, "dwell", true},
    {Column::Ramp, "ramp", true},
    {Column::Output, "output", false},
}};

// A failure while reading one line: the reason, the line number added later.
struct LineError {
    QString reason;
};

// The match is exact; headerOf trims and lowercases the name before calling this.
std::optional<Column> columnNamed(const QString& name)
{
    for (const ColumnName& c : Columns)
        if (name == QLatin1String(c.name))
            return c.column;
    return std::nullopt;
}

// A level cell read as the Command panel reads the argument of its command.
std::optional<StepLevel> levelOf(SetPointKind kind, const QString& cell, const SharedState& state)
{
    // An empty cell leaves this level out of the step, so at run time the step keeps the level
    // before it.
    if (cell.isEmpty())
        return std::nullopt;
    const char* noun = kind == SetPointKind::Voltage ? "voltage" : "current";
    // The cell is read as the argument of a set-point command. A cell holding ';' gets no settings
    // at all and so fails the check below, which also refuses a cell that yields a setting of the
    // other kind.
    const std::vector<SetPointSetting> settings =
        cell.contains(QLatin1Char(';')) ? std::vector<SetPointSetting>{}
                                        : SetPointsInCommand(SetPointCommandPrefix(kind) + cell, state.Ratings);
    if (settings.size() != 1 || settings.front().kind != kind)
        throw LineError{QStringLiteral("%1 \"%2\" is not a number").arg(QLatin1String(noun), cell)};
    const double value = settings.front().value;
    if (!std::isfinite(value))
        throw LineError{QStringLiteral("%1 %2 is not known before the supply's ratings are read")
                            .arg(QLatin1String(noun), cell)};
    if (value < 0)
        throw LineError{QStringLiteral("%1 %2 is below 0").arg(QLatin1String(noun), cell)};
    // The cell's text is kept with the value, so saving writes the level the way the user wrote
    // it.
    return StepLevel{value, cell};
}

double dwellOf(const QString& cell)
{
    bool ok = false;
    const double dwell = cell.toDouble(&ok);
    if (!ok || !std::isfinite(dwell))
        throw LineError{QStringLiteral("dwell \"%1\" is not a number of seconds").arg(cell)};
    // A dwell written as 0.05 may read a hair below it.
    if (dwell < ShortestDwellSeconds - 1e-9)
        throw LineError{QStringLiteral("dwell %1 s is shorter than %2 s").arg(cell).arg(ShortestDwellSeconds)};
    return dwell;
}

bool rampOf(const QString& cell)
{
    // Only the exact texts 0 and 1 are accepted; "true" or "01" is refused.
    if (cell == QLatin1String("0") || cell == QLatin1String("1"))
        return cell == QLatin1String("1");
    throw LineError{QStringLiteral("ramp \"%1\" is neither 0 nor 1").arg(cell)};
}

bool outputOf(const QString& cell)
{
    // The match ignores case, and an empty cell means on: "OFF" gives false, and an empty cell
    // gives true.
    const QString word = cell.toLower();
    if (word.isEmpty() || word == QLatin1String("on"))
        return true;
    if (word == QLatin1String("off"))
        return false;
    throw LineError{QStringLiteral("output \"%1\" is neither on nor off").arg(cell)};
}

std::vector<Column> headerOf(const QString& line)
{
    std::vector<Column> header;
    // Example: "Voltage, CURRENT ,dwell,ramp" gives four columns with no output column.
    // "voltage,volts" stops at the unknown column, and a column named twice is refused.
    for (const QString& cell : line.split(QLatin1Char(','))) {
        const QString name = cell.trimmed().toLower();
        const std::optional<Column> column = columnNamed(name);
        if (!column)
            throw LineError{QStringLiteral("unknown column \"%1\"").arg(cell.trimmed())};
        if (std::find(header.begin(), header.end(), *column) != header.end())
            throw LineError{QStringLiteral("column \"%1\" is named twice").arg(name)};
        header.push_back(*column);
    }
    for (const ColumnName& c : Columns)
        if (c.required && std::find(header.begin(), header.end(), c.column) == header.end())
            throw LineError{QStringLiteral("missing column \"%1\"").arg(QLatin1String(c.name))};
    return header;
}

SequenceStep stepOf(const QString& line, const std::vector<Column>& header, const SharedState& state)
{
    const QStringList cells = line.split(QLatin1Char(','));
    // Cells are never quoted, so every comma splits. "1,2,3" under a four-column header is refused
    // as 3 cells where the header names 4.
    if (std::size_t(cells.size()) != header.size())
        throw LineError{QStringLiteral("%1 cells where the header names %2").arg(cells.size()).arg(header.size())};
    SequenceStep step;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const QString cell = cells[qsizetype(i)].trimmed();
        switch (header[i]) {
        case Column::Voltage: step.voltage = levelOf(SetPointKind::Voltage, cell, state); break;
        case Column::Current: step.current = levelOf(SetPointKind::Current, cell, state); break;
        case Column::Dwell: step.dwellSeconds = dwellOf(cell); break;
        case Column::Ramp: step.ramp = rampOf(cell); break;
        case Column::Output: step.outputOn = outputOf(cell); break;
        }
    }
    return step;
}

QString numberText(double value)
{
    // Twelve significant digits: 0.05 is written as 0.05, not with binary rounding noise.
    return QString::number(value, 'g', 12);
}

} // namespace

QString SequenceRefusal::text() const
{
    return line > 0 ? QStringLiteral("line %1: %2").arg(line).arg(reason) : reason;
}

SequenceReading ParseSequence(const QString& text, const SharedState& state)
{
    SequenceReading reading;
    std::optional<std::vector<Column>> header;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // Every line counts, skipped ones included, so the numbers match what an editor shows.
        const int lineNumber = int(i) + 1;
        QString line = lines[i];
        // A byte-order mark is removed from the first line only.
        if (i == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        // Lines are split on LF alone, so files with CRLF endings leave a CR to drop.
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Blank lines and lines starting with # are skipped before the header too, so the first
        // other line is taken as the header.
        if (line.trimmed().isEmpty() || line.trimmed().startsWith(QLatin1Char('#')))
            continue;
        try {
            if (!header) {
                header = headerOf(line);
                continue;
            }
            SequenceStep step = stepOf(line, *header, state);
            step.line = lineNumber;
            reading.steps.push_back(std::move(step));
        } catch (const LineError& error) {
            // One bad line refuses the whole file, and no steps are returned.
            return {{}, SequenceRefusal{lineNumber, error.reason}};
        }
    }
    if (!header)
        return {{}, SequenceRefusal{0, QStringLiteral("the file has no header line")}};
    if (reading.steps.empty())
        return {{}, SequenceRefusal{0, QStringLiteral("the file holds no steps")}};
    // Levels are checked only after the whole file has parsed, against the ceilings in state at
    // this moment.
    if (auto refusal = CheckSequenceLevels(reading.steps, state))
        return {{}, refusal};
    return reading;
}

SequenceReading ReadSequenceFile(const QString& path, const SharedState& state)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {{}, SequenceRefusal{0, QStringLiteral("cannot read %1: %2").arg(path, file.errorString())}};
    return ParseSequence(QString::fromUtf8(file.readAll()), state);
}

std::optional<SequenceRefusal> CheckSequenceLevels(const std::vector<SequenceStep>& steps, const SharedState& state)
{
    for (const SequenceStep& step : steps) {
        // Within each step, voltage is checked before current. The first refusal ends the check
        // and carries that step's line.
        for (const auto& [kind, level] : {std::pair{SetPointKind::Voltage, &step.voltage},
                                          std::pair{SetPointKind::Current, &step.current}}) {
            // A level the step leaves out is not checked.
            if (!*level)
                continue;
            if (auto refusal = SetPointRefusal(kind, (*level)->value, state))
                return SequenceRefusal{step.line, *refusal};
        }
    }
    return std::nullopt;
}

QString SequenceCsv(const std::vector<SequenceStep>& steps)
{
    // The header always names all five columns, so the text reads back under ParseSequence
    // whatever column order the loaded file used.
    QString text = QStringLiteral("voltage,current,dwell,ramp,output\n");
    for (const SequenceStep& step : steps) {
        text += QStringLiteral("%1,%2,%3,%4,%5\n")
                    .arg(step.voltage ? step.voltage->text : QString(), step.current ? step.current->text : QString(),
                         numberText(step.dwellSeconds), step.ramp ? QStringLiteral("1") : QStringLiteral("0"),
                         step.outputOn ? QStringLiteral("on") : QStringLiteral("off"));
    }
    return text;
}

QString SaveSequenceFile(const QString& path, const std::vector<SequenceStep>& steps)
{
    // As in SaveModulationTable, ReplaceFile returns empty text on success and the failure's text
    // otherwise.
    return ReplaceFile(path, SequenceCsv(steps).toUtf8());
}

} // namespace dalto
