/*
 * A dialog that reads and rewrites a networked supply's settings. Form_Load queries identity, DHCP
 * mode, host name, port, address, subnet and gateway, and shows them in the labels and the edit
 * boxes. The radio-button handlers switch the three address boxes between "Set by DHCP" and copies
 * of the current values. OK validates, sends the settings, restarts the module and hides the
 * dialog, leaving result_, IPAddress and Port for the caller.
 */
#include "frmChangeTCPIP.h"

#include "DeviceQuery.h"
#include "DialogIcon.h"
#include "Named.h"
#include "NetworkFields.h"
#include "NetworkNameCache.h"
#include "PlainLabel.h"
#include "core/Configuration.h"
#include "core/LegacyNumbers.h"
#include "link/DeviceLink.h"
#include "protocol/StatusProtocol.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace dalto {

namespace {
// The common prefix of every network query and command below, for example "SYST:COMM:NET:PORT?"
// and "SYST:COMM:NET:PORT 5025".
const QString Net = QStringLiteral("SYST:COMM:NET:");
const QString SetByDhcp = QStringLiteral("Set by DHCP");
// The network module needs a moment between these exchanges.
constexpr int SettleMs = 50;

QString query(const QString& setting)
{
    return Net + setting + QLatin1Char('?');
}

QString command(const QString& setting, const QString& value)
{
    return Net + setting + QLatin1Char(' ') + value;
}

// The box's background becomes the system colour of role: Button for a box the
// device fills itself, Base (the background of every editable text box) for one the
// user fills. Taken from the application's palette, not the box's, which may still
// carry the other colour.
void setBackground(QLineEdit& box, QPalette::ColorRole role)
{
    QPalette palette = box.palette();
    palette.setColor(QPalette::Base, QApplication::palette(&box).color(role));
    box.setPalette(palette);
}
} // namespace

frmChangeTCPIP::frmChangeTCPIP(AppContext& context, DeviceLink& link, QWidget* parent) : QDialog(parent), context_(context), link_(link)
{
    setObjectName(QStringLiteral("frmChangeTCPIP"));
    setWindowTitle(QStringLiteral("Change Device's TCP/IP Settings"));
    SetDialogIcon(*this, context_.paths);

    auto label = [this](const QString& name) { return PlainLabel(this, name); };
    auto box = [this](const QString& name) {
        // Each edit box gets this dialog as its event filter, so eventFilter can select its text
        // when it gains focus.
        QLineEdit* edit = Named(new QLineEdit(this), name);
        edit->installEventFilter(this);
        return edit;
    };
    lblIdentification = label(QStringLiteral("lblIdentification"));
    lblModVersion = label(QStringLiteral("lblModVersion"));
    lblMacAddress = label(QStringLiteral("lblMacAddress"));
    lblCurrentName = label(QStringLiteral("lblCurrentName"));
    lblCurrentPort = label(QStringLiteral("lblCurrentPort"));
    lblCurrentIP = label(QStringLiteral("lblCurrentIP"));
    lblCurrentSubnet = label(QStringLiteral("lblCurrentSubnet"));
    lblCurrentGateway = label(QStringLiteral("lblCurrentGateway"));
    optDHCP = Named(new QRadioButton(QStringLiteral("DHCP"), this), QStringLiteral("optDHCP"));
    optStatic = Named(new QRadioButton(QStringLiteral("Static"), this), QStringLiteral("optStatic"));
    txtName = box(QStringLiteral("txtName"));
    txtPort = box(QStringLiteral("txtPort"));
    txtIPAddress = box(QStringLiteral("txtIPAddress"));
    txtSubnetMask = box(QStringLiteral("txtSubnetMask"));
    txtGateway = box(QStringLiteral("txtGateway"));
    cmdOK = Named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("cmdOK"));
    cmdCancel = Named(new QPushButton(QStringLiteral("Cancel"), this), QStringLiteral("cmdCancel"));
    // Hidden but still filled with the device's host name, which IPAddress returns when DHCP is
    // chosen.
    txtName->hide();

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Current"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("New"), this), 0, 2);
    auto* method = new QHBoxLayout;
    method->addWidget(optDHCP);
    method->addWidget(optStatic);
    const struct {
        const char* caption;
        QWidget* current;
        QWidget* fresh;
        QLayout* freshLayout;
    } rows[] = {
        {"Identification", lblIdentification, nullptr, nullptr},
        {"Module Version", lblModVersion, nullptr, nullptr},
        {"MAC Address", lblMacAddress, nullptr, nullptr},
        {"IP Address Method", nullptr, nullptr, method},
        {"Network Name", lblCurrentName, txtName, nullptr},
        {"Port", lblCurrentPort, txtPort, nullptr},
        {"IP Address", lblCurrentIP, txtIPAddress, nullptr},
        {"Subnet Mask", lblCurrentSubnet, txtSubnetMask, nullptr},
        {"Gateway", lblCurrentGateway, txtGateway, nullptr},
    };
    // Starts at 1 because row 0 holds the "Current" and "New" headings. Column 0 is the caption,
    // column 1 the device's value, column 2 the entry widget or layout.
    int row = 1;
    for (const auto& r : rows) {
        grid->addWidget(new QLabel(QString::fromLatin1(r.caption), this), row, 0);
        if (r.current)
            grid->addWidget(r.current, row, 1);
        if (r.fresh)
            grid->addWidget(r.fresh, row, 2);
        if (r.freshLayout)
            grid->addLayout(r.freshLayout, row, 2);
        ++row;
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    connect(optDHCP, &QRadioButton::clicked, this, &frmChangeTCPIP::optDHCP_Click);
    connect(optStatic, &QRadioButton::clicked, this, &frmChangeTCPIP::optStatic_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmChangeTCPIP::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmChangeTCPIP::cmdCancel_Click);
}

void frmChangeTCPIP::Form_Load()
{
    Clock& clock = context_.clock;
    lblIdentification->setText(AskDeviceLine(link_, QStringLiteral("*IDN?")));
    lblModVersion->setText(AskDevice(link_, query(QStringLiteral("VERS"))));
    lblMacAddress->setText(AskDeviceLine(link_, query(QStringLiteral("MAC"))));
    // Read by its leading number: "1;" and "1 ON" both mean DHCP.
    const bool dhcp = legacy::leadingNumber(AskDeviceLine(link_, query(QStringLiteral("DHCP")))) != 0;
    (dhcp ? optDHCP : optStatic)->setChecked(true);
    // Done before the static values are read because DHCP only needs the fixed "Set by DHCP" text.
    if (dhcp)
        optDHCP_Click();
    lblCurrentName->setText(AskDeviceLine(link_, query(QStringLiteral("HOST"))));
    txtName->setText(lblCurrentName->text());
    lblCurrentPort->setText(AskDeviceLine(link_, query(QStringLiteral("PORT"))));
    txtPort->setText(lblCurrentPort->text());
    // Pauses separate the address queries from each other, as SettleMs requires.
    clock.delay(SettleMs);
    lblCurrentIP->setText(AskDeviceLine(link_, query(QStringLiteral("ADDR"))));
    clock.delay(SettleMs);
    lblCurrentSubnet->setText(AskDeviceLine(link_, query(QStringLiteral("SUBN"))));
    clock.delay(SettleMs);
    lblCurrentGateway->setText(AskDeviceLine(link_, query(QStringLiteral("GATE"))));
    // The boxes show the current static settings once all of them are known.
    if (!dhcp)
        optStatic_Click();
}

void frmChangeTCPIP::optDHCP_Click()
{
    for (QLineEdit* box : {txtIPAddress, txtSubnetMask, txtGateway}) {
        box->setEnabled(false);
        setBackground(*box, QPalette::Button);
        box->setText(SetByDhcp);
    }
}

void frmChangeTCPIP::optStatic_Click()
{
    // Each box is paired with the label whose current value it starts from.
    const std::pair<QLineEdit*, QLabel*> boxes[] = {
        {txtIPAddress, lblCurrentIP}, {txtGateway, lblCurrentGateway}, {txtSubnetMask, lblCurrentSubnet}};
    for (const auto& [box, current] : boxes) {
        box->setEnabled(true);
        setBackground(*box, QPalette::Base);
        box->setText(current->text());
    }
}

bool frmChangeTCPIP::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    // Passes every event on unconsumed; the filter only adds the selection.
    return QDialog::eventFilter(watched, event);
}

QLineEdit* frmChangeTCPIP::invalidEntry()
{
    Prompts& prompts = context_.prompts;
    // The port is always checked. The three addresses are checked only for a static setup, since
    // under DHCP they hold "Set by DHCP".
    if (!IsValidDevicePort(txtPort->text())) {
        prompts.message(InvalidPortText, ApplicationTitle);
        return txtPort;
    }
    if (optStatic->isChecked()) {
        for (QLineEdit* box : {txtIPAddress, txtSubnetMask, txtGateway}) {
            if (!IsValidIpAddress(box->text())) {
                prompts.message(InvalidIpText, ApplicationTitle);
                return box;
            }
        }
    }
    return nullptr;
}

void frmChangeTCPIP::cmdOK_Click()
{
    if (QLineEdit* faulty = invalidEntry()) {
        faulty->setFocus();
        return;
    }
    const bool dhcp = optDHCP->isChecked();
    // DHCP mode and port are sent first. After a settle delay, the static address, subnet and
    // gateway follow only when static is chosen.
    TellDevice(link_, command(QStringLiteral("DHCP"), dhcp ? QStringLiteral("1") : QStringLiteral("0")));
    TellDevice(link_, command(QStringLiteral("PORT"), txtPort->text()));
    context_.clock.delay(SettleMs);
    if (!dhcp) {
        TellDevice(link_, command(QStringLiteral("ADDR"), txtIPAddress->text()));
        TellDevice(link_, command(QStringLiteral("SUBN"), txtSubnetMask->text()));
        TellDevice(link_, command(QStringLiteral("GATE"), txtGateway->text()));
    }
    link_.WriteDevice(status::Restart, true);
    // Address and name change after the restart, so previously cached network names no longer
    // apply.
    ClearNetworkNameCache();
    result_ = true;
    // Hidden rather than closed, so the caller can read result(), IPAddress() and Port() once the
    // modal call returns.
    hide();
}

void frmChangeTCPIP::cmdCancel_Click()
{
    result_ = false;
    hide();
}

QString frmChangeTCPIP::IPAddress() const
{
    if (!result_)
        return {};
    return optStatic->isChecked() ? txtIPAddress->text() : txtName->text();
}

int32_t frmChangeTCPIP::Port() const
{
    // A port text that is not a number gives 0, as does a cancelled dialog.
    return result_ ? txtPort->text().toInt() : 0;
}

} // namespace dalto
