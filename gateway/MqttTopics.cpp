/*
 * Builds the topics as dalto/<bench>/<supply>/<leaf> and parses an incoming set topic back into a
 * supply and a quantity. For bench lab1, "dalto/lab1/psu1/set/voltage" gives psu1 and voltage.
 * "dalto/lab1/psu1/set/power" is refused because power is not in Quantities, and so is any topic
 * under another bench or with other than five levels.
 */
#include "gateway/MqttTopics.h"

#include <QStringList>

namespace dalto::gateway::topics {

namespace {

QString supplyTopic(const QString& bench, const QString& supply, const char* leaf)
{
    return QStringLiteral("dalto/%1/%2/%3").arg(bench, supply, QLatin1String(leaf));
}

// Only these quantities are accepted, and their names are case-sensitive.
const QStringList Quantities = {QStringLiteral("voltage"), QStringLiteral("current"), QStringLiteral("ovp"),
                                QStringLiteral("ocp"), QStringLiteral("output")};

} // namespace

QString State(const QString& bench, const QString& supply) { return supplyTopic(bench, supply, "state"); }
QString Online(const QString& bench, const QString& supply) { return supplyTopic(bench, supply, "online"); }
QString Result(const QString& bench, const QString& supply) { return supplyTopic(bench, supply, "result"); }
QString GatewayOnline(const QString& bench) { return QStringLiteral("dalto/%1/gateway/online").arg(bench); }
// Each + matches exactly one level, for the supply and for the quantity.
QString SetFilter(const QString& bench) { return QStringLiteral("dalto/%1/+/set/+").arg(bench); }

std::optional<SetTopic> ParseSetTopic(const QString& bench, const QString& topic)
{
    const QStringList levels = topic.split(QLatin1Char('/'));
    if (levels.size() != 5 || levels[0] != QLatin1String("dalto") || levels[1] != bench
        || levels[3] != QLatin1String("set") || !Quantities.contains(levels[4]))
        return std::nullopt;
    return SetTopic{levels[2], levels[4]};
}

} // namespace dalto::gateway::topics
