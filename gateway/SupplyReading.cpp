/*
 * Turns a supply reading into the compact JSON state messages the gateway publishes, and gives
 * readings their time as the current UTC clock.
 */
#include "gateway/SupplyReading.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace dalto::gateway {

QByteArray StateJson(const SupplyReading& reading)
{
    // Status and faults become JSON string arrays; online is fixed at true here, because a supply
    // that does not answer has its own message below.
    const QJsonObject state{
        {QStringLiteral("online"), true},
        {QStringLiteral("voltage"), reading.voltage},
        {QStringLiteral("current"), reading.current},
        {QStringLiteral("set_voltage"), reading.setVoltage},
        {QStringLiteral("set_current"), reading.setCurrent},
        {QStringLiteral("output"), reading.output},
        {QStringLiteral("mode"), reading.mode},
        {QStringLiteral("status"), QJsonArray::fromStringList(reading.status)},
        {QStringLiteral("faults"), QJsonArray::fromStringList(reading.faults)},
        {QStringLiteral("time"), reading.time},
    };
    return QJsonDocument(state).toJson(QJsonDocument::Compact);
}

QByteArray OfflineStateJson(const QString& time)
{
    // Only online and time, since nothing else is known of a supply that does not answer.
    const QJsonObject state{{QStringLiteral("online"), false}, {QStringLiteral("time"), time}};
    return QJsonDocument(state).toJson(QJsonDocument::Compact);
}

QString ReadingTime()
{
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

} // namespace dalto::gateway
