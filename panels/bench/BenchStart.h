#pragma once
// dalto-panel --bench FILE: reads the bench file whole and opens the Bench
// window on it. A bench file with a fault is refused with its line, and
// nothing is opened.

#include "core/AppContext.h"

#include <QString>
#include <memory>
#include <variant>

namespace dalto::bench {

class BenchWindow;

// The window, shown; or the bench file's fault as the message to print.
std::variant<std::unique_ptr<BenchWindow>, QString> OpenBench(AppContext& context, const QString& benchFile,
                                                              const QString& panelProgram);

} // namespace dalto::bench
