#pragma once
// What a supply's tile shows for one reading, as texts: the panel's number
// formats for the read-outs and set points, the regulation mode, the output
// and the fault lamps by name. An offline supply shows
// dashes, never a number.

#include "SupplyReading.h"

#include <QString>
#include <QList>

namespace dalto::bench {

// One lamp of the fault word: lit red for a fault, green for REMOTE, which
// tells who is in control.
struct TileLamp {
    QString caption;
    bool lit = false;
    bool fault = true;
};

struct TileTexts {
    QString presence; // "Online", "Offline: why", "Simulated", ...
    QString voltage;  // "12.34 V"
    QString current;
    QString setPoints; // "Set 12.00 V, 1.000 A"
    QString mode;      // "CV", "CC" or empty
    QString output;    // "Output on", "Output off"
    QList<TileLamp> lamps; // the fault word's lamps, lowest bit first
};

inline const QString NoValue = QStringLiteral("--");

TileTexts TileTextsOf(const SupplyReading& reading);

} // namespace dalto::bench
