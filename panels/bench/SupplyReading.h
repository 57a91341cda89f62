#pragma once
// What one poll of a bench supply tells the window: whether the supply is there,
// what it measured and what it is set to. A supply that does not answer carries
// no measurement at all, so that nothing made up can be shown for it.

#include "panels/front/StatusReply.h"
#include "protocol/SetPointLimits.h"

#include <QMetaType>
#include <QString>
#include <optional>

namespace dalto::bench {

enum class SupplyPresence {
    Connecting, // not polled yet
    Online,     // answered this poll
    Offline,    // stopped answering, or never answered; tried again every few seconds
    Simulated,  // the bench file names no bus for it (Bus=sim): the values are made up
    Released,   // its connection is handed to its own panel window
};

struct SupplyReading {
    SupplyPresence presence = SupplyPresence::Connecting;
    QString reason;                             // why it is offline
    double time = 0;                            // steady clock, seconds
    std::optional<front::StatusReading> status; // only when online or simulated
    bool outputOn = false;
    float setVoltage = 0;
    float setCurrent = 0;
    QString voltFormat;
    QString currFormat;
    SupplyRatings ratings{};
};

} // namespace dalto::bench

Q_DECLARE_METATYPE(dalto::bench::SupplyReading)
