// dalto-sim: a simulated power supply on TCP and/or a serial line.
#include "sim/CommandProcessor.h"
#include "sim/Device.h"
#include "sim/DiscoveryResponder.h"
#include "sim/SerialEndpoint.h"
#include "sim/ShutdownSignals.h"
#include "sim/SimOptions.h"
#include "sim/TcpEndpoint.h"
#include "sim/TrafficLog.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <vector>

using namespace dalto::sim;

namespace {
// One simulated supply with its own state and, when asked for, its TCP port.
struct Supply {
    // device is declared before processor, so it is built first and already exists when processor
    // is constructed from it.
    explicit Supply(const DeviceConfig& config) : device(config), processor(device) {}
    Device device;
    CommandProcessor processor;
    std::unique_ptr<TcpEndpoint> tcp;
};

// Writes the reason to stderr, prefixed with the program name, and gives main exit code 1 to
// return.
int fail(const QString& message)
{
    std::fprintf(stderr, "dalto-sim: %s\n", qPrintable(message));
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // When no options come back, failed tells the two cases apart: on failure message is the
    // reason and the exit is 1; otherwise message is the help text, printed to stdout with exit 0.
    const ParsedOptions parsed = parseSimOptions(QCoreApplication::arguments());
    if (!parsed.options) {
        if (parsed.failed)
            return fail(parsed.message + QStringLiteral(" (see --help)"));
        std::fputs(qPrintable(parsed.message), stdout);
        return 0;
    }
    const SimOptions& options = *parsed.options;

    TrafficLog log;
    QString error;
    // The log is opened only when a file is named; otherwise the same TrafficLog is still handed
    // to every endpoint unopened.
    if (!options.logFile.isEmpty() && !log.open(options.logFile, &error))
        return fail(QStringLiteral("cannot write the log %1: %2").arg(options.logFile, error));

    std::vector<std::unique_ptr<Supply>> supplies;
    for (int i = 0; i < options.supplies; ++i)
        supplies.push_back(std::make_unique<Supply>(options.device));
    // The serial line, the network name and MAC, and the discovery responder all act for the first
    // supply only.
    Device& device = supplies.front()->device;
    CommandProcessor& processor = supplies.front()->processor;
    QStringList endpoints;

    // Runs only when a TCP host was given. With tcpPort 5025 and 3 supplies the ports are 5025,
    // 5026 and 5027; with tcpPort 0 each asks for port 0 and the system picks a free one.
    for (int i = 0; options.tcpHost && i < options.supplies; ++i) {
        Supply& supply = *supplies[std::size_t(i)];
        const quint16 port = options.tcpPort == 0 ? 0 : quint16(options.tcpPort + i);
        supply.tcp = std::make_unique<TcpEndpoint>(supply.processor, log);
        if (!supply.tcp->listen(*options.tcpHost, port, &error))
            return fail(QStringLiteral("cannot listen on %1:%2: %3").arg(options.tcpHost->toString()).arg(port).arg(error));
        // Stores the port actually bound, which differs from the requested 0, so the device
        // reports the real one.
        supply.device.interfaces.setPort(supply.tcp->port());
        if (options.faultPlan)
            supply.tcp->setFaultPlan(*options.faultPlan);
        endpoints << supply.tcp->description();
    }

    std::unique_ptr<SerialEndpoint> serial;
    if (!options.serialDevice.isEmpty()) {
        // The serial endpoint shares the first supply's processor and device, so TCP and serial
        // commands change the same state.
        serial = std::make_unique<SerialEndpoint>(processor, log, device, options);
        if (!serial->open(&error))
            return fail(QStringLiteral("cannot open %1: %2").arg(options.serialDevice, error));
        if (options.faultPlan)
            serial->setFaultPlan(*options.faultPlan);
        endpoints << serial->description();
    }

    // Name and MAC are set before the responder is created, so discovery answers already carry
    // them.
    if (!options.networkName.isEmpty())
        device.interfaces.setHostName(options.networkName);
    if (!options.macAddress.isEmpty())
        device.interfaces.setMacAddress(options.macAddress);
    std::unique_ptr<DiscoveryResponder> discovery;
    if (options.discoveryHost) {
        discovery = std::make_unique<DiscoveryResponder>(device.interfaces, log);
        if (!discovery->bind(*options.discoveryHost, options.discoveryPort, &error))
            return fail(QStringLiteral("cannot answer discovery on %1:%2: %3")
                            .arg(options.discoveryHost->toString())
                            .arg(options.discoveryPort)
                            .arg(error));
        endpoints << discovery->description();
    }

    // Handlers go in only after every endpoint has opened. A shutdown signal quits the event loop,
    // so exec returns normally and the "stopped" note still gets written.
    ShutdownSignals shutdown;
    if (!shutdown.install())
        return fail(QStringLiteral("cannot install the signal handlers"));
    QObject::connect(&shutdown, &ShutdownSignals::shutdownRequested, &app, &QCoreApplication::quit);

    const QString ready = QStringLiteral("dalto-sim listening on ") + endpoints.join(QStringLiteral(", "));
    log.note(QStringLiteral("sim"), ready);
    std::printf("%s\n", qPrintable(ready));
    // Flushed so that a process reading stdout through a pipe sees the ready line before the event
    // loop starts.
    std::fflush(stdout);

    const int code = app.exec();
    log.note(QStringLiteral("sim"), QStringLiteral("stopped"));
    return code;
}
