#pragma once
// What the front panels send to set a level and to switch the output, the same
// on every series. daltoctl and the sequencer send these too, so that a supply
// sees one vocabulary whoever drives it.

#include "core/BenchLimits.h"

#include <QString>
#include <QStringList>

namespace dalto {

// The command a set point's value follows: "VOLT ", "CURR ", "VOLT:PROT ", "CURR:PROT ".
QString SetPointCommandPrefix(SetPointKind kind);

// What START sends (on) and what STOP sends (off).
QStringList OutputCommands(bool on);

} // namespace dalto
