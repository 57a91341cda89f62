/*
 * Turns a quantity name and the value's text into the front panel's set-point command, or into an
 * error text with an empty command. The value is parsed, checked against a lower bound taken from
 * the supply's ratings and then by SetPointRefusal, and written in the voltage or current display
 * format held in the shared state.
 */
#include "SetPoint.h"

#include "panels/front/ReadoutValue.h"
#include "protocol/FrontPanelCommands.h"
#include "protocol/SetPointLimits.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace dalto::ctl {

namespace {

// A name accepted as the quantity, the unit quoted in range errors, and the kind that picks the
// rating indices and the command prefix.
struct Quantity {
    const char* name;
    const char* unit;
    SetPointKind kind;
};

const std::array<Quantity, 4> Quantities = {{
    {"voltage", "V", SetPointKind::Voltage},
    {"current", "A", SetPointKind::Current},
    {"ovp", "V", SetPointKind::OverVoltage},
    {"ocp", "A", SetPointKind::OverCurrent},
}};

} // namespace

SetPointCommand MakeSetPointCommand(const QString& quantity, const QString& valueText, const SharedState& state)
{
    // The name must match exactly: "voltage" is found, "Voltage" is refused.
    const auto found = std::find_if(Quantities.begin(), Quantities.end(),
                                    [&](const Quantity& q) { return quantity == QLatin1String(q.name); });
    if (found == Quantities.end())
        return {{}, QStringLiteral("cannot set ") + quantity};
    bool ok = false;
    // Surrounding blanks are trimmed, so " 12.5 " parses as 12.5.
    const double value = valueText.trimmed().toDouble(&ok);
    // Text that parses to an infinity or NaN is refused here, before any comparison with the
    // ratings.
    if (!ok || !std::isfinite(value))
        return {{}, QStringLiteral("%1 wants a number, got: %2").arg(quantity, valueText)};
    // Set points start at 0, trip levels at 10 % of full scale; the highest value
    // is the bench's ceiling.
    const bool volts = found->kind == SetPointKind::Voltage || found->kind == SetPointKind::OverVoltage;
    const QString& format = volts ? state.VoltFormat : state.CurrFormat;
    const int lowerIndex = LowerRatingIndex(found->kind);
    // A negative index means the quantity has no lower rating, so its lower bound is 0.
    const float lower = lowerIndex < 0 ? 0.0f : state.Ratings[std::size_t(lowerIndex)];
    const float upper = state.Ratings[std::size_t(UpperRatingIndex(found->kind))];
    // Only the lower bound is compared here; the error text still quotes the whole range, lower to
    // upper, in the display format.
    if (value < lower) {
        return {{}, QStringLiteral("%1 %2 is outside %3 to %4 %5")
                        .arg(quantity, valueText, front::ShowValueText(lower, format),
                             front::ShowValueText(upper, format), QLatin1String(found->unit))};
    }
    if (const auto refusal = SetPointRefusal(found->kind, value, state))
        return {{}, *refusal};
    // The value is narrowed to float and formatted as the display would show it, then appended to
    // the kind's prefix.
    return {SetPointCommandPrefix(found->kind) + front::ShowValueText(float(value), format), {}};
}

} // namespace dalto::ctl
