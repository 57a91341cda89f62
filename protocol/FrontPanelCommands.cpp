#include "FrontPanelCommands.h"

#include <array>

namespace dalto {

namespace {
const std::array<const char*, SetPointKindCount> Prefixes = {"VOLT ", "CURR ", "VOLT:PROT ", "CURR:PROT "};
} // namespace

QString SetPointCommandPrefix(SetPointKind kind)
{
    return QLatin1String(Prefixes[std::size_t(kind)]);
}

QStringList OutputCommands(bool on)
{
    if (on)
        return {QStringLiteral("OUTP:START")};
    // STOP also ends any hold the panel started, as the front panel's key does.
    return {QStringLiteral("OUTP:STOP"), QStringLiteral("<>IGN 0")};
}

} // namespace dalto
