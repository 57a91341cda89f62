#pragma once
// The command line of dalto-gateway.

#include "gateway/MqttBridge.h"

#include <QHostAddress>
#include <QString>
#include <QStringList>
#include <optional>

namespace dalto::gateway {

struct GatewayOptions {
    static constexpr double DefaultReadingsPerSecond = 5;
    static constexpr int DefaultTimeoutSeconds = 2;

    QString benchFile;
    QString config;                    // the settings file naming the serial devices; empty: the usual one
    QHostAddress listen = QHostAddress::Any; // where the served ports and the metrics listen
    std::optional<MqttSettings> mqtt;
    std::optional<quint16> metricsPort;
    double readingsPerSecond = DefaultReadingsPerSecond;
    int timeoutSeconds = DefaultTimeoutSeconds;
};

struct ParsedGatewayOptions {
    std::optional<GatewayOptions> options; // empty: exit with message
    QString message;                       // the help text or why the command line is refused
    bool failed = false;
};

// arguments: the program name first.
ParsedGatewayOptions ParseGatewayOptions(const QStringList& arguments);

} // namespace dalto::gateway
