#pragma once
// The gateway's MQTT topics, all under dalto/<bench>/:
//   <supply>/state         retained JSON state
//   <supply>/online        retained "true"/"false"
//   <supply>/result        the outcome of the last set
//   <supply>/set/<what>    voltage, current, ovp, ocp (a number) or output (on/off)
//   gateway/online         retained "true"; "false" is the broker's last will

#include <QString>
#include <optional>

namespace dalto::gateway::topics {

QString State(const QString& bench, const QString& supply);
QString Online(const QString& bench, const QString& supply);
QString Result(const QString& bench, const QString& supply);
QString GatewayOnline(const QString& bench);
// The subscription that takes every supply's set topics.
QString SetFilter(const QString& bench);

struct SetTopic {
    QString supply;
    QString quantity; // "voltage", "current", "ovp", "ocp" or "output"
};
// A set topic of bench; none for any other topic.
std::optional<SetTopic> ParseSetTopic(const QString& bench, const QString& topic);

} // namespace dalto::gateway::topics
