// The KD panel's keys and knobs through its widgets: START/STOP, typed set
// points, the arrow keys' repeat, CLEAR's press tracking, the held keys' mouse
// down and up, a knob drag, and the menu keys reaching the menu.
#include "FrontPanelFixture.h"

#include "panels/front/ReadoutValue.h"

#include <QApplication>
#include <QKeyEvent>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <cmath>
#include <dialix/tavKnob.h>

using namespace dalto;
using namespace dalto::front;
using namespace dalto::testing;

namespace {

// Every test starts on a freshly opened KD panel with standby replies queued for all later writes.
class FrontPanelKeys : public FrontPanelFixture {
protected:
    frmKD* panel = nullptr;
    void SetUp() override
    {
        panel = &open();
        answerEverything();
    }
    // A move event carries NoButton as its button, while press and release carry LeftButton. held
    // gives the buttons down during the event. The event is sent straight to target.
    void mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, target->mapToGlobal(at),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    int count(const QStringList& lines, const QString& prefix)
    {
        // Counts the lines that begin with prefix, not only exact matches.
        return int(std::count_if(lines.begin(), lines.end(), [&](const QString& l) { return l.startsWith(prefix); }));
    }
};

} // namespace

TEST_F(FrontPanelKeys, StartAndStopSendTheirCommandsAndKeepTheSimulatedWord)
{
    panel->cmdStart->click();
    EXPECT_EQ(commands(), (QStringList{"OUTP:START"}));
    EXPECT_EQ(panel->fields().RunState, 4);
    // After START the simulated word holds the three bits shown, and the info timer is running.
    EXPECT_EQ(app->state().SimStatus, 8 | 0x80 | 0x100);
    EXPECT_TRUE(panel->tmrInfo->isActive());
    panel->cmdStop->click();
    // STOP is followed by "<>IGN 0", and the simulated word changes to 72.
    EXPECT_EQ(commands(), (QStringList{"OUTP:STOP", "<>IGN 0"}));
    EXPECT_EQ(panel->fields().RunState, 3);
    EXPECT_EQ(app->state().SimStatus, 72);

    // On a calibration item beyond the pots START does nothing at all; inside a
    // menu it sends nothing but the simulated word still follows.
    panel->fields().MenuState = 10;
    panel->fields().MenuItem = 5;
    // MenuState 10 with item 5 leaves the word at 72. MenuState 9 with item -1 sends no command,
    // but the word still changes to the started value.
    panel->cmdStart_Click();
    EXPECT_EQ(app->state().SimStatus, 72);
    panel->fields().MenuState = 9;
    panel->fields().MenuItem = -1;
    panel->cmdStart_Click();
    EXPECT_TRUE(commands().isEmpty());
    EXPECT_EQ(app->state().SimStatus, 8 | 0x80 | 0x100);
}

TEST_F(FrontPanelKeys, TypedTripLevelIsSentAsTypedAndStoredWithinTheRatings)
{
    auto& s = app->state();
    prompts.values.push_back("1");
    std::vector<int> statesDuringWait;
    // Records the MenuState at each step of the fake clock, which shows the state held during the
    // pause after the value is sent.
    clock.onAdvance([&](double) { statesDuringWait.push_back(panel->fields().MenuState); });
    const double start = clock.now();
    panel->cmdOVT->click();
    clock.onAdvance(nullptr);
    ASSERT_EQ(prompts.valueInputs.size(), 1u);
    // The prompt's title is "OVT Set", and it shows the 16.5 V level the supply reported.
    EXPECT_EQ(prompts.valueInputs[0], (std::pair<QString, QString>{"OVT Set", "16.5"}));
    // The command goes as typed, "1". The stored value is clamped up to Ratings[3], the OVT lower
    // bound in the key table below.
    EXPECT_EQ(commands(), (QStringList{"VOLT:PROT 1", "<>CHG 4,-1,0"}));
    EXPECT_FLOAT_EQ(s.DeviceState[2], s.Ratings[3]);
    EXPECT_FLOAT_EQ(s.DeviceStateSaved[2], s.Ratings[3]);
    // The pause lasts about one fake second. The state stays 7 (the OVT menu) during it and is 4
    // afterwards.
    EXPECT_NEAR(clock.now() - start, 1.0, 0.05);
    ASSERT_FALSE(statesDuringWait.empty());
    EXPECT_EQ(statesDuringWait.front(), 7);
    EXPECT_EQ(panel->fields().MenuState, 4);

    // An empty answer sends nothing.
    prompts.values.push_back("");
    panel->cmdVolt->click();
    EXPECT_TRUE(commands().isEmpty());

    prompts.values.push_back("12.5");
    panel->cmdVolt->click();
    // Typing a voltage moves the knob to 12.5 without the knob sending a second VOLT command.
    EXPECT_EQ(commands(), (QStringList{"VOLT 12.5", "<>CHG 4,-1,0"})); // the knob moved silently
    EXPECT_FLOAT_EQ(panel->knbVolt->value(), 12.5f);
}

TEST_F(FrontPanelKeys, EachSetKeyStoresItsValueWithinItsOwnBounds)
{
    auto& s = app->state();
    // Per key: index into DeviceState, index of its upper rating and of its lower rating, where -1
    // means zero.
    const struct {
        QPushButton* key;
        int index;
        int upper;
        int lower; // -1: zero
    } keys[] = {
        {panel->cmdVolt, 0, 0, -1}, {panel->cmdCurr, 1, 4, -1}, {panel->cmdOVT, 2, 2, 3}, {panel->cmdOCT, 3, 6, 7}};
    for (const auto& k : keys) {
        const float upper = s.Ratings[size_t(k.upper)];
        const float lower = k.lower < 0 ? 0.0f : s.Ratings[size_t(k.lower)];
        // Typed at its own rating (above it the bench's ceiling refuses the value).
        prompts.values.push_back(QString::number(upper));
        k.key->click();
        EXPECT_FLOAT_EQ(s.DeviceState[size_t(k.index)], upper) << k.key->objectName().toStdString();
        // A value 0.5 below the lower bound is stored at the bound, in DeviceStateSaved.
        prompts.values.push_back(QString::number(lower - 0.5));
        k.key->click();
        EXPECT_FLOAT_EQ(s.DeviceStateSaved[size_t(k.index)], lower) << k.key->objectName().toStdString();
    }
}

TEST_F(FrontPanelKeys, HeldUpArrowStepsOneThenThreeThenThirteenDigits)
{
    // The OVT level starts at 1.0, and the menu key opens the OVT menu (state 7).
    app->state().DeviceState[2] = 1.0f;
    panel->cmdMenu->click();
    ASSERT_EQ(panel->fields().MenuState, 7);
    ASSERT_TRUE(panel->cmdUp->isVisibleTo(panel));
    // Moves the mark past the menu's own commands, so only the hold's lines are counted.
    sent();
    const double pressed = clock.now();
    // The hold is released once 8 fake seconds have passed since the press.
    clock.onAdvance([&](double now) {
        if (now - pressed >= 8.0)
            app->state().ButtonHeld = false;
    });
    panel->cmdUp_MouseDown();
    runRepeat(*panel);
    clock.onAdvance(nullptr);

    const QStringList lines = commands();
    // At least 36 lines: "<>IGN 1", at least 33 VOLT:PROT steps and the closing "<>IGN 0".
    ASSERT_GE(lines.size(), 36) << lines.join(" | ").toStdString();
    EXPECT_EQ(lines.front(), "<>IGN 1");
    EXPECT_EQ(lines.back(), "<>IGN 0");
    std::vector<int> digits;
    double previous = 1.0;
    for (const QString& line : lines)
        if (line.startsWith("VOLT:PROT ")) {
            const double value = line.mid(10).toDouble();
            // Each step is converted to hundredths, so one digit equals 0.01 V. A step from 1.01
            // to 1.02 gives 1.
            digits.push_back(int(std::lround((value - previous) * 100)));
            previous = value;
        }
    ASSERT_GE(digits.size(), 33u);
    for (size_t i = 0; i < 33; ++i)
        EXPECT_EQ(digits[i], i < 11 ? 1 : i < 31 ? 3 : 13) << "step " << i + 1;
    EXPECT_EQ(lines[1], "VOLT:PROT 1.01");
    EXPECT_FALSE(panel->tmrInfo->isActive()); // still in the OVT menu
}

TEST_F(FrontPanelKeys, HeldUpArrowOnAPotStopsAt255AndKeepsSendingIt)
{
    auto& f = panel->fields();
    // Calibration menu, item 2, editing a whole number that starts at 252. The commands name pot
    // 3, while the stored value goes to PotValues[2].
    f.MenuState = 10;
    f.MenuItem = 2;
    f.EditFormat = "0";
    f.EditValue = 252;
    const double pressed = clock.now();
    clock.onAdvance([&](double now) {
        if (now - pressed >= 2.0)
            app->state().ButtonHeld = false;
    });
    panel->cmdUp_MouseDown();
    runRepeat(*panel);
    clock.onAdvance(nullptr);
    QStringList pots = commands().filter("CAL:POT");
    ASSERT_GE(pots.size(), 6);
    EXPECT_EQ(pots.mid(0, 3), (QStringList{"CAL:POT 3,253", "CAL:POT 3,254", "CAL:POT 3,255"}));
    pots.erase(pots.begin(), pots.begin() + 3);
    // After the three steps up to 255, every further repeat sends 255 again.
    EXPECT_EQ(pots.count("CAL:POT 3,255"), pots.size());
    EXPECT_EQ(app->state().PotValues[2], 255);
    EXPECT_TRUE(panel->tmrInfo->isActive()); // polling goes on in the calibration menu
}

TEST_F(FrontPanelKeys, HeldArrowEndsAtOnceWhenTheProgramEnds)
{
    // Ended while the arrow is held: no step after the end, and no waiting for the
    // key to come up.
    panel->cmdMenu->click();
    commands();
    double pressed = clock.now();
    // The program ends 0.6 fake seconds into the hold. Releasing at 5 s only stops the loop if the
    // end was missed.
    clock.onAdvance([&](double now) {
        if (now - pressed >= 0.6 && !app->ended())
            app->endProgram();
        if (now - pressed >= 5)
            app->state().ButtonHeld = false; // ends a hold that missed the end
    });
    panel->cmdUp_MouseDown();
    runRepeat(*panel);
    clock.onAdvance(nullptr);
    // The loop ended within a second of the press, after exactly three steps.
    EXPECT_LT(clock.now() - pressed, 1.0);
    EXPECT_EQ(commands().filter("VOLT:PROT ").size(), 3);
}

TEST_F(FrontPanelKeys, ClosingThePanelEndsATypedValuesPauseAtOnce)
{
    prompts.values.push_back("1");
    const double pressed = clock.now();
    // The panel is closed 0.2 s into the one-second pause after a typed OVT level.
    clock.onAdvance([&](double now) {
        if (now - pressed >= 0.2 && !app->ended())
            panel->close();
    });
    panel->cmdOVT->click();
    clock.onAdvance(nullptr);
    EXPECT_TRUE(app->ended());
    EXPECT_LT(clock.now() - pressed, 0.5);
    // The pause was cut short, so the "<>CHG" that ends it was never sent.
    EXPECT_TRUE(commands().filter("<>CHG").isEmpty());
}

TEST_F(FrontPanelKeys, ClearActsOnReleaseOverTheKeyOrByTheSpaceBar)
{
    const QPoint inside(5, 5);
    // A point just left of the key, so the pointer is off it.
    const QPoint outside(-10, 5);
    mouse(panel->cmdClear, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    EXPECT_TRUE(panel->cmdClear->isDown());
    mouse(panel->cmdClear, QEvent::MouseMove, outside, Qt::LeftButton);
    // Moving off the key while it is held lifts it, and a release there sends no "<>CLR 0".
    EXPECT_FALSE(panel->cmdClear->isDown());
    mouse(panel->cmdClear, QEvent::MouseButtonRelease, outside, Qt::NoButton);
    EXPECT_EQ(count(commands(), "<>CLR 0"), 0);

    mouse(panel->cmdClear, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    mouse(panel->cmdClear, QEvent::MouseButtonRelease, inside, Qt::NoButton);
    EXPECT_EQ(count(commands(), "<>CLR 0"), 1);

    // The auto-repeat pairs of a held space bar send nothing. Only the final real release sends
    // one "<>CLR 0".
    QTest::keyPress(panel->cmdClear, Qt::Key_Space);
    // A held bar repeats as release and press pairs marked as auto-repeat.
    for (const QEvent::Type type : {QEvent::KeyRelease, QEvent::KeyPress, QEvent::KeyRelease, QEvent::KeyPress}) {
        QKeyEvent repeat(type, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QApplication::sendEvent(panel->cmdClear, &repeat);
    }
    EXPECT_EQ(count(commands(), "<>CLR 0"), 0);
    QTest::keyRelease(panel->cmdClear, Qt::Key_Space);
    EXPECT_EQ(count(commands(), "<>CLR 0"), 1);
}

TEST_F(FrontPanelKeys, HeldKeysActOnMouseDownAndUpOnlyWhateverThePointerDoesBetween)
{
    const QPoint inside(5, 5);
    const QPoint outside(-10, 5);
    mouse(panel->cmdVISet, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    mouse(panel->cmdVISet, QEvent::MouseMove, outside, Qt::LeftButton);
    mouse(panel->cmdVISet, QEvent::MouseMove, inside, Qt::LeftButton);
    // The press alone enters state 2. Sliding off and back does not lift the key.
    EXPECT_EQ(panel->fields().MenuState, 2);
    EXPECT_TRUE(panel->cmdVISet->isDown());
    mouse(panel->cmdVISet, QEvent::MouseButtonRelease, outside, Qt::NoButton);
    // The press sent "<>CHG 2,-1,0", and the release sent "<>CHG 4,-1,0", even though the pointer
    // was off the key.
    EXPECT_EQ(commands(), (QStringList{"<>CHG 2,-1,0", "<>CHG 4,-1,0"}));
    EXPECT_FALSE(panel->cmdVISet->isDown());

    // The arrow repeats on through a slide off and back, as one loop.
    panel->cmdMenu->click();
    commands();
    const double pressed = clock.now();
    int stage = 0;
    // Each fake clock step drives the hold: off the key at 1.0 s, back on at 1.5 s and released
    // over the key at 3.0 s.
    clock.onAdvance([&](double now) {
        const double held = now - pressed;
        if (stage == 0 && held >= 1.0) {
            stage = 1;
            mouse(panel->cmdUp, QEvent::MouseMove, outside, Qt::LeftButton);
        } else if (stage == 1 && held >= 1.5) {
            stage = 2;
            mouse(panel->cmdUp, QEvent::MouseMove, inside, Qt::LeftButton);
        } else if (stage == 2 && held >= 3.0) {
            stage = 3;
            mouse(panel->cmdUp, QEvent::MouseButtonRelease, inside, Qt::NoButton);
        }
    });
    mouse(panel->cmdUp, QEvent::MouseButtonPress, inside, Qt::LeftButton);
    runRepeat(*panel);
    clock.onAdvance(nullptr);
    EXPECT_GE(clock.now() - pressed, 3.0);
    const QStringList lines = commands();
    // One "<>IGN 1" and one "<>IGN 0" show that the repeat ran as a single loop through the slide.
    EXPECT_EQ(lines.count("<>IGN 1"), 1);
    EXPECT_EQ(lines.count("<>IGN 0"), 1);
    EXPECT_EQ(lines.back(), "<>IGN 0");
}

TEST_F(FrontPanelKeys, KnobDragShowsWhileTurningAndSendsOneTruncatedCommand)
{
    tavKnob* knob = panel->knbVolt;
    auto* face = knob->findChild<QWidget*>("pctKnob");
    ASSERT_NE(face, nullptr);
    const QPointF centre(face->width() / 2.0, face->height() / 2.0);
    // Points on a circle at 0.8 of the face's half size. Angle π/2 is the top centre, and a larger
    // angle moves the point to the right from there, that is clockwise on screen.
    const auto at = [&](double angle) {
        return QPointF(centre.x() - centre.x() * 0.8 * std::cos(angle), centre.y() - centre.y() * 0.8 * std::sin(angle))
            .toPoint();
    };
    QTest::mousePress(face, Qt::LeftButton, {}, at(M_PI / 2));
    // Forty steps of π/12 (15 degrees each) turn the pointer 600 degrees in all.
    for (int step = 1; step <= 40; ++step)
        mouse(face, QEvent::MouseMove, at(M_PI / 2 + step * M_PI / 12), Qt::LeftButton);
    // While dragging, nothing is sent, polling is stopped and the readout follows the knob through
    // ShowValueText.
    EXPECT_TRUE(commands().isEmpty());
    EXPECT_FALSE(panel->tmrInfo->isActive());
    const float turned = knob->value();
    ASSERT_GT(turned, 0.0f);
    EXPECT_EQ(panel->txtVolt->text(), ShowValueText(turned, "0.00"));
    QTest::mouseRelease(face, Qt::LeftButton, {}, at(M_PI / 2 + 40 * M_PI / 12));

    const QString shown = ShowValueText(knob->value(), "0.00");
    // On release one VOLT command is sent with the text shown. Both stored values take that shown
    // number, not the knob's raw value.
    EXPECT_EQ(commands(), (QStringList{"VOLT " + shown}));
    EXPECT_FLOAT_EQ(app->state().DeviceState[0], shown.toFloat());
    EXPECT_FLOAT_EQ(app->state().DeviceStateSaved[0], shown.toFloat());
    // Polling resumes after the release.
    EXPECT_TRUE(panel->tmrInfo->isActive());

    // Moves made by the panel itself send nothing.
    knob->SetPositionNoEvent(3.0f);
    EXPECT_TRUE(commands().isEmpty());
}

TEST_F(FrontPanelKeys, KnobSendsTheWholeReadOutInTheGeneralNumberForm)
{
    app->state().VoltFormat = ""; // full scale above 8000
    app->state().Ratings[0] = 20000;
    panel->knbVolt->setMaximum(20000);
    panel->knbVolt->SetPositionNoEvent(12345.678f);
    emit panel->knbVolt->Change();
    // With no format, the readout and the command both carry every digit, 12345.678.
    EXPECT_EQ(panel->txtVolt->text(), "12345.678");
    EXPECT_EQ(commands(), (QStringList{"VOLT 12345.678"}));
}

TEST_F(FrontPanelKeys, MenuKeysWalkTheMenuAndSwapTheKeysShown)
{
    panel->cmdMenu->click();
    // The menu key sends "<>CHG 7,-1,2", swaps polling for the menu timer and disables the volt
    // key and the knob.
    EXPECT_TRUE(commands().contains("<>CHG 7,-1,2"));
    EXPECT_FALSE(panel->tmrInfo->isActive());
    EXPECT_TRUE(panel->tmrMenu->isActive());
    EXPECT_FALSE(panel->cmdVolt->isEnabled());
    EXPECT_FALSE(panel->knbVolt->knobEnabled());
    // The panel's timers are silenced, so the menu tick is run by hand. It shows 16.50 in the volt
    // readout and blanks the current one.
    panel->menuEngine().tmrMenu_Timer();
    EXPECT_EQ(panel->txtVolt->text(), "16.50");
    EXPECT_EQ(panel->txtCurr->text(), "");

    panel->cmdItem->click();
    panel->cmdItem->click();
    // Two item presses reach state 9, where the arrows are hidden.
    EXPECT_EQ(panel->fields().MenuState, 9);
    EXPECT_FALSE(panel->cmdUp->isVisibleTo(panel));
    // With the blink phase off, the next tick shows "ConF" in the volt readout.
    panel->fields().BlinkPhase = false;
    panel->menuEngine().tmrMenu_Timer();
    EXPECT_EQ(panel->txtVolt->text(), "ConF");

    mouse(panel->cmdClear, QEvent::MouseButtonPress, {3, 3}, Qt::LeftButton);
    mouse(panel->cmdClear, QEvent::MouseButtonRelease, {3, 3}, Qt::NoButton);
    // CLEAR leaves the menu for state 4, sends "<>CHG 0,-1,0" and turns polling and the knob back
    // on.
    EXPECT_EQ(panel->fields().MenuState, 4);
    EXPECT_TRUE(commands().contains("<>CHG 0,-1,0"));
    EXPECT_TRUE(panel->tmrInfo->isActive());
    EXPECT_TRUE(panel->knbVolt->knobEnabled());
}

TEST_F(FrontPanelKeys, TranscriptIsSavedWholeOrTheFailureIsReported)
{
    panel->rtbTranx->setTranscriptText("VOLT 1\r\n");
    const QString path = dir.filePath("tranx.txt");
    prompts.files.push_back(path);
    panel->cmdSave->click();
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // The saved file holds the transcript text followed by one more newline.
    EXPECT_EQ(saved.readAll(), "VOLT 1\r\n\n");
    EXPECT_TRUE(prompts.messages.empty());

    // A path inside folders that do not exist fails, and exactly one message reports it.
    prompts.files.push_back(dir.filePath("missing/folder/tranx.txt"));
    panel->cmdSave->click();
    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.startsWith("The transcript could not be saved to "));

    panel->cmdClearText->click();
    EXPECT_EQ(panel->rtbTranx->transcriptText(), "");
}
