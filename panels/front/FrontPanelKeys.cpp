// START and STOP, the set keys, the hold keys, the arrow keys and CLEAR.
#include "frmKD.h"

#include "ReadoutValue.h"
#include "SimulatedStatus.h"
#include "app/Application.h"
#include "core/LegacyNumbers.h"
#include "link/DeviceLink.h"
#include "panels/front/menu/MenuItems.h"
#include "protocol/DeviceSettings.h"
#include "protocol/SetPointLimits.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <dialix/tavKnob.h>

namespace dalto::front {

namespace ms = menu::menustate;

namespace {
// How long holdKeyUp waits before the saved menu state comes back.
constexpr int HoldReleaseDelayMs = 400;
// An interval of one millisecond, so a restarted timer fires as soon as events run again.
constexpr int ImmediateMs = 1;
} // namespace

void frmKD::cmdStart_Click()
{
    auto& f = fields();
    const bool potSelected = f.MenuState == ms::Calibration && menu::IsPotItem(f.MenuItem);
    // In calibration, items past the pots ignore START entirely; not even the simulated status
    // changes.
    if (f.MenuState == ms::Calibration && f.MenuItem > menu::calitem::Pots - 1)
        return;
    // From idle, or with a pot selected in calibration, the output is switched on; in any other
    // menu state only the simulated status moves.
    if (f.MenuState == ms::Idle || potSelected) {
        tmrInfo->stop();
        f.RunState = runstate::OutputOn;
        link().WriteDevice(QStringLiteral("OUTP:START"), f.DebugMode);
        setInfoTimerEnabled(true);
    }
    state().SimStatus = SimStatusAfterStart(state().SimStatus);
}

void frmKD::cmdStop_Click()
{
    auto& f = fields();
    tmrInfo->stop();
    f.RunState = runstate::Standby;
    link().WriteDevice(QStringLiteral("OUTP:STOP"), f.DebugMode);
    link().WriteDevice(QStringLiteral("<>IGN 0"), f.DebugMode);
    state().SimStatus = SimStatusAfterStop(state().SimStatus);
    // The info timer comes back below Config, or above Config with an item selected; at Config
    // itself, or above it with no item, it stays stopped.
    if (f.MenuState < ms::Config || (f.MenuState > ms::Config && f.MenuItem != menu::NoItem))
        setInfoTimerEnabled(true);
}

std::optional<float> frmKD::typeSetPoint(const SetKey& key)
{
    SharedState& s = state();
    Prompts& prompts = app().context().prompts;
    const auto kind = SetPointKind(key.index);
    const QString title = QString::fromLatin1(key.title);
    const QString typed = prompts.inputSetPoint(title, menu::NumberText(s.DeviceState[size_t(key.index)]),
                                                SetPointRangeText(kind, s));
    // A cancelled prompt or a refused value sends nothing and returns no value.
    if (typed.isEmpty() || ReportRefusal(prompts, TypedSetPointRefusal(kind, typed, s), title))
        return std::nullopt;
    auto& f = fields();
    // The device gets the typed text exactly as typed after the key's command, so "VOLT " and
    // "12.5" give "VOLT 12.5". The record instead keeps ClampValue's result from Ratings[upper]
    // and Ratings[lower], or 0 when lower is negative.
    link().WriteDevice(QString::fromLatin1(key.command) + typed, f.DebugMode);
    const float stored = ClampValue(typed, s.Ratings[size_t(key.upper)],
                                    key.lower < 0 ? 0.0f : s.Ratings[size_t(key.lower)]);
    s.DeviceState[size_t(key.index)] = stored;
    SaveDeviceState(s);
    // Moved without an event, so the knob sends no second command.
    if (tavKnob* knob = knobFor(key.index))
        knob->SetPositionNoEvent(stored);

    const int16_t before = f.MenuState;
    f.MenuState = key.displayState;
    // The key's display state is shown for displayMs, 0.8 s for the voltage key. If the wait is
    // stopped, the old state is not restored and no CHG is sent.
    if (!beginWait().forSeconds(key.displayMs / 1000.0))
        return stored;
    f.MenuState = before;
    link().WriteDevice(QStringLiteral("<>CHG %1,%2,0").arg(f.MenuState).arg(f.MenuItem), f.DebugMode);
    return stored;
}

void frmKD::cmdVolt_Click()
{
    typeSetPoint({"Voltage Set", "VOLT ", 0, 0, -1, ms::ShowVoltage, 800});
}

void frmKD::cmdCurr_Click()
{
    typeSetPoint({"Current Set", "CURR ", 1, 4, -1, ms::ShowCurrent, 1000});
}

void frmKD::cmdOVT_Click()
{
    typeSetPoint({"OVT Set", "VOLT:PROT ", 2, 2, 3, ms::Ovt, 1000});
}

void frmKD::cmdOCT_Click()
{
    typeSetPoint({"OCT Set", "CURR:PROT ", 3, 6, 7, ms::Oct, 1000});
}

void frmKD::holdKeyDown(int16_t heldState, QPushButton* key)
{
    auto& f = fields();
    tmrInfo->stop();
    tmrMenu->stop();
    f.SavedState = f.MenuState;
    f.MenuState = heldState;
    // The held state goes out with item -1. The saved state lets holdKeyUp return the menu to
    // where it was.
    link().WriteDevice(QStringLiteral("<>CHG %1,-1,%2").arg(heldState).arg(f.MenuMode), f.DebugMode);
    // Runs the info timer's handler once straight away, then lets events run and redraws the key
    // and the window.
    tmrInfo_Timer();
    clock().pump();
    key->update();
    repaint();
}

void frmKD::holdKeyUp()
{
    auto& f = fields();
    // Waits HoldReleaseDelayMs, 400 ms, before restoring the saved state.
    clock().delay(HoldReleaseDelayMs);
    f.MenuState = f.SavedState;
    link().WriteDevice(QStringLiteral("<>CHG %1,%2,%3").arg(f.MenuState).arg(f.MenuItem).arg(f.MenuMode),
                       f.DebugMode);
    // Below Config only the info timer restarts. Otherwise the menu timer does, and in calibration
    // with an item selected the info timer restarts too.
    if (f.MenuState < ms::Config) {
        tmrInfo->setInterval(ImmediateMs);
        setInfoTimerEnabled(true);
        return;
    }
    tmrMenu->setInterval(ImmediateMs);
    setMenuTimerEnabled(true);
    if (f.MenuState == ms::Calibration && f.MenuItem != menu::NoItem) {
        tmrInfo->setInterval(ImmediateMs);
        setInfoTimerEnabled(true);
    }
}

void frmKD::cmdVISet_MouseDown()
{
    holdKeyDown(ms::VoltCurrHeld, cmdVISet);
}

void frmKD::cmdVISet_MouseUp()
{
    holdKeyUp();
}

void frmKD::cmdTRIP_MouseDown()
{
    holdKeyDown(ms::TripHeld, cmdTRIP);
}

void frmKD::cmdTRIP_MouseUp()
{
    holdKeyUp();
}

void frmKD::arrowHeld(bool up)
{
    tmrInfo->stop();
    arrow_.begin(up);
    // Stays true until cmdArrow_MouseUp, and each repeat tick reads it.
    state().ButtonHeld = true;
    const EventWait wait = beginWait();
    link().WriteDevice(QStringLiteral("<>IGN 1"), fields().DebugMode);
    // The wait taken before the write reports whether the program began ending while the write
    // ran; if it did, no first step is made.
    if (!wait.stopped())
        arrowStep();
}

void frmKD::arrowStep()
{
    auto& f = fields();
    // Menu states at or above Calibration use the calibration step.
    f.EditValue = arrow_.step(f.EditValue, f.EditFormat, f.MenuState >= ms::Calibration);
    menu_.ApplyEditValue(arrow_.up() ? menu::EditAction::Up : menu::EditAction::Dn);
    menu_.ShowEditValue();
    menu_.NoteKeyAction();
    const EventWait wait = beginWait();
    tmrInfo_Timer();
    if (wait.stopped())
        return;
    // The pause is timed from here, after the value has been shown and polled.
    arrow_.stepDone();
    setRepeatTimerEnabled(true);
}

void frmKD::tmrRepeat_Timer()
{
    const ArrowHold::Next next = arrow_.next(state().ButtonHeld, beginWait().stopped());
    if (next == ArrowHold::Next::Wait)
        return;
    // Off while the step runs: its poll lets events run, and no tick may start another.
    setRepeatTimerEnabled(false);
    if (next == ArrowHold::Next::Step) {
        arrowStep();
        return;
    }
    // Stop ends the hold without sending "<>IGN 0".
    if (next == ArrowHold::Next::Stop)
        return;
    auto& f = fields();
    // On release, "<>IGN 0" pairs with the "<>IGN 1" sent when the hold began. The info timer
    // restarts only outside the range from ShowVoltage up to Calibration.
    link().WriteDevice(QStringLiteral("<>IGN 0"), f.DebugMode);
    if (f.MenuState < ms::ShowVoltage || f.MenuState >= ms::Calibration)
        setInfoTimerEnabled(true);
}

void frmKD::cmdUp_MouseDown()
{
    arrowHeld(true);
}

void frmKD::cmdDn_MouseDown()
{
    arrowHeld(false);
}

void frmKD::cmdArrow_MouseUp()
{
    // Only the flag clears; the first repeat tick after the pause sees it and ends the hold.
    state().ButtonHeld = false;
}

bool frmKD::eventFilter(QObject* watched, QEvent* event)
{
    // Only cmdClear is filtered; every other object goes to the base filter.
    if (watched != cmdClear)
        return PanelWindow::eventFilter(watched, event);
    bool act = false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF at = mouse->position();
        // Whether the pointer is over the key, in the key's own coordinates; clearKey_ decides
        // what a drag off or back on means.
        const bool inside = at.x() >= 0 && at.x() < cmdClear->width() && at.y() >= 0 &&
                            at.y() < cmdClear->height();
        menu_.NoteKeyAction();
        if (event->type() == QEvent::MouseButtonPress)
            act = clearKey_.mouseDown(inside);
        else if (event->type() == QEvent::MouseButtonRelease)
            act = clearKey_.mouseUp(inside);
        else if (mouse->buttons() != Qt::NoButton)
            act = clearKey_.mouseMove(inside);
        break;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Other keys pass on unfiltered.
        if (key->key() != Qt::Key_Space)
            return false;
        menu_.NoteKeyAction();
        // A held bar repeats (as release and press pairs on X11): only the real
        // press and release move the key.
        if (key->isAutoRepeat())
            return true;
        act = event->type() == QEvent::KeyPress ? clearKey_.spaceDown() : clearKey_.spaceUp();
        break;
    }
    default:
        return false;
    }
    // The key is drawn from clearKey_'s state, not from Qt's own press handling.
    cmdClear->setDown(clearKey_.pressed());
    if (act)
        menu_.ClearKeyAction();
    // The key's own click handling is replaced by the tracking above.
    return true;
}

} // namespace dalto::front
