/*
 * Runs a subcommand by exact name lookup in a fixed table of thirteen names. A name not in the
 * table prints an error and returns the usage-error exit code, without calling any subcommand.
 */
#include "Subcommands.h"

#include "ConsoleOutput.h"
#include "ExitCodes.h"

#include <array>
#include <utility>

namespace dalto::ctl {

namespace {
const std::array<std::pair<const char*, int (*)(const CtlOptions&)>, 13> Subcommands = {{
    {"query", RunQuery},
    {"send", RunSend},
    {"info", RunInfo},
    {"status", RunStatus},
    {"set", RunSet},
    {"output", RunOutput},
    {"discover", RunDiscover},
    {"gpib-find", RunGpibFind},
    {"modtable", RunModTable},
    {"flash", RunFlash},
    {"run", RunSequence},
    {"bench", RunBench},
    {"shell", RunShell},
}};
} // namespace

int RunSubcommand(const CtlOptions& options)
{
    // The first exact match wins; the comparison is case-sensitive, so "Set" is unknown.
    for (const auto& [name, run] : Subcommands) {
        if (options.subcommand == name)
            return run(options);
    }
    PrintError(QStringLiteral("unknown subcommand ") + QString::fromStdString(options.subcommand));
    return exitcode::UsageError;
}

} // namespace dalto::ctl
