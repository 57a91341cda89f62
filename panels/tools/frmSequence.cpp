/*
 * Builds the Sequence panel and connects it to the application's Sequence object, which owns the
 * run and outlives the panel. The user edits the step table or loads it from a CSV file. Save and
 * Run both pass the table through checkedSteps before saving the steps or handing them to
 * Sequence::start. The Sequence's stepStarted, ended and pausedChanged signals drive the readouts.
 * showRunning aligns the buttons, table editing and tmrRun with whether a run is active. While it
 * is, tmrRun refreshes the times and queries the measured voltage and current every RunDisplayMs.
 */
#include "frmSequence.h"

#include "SequenceTable.h"
#include "app/Application.h"
#include "app/WindowNames.h"
#include "core/PickFile.h"
#include "link/DeviceLink.h"
#include "protocol/CommandVocabulary.h"
#include "protocol/StatusProtocol.h"
#include "sequence/Sequence.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace dalto {

namespace {
const QString Title = QStringLiteral("Sequence");
// Milliseconds between timer ticks; each tick refreshes both time labels and sends the two
// measurement queries.
constexpr int RunDisplayMs = 500;
// The positions of the measurement queries in the SCPI list.
constexpr int MeasureVoltage = 16;
constexpr int MeasureCurrent = 17;
// Seconds each measurement read may wait for its reply before giving up.
constexpr int16_t MeasureTimeoutSeconds = 2;
// Top of the repeat spinner's range; the bottom is 1, so a run always executes its steps at least
// once.
constexpr int HighestRepeat = 1000000;

// Returns the same pointer after setting its object name, so a widget can be created and named
// inside the constructor's initializer list.
template <typename W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Clamps negatives to zero and shows one decimal: -0.3 gives "0.0 s", 12.34 gives "12.3 s".
// Remaining time can go below zero once elapsed passes the total.
QString secondsText(double seconds)
{
    return QStringLiteral("%1 s").arg(std::max(seconds, 0.0), 0, 'f', 1);
}
} // namespace

frmSequence::frmSequence(Application& app)
    : ToolPanel(app, window::frmSequence, QStringLiteral("Sequence Panel"))
    , tblSteps(named(new QTableWidget, "tblSteps"))
    , cmdLoad(named(new QPushButton(QStringLiteral("Load...")), "cmdLoad"))
    , cmdSaveSteps(named(new QPushButton(QStringLiteral("Save...")), "cmdSaveSteps"))
    , cmdAddStep(named(new QPushButton(QStringLiteral("Add Step")), "cmdAddStep"))
    , cmdRemoveStep(named(new QPushButton(QStringLiteral("Remove Step")), "cmdRemoveStep"))
    , cmdRun(named(new QPushButton(QStringLiteral("Run")), "cmdRun"))
    , cmdPause(named(new QPushButton(QStringLiteral("Pause")), "cmdPause"))
    , cmdStop(named(new QPushButton(QStringLiteral("Stop")), "cmdStop"))
    , spnRepeat(named(new QSpinBox, "spnRepeat"))
    , cboAtEnd(named(new QComboBox, "cboAtEnd"))
    , lblStep(named(new QLabel, "lblStep"))
    , lblElapsed(named(new QLabel, "lblElapsed"))
    , lblRemaining(named(new QLabel, "lblRemaining"))
    , lblSetVoltage(named(new QLabel, "lblSetVoltage"))
    , lblSetCurrent(named(new QLabel, "lblSetCurrent"))
    , lblMeasVoltage(named(new QLabel, "lblMeasVoltage"))
    , lblMeasCurrent(named(new QLabel, "lblMeasCurrent"))
    , lblStatus(named(new QLabel, "lblStatus"))
    , tmrRun(named(new QTimer(this), "tmrRun"))
{
    // Sets up the table's columns before any steps are shown in it.
    SetUpSequenceTable(*tblSteps);
    spnRepeat->setRange(1, HighestRepeat);
    spnRepeat->setAccessibleName(QStringLiteral("Repeat count"));
    cboAtEnd->addItems({QStringLiteral("Output off"), QStringLiteral("Hold levels")});
    cboAtEnd->setAccessibleName(QStringLiteral("At the end"));
    lblStatus->setWordWrap(true);
    // Only the interval is set here; showRunning starts and stops the timer.
    tmrRun->setInterval(RunDisplayMs);

    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tblSteps, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(buildButtons());
    side->addWidget(buildReadouts());
    side->addStretch();
    layout->addLayout(side);
    setPanelContent(content);

    connect(cmdLoad, &QPushButton::clicked, this, &frmSequence::cmdLoad_Click);
    connect(cmdSaveSteps, &QPushButton::clicked, this, &frmSequence::cmdSaveSteps_Click);
    connect(cmdAddStep, &QPushButton::clicked, this, [this] { AddStepRow(*tblSteps); });
    // Removes the selected row, or the last row when none is selected. With three rows and no
    // selection, row index 2 goes; an empty table is left alone.
    connect(cmdRemoveStep, &QPushButton::clicked, this, [this] {
        if (tblSteps->rowCount() > 0)
            tblSteps->removeRow(tblSteps->currentRow() >= 0 ? tblSteps->currentRow() : tblSteps->rowCount() - 1);
    });
    connect(cmdRun, &QPushButton::clicked, this, &frmSequence::cmdRun_Click);
    connect(cmdPause, &QPushButton::clicked, this, &frmSequence::cmdPause_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmSequence::cmdStop_Click);
    connect(tmrRun, &QTimer::timeout, this, &frmSequence::tmrRun_Timer);
    // The sequence belongs to the application, so these connections report a run that was started
    // before this panel was opened. pausedChanged reuses showRunning to flip the Pause/Resume
    // caption.
    Sequence& sequence = app.sequence();
    connect(&sequence, &Sequence::stepStarted, this, &frmSequence::stepStarted);
    connect(&sequence, &Sequence::ended, this, &frmSequence::runEnded);
    connect(&sequence, &Sequence::pausedChanged, this, &frmSequence::showRunning);
}

QWidget* frmSequence::buildButtons()
{
    auto* box = named(new QGroupBox(QStringLiteral("Steps")), "fraSteps");
    auto* grid = new QGridLayout(box);
    grid->addWidget(cmdLoad, 0, 0);
    grid->addWidget(cmdSaveSteps, 0, 1);
    grid->addWidget(cmdAddStep, 1, 0);
    grid->addWidget(cmdRemoveStep, 1, 1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Repeat:"), spnRepeat);
    form->addRow(QStringLiteral("At the end:"), cboAtEnd);
    grid->addLayout(form, 2, 0, 1, 2);
    grid->addWidget(cmdRun, 3, 0);
    grid->addWidget(cmdPause, 3, 1);
    grid->addWidget(cmdStop, 4, 0, 1, 2);
    return box;
}

QWidget* frmSequence::buildReadouts()
{
    auto* box = named(new QGroupBox(QStringLiteral("Run")), "fraRun");
    auto* grid = new QGridLayout(box);
    grid->addWidget(lblStep, 0, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Elapsed:")), 1, 0);
    grid->addWidget(lblElapsed, 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Remaining:")), 2, 0);
    grid->addWidget(lblRemaining, 2, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Set")), 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Measured")), 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("Voltage:")), 4, 0);
    grid->addWidget(lblSetVoltage, 4, 1);
    grid->addWidget(lblMeasVoltage, 4, 2);
    grid->addWidget(new QLabel(QStringLiteral("Current:")), 5, 0);
    grid->addWidget(lblSetCurrent, 5, 1);
    grid->addWidget(lblMeasCurrent, 5, 2);
    grid->addWidget(lblStatus, 6, 0, 1, 3);
    return box;
}

void frmSequence::Form_Load()
{
    loadToolPanel();
    app().link().WriteDevice(status::ToolPanelOpened, false);
    // Back on a run that went on meanwhile: its steps, not an empty table.
    const Sequence& sequence = app().sequence();
    // A run already in progress refills the table and options from the sequence and selects its
    // current step. Without one, the table keeps its contents. AtEnd::Hold maps to index 1,
    // matching the item order added to cboAtEnd.
    if (sequence.running()) {
        ShowSteps(*tblSteps, sequence.steps());
        spnRepeat->setValue(sequence.options().repeat);
        cboAtEnd->setCurrentIndex(sequence.options().atEnd == AtEnd::Hold ? 1 : 0);
        tblSteps->selectRow(sequence.currentStep());
    }
    // Called in both cases so button states and the timer match the sequence.
    showRunning();
}

void frmSequence::cmdLoad_Click()
{
    const QString path = PickFile(app().context().prompts, QStringLiteral("Open Sequence"),
                                  app().context().paths.programFolder(), QStringLiteral("Sequence Files"),
                                  QStringLiteral("*.csv"), QStringLiteral("open"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    const SequenceReading reading = ReadSequenceFile(path, app().state());
    // On refusal, the message names the file and the table keeps its previous steps.
    if (reading.refusal) {
        app().context().prompts.message(QStringLiteral("%1 refused: %2").arg(path, reading.refusal->text()), Title,
                                        PromptButtons::Ok, PromptIcon::Exclamation);
        return;
    }
    ShowSteps(*tblSteps, reading.steps);
    lblStatus->setText(QStringLiteral("Loaded %1 steps.").arg(reading.steps.size()));
}

std::optional<std::vector<SequenceStep>> frmSequence::checkedSteps()
{
    // Converts the table rows into steps, checked against the shared state. A refusal is shown
    // here, so callers only need to stop on nullopt.
    SequenceReading reading = StepsOfTable(*tblSteps, app().state());
    if (reading.refusal) {
        app().context().prompts.message(reading.refusal->text(), Title, PromptButtons::Ok, PromptIcon::Exclamation);
        return std::nullopt;
    }
    return std::move(reading.steps);
}

void frmSequence::cmdSaveSteps_Click()
{
    Prompts& prompts = app().context().prompts;
    // The steps are checked before the save dialog opens, so an invalid table never asks for a
    // path.
    const std::optional<std::vector<SequenceStep>> steps = checkedSteps();
    if (!steps)
        return;
    const QString path = PickFile(prompts, QStringLiteral("Save Sequence"), app().context().paths.programFolder(),
                                  QStringLiteral("Sequence Files"), QStringLiteral("*.csv"), QStringLiteral("save"));
    if (path.isEmpty())
        return;
    // SaveSequenceFile returns an empty string on success; otherwise its text goes into the
    // message.
    if (const QString error = SaveSequenceFile(path, *steps); !error.isEmpty())
        prompts.message(QStringLiteral("%1 was not saved: %2").arg(path, error), Title, PromptButtons::Ok,
                        PromptIcon::Exclamation);
}

void frmSequence::cmdRun_Click()
{
    const std::optional<std::vector<SequenceStep>> steps = checkedSteps();
    if (!steps)
        return;
    SequenceOptions options;
    options.repeat = spnRepeat->value();
    options.atEnd = cboAtEnd->currentIndex() == 1 ? AtEnd::Hold : AtEnd::OutputOff;
    // Set before start so that a refusal text replaces it.
    lblStatus->setText(QStringLiteral("Running."));
    if (const auto refusal = app().sequence().start(*steps, options)) {
        lblStatus->setText(*refusal);
        app().context().prompts.message(*refusal, Title, PromptButtons::Ok, PromptIcon::Exclamation);
    }
    // Runs whether start succeeded or was refused, so the controls reflect the sequence's actual
    // state.
    showRunning();
}

void frmSequence::cmdPause_Click()
{
    Sequence& sequence = app().sequence();
    // Toggles the pause state; the caption changes through the pausedChanged connection to
    // showRunning.
    if (sequence.paused())
        sequence.resume();
    else
        sequence.pause();
}

void frmSequence::cmdStop_Click()
{
    app().sequence().stop();
}

void frmSequence::stepStarted(const StepStart& start)
{
    // start.step and start.repeat are zero-based. Step 0 on repeat 2 of 5 reads "Step 1 of N,
    // repeat 3 of 5".
    tblSteps->selectRow(start.step);
    lblStep->setText(QStringLiteral("Step %1 of %2, repeat %3 of %4")
                         .arg(start.step + 1)
                         .arg(app().sequence().steps().size())
                         .arg(start.repeat + 1)
                         .arg(app().sequence().options().repeat));
    lblSetVoltage->setText(QStringLiteral("%1 V").arg(start.voltage));
    lblSetCurrent->setText(QStringLiteral("%1 A").arg(start.current));
}

void frmSequence::runEnded(const RunEnd& end)
{
    lblStatus->setText(end.text);
    showRunning();
}

void frmSequence::showRunning()
{
    const Sequence& sequence = app().sequence();
    const bool running = sequence.running();
    // The casts give the braced list a single element type, QWidget*, so these controls of
    // different kinds can share one loop.
    for (QWidget* idle : {static_cast<QWidget*>(cmdLoad), static_cast<QWidget*>(cmdAddStep),
                          static_cast<QWidget*>(cmdRemoveStep), static_cast<QWidget*>(cmdRun),
                          static_cast<QWidget*>(spnRepeat), static_cast<QWidget*>(cboAtEnd)})
        idle->setEnabled(!running);
    // Editing is switched off while a run is active and restored with all edit triggers once it
    // ends.
    tblSteps->setEditTriggers(running ? QAbstractItemView::NoEditTriggers : QAbstractItemView::AllEditTriggers);
    cmdPause->setEnabled(running);
    cmdStop->setEnabled(running);
    cmdPause->setText(sequence.paused() ? QStringLiteral("Resume") : QStringLiteral("Pause"));
    // The timer, and with it the periodic measurement queries, runs only while a run is active.
    if (running)
        tmrRun->start();
    else
        tmrRun->stop();
    // Refreshes the times at once instead of waiting for the first tick.
    showTimes();
}

void frmSequence::tmrRun_Timer()
{
    showTimes();
    readMeasurements();
}

void frmSequence::showTimes()
{
    const Sequence& sequence = app().sequence();
    const double elapsed = sequence.elapsedSeconds();
    lblElapsed->setText(secondsText(elapsed));
    // While running, remaining is total minus elapsed: 60 s total and 12.5 s elapsed shows "47.5
    // s". When idle it shows "0.0 s".
    lblRemaining->setText(secondsText(sequence.running() ? sequence.totalSeconds() - elapsed : 0));
}

void frmSequence::readMeasurements()
{
    DeviceLink& link = app().link();
    const SharedState& s = app().state();
    // Pairs each SCPI list position with the label its reply goes to. Voltage is queried first,
    // then current.
    const std::pair<int, QLabel*> readings[] = {{MeasureVoltage, lblMeasVoltage}, {MeasureCurrent, lblMeasCurrent}};
    for (const auto& [position, label] : readings) {
        // A lost supply has ended the run; what Simulated mode answers was never measured.
        if (!app().sequence().running())
            return;
        // QueryOf turns the command stored at that position into its query form.
        link.WriteDevice(QueryOf(s.ScpiCommands.value(position)), false);
        QString reply;
        // A reply is shown only if one arrived and the run is still going. Its unit is chosen by
        // position: V for voltage, A for current.
        if (link.ReadDevice(reply, MeasureTimeoutSeconds, false) > 0 && app().sequence().running())
            label->setText(reply.trimmed() + (position == MeasureVoltage ? QStringLiteral(" V") : QStringLiteral(" A")));
    }
}

} // namespace dalto
