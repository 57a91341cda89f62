#pragma once
// The Sequence panel: edits a list of steps (set points, dwell, ramp, output),
// loads and saves it as a sequence file, and runs it on the supply with a repeat
// count and an end action. The run belongs to the application, not to the
// panel, so it goes on while the user watches it on the front panel (whose trend
// marks every step); back here, the current step is highlighted beside the
// elapsed and remaining time and the measured output.

#include "ToolPanel.h"
#include "sequence/SequenceStep.h"

#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QSpinBox;
class QTableWidget;
class QTimer;

namespace dalto {

struct RunEnd;
struct StepStart;

class frmSequence final : public ToolPanel {
    Q_OBJECT
public:
    explicit frmSequence(Application& app);

    void Form_Load() override;

    void cmdLoad_Click();
    void cmdSaveSteps_Click();
    void cmdRun_Click();
    void cmdPause_Click();
    void cmdStop_Click();
    // While a run goes on: the times, and the measured voltage and current.
    void tmrRun_Timer();

    QTableWidget* tblSteps;
    QPushButton* cmdLoad;
    QPushButton* cmdSaveSteps;
    QPushButton* cmdAddStep;
    QPushButton* cmdRemoveStep;
    QPushButton* cmdRun;
    QPushButton* cmdPause;
    QPushButton* cmdStop;
    QSpinBox* spnRepeat;
    QComboBox* cboAtEnd;
    QLabel* lblStep;
    QLabel* lblElapsed;
    QLabel* lblRemaining;
    QLabel* lblSetVoltage;
    QLabel* lblSetCurrent;
    QLabel* lblMeasVoltage;
    QLabel* lblMeasCurrent;
    QLabel* lblStatus;
    QTimer* tmrRun;

private:
    QWidget* buildButtons();
    QWidget* buildReadouts();
    void stepStarted(const StepStart& start);
    void runEnded(const RunEnd& end);
    // Buttons and table as a run allows them.
    void showRunning();
    void showTimes();
    void readMeasurements();
    // The table's steps; none after telling the user which row is refused.
    std::optional<std::vector<SequenceStep>> checkedSteps();
};

} // namespace dalto
