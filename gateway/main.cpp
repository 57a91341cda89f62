// dalto-gateway: shares the supplies of a bench file over SCPI sockets, MQTT and
// Prometheus metrics.
#include "core/BenchFile.h"
#include "gateway/Gateway.h"
#include "gateway/GatewayOptions.h"
#include "gateway/StopSignals.h"

#include <QCoreApplication>

#include <cstdio>

using namespace dalto;
using namespace dalto::gateway;

namespace {
// Writes the message to standard error with the program's name in front and returns 1, the status
// each failed start below exits with.
int fail(const QString& message)
{
    std::fprintf(stderr, "dalto-gateway: %s\n", qPrintable(message));
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const ParsedGatewayOptions parsed = ParseGatewayOptions(QCoreApplication::arguments());
    // No options and no failure means the parser produced text to show instead, such as help; it
    // goes to standard output and the program ends with 0.
    if (!parsed.options) {
        if (parsed.failed)
            return fail(parsed.message + QStringLiteral(" (see --help)"));
        std::fputs(qPrintable(parsed.message), stdout);
        return 0;
    }
    auto bench = readBenchFile(parsed.options->benchFile);
    if (const auto* fault = std::get_if<BenchFileError>(&bench))
        return fail(fault->message(parsed.options->benchFile));

    // The error case has already returned, so the bench is held here and can be moved out of the
    // variant.
    Gateway gateway(std::get<Bench>(std::move(bench)), *parsed.options);
    QString error;
    if (!gateway.start(&error))
        return fail(error);
    StopSignals stop;
    // A stop signal quits the event loop, so app.exec returns and main's locals, the gateway among
    // them, are destroyed.
    QObject::connect(&stop, &StopSignals::stopRequested, &app, &QCoreApplication::quit);
    std::printf("dalto-gateway serving %s\n", qPrintable(gateway.description()));
    // Flushed at once so the line appears before the event loop starts, even when standard output
    // is buffered.
    std::fflush(stdout);
    return app.exec();
}
