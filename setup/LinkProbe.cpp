/*
 * Lets the link be tried on other settings: the constructor saves the bus, address and port in the
 * shared state, puts the probed ones in their place and turns Probing on. test then opens the link
 * and asks for its status, and the destructor restores the saved values and reopens the link on
 * them.
 */
#include "LinkProbe.h"

#include "core/BusCode.h"
#include "core/SharedState.h"
#include "link/DeviceLink.h"
#include "protocol/StatusProtocol.h"

namespace dalto {

LinkProbe::LinkProbe(DeviceLink& link, SharedState& state, int16_t bus, const QString& address, int32_t port)
    : link_(link), state_(state)
{
    savedBus_ = state_.BusCode;
    savedAddress_ = state_.DeviceAddress;
    savedPort_ = state_.DevicePort;
    state_.BusCode = bus;
    state_.DeviceAddress = address;
    state_.DevicePort = port;
    state_.Probing = true;
}

LinkProbe::~LinkProbe()
{
    state_.Probing = false;
    state_.BusCode = savedBus_;
    state_.DevicePort = savedPort_;
    state_.DeviceAddress = savedAddress_;
    link_.InitComm();
}

ProbeOutcome LinkProbe::test()
{
    if (!link_.InitComm())
        return ProbeOutcome::OpenFailed;
    link_.WriteDevice(status::Live, false);
    QString reply;
    link_.ReadDevice(reply, status::ReplyTimeout, false);
    // The reply's content is not examined. A failed exchange shows up only as the link having
    // switched the shared bus code to Simulated.
    if (state_.BusCode == bus::Simulated)
        return ProbeOutcome::NoAnswer;
    // Probing stays on after the other outcomes until the destructor clears it.
    state_.Probing = false;
    return ProbeOutcome::Answered;
}

} // namespace dalto
