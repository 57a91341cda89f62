#pragma once
// One poll of a served supply as the gateway publishes it: the live "<>STA"
// values, the set points of the last "<>ALL", and when the reply arrived.

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <QStringList>

namespace dalto::gateway {

struct SupplyReading {
    double voltage = 0; // volts, measured
    double current = 0; // amperes, measured
    double setVoltage = 0;
    double setCurrent = 0;
    bool output = false;
    QString mode;        // "CV", "CC" or empty when neither control bit is set
    QStringList status;  // the set state bits by their lamp names
    QStringList faults;  // the set fault bits by their lamp names
    QString time;        // ISO 8601 in UTC with milliseconds: when the reply arrived
};

// The retained state message: {"online": true, "voltage": ..., ...}.
QByteArray StateJson(const SupplyReading& reading);
// The state message of a supply that does not answer: {"online": false, "time": ...}.
QByteArray OfflineStateJson(const QString& time);

// Now, as the "time" of a reading.
QString ReadingTime();

} // namespace dalto::gateway

Q_DECLARE_METATYPE(dalto::gateway::SupplyReading)
