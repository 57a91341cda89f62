/*
 * Reads the bench file and returns its error message for that file when reading fails; otherwise
 * builds the Bench window on the moved bench, shows it and hands it to the caller.
 */
#include "BenchStart.h"

#include "BenchWindow.h"
#include "core/BenchFile.h"

namespace dalto::bench {

std::variant<std::unique_ptr<BenchWindow>, QString> OpenBench(AppContext& context, const QString& benchFile,
                                                              const QString& panelProgram)
{
    std::variant<Bench, BenchFileError> read = readBenchFile(benchFile);
    if (const auto* error = std::get_if<BenchFileError>(&read))
        return error->message(benchFile);
    auto window = std::make_unique<BenchWindow>(context, std::move(std::get<Bench>(read)), panelProgram);
    window->show();
    return window;
}

} // namespace dalto::bench
