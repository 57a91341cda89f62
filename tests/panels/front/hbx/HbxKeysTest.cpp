/*
 * Tests the engine's key handlers on the fake panel: ARM, START and STOP, DISPLAY held, held
 * arrows and held CLEAR. Each test calls slot methods, then checks the recorded lamps, RunState,
 * memory text and lines sent. A held key's press call runs its own loop until release, so every
 * hold test registers the release on the fake clock before pressing.
 */
#include "HbxFixture.h"

namespace dalto::testing {
namespace {

using HbxKeysTest = HbxFixture;

TEST_F(HbxKeysTest, ArmTogglesInStandbyOnly)
{
    // The first Arm lights the arm lamp and sets bit 0 of SimStatus. Setting status bit 0 makes
    // the engine see the output armed, so the second Arm disarms.
    menu->cmdArm_Click();
    EXPECT_EQ(panel.lamp(LampSet::Mode, 0), LampColour::Yellow);
    EXPECT_EQ(context.state.SimStatus & 1, 1);
    panel.statusBits[0] = true; // the next poll shows the output armed
    menu->cmdArm_Click();
    EXPECT_EQ(panel.lamp(LampSet::Mode, 0), LampColour::Off);
    EXPECT_EQ(sent(), QStringList({"OUTP:Arm 1", "OUTP:Arm 0"}));
    // With the output on, Arm is ignored and sends nothing.
    f().RunState = hbxrun::OutputOn;
    menu->cmdArm_Click();
    EXPECT_EQ(sent(), QStringList());
}

TEST_F(HbxKeysTest, StartWhileArmedThenStopDisarms)
{
    // Both the status bit and the lamp are set, so the engine sees an armed standby.
    panel.statusBits[0] = true;
    panel.setLamp(LampSet::Mode, 0, LampColour::Yellow);
    menu->cmdStart_Click();
    EXPECT_EQ(f().RunState, hbxrun::ArmedOn);
    menu->cmdStop_Click();
    EXPECT_EQ(sent(), QStringList({"OUTP:START", "OUTP:STOP", "<>IGN 0"}));
    EXPECT_EQ(panel.lamp(LampSet::Mode, 0), LampColour::Off);
    EXPECT_EQ(f().RunState, hbxrun::Standby);
}

TEST_F(HbxKeysTest, DisplayHeldShowsTheCommittedSetPointsThenRestoresTheEntry)
{
    // The typed key's traffic is discarded, so only the DISPLAY hold's lines are checked; the
    // press polls once.
    type("3");
    sent();
    menu->cmdDsply_MouseDown();
    EXPECT_EQ(f().MenuState, hbxstate::DisplayHeld);
    EXPECT_EQ(panel.polls, 1);
    menu->cmdDsply_MouseUp();
    // Release reopens the entry with TYP 1 and puts TypeCode back to Typing.
    EXPECT_EQ(sent(), QStringList({"<>CHG 2,-1,7", "<>TYP -1", "<>CHG 3,-1,7", "<>TYP 1"}));
    EXPECT_EQ(f().TypeCode, Typing);
}

TEST_F(HbxKeysTest, UpHeldInIdleStepsTheVoltageSetPointLive)
{
    // A release at 0.6 s leaves three 0.1 V steps, taking 12 to 12.3. Knobs stay off while the
    // stepped value is pending.
    releaseAfter(0.6, [this] { menu->cmdArrow_MouseUp(); });
    menu->cmdUp_MouseDown();
    runRepeat();
    EXPECT_EQ(sent(), QStringList({"<>CHG 5,-1,7", "<>TYP -1", "<>IGN 1", "VOLT 12.1", "VOLT 12.2", "VOLT 12.3",
                                   "<>IGN 0"}));
    EXPECT_EQ(panel.input, "12.3");
    EXPECT_FALSE(panel.knobs);
    // Clear drops the stepped value, resends the committed 12 and re-enables the knobs.
    menu->cmdClear_MouseUp();
    EXPECT_EQ(sent(), QStringList({"<>CLR 0", "VOLT 12", "<>CHG 0,-1,0"}));
    EXPECT_TRUE(panel.knobs);

    // Left alone instead, the stepped value stays and becomes the committed one.
    releaseAfter(0.3, [this] { menu->cmdArrow_MouseUp(); });
    menu->cmdUp_MouseDown();
    runRepeat();
    // Past the 10 s entry timeout, the stepped 12.2 becomes both the live and the saved set point.
    clock.advance(10.5);
    EXPECT_TRUE(menu->CheckDirectEntryTimeout());
    EXPECT_FLOAT_EQ(context.state.DeviceState[0], 12.2f);
    EXPECT_FLOAT_EQ(context.state.DeviceStateSaved[0], 12.2f);
}

TEST_F(HbxKeysTest, HeldKeysStopAtOnceWhenTheProgramEndsOrTheEngineGoes)
{
    context.onEndProgram = [] {};
    // Stops the hold `seconds` after the press. After 30 s it clears ButtonHeld so a missed stop
    // cannot hang the test. It returns the fake time the press call took.
    const auto holdUntil = [this](double seconds, auto&& stop, auto&& press) {
        const double pressed = clock.now();
        clock.onAdvance([&, pressed, stopped = false](double now) mutable {
            if (!stopped && now - pressed >= seconds) {
                stopped = true;
                stop();
            }
            if (now - pressed >= 30)
                context.state.ButtonHeld = false; // ends a hold that missed the stop
        });
        press();
        clock.onAdvance(nullptr);
        return clock.now() - pressed;
    };
    menu->cmdMenu_Click();
    sent();
    // Destroying the engine mid-hold must end a CLEAR hold well before 6.5 s, after only the first
    // notice.
    EXPECT_LT(holdUntil(6, [this] { menu.reset(); }, [this] { menu->cmdClear_MouseDown(); }), 6.5);
    EXPECT_EQ(sent(), QStringList{"<>CLR 1"});

    menu = std::make_unique<HbxMenu>(*link, context, panel);
    menu->ExitMenu();
    sent();
    const auto press = [this] {
        menu->cmdUp_MouseDown();
        runRepeat();
    };
    // Ending the program at 0.6 s stops the repeat within 1 s, after three steps.
    EXPECT_LT(holdUntil(0.6, [this] { context.endProgram(); }, press), 1.0);
    EXPECT_FALSE(panel.repeatTimer);
    EXPECT_EQ(sent().filter("VOLT ").size(), 3);
}

TEST_F(HbxKeysTest, ClearHeldInAMenuTellsTheSupplyAtFiveAndTenSeconds)
{
    // Opens a menu, discards its traffic, presses CLEAR (which returns only on release), then
    // exits and returns what was sent.
    const auto hold = [this](double seconds) {
        menu->cmdMenu_Click();
        sent();
        releaseAfter(seconds, [this] { menu->cmdClear_MouseUp(); });
        menu->cmdClear_MouseDown();
        menu->ExitMenu();
        return sent();
    };
    // Under 5 s no notice is sent. At 6 s the first line is CLR 1. At 12 s the lines are CLR 1,
    // CLR 2, then CLR 0.
    EXPECT_FALSE(hold(4.9).contains("<>CLR 1"));
    EXPECT_EQ(hold(6).first(), "<>CLR 1");
    EXPECT_EQ(panel.lamp(LampSet::Mode, 7), LampColour::Off); // POWER blinked, the output is off
    const QStringList longPress = hold(12);
    EXPECT_EQ(longPress.mid(0, 3), QStringList({"<>CLR 1", "<>CLR 2", "<>CLR 0"}));
    EXPECT_EQ(panel.memory, "2"); // counted every 0.8 s from the second notice
}

TEST_F(HbxKeysTest, ClearHeldLongEndsByItselfAndReloadsTheSettings)
{
    menu->cmdMenu_Click();
    // The reply serves the settings reload; the 60 s release is never reached because the hold
    // ends by itself.
    device.reply("9.999\r\n");
    releaseAfter(60, [this] { menu->cmdClear_MouseUp(); });
    const double pressed = clock.now();
    menu->cmdClear_MouseDown();
    // 10 s to the second notice plus 12 counts of 0.8 s (9.6 s) gives about 19.6 s.
    EXPECT_NEAR(clock.now() - pressed, 10 + 9.6, 0.5); // counted past 11 after the second notice
    EXPECT_EQ(panel.memory, "E");
    // The reloaded settings replace set point 2, and both timers are back on.
    EXPECT_EQ(context.state.DeviceState[2], 16.5f);
    EXPECT_TRUE(panel.infoTimer && panel.menuTimer);
}

} // namespace
} // namespace dalto::testing
