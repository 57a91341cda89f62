/*
 * A connection setup dialog whose layout depends on the bus: setBus rearranges and refills its
 * widgets. setAddress and setPort store values that showFields spreads into whichever widgets the
 * bus uses, and validate reads them back. Find opens a discovery dialog. Change probes the device
 * on the entered settings with a LinkProbe and, if it answers, opens the network or address change
 * dialog on that link. OK validates and hides the dialog with result_ set.
 */
#include "frmCommSetup.h"

#include "core/BusCode.h"
#include "CommFields.h"
#include "DiscoverySettings.h"
#include "LinkProbe.h"
#include "Named.h"
#include "PlainLabel.h"
#include "SerialPortHint.h"
#include "TitleWidth.h"
#include "WaitCursor.h"
#include "frmChange.h"
#include "frmChangeTCPIP.h"
#include "frmFindGPIB.h"
#include "frmFindTCPIP.h"
#include "link/DeviceLink.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

namespace dalto {

namespace {
const QString CommErrorTitle = QStringLiteral("Communications Error");

// Fills box with first to last inclusive, replacing any items a previous setBus added.
void fillNumbers(QComboBox& box, int first, int last)
{
    QStringList items;
    for (int n = first; n <= last; ++n)
        items << QString::number(n);
    box.clear();
    box.addItems(items);
}

QComboBox* editableCombo(QWidget* parent, const QString& name)
{
    QComboBox* box = Named(new QComboBox(parent), name);
    box->setEditable(true);
    // Typed text stays only as the current text and is never added to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    return box;
}
} // namespace

frmCommSetup::frmCommSetup(AppContext& context, DeviceLink& link, ShowModal showModal, QWidget* parent)
    : QDialog(parent), context_(context), link_(link), showModal_(std::move(showModal))
{
    setObjectName(QStringLiteral("frmCommSetup"));
    cmbPort = editableCombo(this, QStringLiteral("cmbPort"));
    cmbAddress = editableCombo(this, QStringLiteral("cmbAddress"));
    txtAddress = Named(new QLineEdit(this), QStringLiteral("txtAddress"));
    lblAddress = Named(new QLabel(QStringLiteral("Address"), this), QStringLiteral("lblAddress"));
    lblPort = Named(new QLabel(QStringLiteral("Port"), this), QStringLiteral("lblPort"));
    lblPortPath = PlainLabel(this, QStringLiteral("lblPortPath"));
    lblPortsPresent = PlainLabel(this, QStringLiteral("lblPortsPresent"));
    cmdOK = Named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"));
    cmdFind = Named(new QPushButton(QStringLiteral("Find..."), this), QStringLiteral("cmdFind"));
    cmdChange = Named(new QPushButton(QStringLiteral("Change..."), this), QStringLiteral("cmdChange"));

    // Kept so setBus can put cmbPort, txtAddress or cmbAddress in the cells that suit the bus.
    grid_ = new QGridLayout;
    grid_->addWidget(lblAddress, 0, 0);
    grid_->addWidget(lblPort, 1, 0);
    grid_->addWidget(lblPortPath, 2, 0, 1, 2);
    grid_->addWidget(lblPortsPresent, 3, 0, 1, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdFind);
    buttons->addWidget(cmdChange);
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    layout_ = new QVBoxLayout(this);
    layout_->addLayout(grid_);
    layout_->addLayout(buttons);
    // The layout fixes the dialog's size; this keeps it wide enough for its title.
    titleRoom_ = new QSpacerItem(0, 0);
    layout_->addItem(titleRoom_);
    layout_->setSizeConstraint(QLayout::SetFixedSize);

    connect(cmdOK, &QPushButton::clicked, this, &frmCommSetup::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCommSetup::cmdCancel_Click);
    connect(cmdFind, &QPushButton::clicked, this, &frmCommSetup::cmdFind_Click);
    connect(cmdChange, &QPushButton::clicked, this, &frmCommSetup::cmdChange_Click);
    connect(cmbPort, &QComboBox::currentTextChanged, this, &frmCommSetup::showPortMeaning);
}

void frmCommSetup::setBus(int16_t bus)
{
    bus_ = bus;
    const QStringList& names = context_.state.CommList;
    // A bus code outside CommList leaves the title as just " Setup".
    setWindowTitle((bus >= 0 && bus < names.size() ? names[bus] : QString()) + QStringLiteral(" Setup"));
    const QMargins margins = layout_->contentsMargins();
    // Sizes the spacer to the title's width less the layout margins, so the fixed-size dialog is
    // at least as wide as its title.
    titleRoom_->changeSize(TitleWidth(*this) - margins.left() - margins.right(), 0);
    layout_->invalidate();

    const bool serial = bus == bus::Rs232 || bus::isRs485(bus);
    // GPIB and RS-232 edit their one value in cmbPort on the first row.
    const bool portOnFirstRow = bus == bus::Gpib || bus == bus::Rs232;
    // Adding a widget already in the grid moves it, so repeated setBus calls rearrange cells
    // rather than duplicate widgets.
    grid_->addWidget(cmbPort, portOnFirstRow ? 0 : 1, 1);
    // TCP takes a free-text address; the other buses use the combo, which holds the RS-485 address
    // list.
    grid_->addWidget(bus == bus::Tcp ? static_cast<QWidget*>(txtAddress) : cmbAddress, 0, 1);
    // The lists offered: GPIB addresses 1 to 31, serial ports 1 to 9, and TCP ports 1 to 10001,
    // all still editable by typing.
    if (bus == bus::Gpib)
        fillNumbers(*cmbPort, 1, 31);
    else if (serial)
        fillNumbers(*cmbPort, 1, 9);
    else if (bus == bus::Tcp)
        fillNumbers(*cmbPort, 1, 10001);
    if (bus::isRs485(bus))
        fillNumbers(*cmbAddress, 0, 255);

    lblAddress->setText(bus == bus::Rs232 ? QStringLiteral("Comm Port")
                                          : bus::isRs485(bus) ? QStringLiteral("RS485 Address")
                                                              : QStringLiteral("Address"));
    lblPort->setText(bus::isRs485(bus) ? QStringLiteral("Comm Port") : QStringLiteral("Port"));
    // Every code from Gpib up to but not including Simulated counts as a real bus with an address
    // row to show.
    const bool known = bus >= bus::Gpib && bus < bus::Simulated;
    lblAddress->setVisible(known);
    cmbPort->setVisible(known);
    lblPort->setVisible(bus == bus::Tcp || bus::isRs485(bus));
    txtAddress->setVisible(bus == bus::Tcp);
    cmbAddress->setVisible(bus::isRs485(bus));
    cmdFind->setVisible(bus == bus::Gpib || bus == bus::Tcp);
    cmdChange->setVisible(bus == bus::Gpib || bus == bus::Tcp || bus::isRs485(bus));
    lblPortPath->setVisible(serial);
    lblPortsPresent->setVisible(serial);
    if (serial)
        lblPortsPresent->setText(SerialPortsPresent(PresentSerialPorts()));
    // Shows the stored address and port in the widgets just arranged, so setBus, setAddress and
    // setPort may come in any order.
    showFields();
}

void frmCommSetup::setAddress(const QString& address)
{
    address_ = address;
    showFields();
}

void frmCommSetup::setPort(const QString& port)
{
    port_ = port;
    showFields();
}

void frmCommSetup::showFields()
{
    // GPIB keeps its address in cmbPort. RS-232 shows a stored port of "0" as an empty box.
    if (bus_ == bus::Gpib)
        cmbPort->setCurrentText(address_);
    else if (bus_ == bus::Rs232)
        cmbPort->setCurrentText(port_ == QStringLiteral("0") ? QString() : port_);
    else
        cmbPort->setCurrentText(port_);
    // Both address widgets are filled whatever the bus; only the visible one matters.
    txtAddress->setText(address_);
    cmbAddress->setCurrentText(address_);
    showPortMeaning();
}

void frmCommSetup::showPortMeaning()
{
    // Connected to cmbPort's text changes, so the meaning of a serial port number updates as it is
    // typed.
    if (bus_ == bus::Rs232 || bus::isRs485(bus_))
        lblPortPath->setText(
            SerialPortMeaning(context_.paths.configFile(), cmbPort->currentText(), PresentSerialPorts()));
}

bool frmCommSetup::validate()
{
    CommFields fields;
    // Reverses showFields: GPIB's one value is read from cmbPort as the address; other buses read
    // the port from cmbPort and the address from the text box or combo.
    if (bus_ == bus::Gpib) {
        fields.address = cmbPort->currentText();
    } else {
        fields.port = cmbPort->currentText();
        fields.address = bus_ == bus::Tcp ? txtAddress->text() : cmbAddress->currentText();
    }
    const std::optional<QString> problem = ValidateCommFields(bus_, fields);
    // The entered values are kept even when refused, so the dialog goes on showing what the user
    // typed.
    address_ = fields.address;
    port_ = fields.port;
    if (problem)
        context_.prompts.message(*problem, DataErrorTitle);
    return !problem;
}

void frmCommSetup::cmdOK_Click()
{
    if (!validate())
        return;
    result_ = true;
    hide();
}

void frmCommSetup::cmdCancel_Click()
{
    result_ = false;
    hide();
}

void frmCommSetup::cmdFind_Click()
{
    if (bus_ == bus::Tcp)
        findNetworkDevice();
    else if (bus_ == bus::Gpib)
        findGpibDevice();
}

void frmCommSetup::findNetworkDevice()
{
    frmFindTCPIP find(context_, ReadDiscoverySettings(context_.paths.configFile()), this);
    // When Bind fails the search dialog is never shown.
    if (!find.Bind())
        return;
    showModal_(find);
    if (find.result()) {
        txtAddress->setText(find.IPAddress());
        cmbPort->setCurrentText(QString::number(find.Port()));
    }
}

void frmCommSetup::findGpibDevice()
{
    std::unique_ptr<frmFindGPIB> find;
    {
        // The wait cursor covers only the construction of the GPIB search dialog and is gone
        // before it is shown modally.
        WaitCursor wait;
        find = std::make_unique<frmFindGPIB>(context_, link_, this);
    }
    showModal_(*find);
    if (find->result())
        cmbPort->setCurrentText(find->address());
}

void frmCommSetup::cmdChange_Click()
{
    // Held in an optional so it can be dropped right after the probe, letting the messages below
    // appear with the normal cursor. A failed validation leaves it to the return.
    std::optional<WaitCursor> wait(std::in_place);
    if (!validate())
        return;
    // A port that does not parse probes with port 0. The probe lives to the end of this method, so
    // a change dialog opened below talks to the device on the probed settings. On return the
    // destructor restores the previous settings and reopens the link.
    LinkProbe probe(link_, context_.state, bus_, address_, PortNumber(port_).value_or(0));
    const ProbeOutcome outcome = probe.test();
    wait.reset();
    const QString description = ConnectionDescription(bus_, address_, port_);
    Prompts& prompts = context_.prompts;
    if (outcome == ProbeOutcome::OpenFailed)
        prompts.message(QStringLiteral("Error initializing communications on ") + description + QLatin1Char('.'),
                        CommErrorTitle, PromptButtons::Ok, PromptIcon::Critical);
    else if (outcome == ProbeOutcome::NoAnswer)
        prompts.message(QStringLiteral("Could not communicate with device on ") + description + QLatin1Char('.'),
                        CommErrorTitle, PromptButtons::Ok, PromptIcon::Critical);
    else if (bus_ == bus::Tcp)
        changeNetworkSettings();
    else
        changeDeviceAddress();
}

void frmCommSetup::changeNetworkSettings()
{
    frmChangeTCPIP change(context_, link_, this);
    // The settings are read before the dialog is shown, over the link the probe has just opened.
    change.Form_Load();
    showModal_(change);
    if (change.result()) {
        txtAddress->setText(change.IPAddress());
        cmbPort->setCurrentText(QString::number(change.Port()));
    }
}

void frmCommSetup::changeDeviceAddress()
{
    frmChange change(link_, this);
    change.setBus(bus_);
    // As in showFields, GPIB's address lives in cmbPort and RS-485's in cmbAddress. The new
    // address goes back to the same place.
    change.setAddress(bus_ == bus::Gpib ? cmbPort->currentText() : cmbAddress->currentText());
    showModal_(change);
    if (!change.result())
        return;
    if (bus_ == bus::Gpib)
        cmbPort->setCurrentText(change.newAddress());
    else
        cmbAddress->setCurrentText(change.newAddress());
}

} // namespace dalto
