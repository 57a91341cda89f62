#pragma once
// What the window asks of one bench supply.

#include <QMetaType>
#include <QString>

namespace dalto::bench {

enum class SupplyActionKind { OutputOn, OutputOff, SetVoltage, SetCurrent };

struct SupplyAction {
    SupplyActionKind kind = SupplyActionKind::OutputOff;
    QString value; // the set point as typed, for SetVoltage and SetCurrent
};

} // namespace dalto::bench

Q_DECLARE_METATYPE(dalto::bench::SupplyAction)
