#pragma once
// What the gateway asks of one supply's link, and what comes back. Each request
// is answered by exactly one result, so the one who asks knows when the link is
// free for the next.

#include "gateway/SupplyReading.h"

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <cstdint>
#include <optional>

namespace dalto::gateway {

struct SupplyRequest {
    enum class Kind {
        Open,      // open the bus and read the ratings
        Reconnect, // try a lost supply again
        Line,      // a client's line, as it came
        Poll,      // the live readings (and, with settings, the set points)
        Set,       // a set point or the output, checked against the limits
        KeepAlive, // the keep-alive line feed of an idle TCP/IP link
    };
    explicit SupplyRequest(Kind kind = Kind::Poll) : kind(kind) {}

    Kind kind;
    uint64_t id = 0;
    QByteArray line;           // Line: without its line end
    bool expectsReply = false; // Line
    bool withSettings = false; // Poll
    QString quantity;          // Set: "voltage", "current", "ovp", "ocp" or "output"
    QString value;             // Set: a number, or "on"/"off" for the output
};

struct SupplyResult {
    uint64_t id = 0;
    SupplyRequest::Kind kind = SupplyRequest::Kind::Poll;
    bool online = false;       // the supply answered; false: it is lost
    QString error;             // why the request was not carried out; empty when it was
    QByteArray reply;          // Line: the reply line with its line end, when one came
    std::optional<SupplyReading> reading; // Poll
    double seconds = 0;        // how long the link took
};

} // namespace dalto::gateway

Q_DECLARE_METATYPE(dalto::gateway::SupplyRequest)
Q_DECLARE_METATYPE(dalto::gateway::SupplyResult)
