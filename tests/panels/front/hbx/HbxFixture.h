/*
 * Builds an HbxMenu over the link, the shared context and a FakeHbxPanel, with fixed ratings,
 * formats, set points and pot values, and leaves it idle with its start-up traffic discarded. The
 * fake implements HbxMenuHost by recording into public fields what the engine asks for: readouts,
 * memory and entry text, lamp colours by set and key, and knob and timer switches. It also counts
 * polls and takes shown status and fault bits from arrays the test fills. Tests call the engine's
 * slots, then read the fake panel and the lines returned by sent(). Fake time is moved with
 * tickFor, releaseAfter and runRepeat.
 */
#pragma once
// The HBX engine on a scripted RS-232 device and the fake clock, with a panel
// that remembers what it was told.

#include "panels/front/hbx/HbxMenu.h"

#include "QStringPrinter.h"
#include "link/LinkFixture.h"

#include <QStringList>
#include <array>
#include <map>
#include <utility>


namespace dalto::testing {

using namespace dalto::front::hbx;

class FakeHbxPanel final : public HbxMenuHost {
public:
    // Volt writes to `left`; every other readout writes to `right`.
    void setReadOut(ReadOut which, const QString& text) override { (which == ReadOut::Volt ? left : right) = text; }
    void ShowValue(ReadOut which, float value, const QString& format) override
    {
        // Records "=value format" instead of formatting, so a test can tell ShowValue apart from
        // plain setReadOut text.
        setReadOut(which, QStringLiteral("=%1 %2").arg(value).arg(format));
    }
    void setMemoryText(const QString& text) override { memory = text; }
    QString inputText() const override { return input; }
    void setInputText(const QString& text) override { input = text; }
    // lamp() uses operator[], so reading a key never set inserts it and returns a
    // value-initialised colour.
    void setLamp(LampSet set, int key, LampColour colour) override { lamps[{set, key}] = colour; }
    void lampsOff(LampSet set) override
    {
        for (auto& [lamp, colour] : lamps)
            if (lamp.first == set)
                colour = LampColour::Off;
    }
    // Turns off every Mode lamp except keys 6 and 7, which keep their colour.
    void ModeLampsOff() override
    {
        for (auto& [lamp, colour] : lamps)
            if (lamp.first == LampSet::Mode && lamp.second != 6 && lamp.second != 7)
                colour = LampColour::Off;
    }
    // at() throws std::out_of_range for bits outside 0 to 16; tests set entries to say what the
    // panel shows.
    bool StatusBitShown(int bit) const override { return statusBits.at(bit); }
    bool FaultBitShown(int bit) const override { return faultBits.at(bit); }
    void enableKnobs(bool enabled) override { knobs = enabled; }
    // Placement, the menu interval and repaint are not recorded, so no test can check them.
    void placeKnobs() override {}
    void setMenuTimerEnabled(bool enabled) override { menuTimer = enabled; }
    void setMenuTimerInterval(int) override {}
    void setInfoTimerEnabled(bool enabled) override { infoTimer = enabled; }
    void setRepeatTimerEnabled(bool enabled) override { repeatTimer = enabled; }
    // Only counted; nothing is read from the device here.
    void poll() override { ++polls; }
    void repaint() override {}

    LampColour lamp(LampSet set, int key) { return lamps[{set, key}]; }

    QString left, right, memory, input;
    std::array<bool, 17> statusBits{}, faultBits{};
    // knobs starts true so a test can see the engine turn the knobs off.
    bool knobs = true, menuTimer = false, infoTimer = false, repeatTimer = false;
    int polls = 0;

private:
    std::map<std::pair<LampSet, int>, LampColour> lamps;
};

class HbxFixture : public LinkFixture {
protected:
    void SetUp() override
    {
        // ASSERT in SetUp ends the test's setup if the link cannot start.
        ASSERT_TRUE(start(1));
        auto& s = context.state;
        // Ratings[0] is the voltage full scale that the scale tests show and change.
        s.Ratings = {100, 0, 110, 10, 20, 0, 22, 2};
        s.VoltFormat = "0.0";
        s.CurrFormat = "0.00";
        // Live and saved values start equal. Set point 0 is 12, which the Up tests step to 12.1,
        // 12.2 and 12.3.
        s.DeviceState = s.DeviceStateSaved = {12, 2, 50, 5, 30, 3};
        s.PotValues = s.PotValuesSaved = {128, 128, 128, 128, 128};
        // Built after the state so it sees these values. ExitMenu makes it idle, and sent()
        // discards that traffic.
        menu = std::make_unique<HbxMenu>(*link, context, panel);
        menu->ExitMenu();
        sent();
    }

    // Command lines sent since the last call.
    QStringList sent()
    {
        // Tests call this once to discard earlier lines and again to read what a single step sent.
        return device.linesSince(sentFrom);
    }

    // Keys typed into the entry display, one change each.
    void type(const QString& keys)
    {
        // Appends one character, then fires the change handler, just as a real edit fires one
        // change per key.
        for (QChar key : keys) {
            panel.input += key;
            menu->txtInput_Change();
        }
    }

    // Ticks in 0.1 s steps while the clock is short of the end, so at least `seconds` pass; 9.9
    // takes about 99 ticks.
    void tickFor(double seconds)
    {
        for (double end = clock.now() + seconds; clock.now() < end;) {
            clock.advance(0.1);
            menu->tmrMenu_Timer();
        }
    }

    // A held key let go after seconds, through the window events the key's loop runs.
    // Ticks of the repeat timer on the fake clock until a held arrow's repeat ends.
    void runRepeat()
    {
        // Ends only when the engine turns the repeat timer off. The pump before each tick lets a
        // due release callback run.
        while (panel.repeatTimer) {
            clock.pump();
            menu->tmrRepeat_Timer();
        }
    }

    // The callback stays registered, so `done` makes the release fire only on the first advance
    // that reaches `at`.
    void releaseAfter(double seconds, std::function<void()> release)
    {
        const double at = clock.now() + seconds;
        clock.onAdvance([at, release, done = false](double now) mutable {
            if (!done && now >= at) {
                done = true;
                release();
            }
        });
    }

    HbxFields& f() { return menu->fields(); }

    FakeHbxPanel panel;
    std::unique_ptr<HbxMenu> menu;
    // Never changed by this fixture.
    qsizetype sentFrom = 0;
};

} // namespace dalto::testing
