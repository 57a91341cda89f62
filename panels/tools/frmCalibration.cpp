/*
 * Calibration panel: a command grid built from CalibrationRows beside a frame of five pots with
 * Get, Set and held Up and Down keys. Each grid row has an optional Get, a Set, a caption and an
 * optional data box. Controls go into arrays keyed by the row's index, which the click handlers
 * use to find the device command in ScpiCommands. Form_Load locks the pot and factory controls;
 * Set on the password row unlocks them according to the code typed, and Set on the end-calibration
 * row locks them again. Up and Down act on the pot last read with Get.
 */
#include "frmCalibration.h"

#include "RowControls.h"
#include "core/BusCode.h"
#include "CalibrationRules.h"
#include "app/Application.h"
#include "app/HeldKey.h"
#include "app/WindowNames.h"
#include "core/Clock.h"
#include "link/DeviceLink.h"
#include "protocol/CommandVocabulary.h"
#include "protocol/StatusProtocol.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace dalto {

namespace {
// Pots are indexed 0 to 4 here and numbered 1 to 5 in device commands.
constexpr int PotCount = 5;
// Seconds between steps while Up or Down is held.
constexpr double StepSeconds = 0.1;
// The device reads a network-row setting before it answers.
constexpr int NetworkSettleMs = 100;

// Row 0 of both grids holds these headers, so content rows start at 1.
void addHeaders(QGridLayout& grid)
{
    const QStringList headers = {QStringLiteral("Get"), QStringLiteral("Set"), QStringLiteral("Command"),
                                 QStringLiteral("Data")};
    for (int column = 0; column < headers.size(); ++column) {
        auto* header = new QLabel(headers[column]);
        header->setStyleSheet(QStringLiteral("font-weight: bold"));
        grid.addWidget(header, 0, column);
    }
}

QString withoutLineBreaks(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}
} // namespace

frmCalibration::frmCalibration(Application& app)
    : ToolPanel(app, window::frmCalibration, QStringLiteral("Calibration Panel"))
    , fraCmds(new QGroupBox(QStringLiteral("Commands:")))
    , cmdUp(new QPushButton(QStringLiteral("Up")))
    , cmdDn(new QPushButton(QStringLiteral("Down")))
{
    fraCmds->setObjectName(QStringLiteral("fraCmds"));
    fraCmds->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* rows = new QGridLayout(fraCmds);
    addHeaders(*rows);
    // Grid lines count from 1 below the headers and are independent of row.index, which keys the
    // control arrays.
    int line = 1;
    for (const CalibrationRow& row : CalibrationRows())
        addRow(*rows, line++, row);

    cmdUp->setObjectName(QStringLiteral("cmdUp"));
    cmdDn->setObjectName(QStringLiteral("cmdDn"));
    auto* upKey = new HeldKey(cmdUp);
    auto* downKey = new HeldKey(cmdDn);
    connect(upKey, &HeldKey::down, this, &frmCalibration::cmdUp_MouseDown);
    connect(upKey, &HeldKey::up, this, &frmCalibration::cmdArrow_MouseUp);
    connect(downKey, &HeldKey::down, this, &frmCalibration::cmdDn_MouseDown);
    connect(downKey, &HeldKey::up, this, &frmCalibration::cmdArrow_MouseUp);

    auto* content = new QWidget;
    auto* frames = new QHBoxLayout(content);
    frames->setContentsMargins(0, 0, 0, 0);
    frames->addWidget(fraCmds, 0, Qt::AlignTop);
    frames->addWidget(buildPotFrame(), 0, Qt::AlignTop);
    setPanelContent(content);
}

void frmCalibration::addRow(QGridLayout& grid, int line, const CalibrationRow& row)
{
    const int index = row.index;
    auto* caption = new QLabel(row.caption);
    // A row without a label name gets an array-style name built from its index.
    caption->setObjectName(row.labelName.isEmpty() ? ArrayName("lblSCPI", index) : row.labelName);
    lblSCPI[index] = caption;
    // Rows without Get or without data have no entry in cmdGetSCPI or txtSCPI. This is why
    // cmdSetSCPI_Click looks txtSCPI up with find.
    if (row.hasGet) {
        QPushButton* get = RowButton(QStringLiteral("Get"), ArrayName("cmdGetSCPI", index), row.caption);
        cmdGetSCPI[index] = get;
        connect(get, &QPushButton::clicked, this, [this, index] { cmdGetSCPI_Click(index); });
        grid.addWidget(get, line, 0);
    }
    QPushButton* set = RowButton(QStringLiteral("Set"), ArrayName("cmdSetSCPI", index), row.caption);
    cmdSetSCPI[index] = set;
    connect(set, &QPushButton::clicked, this, [this, index] { cmdSetSCPI_Click(index); });
    grid.addWidget(set, line, 1);
    grid.addWidget(caption, line, 2);
    if (row.hasData) {
        auto* box = new QLineEdit;
        box->setObjectName(ArrayName("txtSCPI", index));
        box->setAccessibleName(row.caption);
        caption->setBuddy(box);
        txtSCPI[index] = box;
        grid.addWidget(box, line, 3);
    }
}

QGroupBox* frmCalibration::buildPotFrame()
{
    auto* frame = new QGroupBox;
    auto* grid = new QGridLayout(frame);
    addHeaders(*grid);
    for (int i = 0; i < PotCount; ++i) {
        const QString caption = QStringLiteral("Pot %1").arg(i + 1);
        auto* get = RowButton(QStringLiteral("Get"), ArrayName("cmdGetPot", i), caption);
        auto* set = RowButton(QStringLiteral("Set"), ArrayName("cmdSetPot", i), caption);
        auto* label = new QLabel(caption);
        auto* box = new QLineEdit;
        box->setObjectName(ArrayName("txtPot", i));
        box->setAccessibleName(caption);
        label->setBuddy(box);
        cmdGetPot[i] = get;
        cmdSetPot[i] = set;
        txtPot[i] = box;
        connect(get, &QPushButton::clicked, this, [this, i] { cmdGetPot_Click(i); });
        connect(set, &QPushButton::clicked, this, [this, i] { cmdSetPot_Click(i); });
        grid->addWidget(get, i + 1, 0);
        grid->addWidget(set, i + 1, 1);
        grid->addWidget(label, i + 1, 2);
        grid->addWidget(box, i + 1, 3);
    }
    auto* arrows = new QHBoxLayout;
    arrows->addWidget(cmdUp);
    arrows->addWidget(cmdDn);
    // The arrow keys sit on the line after the last pot, across all four columns.
    grid->addLayout(arrows, PotCount + 1, 0, 1, 4);
    return frame;
}

void frmCalibration::Form_Load()
{
    loadToolPanel();
    // -1 means no pot is selected, and potHeld does nothing until a pot's Get sets it.
    selectedPot_ = -1;
    app().link().WriteDevice(status::ToolPanelOpened, false);
    SetFactoryAccess(false);
    SetPotAccess(false);
}

// A locked box is read-only and shown in the button-face colour.
void frmCalibration::setBoxUnlocked(QLineEdit* box, bool unlocked)
{
    // Both colours come from the window's palette, so unlocking restores the normal base colour.
    box->setReadOnly(!unlocked);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, unlocked ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
    box->setPalette(colours);
}

void frmCalibration::setRowVisible(int index, bool visible)
{
    cmdGetSCPI.at(index)->setVisible(visible);
    cmdSetSCPI.at(index)->setVisible(visible);
    txtSCPI.at(index)->setVisible(visible);
    lblSCPI.at(index)->setVisible(visible);
}

// Get buttons stay usable; only Set, the boxes and the arrows follow enable.
void frmCalibration::SetPotAccess(bool enable)
{
    for (int i = 0; i < PotCount; ++i) {
        cmdSetPot.at(i)->setEnabled(enable);
        setBoxUnlocked(txtPot.at(i), enable);
    }
    cmdUp->setEnabled(enable);
    cmdDn->setEnabled(enable);
}

// The frame takes the height of the rows left visible: it ends above System Ver
// without factory access, above the network rows off TCP/IP.
void frmCalibration::SetFactoryAccess(bool show)
{
    // Network rows show only with factory access on a TCP/IP bus. Rows of any other access are
    // left untouched.
    const bool network = show && app().state().BusCode == bus::Tcp;
    for (const CalibrationRow& row : CalibrationRows()) {
        if (row.access == RowAccess::FactorySet) {
            cmdSetSCPI.at(row.index)->setEnabled(show);
            setBoxUnlocked(txtSCPI.at(row.index), show);
        } else if (row.access == RowAccess::FactoryRow) {
            setRowVisible(row.index, show);
        } else if (row.access == RowAccess::FactoryNetworkRow) {
            setRowVisible(row.index, network);
        }
    }
    // The layout is invalidated so the size hint leaves out hidden rows. The fixed vertical policy
    // set in the constructor then keeps the frame at that height.
    fraCmds->layout()->invalidate();
    fraCmds->setFixedHeight(fraCmds->sizeHint().height());
}

void frmCalibration::selectAll(QLineEdit* box)
{
    box->setFocus();
    box->setSelection(0, static_cast<int>(box->text().size()));
}

// The Get query for the row's command goes out with the command frame disabled during the read.
// For the network version row, only the hardware revision found in the reply is shown; when none
// is found the box keeps its text. The box is then selected for typing over.
void frmCalibration::cmdGetSCPI_Click(int index)
{
    const QString reply = withoutLineBreaks(exchange(QueryOf(app().state().ScpiCommands.value(index)), {fraCmds}));
    QLineEdit* box = txtSCPI.at(index);
    if (index != calrow::NetworkVersion)
        box->setText(reply);
    else if (const std::optional<QString> revision = HardwareRevisionIn(reply))
        box->setText(*revision);
    selectAll(box);
}

void frmCalibration::cmdSetSCPI_Click(int index)
{
    // The box's text is appended only for rows that have a data box.
    QString command = app().state().ScpiCommands.value(index);
    const auto box = txtSCPI.find(index);
    if (box != txtSCPI.end())
        command += QLatin1Char(' ') + box->second->text();
    const bool networkRow = index == calrow::NetworkSerial || index == calrow::NetworkVersion;
    // The code is whatever the password row's box holds at the time of this click, even when
    // another row's Set was pressed.
    const QString code = txtSCPI.at(calrow::Password)->text();
    // The module takes factory data only with the factory code after the value.
    if (networkRow && code == FactoryAccessCode)
        command += QLatin1Char(' ') + FactoryAccessCode;
    DeviceLink& link = app().link();
    link.WriteDevice(command, true);
    // Network rows also wait and then read the reply into LastError. Other rows read nothing back.
    if (networkRow) {
        app().context().clock.delay(NetworkSettleMs);
        link.ReadDevice(app().state().LastError, 2, true);
    }
    if (index == calrow::EndCal) {
        SetFactoryAccess(false);
        SetPotAccess(false);
    }
    // The code decides both: pots first, then the factory rows, whose frame height is recomputed.
    if (index == calrow::Password) {
        const CalibrationAccess access = AccessForCode(code);
        SetPotAccess(OpensPots(access));
        SetFactoryAccess(OpensFactory(access));
    }
}

void frmCalibration::cmdGetPot_Click(int index)
{
    // Index 2 asks for pot 3: the pot command's query form, a space, then 3.
    const QString query = QueryOf(app().state().ScpiCommands.value(calrow::Pot)) + QLatin1Char(' ') +
                          QString::number(index + 1);
    DeviceLink& link = app().link();
    link.WriteDevice(query, true);
    QString reply;
    link.ReadDevice(reply, 2, true);
    QLineEdit* box = txtPot.at(index);
    box->setText(withoutLineBreaks(reply));
    // Reading a pot selects it for the Up and Down keys.
    selectedPot_ = index;
    selectAll(box);
}

void frmCalibration::cmdSetPot_Click(int index)
{
    // Sends the command, the 1-based pot number and the box text, so index 1 gives "<command>
    // 2,<text>". Nothing is read back.
    app().link().WriteDevice(QStringLiteral("%1 %2,%3")
                                 .arg(app().state().ScpiCommands.value(calrow::Pot))
                                 .arg(index + 1)
                                 .arg(txtPot.at(index)->text()),
                             true);
}

void frmCalibration::cmdUp_MouseDown()
{
    potHeld(true);
}

void frmCalibration::cmdDn_MouseDown()
{
    potHeld(false);
}

void frmCalibration::cmdArrow_MouseUp()
{
    // Ending the hold stops potHeld's loop at its next check.
    app().state().ButtonHeld = false;
}

// Steps the selected pot once per pass until the key comes up; the command goes
// out on every pass, also when the value stands at a limit.
void frmCalibration::potHeld(bool up)
{
    // The window may go, or the program end, while events run between the steps.
    const EventWait wait = beginWait();
    SharedState& state = app().state();
    state.ButtonHeld = true;
    // Each pass steps the selected pot's text with SteppedPot and sends it. For pot index 0 it
    // goes out as "CAL:POT 1,<new text>". The loop also ends if selectedPot_ falls below 0 or the
    // wait is stopped.
    while (!wait.stopped() && state.ButtonHeld && selectedPot_ >= 0) {
        QLineEdit* box = txtPot.at(selectedPot_);
        box->setText(SteppedPot(box->text(), up));
        app().link().WriteDevice(QStringLiteral("CAL:POT %1,%2").arg(selectedPot_ + 1).arg(box->text()), true);
        if (!wait.forSeconds(StepSeconds))
            return;
    }
}

} // namespace dalto
