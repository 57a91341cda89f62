// One panel at a time: the View items switch, the close box ends the program
// after the closing command, Exit ends it at once, Simulate re-initialises the
// link, and the menu bar every tool panel carries.

#include "AppFixture.h"
#include "app/TranscriptBox.h"
#include "app/WindowNames.h"
#include "app/WindowRegistry.h"
#include "app/frmComm.h"
#include "panels/tools/frmCommand.h"
#include "panels/tools/frmRegisters.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

using namespace dalto;
using namespace dalto::testing;

namespace {

class PanelSwitchTest : public AppFixture {};

// Collects each action's caption in order, so a whole menu compares as one list.
QStringList captionsOf(const QList<QAction*>& actions)
{
    QStringList captions;
    for (const QAction* action : actions)
        captions << action->text();
    return captions;
}

} // namespace

TEST_F(PanelSwitchTest, RegistersItemReplacesTheCommandPanelWithOneClosingCommand)
{
    startApp();
    auto& command = currentAs<frmCommand>();
    command.txtSCPI.at(0)->setText("typed");
    // mark is the number of bytes written to the fake device so far; writtenSince(mark) then
    // returns only what the switch sent.
    const qsizetype mark = device.written().size();

    command.menu.mnuRegisters->trigger();

    EXPECT_EQ(current()->windowName(), window::frmRegisters);
    EXPECT_EQ(visiblePanels(), 1);
    EXPECT_FALSE(app->ended());
    // Leaving the Command panel sends one change command and one clear, and the transcript now
    // points at the new panel's box.
    EXPECT_EQ(writtenSince(mark), "<>CHG 0,-1,0\n<>CLR 0\n");
    EXPECT_EQ(app->state().Transcript, static_cast<TranscriptTarget*>(currentAs<frmRegisters>().rtbTranx));

    // The Command panel went with its state; coming back creates it afresh.
    currentAs<frmRegisters>().menu.mnuCommand->trigger();
    EXPECT_EQ(current()->windowName(), window::frmCommand);
    EXPECT_EQ(visiblePanels(), 1);
    EXPECT_EQ(currentAs<frmCommand>().txtSCPI.at(0)->text(), "");
    // Switching back sends a second clear, this time from the Register panel as it closes.
    EXPECT_EQ(writtenSince(mark).count("<>CLR 0\n"), 2);
}

TEST_F(PanelSwitchTest, CloseBoxSendsTheClosingCommandAndEndsTheProgram)
{
    startApp({"Register Panel"});
    const qsizetype mark = device.written().size();
    // Uses the window's own close, the close box's path, not the File menu's Exit.
    current()->close();
    EXPECT_EQ(writtenSince(mark), "<>CLR 0\n");
    EXPECT_TRUE(app->ended());
    // The link's TCP timer stops once the program has ended.
    EXPECT_FALSE(app->comm().tcpTimer->isActive());
    // The link no longer points at the window that went.
    EXPECT_EQ(app->state().Transcript, static_cast<TranscriptTarget*>(app->comm().rtbTranx));
}

TEST_F(PanelSwitchTest, ExitEndsAtOnceWithoutClosingCommand)
{
    startApp();
    const qsizetype mark = device.written().size();
    // Unlike the close box, Exit writes nothing to the device.
    currentAs<frmCommand>().menu.mnuExit->trigger();
    EXPECT_TRUE(app->ended());
    EXPECT_EQ(writtenSince(mark), "");
}

TEST_F(PanelSwitchTest, SimulateOnAToolPanelClosesTheLinkAndRewritesTheTranscript)
{
    startApp();
    auto& command = currentAs<frmCommand>();
    command.cmdSetSCPI.at(8)->click();
    // The assertion makes sure the link's socket is open, so that Simulate is shown to close it.
    ASSERT_TRUE(device.socketActive());
    command.menu.mnuSimulate->trigger();
    // Simulate sets BusCode to 5, closes the socket and replaces the transcript with a single
    // line.
    EXPECT_EQ(app->state().BusCode, 5);
    EXPECT_FALSE(device.socketActive());
    EXPECT_EQ(command.rtbTranx->transcriptText(), "Simulated - Initialized\r\n");
}

TEST_F(PanelSwitchTest, ToolPanelMenuBarCaptionsAndAvailability)
{
    startApp();
    auto& command = currentAs<frmCommand>();
    const PanelMenu& menu = command.menu;
    EXPECT_EQ(captionsOf(command.menuBar()->actions()),
              (QStringList{"&File", "&View", "&Communication", "&About"}));
    EXPECT_EQ(captionsOf(menu.mnuFile->actions()), QStringList{"Exit"});
    EXPECT_EQ(captionsOf(menu.mnuView->actions()),
              (QStringList{"Virtual Control Panel", "Command Panel", "Register Panel", "Calibration Panel",
                           "Firmware Panel", "Modulation Panel", "Sequence Panel"}));
    EXPECT_EQ(captionsOf(menu.mnuComm->actions()), (QStringList{"Simulate Inst", "Setup", "Limits", "Reconnect"}));
    EXPECT_EQ(menu.mnuComm->objectName(), "mnuComm");
    // The item for the panel already shown is disabled, so a panel cannot reopen itself.
    EXPECT_FALSE(menu.mnuCommand->isEnabled()) << "the panel's own item";
    EXPECT_TRUE(menu.mnuRegisters->isEnabled());
    // Items for what this build does not have yet stay visible but unusable.
    EXPECT_FALSE(menu.mnuVirtual->isEnabled());
    EXPECT_FALSE(menu.mnuSetup->isEnabled());
    ASSERT_NE(command.findChild<QAction*>("mnuAbout"), nullptr);
    ASSERT_TRUE(menu.mnuCalibration->isEnabled());
    menu.mnuCalibration->trigger();
    EXPECT_EQ(current()->windowName(), window::frmCalibration);
}

TEST_F(PanelSwitchTest, SetupItemRunsTheHookThenRefreshesFromTheDevice)
{
    // makeApp rather than startApp, so the setup hook and the KD panel are in place before start
    // runs.
    makeApp({"Command Panel", "TCP/IP", "KD Series"});
    int setupRuns = 0;
    app->setSetupHook([&](PanelWindow& caller) {
        ++setupRuns;
        EXPECT_EQ(caller.windowName(), window::frmCommand);
        app->state().SystemType = 2; // the user picked the HBX series, no bus
        app->state().BusCode = 5;
    });
    // Of the virtual panels only the KD's is in this build.
    app->windows().registerPanel(window::frmKD, [](Application& a) { return new FakeVirtualPanel(a, window::frmKD); });
    answerStartupQueries();
    app->start();
    auto& command = currentAs<frmCommand>();
    ASSERT_TRUE(command.menu.mnuSetup->isEnabled());
    EXPECT_TRUE(command.menu.mnuVirtual->isEnabled());
    // Before setup these rows match a KD on TCP; after the hook changes the type and the bus, both
    // rows flip.
    EXPECT_FALSE(command.cmdGetSCPI.at(6)->isEnabled());
    EXPECT_TRUE(command.cmdGetSCPI.at(38)->isEnabled());

    command.menu.mnuSetup->trigger();

    EXPECT_EQ(setupRuns, 1);
    // The LastError value shows that the startup queries ran again once the hook returned.
    EXPECT_EQ(app->state().LastError, "9.999\r\n") << "the device is queried again after setup";
    EXPECT_TRUE(command.cmdGetSCPI.at(6)->isEnabled()) << "Period row follows the new type";
    EXPECT_FALSE(command.cmdGetSCPI.at(38)->isEnabled()) << "Ethernet version row follows the new bus";
    EXPECT_FALSE(command.menu.mnuVirtual->isEnabled()) << "the HBX panel is not in this build";
}

TEST_F(PanelSwitchTest, AboutItemShowsTheAboutBoxWithTheProgramTitle)
{
    startApp();
    QString caption;
    QString title;
    // The about box is modal, so trigger() blocks. A zero-delay timer runs inside the box's event
    // loop, reads its captions and accepts it, which lets trigger() return.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        title = box->findChild<QLabel*>("lblTitle")->text();
        box->accept();
    });
    currentAs<frmCommand>().menu.mnuAbout->trigger();
    EXPECT_EQ(caption, "About Dalto Panel");
    EXPECT_EQ(title, "Dalto");
    EXPECT_FALSE(app->ended());
}
