/*
 * Turns one supply reading into the texts its tile shows. Every value starts as dashes, and the
 * lamp list is built from the captions alone, unlit, so a reading with no status still shows every
 * lamp. Only when a status is present are the read-outs, set points, mode and output filled in.
 */
#include "TileTexts.h"

#include "core/LegacyNumbers.h"
#include "panels/front/ReadoutValue.h"
#include "protocol/StatusBitNames.h"

namespace dalto::bench {

namespace {

// Status-word bits of the two regulation lamps.
constexpr int VoltageControlBit = 8;
constexpr int CurrentControlBit = 10;

QString presenceText(const SupplyReading& reading)
{
    switch (reading.presence) {
    case SupplyPresence::Connecting:
        return QStringLiteral("Connecting");
    case SupplyPresence::Online:
        return QStringLiteral("Online");
    case SupplyPresence::Simulated:
        return QStringLiteral("Simulated: no supply, made-up values");
    case SupplyPresence::Released:
        return QStringLiteral("In its own panel");
    case SupplyPresence::Offline:
        break;
    }
    // Offline, and any value the switch does not name, ends here; a reason of "timeout" gives
    // "Offline: timeout".
    return reading.reason.isEmpty() ? QStringLiteral("Offline") : QStringLiteral("Offline: ") + reading.reason;
}

QString withUnit(const QString& number, const char* unit)
{
    // "12.34" with "V" gives "12.34 V".
    return number + QLatin1Char(' ') + QLatin1String(unit);
}

} // namespace

TileTexts TileTextsOf(const SupplyReading& reading)
{
    TileTexts texts;
    texts.presence = presenceText(reading);
    texts.voltage = NoValue;
    texts.current = NoValue;
    texts.setPoints = QStringLiteral("Set ") + NoValue;
    texts.output = NoValue;
    // Bits with no caption get no lamp, so the list holds only the captioned bits, lowest first.
    for (int bit = 0; bit < int(front::StatusBits{}.size()); ++bit) {
        const QString caption = statusbits::FaultLampCaption(bit);
        if (caption.isEmpty())
            continue;
        const bool lit = reading.status && reading.status->faultBits[std::size_t(bit)];
        // The Remote lamp is marked as no fault, so when lit it shows green rather than red.
        texts.lamps.append({caption, lit, bit != front::faultbit::Remote});
    }
    if (!reading.status)
        return texts;
    const front::StatusReading& status = *reading.status;
    texts.voltage = withUnit(legacy::format(status.voltage, reading.voltFormat), "V");
    texts.current = withUnit(legacy::format(status.current, reading.currFormat), "A");
    texts.setPoints = QStringLiteral("Set %1, %2")
                          .arg(withUnit(front::ShowValueText(reading.setVoltage, reading.voltFormat), "V"),
                               withUnit(front::ShowValueText(reading.setCurrent, reading.currFormat), "A"));
    // Current control is checked first, so a word with both bits set shows CC; with neither bit
    // set, the mode stays empty.
    if (status.statusBits[CurrentControlBit])
        texts.mode = QStringLiteral("CC");
    else if (status.statusBits[VoltageControlBit])
        texts.mode = QStringLiteral("CV");
    texts.output = reading.outputOn ? QStringLiteral("Output on") : QStringLiteral("Output off");
    return texts;
}

} // namespace dalto::bench
