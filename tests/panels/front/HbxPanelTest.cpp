// The HBX panel window: chosen by type at start-up and after Setup, its poll
// (ARM and STANDBY colours, the memory number, the rejected "b" reply), DISPLAY
// held, the keyboard into the entry display, simulated mode, and the upward
// group captions drawn beside their lines.
#include "FrontPanelFixture.h"

#include "app/Twips.h"
#include "app/WindowRegistry.h"
#include "panels/front/GroupCaptionFrame.h"
#include "panels/front/frmHBX.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <dialix/tavKnob.h>

using namespace dalto;
using namespace dalto::front;
using namespace dalto::testing;
using menu::LampColour;

namespace {

// Each test gets a fresh HBX window opened with the "HBX Series" type caption. The tests reach its
// controls and fields through `panel`.
class HbxPanel : public FrontPanelFixture {
protected:
    // Set in SetUp, which gtest runs before every test body, so no test sees it null.
    frmHBX* panel = nullptr;
    void SetUp() override { panel = &open<frmHBX>(QStringLiteral("HBX Series")); }

    // The reply is queued before the info timer slot runs, so the poll this timer fires reads
    // exactly that reply.
    void pollWith(const QByteArray& reply)
    {
        device.reply(reply);
        panel->tmrInfo_Timer();
    }
    // Every lamp that is lit, as "caption=colour".
    QStringList lit() const
    {
        // The four lamp arrays are walked in a fixed order (Arm, Status, Errors, Disabled), each
        // in its own iteration order. Expected lists in the tests must follow that order, because
        // QStringList equality is order-sensitive.
        QStringList shown;
        for (const auto* array : {&panel->lblArm, &panel->lblStatus, &panel->lblErrors, &panel->lblDisabled})
            for (const auto& [index, lamp] : *array)
                if (lamp->colour() != LampColour::Off)
                    shown << QStringLiteral("%1=%2").arg(lamp->text()).arg(int(lamp->colour()));
        return shown;
    }
};

// Builds the same "caption=colour" text as lit(), with the colour as its integer value, so
// expectations compare equal to lit() entries.
QString Lit(const char* caption, LampColour colour)
{
    return QStringLiteral("%1=%2").arg(caption).arg(int(colour));
}

// Rows and columns of the bright (caption) pixels inside strip of image.
QRect BrightPixels(const QImage& image, const QRect& strip)
{
    // A null QRect united with each 1x1 bright pixel grows into the bounding box of all of them.
    // It stays empty when nothing is bright, which the caption test asserts against.
    QRect found;
    for (int y = strip.top(); y <= strip.bottom(); ++y)
        for (int x = strip.left(); x <= strip.right(); ++x)
            if (qGray(image.pixel(x, y)) > 110)
                found |= QRect(x, y, 1, 1);
    return found;
}

} // namespace

// Covers loading: the initial fields, the CHG command, timers running, knob maxima, lamp
// collections, every control named, and what closing does.
TEST_F(HbxPanel, LoadsWithItsCollectionsKnobsAndNamedControls)
{
    EXPECT_EQ(panel->objectName(), "frmHBX");
    EXPECT_EQ(panel->windowTitle(), "Virtual Control Panel");
    EXPECT_EQ(panel->fields().MenuState, 3);
    EXPECT_EQ(panel->fields().SetPointItem, 5);
    // Checks the raw bytes written, trailing newline included.
    EXPECT_TRUE(device.written().contains("<>CHG 0,-1,0\n"));
    EXPECT_EQ(app->state().SimStatus, 72);
    EXPECT_EQ(panel->tmrInfo->interval(), 250);
    EXPECT_TRUE(panel->tmrInfo->isActive());
    EXPECT_TRUE(panel->tmrFlash->isActive());
    EXPECT_FLOAT_EQ(panel->knbVolt->maximum(), 15.0f);
    EXPECT_FLOAT_EQ(panel->knbCurr->maximum(), 100.0f);
    EXPECT_EQ(panel->ConfigLamps.count(), 8);
    // Collection keys are strings and do not match array indices; for example, key "7" is
    // lblErrors[8].
    EXPECT_EQ(panel->ConfigLamps.find("4"), panel->lblDisabled[3]);
    EXPECT_EQ(panel->ConfigLamps.find("7"), panel->lblErrors[8]);
    EXPECT_EQ(panel->FaultLamps.find("5")->text(), "FSE");
    EXPECT_EQ(panel->FaultLamps.last(), panel->lblDisabled[2]);
    EXPECT_EQ(panel->ModeLamps.find("0"), panel->lblArm[0]);
    EXPECT_EQ(panel->ModeLamps.count(), 8);

    // On failure the joined list names the controls without an object name.
    const QStringList unnamed = UnnamedControls(*panel);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();

    // Closing sends CLR 0 and ends the application, unlike switching panels further down.
    panel->close();
    EXPECT_TRUE(sent().contains("<>CLR 0"));
    EXPECT_TRUE(app->ended());
}

// Uses the bare fixture because it opens several panel types; an unknown type text falls back to
// the HBX window.
TEST_F(FrontPanelFixture, StartupAndSetupChooseTheHbxPanelByType)
{
    EXPECT_EQ(open<PanelWindow>(QStringLiteral("no such type")).objectName(), "frmHBX");

    // Setup from the KD panel: type 2 is the HBX panel.
    auto& kd = open(QStringLiteral("KD Series"));
    // The hook stands in for the user's choice in Setup by setting SystemType to 2.
    // answerEverything lets the traffic during the switch get replies.
    app->setSetupHook([this](PanelWindow&) { app->state().SystemType = 2; });
    answerEverything();
    kd.mnuSetup_Click();
    // qobject_cast yields null if the current window is not an frmHBX, and the ASSERT stops before
    // it is dereferenced.
    auto* hbx = qobject_cast<frmHBX*>(current());
    ASSERT_NE(hbx, nullptr);
    EXPECT_TRUE(hbx->tmrInfo->isActive());
    // Runs pending deferred deletes now, so windows queued with deleteLater during the switch go
    // before the next step.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // From the HBX panel an unknown type gives the HB panel.
    app->setSetupHook([this](PanelWindow&) { app->state().SystemType = 9; });
    hbx->mnuSetup_Click();
    EXPECT_EQ(current()->objectName(), "frmHB");
    // A Setup switch keeps the program running.
    EXPECT_FALSE(app->ended());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(HbxPanel, PollShowsArmYellowStandbyOrangeAndTheMemoryNumber)
{
    // After the first poll the info timer's interval changes from 250 (at load) to 200.
    pollWith("0,0,41,0,3\r\n");
    EXPECT_EQ(lit(), (QStringList{Lit("ARM", LampColour::Yellow), Lit("STANDBY", LampColour::Orange)}));
    EXPECT_EQ(panel->txtMEM->text(), "3");
    EXPECT_EQ(panel->tmrInfo->interval(), 200);

    pollWith("2710,3E8,181,220,A\r\n");
    EXPECT_EQ(panel->txtMEM->text(), "E");
    EXPECT_EQ(panel->txtVolt->text(), "10.00");
    EXPECT_EQ(lit(), (QStringList{Lit("ARM", LampColour::Yellow), Lit("POWER", LampColour::Green),
                                  Lit("CTL", LampColour::Green), Lit("FSE", LampColour::Red),
                                  Lit("REMOTE", LampColour::Green)}));
    // RunState is taken from the second reply.
    EXPECT_EQ(panel->fields().RunState, 5);
}

TEST_F(HbxPanel, ALowerCaseBOrJReplyChangesNothingAndIsShownOnlyWhenDebugging)
{
    // Sets a baseline of lamps and memory "3" so the rejected reply can be compared against it.
    pollWith("0,0,41,0,3\r\n");
    const QStringList before = lit();
    // With DebugMode off, the reply containing 'b' changes no lamp or memory and raises no
    // message.
    pollWith("0,0,b0,0,7\r\n");
    EXPECT_EQ(lit(), before);
    EXPECT_EQ(panel->txtMEM->text(), "3");
    EXPECT_TRUE(prompts.messages.empty());

    // With DebugMode on, the 'j' reply is still ignored but shows one critical box naming the
    // command, the response and the reason.
    panel->fields().DebugMode = true;
    pollWith("0,0,48,j,7\r\n");
    EXPECT_EQ(panel->txtMEM->text(), "3");
    ASSERT_EQ(prompts.messages.size(), 1u);
    const AskedMessage& box = prompts.messages.front();
    EXPECT_EQ(box.title, "DaltoPanel Error");
    EXPECT_EQ(box.icon, PromptIcon::Critical);
    EXPECT_TRUE(box.text.startsWith("Error retrieving scale information:\nCommand: <>STA\nResponse: 0,0,48,j,7"));
    EXPECT_TRUE(box.text.endsWith("\nError: Result contains 'j'")) << box.text.toStdString();
}

TEST_F(HbxPanel, DisplayHeldShowsTheCommittedSetPoints)
{
    // Saved values are shown cut, not rounded: 5.678 shows "5.67" and 12.34 shows "12.3"; the last
    // element, 4, becomes the memory text. The answer is for the poll after release.
    app->state().DeviceStateSaved = {5.678f, 12.34f, 16.5f, 110.0f, 0, 4};
    answerEverything("3E8,7D0,48,0,2\r\n");
    QTest::mousePress(panel->cmdDsply, Qt::LeftButton);
    EXPECT_EQ(panel->txtVolt->text(), "5.67");
    EXPECT_EQ(panel->txtCurr->text(), "12.3");
    EXPECT_EQ(panel->txtMEM->text(), "4");
    // After release the menu state returns to 3, and the next poll shows the live reply again.
    QTest::mouseRelease(panel->cmdDsply, Qt::LeftButton);
    EXPECT_EQ(panel->fields().MenuState, 3);
    panel->tmrInfo_Timer();
    EXPECT_EQ(panel->txtVolt->text(), "1.00");
    EXPECT_EQ(panel->txtMEM->text(), "2");
}

TEST_F(HbxPanel, KeysTypedOnThePanelGoIntoTheEntryDisplayAndEnterConfirms)
{
    // Keys typed on the window itself land in txtInput; the keypad rules drop the 'x', leaving
    // "7.25".
    answerEverything();
    QTest::keyClicks(panel, "7.2");
    QTest::keyClicks(panel->txtInput, "x5");
    EXPECT_EQ(panel->txtInput->text(), "7.25");
    EXPECT_EQ(panel->fields().MenuMode, 7);
    // Return commits: VOLT 7.25 is sent, the entry is emptied, and the state goes back to 3.
    QTest::keyClick(panel->txtInput, Qt::Key_Return);
    EXPECT_TRUE(commands().contains("VOLT 7.25"));
    EXPECT_EQ(panel->fields().MenuState, 3);
    EXPECT_TRUE(panel->txtInput->text().isEmpty());
}

TEST_F(HbxPanel, EveryChangeOfTheEntryDisplayRunsTheKeypadRulesOnce)
{
    answerEverything();
    // A single setText runs the rules once: 'a' is removed, and exactly one CHG and one TYP are
    // sent.
    panel->txtInput->setText("12a5");
    EXPECT_EQ(panel->txtInput->text(), "125");
    EXPECT_EQ(panel->fields().MenuMode, 7);
    EXPECT_EQ(commands(), QStringList({"<>CHG 5,-1,7", "<>TYP 1"}));

    panel->txtInput->clear();
    // The pasted "7.2x5." loses the 'x' and the second '.', ending as "7.25" with the cursor after
    // its 4 characters.
    QGuiApplication::clipboard()->setText("7.2x5.");
    panel->txtInput->paste();
    EXPECT_EQ(panel->txtInput->text(), "7.25");
    EXPECT_EQ(panel->txtInput->cursorPosition(), 4);
    panel->cmdEnter->click();
    EXPECT_TRUE(commands().contains("VOLT 7.25"));

    // The arrow keys write the stepped value themselves; that is no typing.
    sent();
    // Fires the arrow release once after 0.1 s of fake time; `done` keeps later clock advances
    // from firing it again.
    clock.onAdvance([this, at = clock.now() + 0.1, done = false](double now) mutable {
        if (!done && now >= at) {
            done = true;
            panel->menuEngine().cmdArrow_MouseUp();
        }
    });
    // One repeat step takes 7.25 to 7.26. Because the arrow writes the entry itself, no "<>TYP 1"
    // follows.
    panel->menuEngine().cmdUp_MouseDown();
    runRepeat(*panel);
    EXPECT_EQ(panel->txtInput->text(), "7.26");
    EXPECT_FALSE(commands().contains("<>TYP 1"));
}

TEST_F(HbxPanel, SetPointMenusShowTheWholeValueAndKeepStandbyAndPower)
{
    // The reply is queued for every query, so the timer poll and menu traffic all read "output
    // on".
    answerEverything("0,0,180,0,0\r\n"); // output on, voltage in control
    panel->tmrInfo_Timer();
    // Set so the set point menu reached by four Item clicks shows 25.
    app->state().DeviceState[4] = 25;
    panel->cmdMenu->click();
    // After one menu timer tick, only POWER and CTL stay lit.
    panel->menuEngine().tmrMenu_Timer();
    EXPECT_EQ(lit(), (QStringList{Lit("POWER", LampColour::Green), Lit("CTL", LampColour::Green)}));
    for (int i = 0; i < 4; ++i)
        panel->cmdItem->click();
    EXPECT_EQ(panel->txtVolt->text(), "25");
    // Typed digits replace the readout at once, and CTL goes out while typing.
    QTest::keyClicks(panel->txtInput, "123");
    EXPECT_EQ(panel->txtVolt->text(), "123");
    EXPECT_EQ(lit(), QStringList{Lit("POWER", LampColour::Green)});
    // With the output on, the next item shows the calibration text "CAL " (trailing space
    // included) instead of configuration.
    panel->cmdItem->click(); // no configuration while the output is on
    ASSERT_EQ(panel->txtVolt->text(), "CAL ");
    EXPECT_EQ(lit(), QStringList{Lit("POWER", LampColour::Green)});
}

TEST_F(HbxPanel, WithoutASupplyTheSimulatedWordsStandIn)
{
    // With these bus and simulation settings the poll uses the simulated words; SimExtra appears
    // as the memory text "6".
    app->state().BusCode = 5;
    app->state().SimExtra = 6;
    panel->tmrInfo_Timer();
    EXPECT_EQ(lit(), (QStringList{Lit("INT CTL", LampColour::Green), Lit("STANDBY", LampColour::Orange)}));
    EXPECT_EQ(panel->txtMEM->text(), "6");

    // Arm and Start on the simulated supply light ARM, POWER and CTL beside INT CTL on the next
    // poll.
    panel->cmdArm->click();
    panel->cmdStart->click();
    panel->tmrInfo_Timer();
    EXPECT_EQ(lit(), (QStringList{Lit("ARM", LampColour::Yellow), Lit("INT CTL", LampColour::Green),
                                  Lit("POWER", LampColour::Green), Lit("CTL", LampColour::Green)}));
    EXPECT_EQ(panel->fields().RunState, 5);
    panel->cmdStop->click();
    // Stop returns SimStatus to 72, the value it held after load.
    EXPECT_EQ(app->state().SimStatus, 72);
}

TEST_F(HbxPanel, TheModeCaptionIsDrawnUpwardsCentredOnItsLine)
{
    // Resizing and processing events let the layout settle before the frame is grabbed.
    panel->resize(1300, 650);
    QCoreApplication::processEvents();
    QFrame* line = panel->linPower;
    // The search strip is a column 300 twips wide just left of the line, running the full height
    // of fraButtons.
    const QRect strip(line->x() - TwipsToPixelsX(300, *panel), 0, TwipsToPixelsX(300, *panel),
                      panel->fraButtons->height());
    const QRect caption = BrightPixels(panel->fraButtons->grab().toImage(), strip);
    ASSERT_FALSE(caption.isEmpty());
    // A box more than twice as tall as it is wide means the text runs vertically.
    EXPECT_GT(caption.height(), 2 * caption.width()); // upright, not across
    // The caption's centre must be within 2 pixels of the line's centre.
    EXPECT_NEAR(caption.center().y(), line->geometry().center().y(), 2);

    // Moving the line down 300 twips must move the caption's box by exactly the same amount.
    const int down = TwipsToPixelsY(300, *panel);
    line->move(line->x(), line->y() + down);
    const QRect moved = BrightPixels(panel->fraButtons->grab().toImage(), strip);
    EXPECT_EQ(moved.translated(0, -down), caption);
}
