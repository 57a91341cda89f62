/*
 * Builds the Configuration Setup dialog from three group boxes and a row of buttons; Form_Load
 * then fills the lists and records the saved bus, address and port in choice_. A new bus in
 * cmbComm is handed to choice_, and a bus that has a configuration opens frmCommSetup at once; the
 * address and port it returns go back into choice_ and onto the read-only labels. OK checks the
 * choices, saves them, reads the settings back and reinitialises the link. Form_Load has to run
 * before the dialog is shown, since choice_ is empty until then and every handler dereferences it.
 */
#include "frmSetup.h"

#include "core/BusCode.h"
#include "DialogIcon.h"
#include "Named.h"
#include "PlainLabel.h"
#include "TitleWidth.h"
#include "WaitCursor.h"
#include "app/frmLimits.h"
#include "core/Configuration.h"
#include "frmCommSetup.h"
#include "link/DeviceLink.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dalto {

namespace {
// Bus names shorter than this are not offered in cmbComm.
constexpr qsizetype ShortestBusName = 2;

QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption)
{
    return Named(new QGroupBox(caption, parent), name);
}

QComboBox* dropDownList(QWidget* parent, const QString& name)
{
    return Named(new QComboBox(parent), name);
}
} // namespace

frmSetup::frmSetup(AppContext& context, DeviceLink& link, ShowModal showModal, QWidget* parent)
    : QDialog(parent), context_(context), link_(link), showModal_(std::move(showModal))
{
    setObjectName(QStringLiteral("frmSetup"));
    setWindowTitle(QStringLiteral("Configuration Setup"));
    Frame3 = frame(this, QStringLiteral("Frame3"), QStringLiteral("Start-Up Mode"));
    cmbApp = dropDownList(Frame3, QStringLiteral("cmbApp"));
    Label3 = PlainLabel(Frame3, QStringLiteral("Label3"), QStringLiteral("Start-Up Panel"));
    Frame4 = frame(this, QStringLiteral("Frame4"), QStringLiteral("System"));
    cmbPanel = dropDownList(Frame4, QStringLiteral("cmbPanel"));
    Label1 = PlainLabel(Frame4, QStringLiteral("Label1"), QStringLiteral("System Type"));
    Frame1 = frame(this, QStringLiteral("Frame1"), QStringLiteral("Communications Setup"));
    lblComm = PlainLabel(Frame1, QStringLiteral("lblComm"), QStringLiteral("Type of Communications"));
    cmbComm = dropDownList(Frame1, QStringLiteral("cmbComm"));
    lblAddress = PlainLabel(Frame1, QStringLiteral("lblAddress"), QStringLiteral("Address"));
    // These texts, and the port text below, are replaced by refreshCommDisplay as soon as
    // Form_Load runs.
    lblAddressDisplay = PlainLabel(Frame1, QStringLiteral("lblAddressDisplay"), QStringLiteral("127.0.0.1"));
    lblPort = PlainLabel(Frame1, QStringLiteral("lblPort"), QStringLiteral("Port"));
    lblPortDisplay = PlainLabel(Frame1, QStringLiteral("lblPortDisplay"), QStringLiteral("4040"));
    cmdConfigure = Named(new QPushButton(QStringLiteral("Configure..."), Frame1), QStringLiteral("cmdConfigure"));
    cmdLimits = Named(new QPushButton(QStringLiteral("Limits..."), this), QStringLiteral("cmdLimits"));
    cmdOK = Named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"));

    auto* startup = new QVBoxLayout(Frame3);
    startup->addWidget(Label3);
    startup->addWidget(cmbApp);
    auto* system = new QVBoxLayout(Frame4);
    system->addWidget(Label1);
    system->addWidget(cmbPanel);
    auto* comm = new QVBoxLayout(Frame1);
    comm->addWidget(lblComm);
    comm->addWidget(cmbComm);
    // The grid holds only the address and port pairs; refreshCommDisplay places them into its rows
    // again on each refresh.
    commGrid_ = new QGridLayout;
    comm->addLayout(commGrid_);
    comm->addWidget(cmdConfigure, 0, Qt::AlignLeft);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdLimits);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Frame3);
    layout->addWidget(Frame4);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);
    setMinimumWidth(TitleWidth(*this));

    connect(cmdConfigure, &QPushButton::clicked, this, &frmSetup::cmdConfigure_Click);
    connect(cmdLimits, &QPushButton::clicked, this, &frmSetup::cmdLimits_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSetup::cmdOK_Click);
    // Cancel only rejects: nothing is written and saved_ stays false.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frmSetup::Form_Load()
{
    const SharedState& state = context_.state;
    SetDialogIcon(*this, context_.paths);

    // If bus is still NotFound after reading, cmbComm shows no selection below.
    int16_t bus = NotFound;
    QString address;
    int32_t port = 0;
    ReadCommSettings(state, context_.paths.configFile(), bus, address, port);

    for (const QString& name : state.CommList)
        if (name.size() >= ShortestBusName)
            cmbComm->addItem(name);
    cmbApp->addItems(state.FormList);
    // Each panel item carries its SystList index as data, because empty entries are skipped and
    // rows stop matching indexes; with SystList {"A", "", "C"}, "C" is row 1 with data 2.
    for (qsizetype i = 0; i < state.SystList.size(); ++i)
        if (!state.SystList[i].isEmpty())
            cmbPanel->addItem(state.SystList[i], int(i));

    // A combo box selects its first item as soon as it has one; a setting that is
    // not found must show as no choice at all, so that OK refuses it.
    cmbComm->setCurrentIndex(bus != NotFound ? bus : -1);
    cmbApp->setCurrentIndex(state.StartupPanel != NotFound ? state.StartupPanel : -1);
    // findData maps the stored system type back to its row, and gives -1, no choice, when no item
    // carries that value.
    cmbPanel->setCurrentIndex(state.SystemType != NotFound ? cmbPanel->findData(int(state.SystemType)) : -1);

    // The bus shown at opening counts as chosen; only a change by the user
    // swaps addresses and leads on to its configuration.
    choice_.emplace(int16_t(cmbComm->currentIndex()), CommFields{address, QString::number(port)});
    refreshCommDisplay();
    // Connected only now, so that filling the list and setting its index above cannot call
    // cmbComm_Click before choice_ exists.
    connect(cmbComm, &QComboBox::currentIndexChanged, this, &frmSetup::cmbComm_Click);
}

void frmSetup::refreshCommDisplay()
{
    // CommDisplayFor decides, per bus, the captions and which of the address, port and Configure
    // controls are visible.
    const CommDisplay display = CommDisplayFor(choice_->bus());
    lblAddressDisplay->setText(choice_->fields().address);
    lblPortDisplay->setText(choice_->fields().port);
    lblAddress->setText(display.addressLabel);
    lblPort->setText(display.portLabel);
    lblAddress->setVisible(display.addressShown);
    lblAddressDisplay->setVisible(display.addressShown);
    lblPort->setVisible(display.portShown);
    lblPortDisplay->setVisible(display.portShown);
    cmdConfigure->setVisible(display.configureShown);
    // The pair that is shown always sits on the first row.
    const int portRow = display.addressShown ? 1 : 0;
    commGrid_->addWidget(lblAddress, 0, 0);
    commGrid_->addWidget(lblAddressDisplay, 0, 1);
    commGrid_->addWidget(lblPort, portRow, 0);
    commGrid_->addWidget(lblPortDisplay, portRow, 1);
}

void frmSetup::cmbComm_Click()
{
    const int16_t bus = int16_t(cmbComm->currentIndex());
    // Picking the bus that is already chosen keeps its fields and does not reopen the
    // configuration.
    if (bus == choice_->bus())
        return;
    choice_->changeBus(bus);
    refreshCommDisplay();
    // A bus that has a configuration opens it straight away, so its address and port are entered
    // as soon as it is picked.
    if (CommDisplayFor(bus).configureShown)
        cmdConfigure_Click();
}

void frmSetup::cmdConfigure_Click()
{
    std::unique_ptr<frmCommSetup> comm;
    {
        // The wait cursor covers only building and filling the dialog; it is restored when this
        // block ends, before the modal dialog shows, while comm outlives the block.
        WaitCursor wait;
        comm = std::make_unique<frmCommSetup>(context_, link_, showModal_, this);
        comm->setBus(choice_->bus());
        comm->setAddress(choice_->fields().address);
        comm->setPort(choice_->fields().port);
    }
    showModal_(*comm);
    // Cancel in the bus dialog leaves choice_ and the labels as they were.
    if (comm->result()) {
        choice_->setFields({comm->address(), comm->port()});
        refreshCommDisplay();
    }
}

void frmSetup::cmdLimits_Click()
{
    // The limits are saved on their own OK; Cancel here keeps them.
    frmLimits limits(context_, this);
    // The limits dialog loads its own values before it is shown.
    limits.Form_Load();
    showModal_(limits);
}

void frmSetup::cmdOK_Click()
{
    // A copy is checked, and ValidateCommFields receives it, so choice_ changes only once every
    // check has passed.
    CommFields fields = choice_->fields();
    std::optional<QString> problem = ValidateCommFields(choice_->bus(), fields);
    // The names are checked only when the bus fields pass, so the user sees one problem at a time.
    if (!problem)
        problem = ValidateSetupNames(cmbApp->currentText(), cmbPanel->currentText());
    if (problem) {
        context_.prompts.message(*problem, DataErrorTitle);
        return;
    }
    choice_->setFields(fields);
    const QString iniPath = context_.paths.configFile();
    QString error;
    // The settings are saved by the texts shown in the combo boxes, not by their indexes.
    if (!SaveSettings(iniPath, cmbApp->currentText(), cmbComm->currentText(), fields.address, fields.port,
                      cmbPanel->currentText(), &error)) {
        context_.prompts.message(QStringLiteral("The settings could not be saved to ") + iniPath
                                    + QStringLiteral(": ") + error,
                                ApplicationTitle, PromptButtons::Ok, PromptIcon::Critical);
        return;
    }
    // The settings are read back before InitComm, so the link opens with the state that was just
    // saved.
    LoadSettings(context_.state, context_.prompts, iniPath);
    link_.InitComm();
    // saved_ becomes true only after a save that succeeded.
    saved_ = true;
    accept();
}

void RunSetupDialog(AppContext& context, DeviceLink& link, QWidget* parent)
{
    // ExecModal is the runner that dialogs opened from this one use; Form_Load has to come before
    // exec.
    frmSetup setup(context, link, ExecModal, parent);
    setup.Form_Load();
    setup.exec();
}

} // namespace dalto
