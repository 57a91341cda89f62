// The GPIB finder on the simulated bus, and the two dialogs that change the
// device's own address and network settings, against scripted devices.
#include "SetupFixture.h"
#include "setup/DeviceList.h"
#include "setup/frmChange.h"
#include "setup/frmChangeTCPIP.h"
#include "setup/frmCommSetup.h"
#include "setup/frmFindGPIB.h"
#include "setup/frmFindTCPIP.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace dalto::testing {
namespace {

// Fixture for tests on the simulated GPIB bus. It adds a helper that places scripted instruments
// and keeps a record of what each one was sent.
class GpibDevices : public SetupFixture {
protected:
    // An instrument that records what it is told and answers the status and
    // version queries.
    void place(int address, const QByteArray& identification)
    {
        // The handler files each command under its address before choosing a reply, so a test can
        // see which instrument heard what. "<>STA" gets "0,0,0", "GPIB:VERS?" gets "GPIB 1.3", and
        // any other command gets std::nullopt.
        gpibBus->placeInstrument(address, identification, [this, address](const QByteArray& command) {
            received[address] << QString::fromLatin1(command);
            if (command == "<>STA")
                return std::optional<QByteArray>("0,0,0");
            return command == "GPIB:VERS?" ? std::optional<QByteArray>("GPIB 1.3") : std::nullopt;
        });
    }
    // Keyed by bus address. std::map::operator[] makes an empty list for an address that has heard
    // nothing, which received[20] below relies on.
    std::map<int, QStringList> received;
};

// Two listeners placed out of order must come back sorted by address, with blanks and line ends
// stripped from their identification. The search must keep the saved address "12" and leave
// Probing false.
TEST_F(GpibDevices, FinderListsEachListenerWithItsCleanedIdentification)
{
    place(12, "DALTO,KD15-100,SN2,4.8\r");
    // Leading spaces and the trailing "\r\n" must go, so the row shows "DALTO,MW30-50".
    place(3, "  DALTO,MW30-50\r\n");
    context.state.DeviceAddress = "12";
    frmFindGPIB find(context, link);
    ASSERT_EQ(find.lvDevices->topLevelItemCount(), 2);
    // Address 3 was placed after 12, yet it sits in the first row.
    EXPECT_EQ(find.lvDevices->topLevelItem(0)->text(0), "3");
    EXPECT_EQ(find.lvDevices->topLevelItem(0)->text(1), "DALTO,MW30-50");
    EXPECT_EQ(find.lvDevices->topLevelItem(1)->text(1), "DALTO,KD15-100,SN2,4.8");
    EXPECT_TRUE(find.cmdOK->isEnabled()) << "the first row is selected";
    EXPECT_TRUE(prompts.messages.empty());
    EXPECT_EQ(context.state.DeviceAddress, "12");
    EXPECT_FALSE(context.state.Probing);

    // OK accepts the dialog with the selected first row, so address() is "3".
    find.cmdOK->click();
    EXPECT_TRUE(find.result());
    EXPECT_EQ(find.address(), "3");
}

// A saved address the bus cannot open must not stop the search: the instrument at 12 is still
// listed, and the saved "40000" is left as it was.
TEST_F(GpibDevices, AStepTheDriverRefusesIsSkippedAndTheSearchGoesOn)
{
    place(12, "DALTO,KD");
    context.state.DeviceAddress = "40000"; // the bus cannot open a device there
    frmFindGPIB find(context, link);
    ASSERT_EQ(find.lvDevices->topLevelItemCount(), 1);
    EXPECT_EQ(find.lvDevices->topLevelItem(0)->text(1), "DALTO,KD");
    EXPECT_EQ(context.state.DeviceAddress, "40000");
}

// Each finder is shown at 640 wide and then widened to 800, so the widths checked are the ones
// taken after the later resize.
TEST_F(GpibDevices, FinderColumnsTakeTheirShareOfTheListAsItIsShown)
{
    frmFindGPIB gpib(context, link);
    frmFindTCPIP network(context, DiscoverySettings{});
    // Integer quarter of the visible list width; for example, a 796-pixel viewport gives 199.
    const auto quarter = [](const DeviceList& list) { return list.viewport()->width() / 4; };
    for (QDialog* finder : {static_cast<QDialog*>(&gpib), static_cast<QDialog*>(&network)}) {
        finder->resize(640, 300);
        finder->show();
        finder->resize(800, 300);
        QCoreApplication::processEvents();
    }
    // Guards the comparison, because a narrower viewport would mean the resize to 800 never
    // reached the list.
    ASSERT_GT(gpib.lvDevices->viewport()->width(), 600);
    EXPECT_EQ(gpib.lvDevices->columnWidth(frmFindGPIB::AddressColumn), quarter(*gpib.lvDevices));
    // The network finder's three columns each take a quarter of the viewport less 6 pixels.
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(network.lvDevices->columnWidth(column), quarter(*network.lvDevices) - 6) << column;
}

// With nothing placed, the list is empty and no row can be selected, so OK stays disabled and no
// message is raised.
TEST_F(GpibDevices, AnEmptyBusListsNothingAndOkStaysOff)
{
    frmFindGPIB find(context, link);
    EXPECT_EQ(find.lvDevices->topLevelItemCount(), 0);
    EXPECT_FALSE(find.cmdOK->isEnabled());
    EXPECT_TRUE(prompts.messages.empty());
}

// The link is opened on address 12 before the search. Afterwards a write must still reach 12, and
// 20 must have recorded nothing at all, from either the search or the write.
TEST_F(GpibDevices, AfterASearchTheLinkStillTalksToItsOwnInstrument)
{
    place(12, "DALTO,KD");
    place(20, "OTHER");
    context.state.BusCode = 0;
    context.state.DeviceAddress = "12";
    ASSERT_TRUE(link.InitComm());
    frmFindGPIB find(context, link);
    ASSERT_EQ(find.lvDevices->topLevelItemCount(), 2);
    link.WriteDevice(QStringLiteral("VOLT 1"), false);
    EXPECT_EQ(received[12], QStringList{"VOLT 1"});
    EXPECT_TRUE(received[20].isEmpty());
}

// The finder opens inside the Find click, so its handler is queued first. It accepts the only
// listed row, and the address lands in the port box, which holds the GPIB address on bus 0.
TEST_F(GpibDevices, FindCopiesTheChosenAddressIntoTheBusDialog)
{
    place(9, "DALTO,HB");
    frmCommSetup comm(context, link, modal.showModal());
    comm.setBus(0);
    comm.setAddress("1");
    modal.then([](QDialog& d) { as<frmFindGPIB>(d).cmdOK->click(); });
    comm.cmdFind->click();
    EXPECT_EQ(comm.cmbPort->currentText(), "9");
}

TEST_F(GpibDevices, ChangeWhereNothingAnswersReportsItAndReopensThePreviousLink)
{
    context.state.BusCode = 2;
    context.state.DeviceAddress = "127.0.0.1";
    context.state.DevicePort = 5025;
    frmCommSetup comm(context, link, modal.showModal());
    comm.setBus(0);
    comm.setAddress("7");
    comm.cmdChange->click();
    EXPECT_TRUE(modal.shown.empty());
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_EQ(prompts.messages[0].text, "Could not communicate with device on GPIB Address 7.");
    EXPECT_EQ(context.state.BusCode, 2);
    EXPECT_EQ(context.state.DeviceAddress, "127.0.0.1");
    ASSERT_FALSE(device.events().empty());
    EXPECT_EQ(device.events().back().kind, WireEvent::Kind::Connect);
    EXPECT_EQ(device.events().back().port, 5025);
}

// With an instrument at 7, the change dialog reads its identification and version and offers
// addresses 1 to 30 with 7 selected. Choosing 12 sends "GPIB:ADDR 12" to the old address and puts
// 12 into the bus dialog.
TEST_F(GpibDevices, ChangeOnAnAnsweringInstrumentSendsTheNewAddress)
{
    place(7, "DALTO,KD");
    frmCommSetup comm(context, link, modal.showModal());
    comm.setBus(0);
    comm.setAddress("7");
    modal.then([](QDialog& d) {
        auto& change = as<frmChange>(d);
        EXPECT_EQ(change.windowTitle(), "Change Device's GPIB Settings");
        EXPECT_EQ(change.lblIdentification->text(), "DALTO,KD");
        EXPECT_EQ(change.lblModVersion->text(), "GPIB 1.3");
        // Thirty entries: item 0 is "1" and item 29 is "30".
        EXPECT_EQ(change.cboAddress->count(), 30);
        EXPECT_EQ(change.cboAddress->itemText(0), "1");
        EXPECT_EQ(change.cboAddress->itemText(29), "30");
        EXPECT_EQ(change.cboAddress->currentText(), "7");
        change.cboAddress->setCurrentText("12");
        change.cmdOK->click();
    });
    comm.cmdChange->click();
    EXPECT_TRUE(prompts.messages.empty()) << prompts.messageTexts().join('|').toStdString();
    EXPECT_TRUE(received[7].contains("GPIB:ADDR 12"));
    EXPECT_EQ(comm.cmbPort->currentText(), "12");
}

// Has no helpers of its own; it only groups the address-dialog tests.
class AddressDialogs : public SetupFixture {};

// 300 is beyond the RS-485 list of "1" to "255", so it is appended and selected. The 255 listed
// entries plus this one make the 256 counted.
TEST_F(AddressDialogs, Rs485AddressOutsideTheListIsAddedAndSelected)
{
    context.state.BusCode = 3;
    context.state.DeviceAddress = "300";
    context.state.DevicePort = 2;
    ASSERT_TRUE(link.InitComm());
    // Replies are consumed in order: the first answers the identification query and the second
    // answers "SER:VERS?".
    device.reply("DALTO,KD\r\n");
    device.reply("RS485 1.1\r\n");
    frmChange change(link);
    change.setBus(3);
    change.setAddress("300");
    EXPECT_EQ(change.windowTitle(), "Change Device's RS-485 Settings");
    EXPECT_EQ(change.lblAddressSetting->text(), "RS-485 Address");
    EXPECT_EQ(change.cboAddress->count(), 256);
    EXPECT_EQ(change.cboAddress->itemText(0), "1");
    EXPECT_EQ(change.cboAddress->itemText(254), "255");
    EXPECT_EQ(change.cboAddress->currentText(), "300");
    EXPECT_EQ(change.lblAddress->text(), "300");
    // The version label stays hidden even though "SER:VERS?" was sent and answered.
    EXPECT_TRUE(change.lblModVersion->isHidden());
    EXPECT_TRUE(device.written().contains("SER:VERS?\n"));
}

// On the packet bus, the new address goes out as a control line starting "%0C14", with no ADDR
// command. Only bytes written after the click are examined.
TEST_F(AddressDialogs, PacketBusChangesTheAddressWithAControlLine)
{
    context.state.BusCode = 4;
    context.state.DeviceAddress = "12";
    context.state.DevicePort = 2;
    ASSERT_TRUE(link.InitComm());
    device.reply("DALTO,KD\r\n");
    frmChange change(link);
    change.setBus(4);
    change.setAddress("12");
    change.cboAddress->setCurrentText("20");
    const qsizetype before = device.written().size();
    change.cmdOK->click();
    const QByteArray sent = device.written().mid(before);
    EXPECT_TRUE(sent.startsWith("%0C14")) << sent.toStdString();
    EXPECT_FALSE(sent.contains("ADDR"));
    EXPECT_TRUE(change.result());
}

class NetworkSettings : public SetupFixture {
protected:
    void SetUp() override
    {
        context.state.BusCode = 2;
        context.state.DeviceAddress = "10.0.0.7";
        context.state.DevicePort = 5025;
        ASSERT_TRUE(link.InitComm());
    }
    // The nine answers the dialog asks for when it opens.
    void answerLoad(const QByteArray& dhcp)
    {
        // Nine replies, each ended by "\r\n", in the order the dialog asks for them. The fourth is
        // the DHCP answer the test chooses.
        for (const QByteArray& reply : {QByteArray("DALTO,KD"), QByteArray("NET 2.10"), QByteArray("00:1E:C0:5D:A1:70"),
                                        dhcp, QByteArray("BENCH-1"), QByteArray("5025"), QByteArray("10.0.0.7"),
                                        QByteArray("255.0.0.0"), QByteArray("10.0.0.1")})
            device.reply(reply + "\r\n");
    }
    QByteArray sentSince(qsizetype start) const { return device.written().mid(start); }
};

// With DHCP answered "0", static mode is chosen and the address boxes are filled and editable. The
// version label keeps the "\r\n" it was read with, while the name and address fields come out
// trimmed.
TEST_F(NetworkSettings, StaticDeviceFillsTheBoxesFromItsCurrentSettings)
{
    answerLoad("0");
    frmChangeTCPIP change(context, link);
    change.Form_Load();
    EXPECT_EQ(change.windowTitle(), "Change Device's TCP/IP Settings");
    EXPECT_TRUE(change.optStatic->isChecked());
    EXPECT_EQ(change.lblModVersion->text(), "NET 2.10\r\n") << "shown as read";
    EXPECT_EQ(change.lblCurrentName->text(), "BENCH-1");
    EXPECT_EQ(change.txtIPAddress->text(), "10.0.0.7");
    EXPECT_EQ(change.txtSubnetMask->text(), "255.0.0.0");
    EXPECT_EQ(change.txtGateway->text(), "10.0.0.1");
    EXPECT_TRUE(change.txtIPAddress->isEnabled());
    EXPECT_TRUE(prompts.messages.empty());
}

// Under DHCP, the three address boxes are disabled and show "Set by DHCP". OK sends only the
// method and port, then "<>RST", and reports the shown current name, BENCH-1, as the address.
TEST_F(NetworkSettings, DhcpDeviceShowsSetByDhcpAndOkSendsOnlyMethodAndPort)
{
    answerLoad("1");
    frmChangeTCPIP change(context, link);
    change.Form_Load();
    for (QLineEdit* box : {change.txtIPAddress, change.txtSubnetMask, change.txtGateway}) {
        EXPECT_EQ(box->text(), "Set by DHCP");
        EXPECT_FALSE(box->isEnabled());
    }
    const qsizetype start = device.written().size();
    // One reply is queued for each of the two settings OK sends.
    device.reply("1\r\n");
    device.reply("5025\r\n");
    change.cmdOK->click();
    EXPECT_EQ(sentSince(start), "SYST:COMM:NET:DHCP 1\nSYST:COMM:NET:PORT 5025\n<>RST\n");
    EXPECT_TRUE(change.result());
    EXPECT_EQ(change.IPAddress(), "BENCH-1");
    EXPECT_EQ(change.Port(), 5025);
}

// "1;" and "1 ON" both count as DHCP, since only the leading number is read. A box's background
// follows its state: button colour while locked, base colour once static is chosen.
TEST_F(NetworkSettings, DhcpReplyCountsByItsLeadingNumberAndBoxesLookAsUsableAsTheyAre)
{
    // A fresh QLineEdit supplies the reference colours, and the ASSERT_NE makes sure the two
    // states can be told apart at all.
    const QLineEdit untouched; // how an editable text box looks
    const QColor editable = untouched.palette().color(QPalette::Base);
    const QColor locked = untouched.palette().color(QPalette::Button);
    ASSERT_NE(editable, locked);
    for (const char* reply : {"1;", "1 ON"}) {
        // Each pass opens a new dialog, so the nine load answers are queued again.
        answerLoad(reply);
        frmChangeTCPIP change(context, link);
        change.Form_Load();
        EXPECT_TRUE(change.optDHCP->isChecked()) << reply;
        EXPECT_EQ(change.txtGateway->palette().color(QPalette::Base), locked) << reply;
        change.optStatic->click();
        for (QLineEdit* box : {change.txtIPAddress, change.txtSubnetMask, change.txtGateway})
            EXPECT_EQ(box->palette().color(QPalette::Base), editable) << reply;
    }
}

// Device text with tags must appear literally. Every label whose object name starts with "lbl", in
// both dialogs, must use Qt::PlainText.
TEST_F(NetworkSettings, DeviceTextIsShownAsPlainTextNeverAsMarkup)
{
    answerLoad("0");
    frmChangeTCPIP network(context, link);
    network.Form_Load();
    device.reply("<b>DALTO</b>,KD\r\n");
    frmChange change(link);
    change.setBus(3);
    change.setAddress("12");
    EXPECT_EQ(change.lblIdentification->text(), "<b>DALTO</b>,KD");
    for (QDialog* dialog : {static_cast<QDialog*>(&network), static_cast<QDialog*>(&change)})
        for (QLabel* label : dialog->findChildren<QLabel*>(QRegularExpression("^lbl")))
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

// In static mode, OK sends method, port, address, mask and gateway in that order, then "<>RST".
// One "0" reply is queued per setting, five in all.
TEST_F(NetworkSettings, StaticOkSendsTheAddressesThenRestarts)
{
    answerLoad("0");
    frmChangeTCPIP change(context, link);
    change.Form_Load();
    change.txtIPAddress->setText("10.0.0.8");
    const qsizetype start = device.written().size();
    for (int i = 0; i < 5; ++i)
        device.reply("0\r\n");
    change.cmdOK->click();
    EXPECT_EQ(sentSince(start), "SYST:COMM:NET:DHCP 0\nSYST:COMM:NET:PORT 5025\nSYST:COMM:NET:ADDR 10.0.0.8\n"
                                "SYST:COMM:NET:SUBN 255.0.0.0\nSYST:COMM:NET:GATE 10.0.0.1\n<>RST\n");
    EXPECT_EQ(change.IPAddress(), "10.0.0.8");
}

// Ports 65535, 0, 12.5 and abc each raise the port message, so it appears four times. 65534
// passes, but the gateway octet 300 brings the IP message. Nothing is written, and the results
// stay "" and 0.
TEST_F(NetworkSettings, UnusableEntriesAreRefusedBeforeAnythingIsSent)
{
    answerLoad("0");
    frmChangeTCPIP change(context, link);
    change.Form_Load();
    change.show();
    const qsizetype start = device.written().size();
    for (const char* port : {"65535", "0", "12.5", "abc"}) {
        change.txtPort->setText(port);
        change.cmdOK->click();
    }
    change.txtPort->setText("65534");
    change.txtGateway->setText("192.168.1.300");
    change.cmdOK->click();
    EXPECT_EQ(sentSince(start), "");
    EXPECT_FALSE(change.result());
    EXPECT_EQ(change.IPAddress(), "");
    EXPECT_EQ(change.Port(), 0);
    QStringList expected(4, "Port is invalid.  Check that it is an integer greater than 0 and less than 65535.");
    expected << "Check IP for validity.";
    EXPECT_EQ(prompts.messageTexts(), expected);
}

} // namespace
} // namespace dalto::testing
