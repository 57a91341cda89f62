// The poll tick: ask for the live status, close this panel when another one has
// become current, then lamps, read-outs and the run state from the reply.
#include "frmKD.h"

#include "ReadoutValue.h"
#include "app/Application.h"
#include "core/LegacyNumbers.h"
#include "protocol/StatusProtocol.h"

#include <QLineEdit>
#include <QTimer>
#include <dialix/tavKnob.h>

namespace dalto::front {

// One poll tick of the KD panel. It refuses to start while another exchange is pending and asks
// the device for its status. It closes this panel when another one has become current. Otherwise
// it paints the lamps and read-outs from the decoded reply, then derives the run state from the
// status bits now shown.
void frmKD::tmrInfo_Timer()
{
    if (polling_)
        return;
    // This is raised before beginWait lets events run, so a tick or key press arriving during the
    // wait returns at the guard above instead of starting a second exchange.
    polling_ = true;
    const EventWait wait = beginWait();
    restartPollInterval();
    menu_.CheckCalibrationTimeout();
    if (wait.stopped())
        return;

    const std::optional<QString> reply = askStatus();
    if (!reply || closeIfNotCurrent())
        return;

    const SimulatedSupply stand{fields().RunState, knbVolt->value(), knbCurr->value(),
                                state().SimStatus, state().SimAlarms};
    const auto reading = ReadStatusReply(*reply, stand);
    if (!showStatus(reading, QStringLiteral("Error retrieving state information:"), *reply))
        return;
    showReadouts(*reading);
    // This runs after showStatus has copied the reply's status bits into StatusBitsShown, so the
    // run state follows this tick's reply.
    fields().RunState = RunState(fields().RunState, StatusBitsShown);
}

void frmKD::showReadouts(const StatusReading& reading)
{
    const SharedState& s = state();
    // In the held states the read-outs show saved values: set points 0 and 1, or trip levels 2 and
    // 3. Calibration and every other state show the measured voltage and current.
    switch (fields().MenuState) {
    case menu::menustate::VoltCurrHeld:
        ShowValue(menu::ReadOut::Volt, s.DeviceStateSaved[0], s.VoltFormat);
        ShowValue(menu::ReadOut::Curr, s.DeviceStateSaved[1], s.CurrFormat);
        break;
    case menu::menustate::TripHeld:
        ShowValue(menu::ReadOut::Volt, s.DeviceStateSaved[2], s.VoltFormat);
        ShowValue(menu::ReadOut::Curr, s.DeviceStateSaved[3], s.CurrFormat);
        break;
    case menu::menustate::Calibration:
        ShowValue(menu::ReadOut::Volt, float(reading.voltage), s.VoltFormat);
        ShowValue(menu::ReadOut::Curr, float(reading.current), s.CurrFormat);
        menu_.ShowCalItem();
        break;
    default:
        txtVolt->setText(legacy::format(reading.voltage, s.VoltFormat));
        txtCurr->setText(legacy::format(reading.current, s.CurrFormat));
        menu_.ShowEditValue();
        break;
    }
}

} // namespace dalto::front
