/*
 * Walks HbxMenu's menus on the fake panel. It covers the Item cycle for each run state, direct
 * entry and menu Enter with clamping to ratings, memory recall, the calibration codes and
 * full-scale items, the configuration items, timeouts, and keys ignored while DISPLAY is held. The
 * tests open menus with cmdMenu_Click and reach an item by counting cmdItem_Click presses, so they
 * depend on the cycle orders the first test fixes. Each test checks MenuState, MenuItem or
 * MenuMode and the lines returned by sent().
 */
#include "HbxFixture.h"
#include "panels/front/hbx/HbxItems.h"

namespace dalto::testing {
namespace {

using HbxMenuTest = HbxFixture;

TEST_F(HbxMenuTest, ItemCyclesTheMenusByRunState)
{
    // Sets RunState, opens the menu, clicks Item seven times, records all eight states and exits.
    const auto walk = [this](int16_t runState) {
        f().RunState = runState;
        menu->cmdMenu_Click();
        QList<int16_t> states{f().MenuState};
        for (int i = 0; i < 7; ++i) {
            menu->cmdItem_Click();
            states << f().MenuState;
        }
        menu->ExitMenu();
        return states;
    };
    // In standby the cycle is 5 to 11; with the output on it skips 10, and when armed it skips 10
    // and 11.
    EXPECT_EQ(walk(hbxrun::Standby), QList<int16_t>({5, 6, 7, 8, 9, 10, 11, 5}));
    EXPECT_EQ(walk(hbxrun::OutputOn), QList<int16_t>({5, 6, 7, 8, 9, 11, 5, 6}));
    EXPECT_EQ(walk(hbxrun::ArmedOn), QList<int16_t>({5, 6, 7, 8, 9, 5, 6, 7}));
    sent();
    menu->cmdMenu_Click();
    menu->cmdItem_Click();
    // Opening the menu and each Item press send CHG with the new state number.
    EXPECT_EQ(sent(), QStringList({"<>CHG 5,-1,2", "<>CHG 6,-1,2"}));
}

TEST_F(HbxMenuTest, DigitsTypedInIdleSetTheSetPointOnEnter)
{
    // Digits typed in idle start direct entry; Enter sends the value, saves it as committed and
    // closes.
    type("12.5");
    EXPECT_EQ(f().MenuMode, hbxmode::DirectEntry);
    menu->cmdEnter_Click();
    EXPECT_EQ(sent(), QStringList({"<>CHG 5,-1,7", "<>TYP 1", "VOLT 12.5", "<>CHG 0,-1,0"}));
    EXPECT_EQ(context.state.DeviceStateSaved[0], 12.5f);
    EXPECT_EQ(f().MenuState, hbxstate::Idle);
}

TEST_F(HbxMenuTest, EnterInASetPointMenuLimitsTheValueAndMakesItTheDirectEntryTarget)
{
    menu->cmdMenu_Click();
    // One Item press reaches the current menu. 25 is above the rating of 20, so CURR 20 is sent,
    // and current becomes the idle entry target.
    menu->cmdItem_Click();
    type("25");
    sent();
    menu->cmdEnter_Click();
    EXPECT_EQ(sent().first(), "CURR 20");
    EXPECT_EQ(f().SetPointItem, hbxstate::Current);
}

TEST_F(HbxMenuTest, MemoryRecallSendsTheLastDigitTyped)
{
    menu->cmdMem_Click();
    // Only the last digit typed is kept, so "17" becomes "7"; Enter recalls memory 7 and sets
    // SimExtra.
    type("17");
    EXPECT_EQ(panel.input, "7");
    sent();
    menu->cmdEnter_Click();
    EXPECT_EQ(sent().first(), "MEM 7");
    EXPECT_EQ(context.state.SimExtra, 7);
}

TEST_F(HbxMenuTest, CalibrationPromptTakesOnlyTheTwoCodes)
{
    // Six Item presses from the voltage menu reach state 11, the last of the standby cycle, where
    // the code is asked for.
    const auto code = [this](const QString& typed) {
        device.reply("64,65,66,67,68\r\n");
        menu->cmdMenu_Click();
        for (int i = 0; i < 6; ++i)
            menu->cmdItem_Click();
        type(typed);
        sent();
        menu->cmdEnter_Click();
        return sent().first();
    };
    // 7351 leads to state 11, mode 5. 2468 leads to state 12, mode 6. Any other code sends no
    // CAL:PASS and closes to idle.
    EXPECT_EQ(code("7351"), "CAL:PASS 7351");
    EXPECT_EQ(std::make_tuple(f().MenuState, f().MenuItem, f().MenuMode), std::make_tuple(11, 0, 5));
    EXPECT_EQ(panel.right + panel.memory, "P100" "1");
    menu->ExitMenu();
    EXPECT_EQ(code("2468"), "CAL:PASS 2468");
    EXPECT_EQ(std::make_tuple(f().MenuState, f().MenuMode), std::make_tuple(12, 6));
    menu->ExitMenu();
    EXPECT_EQ(code("1111"), "<>CHG 0,-1,0");
    EXPECT_EQ(f().MenuState, hbxstate::Idle);
}

TEST_F(HbxMenuTest, ScaleCalibrationShowsAndSendsTheFullScales)
{
    device.reply("64,65,66,67,68\r\n");
    menu->cmdMenu_Click();
    for (int i = 0; i < 6; ++i)
        menu->cmdItem_Click();
    type("2468");
    menu->cmdEnter_Click();
    // Six more Item presses reach the voltage full scale, shown as Ratings[0] beside "SC".
    for (int i = 0; i < 6; ++i)
        menu->cmdItem_Click();
    EXPECT_EQ(panel.left + "|" + panel.right, "100|SC");
    type("120");
    EXPECT_EQ(panel.left, "120");
    sent();
    // Enter sends the typed scale and stores it in Ratings[0].
    menu->cmdEnter_Click();
    EXPECT_EQ(sent(), QStringList({"CAL:SCAL:VOLT 120"}));
    EXPECT_EQ(context.state.Ratings[0], 120.0f);
}

TEST_F(HbxMenuTest, ConfigurationItemsWalkZeroOneTwoSeven)
{
    menu->cmdMenu_Click();
    // Five Item presses from the voltage menu reach state 10, and Enter opens its item list.
    for (int i = 0; i < 5; ++i)
        menu->cmdItem_Click();
    menu->cmdEnter_Click();
    QList<int16_t> items{f().MenuItem};
    for (int i = 0; i < 4; ++i) {
        menu->cmdItem_Click();
        items << f().MenuItem;
    }
    EXPECT_EQ(items, QList<int16_t>({0, 1, 2, 7, 0}));
    // Three presses from item 0 reach item 7. Enter sends CONF:INTE 1, and Clear sends CONF:INTE
    // 0.
    for (int i = 0; i < 3; ++i)
        menu->cmdItem_Click();
    sent();
    menu->cmdEnter_Click();
    menu->cmdClear_MouseUp();
    EXPECT_EQ(sent(), QStringList({"CONF:INTE 1", "<>CLR 0", "CONF:INTE 0"}));
}

TEST_F(HbxMenuTest, OpenMenusAndDirectEntryCloseAfterTenQuietSeconds)
{
    menu->cmdMenu_Click();
    // 9.9 s of ticks leaves the menu open; 0.2 s more passes 10 s and closes it. Direct entry
    // follows the same 10 s rule.
    tickFor(9.9);
    EXPECT_EQ(f().MenuState, hbxstate::Voltage);
    tickFor(0.2);
    EXPECT_EQ(f().MenuState, hbxstate::Idle);

    type("5");
    clock.advance(9.9);
    EXPECT_FALSE(menu->CheckDirectEntryTimeout());
    clock.advance(0.2);
    EXPECT_TRUE(menu->CheckDirectEntryTimeout());
    EXPECT_EQ(f().MenuMode, hbxmode::None);
}

TEST_F(HbxMenuTest, CalibrationClosesAfterSixtyQuietSeconds)
{
    device.reply("64,65,66,67,68\r\n");
    menu->cmdMenu_Click();
    for (int i = 0; i < 6; ++i)
        menu->cmdItem_Click();
    type("7351");
    menu->cmdEnter_Click();
    // Pot calibration survives 59.9 s. Past 60 s it closes, but fault bit 7 stays until Clear
    // sends OUTP:PROT:CLE.
    tickFor(59.9);
    EXPECT_FALSE(menu->CheckCalibrationTimeout());
    EXPECT_EQ(f().MenuState, hbxstate::PotCalibration);
    clock.advance(0.2);
    sent();
    panel.faultBits[7] = true; // a latched protection is for the user to clear
    EXPECT_TRUE(menu->CheckCalibrationTimeout());
    EXPECT_EQ(sent(), QStringList({"<>CHG 0,-1,0", "<>CLR 0"}));
    menu->cmdClear_MouseUp();
    EXPECT_EQ(sent(), QStringList({"<>CLR 0", "OUTP:PROT:CLE"}));
}

TEST_F(HbxMenuTest, EachSetPointMenuHoldsItsEntryToItsOwnRating)
{
    // Opens the menu, walks `items` presses, types, discards that traffic, presses Enter and
    // returns the first line sent.
    const auto entered = [this](int items, const QString& typed) {
        menu->cmdMenu_Click();
        for (int i = 0; i < items; ++i)
            menu->cmdItem_Click();
        type(typed);
        sent();
        menu->cmdEnter_Click();
        return sent().first();
    };
    // Ratings: voltage 100, current 20, trip levels 110 and 22; the period has none.
    const struct {
        int items;
        const char* above;
        const char* at;
        const char* below;
        const char* command;
    } menus[] = {
        {0, "100.1", "100", "99.99", "VOLT "},   {1, "20.01", "20", "19.99", "CURR "},
        {2, "110.1", "110", "109.9", "VOLT:PROT "}, {3, "22.01", "22", "21.99", "CURR:PROT "},
    };
    // A value above the rating is sent as the rating, while one at or below it passes unchanged.
    // Typing in idle afterwards is clamped the same way.
    for (const auto& m : menus) {
        const QString command = QString::fromLatin1(m.command);
        EXPECT_EQ(entered(m.items, m.above), command + m.at);
        EXPECT_EQ(entered(m.items, m.at), command + m.at);
        EXPECT_EQ(entered(m.items, m.below), command + m.below);
        // That menu's set point is now the one typed in idle, with the same bound.
        type(m.above);
        sent();
        menu->cmdEnter_Click();
        EXPECT_EQ(sent().first(), command + m.at);
    }
    // The period menu has no bound, so 9999 is sent as typed.
    EXPECT_EQ(entered(4, "9999"), "PER 9999");
}

TEST_F(HbxMenuTest, KeysDoNotOpenAMenuWhileDisplayIsHeld)
{
    // Menu and Mem send nothing and leave the state unchanged while DISPLAY is held. Release goes
    // to idle with only the info timer running.
    menu->cmdDsply_MouseDown();
    sent();
    menu->cmdMenu_Click();
    menu->cmdMem_Click();
    EXPECT_EQ(sent(), QStringList());
    EXPECT_EQ(f().MenuState, hbxstate::DisplayHeld);
    menu->cmdDsply_MouseUp();
    EXPECT_EQ(f().MenuState, hbxstate::Idle);
    EXPECT_FALSE(panel.menuTimer);
    EXPECT_TRUE(panel.infoTimer);
}

TEST_F(HbxMenuTest, FullScaleItemsSendOnlyTheShownOrTypedValue)
{
    // Pots at 128 that a stale edit value could leak from.
    device.reply("80,80,80,80,80\r\n");
    menu->cmdMenu_Click();
    for (int i = 0; i < 6; ++i)
        menu->cmdItem_Click();
    type("2468");
    menu->cmdEnter_Click();
    const auto toItem = [this](int16_t item) {
        // Loops until MenuItem equals the target, so an item missing from the cycle would never
        // return.
        while (f().MenuItem != item)
            menu->cmdItem_Click();
        sent();
    };
    const auto hold = [this](void (HbxMenu::*key)()) {
        // Releasing at 0.1 s gives a single step. IGN lines are removed so only value lines are
        // compared.
        releaseAfter(0.1, [this] { menu->cmdArrow_MouseUp(); });
        (menu.get()->*key)();
        runRepeat();
        QStringList lines = sent();
        lines.removeAll("<>IGN 1");
        lines.removeAll("<>IGN 0");
        return lines;
    };

    toItem(hbxcal::VoltageScale);
    // Enter sends the shown 100. Up then sends 101, and Clear returns to the 100 last entered,
    // leaving Ratings[0] at 100.
    menu->cmdEnter_Click();
    EXPECT_EQ(sent(), QStringList({"CAL:SCAL:VOLT 100"}));
    EXPECT_EQ(hold(&HbxMenu::cmdUp_MouseDown), QStringList({"CAL:SCAL:VOLT 101"}));
    EXPECT_EQ(panel.left, "101");
    menu->cmdClear_MouseUp(); // back to the full scale last entered
    EXPECT_EQ(sent(), QStringList({"<>CLR 0", "CAL:SCAL:VOLT 100"}));
    EXPECT_EQ(context.state.Ratings[0], 100.0f);

    toItem(hbxcal::CurrentScale);
    // Down from the shown 20 sends 19. After 25 is typed, Up sends 26 and shows it in both the
    // entry and the readout.
    EXPECT_EQ(hold(&HbxMenu::cmdDn_MouseDown), QStringList({"CAL:SCAL:CURR 19"}));
    type("25");
    sent();
    EXPECT_EQ(hold(&HbxMenu::cmdUp_MouseDown), QStringList({"CAL:SCAL:CURR 26"}));
    EXPECT_EQ(panel.input + "|" + panel.right, "26|26");
    menu->cmdEnter_Click();
    EXPECT_EQ(sent().first(), "CAL:SCAL:CURR 26");
}

} // namespace
} // namespace dalto::testing
