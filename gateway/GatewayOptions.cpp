/*
 * Turns the gateway's command line into GatewayOptions through QCommandLineParser and checks each
 * value, returning at the first one it refuses. The result carries either the options, or a
 * message whose failed flag tells help text (false) from a refusal (true). The MQTT user, password
 * and CA options are only taken together with --mqtt. The password file is read while parsing, so
 * a file that cannot be read stops start-up before anything is opened.
 */
#include "gateway/GatewayOptions.h"

#include <QCommandLineParser>
#include <QFile>

namespace dalto::gateway {

namespace {

// The upper bound for --rate: 100 readings per second is one every 10 ms.
constexpr double MaximumReadingsPerSecond = 100;
constexpr int MaximumTimeoutSeconds = 3600;

// No options plus failed = true, so the caller reports the message as an error rather than as
// help.
ParsedGatewayOptions failure(const QString& message)
{
    return {std::nullopt, message, true};
}

std::optional<quint16> portNumber(const QString& text)
{
    bool ok = false;
    // toUInt refuses a sign, an empty text and non-digits. Values above 65535 are refused below,
    // but 0 passes here; brokerAddress refuses 0 itself.
    const uint port = text.toUInt(&ok);
    if (!ok || port > 65535)
        return std::nullopt;
    return quint16(port);
}

// "HOST:PORT"; the port defaults to 1883.
std::optional<std::pair<QString, int>> brokerAddress(const QString& text)
{
    // Splits at the last colon: "broker.lan:8883" gives broker.lan and 8883, "broker.lan" gives
    // port 1883, ":1883" has an empty host and is refused, and "broker.lan:" leaves an empty port
    // text that portNumber refuses.
    const qsizetype colon = text.lastIndexOf(u':');
    const QString host = colon < 0 ? text : text.left(colon);
    if (host.isEmpty())
        return std::nullopt;
    if (colon < 0)
        return std::pair{host, 1883};
    const auto port = portNumber(text.mid(colon + 1));
    if (!port || *port == 0)
        return std::nullopt;
    return std::pair{host, int(*port)};
}

// The first line of the file, so that the password never shows in a process list.
std::optional<QString> passwordFrom(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read the MQTT password file %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    // Only the first line is read, and trimmed() drops its line end and spaces. An empty file
    // gives an empty password.
    return QString::fromUtf8(file.readLine()).trimmed();
}

} // namespace

ParsedGatewayOptions ParseGatewayOptions(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Shares the supplies of a bench file: each on its Serve port as a plain SCPI socket for any number of\n"
        "clients, and all of them on an MQTT broker and a Prometheus endpoint."));
    // Help is an ordinary option here, so it is checked after parsing and returned as a message
    // rather than printed by the parser.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help."));
    const QCommandLineOption bench(QStringLiteral("bench"), QStringLiteral("The bench file naming the supplies."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption config(QStringLiteral("config"),
                                    QStringLiteral("The settings file whose [Serial_Ports] name the serial devices."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption listen(QStringLiteral("listen"),
                                    QStringLiteral("Address the served ports and the metrics listen on (all)."),
                                    QStringLiteral("ADDRESS"));
    const QCommandLineOption mqtt(QStringLiteral("mqtt"), QStringLiteral("Publish to the MQTT broker at HOST:PORT."),
                                  QStringLiteral("HOST:PORT"));
    const QCommandLineOption mqttUser(QStringLiteral("mqtt-user"), QStringLiteral("User name at the broker."),
                                      QStringLiteral("NAME"));
    const QCommandLineOption mqttPassword(QStringLiteral("mqtt-password-file"),
                                          QStringLiteral("File whose first line is the broker password."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption mqttCa(QStringLiteral("mqtt-cafile"),
                                    QStringLiteral("Connect to the broker with TLS, trusting the certificates in FILE."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption metrics(QStringLiteral("metrics"),
                                     QStringLiteral("Serve Prometheus metrics on PORT (/metrics)."),
                                     QStringLiteral("PORT"));
    const QCommandLineOption rate(QStringLiteral("rate"),
                                  QStringLiteral("Readings per second and supply for MQTT and the metrics (5)."),
                                  QStringLiteral("N"));
    const QCommandLineOption timeout(QStringLiteral("timeout"),
                                     QStringLiteral("Seconds a supply may take to reply (2)."), QStringLiteral("S"));
    parser.addOptions({help, bench, config, listen, mqtt, mqttUser, mqttPassword, mqttCa, metrics, rate, timeout});

    // parse() rather than process(): an unknown option comes back as errorText instead of ending
    // the program.
    if (!parser.parse(arguments))
        return failure(parser.errorText());
    // Help takes precedence over every other check, even when --bench is missing.
    if (parser.isSet(help))
        return {std::nullopt, parser.helpText(), false};
    if (!parser.positionalArguments().isEmpty())
        return failure(QStringLiteral("unexpected argument: ") + parser.positionalArguments().first());
    if (!parser.isSet(bench))
        return failure(QStringLiteral("--bench FILE is needed"));

    GatewayOptions options;
    options.benchFile = parser.value(bench);
    options.config = parser.value(config);
    if (parser.isSet(listen)) {
        // A QHostAddress made from a host name is null, so only a literal address passes;
        // "localhost" is refused.
        options.listen = QHostAddress(parser.value(listen));
        if (options.listen.isNull())
            return failure(QStringLiteral("--listen wants an IP address, got: ") + parser.value(listen));
    }
    if (parser.isSet(mqtt)) {
        const auto broker = brokerAddress(parser.value(mqtt));
        if (!broker)
            return failure(QStringLiteral("--mqtt wants HOST:PORT, got: ") + parser.value(mqtt));
        MqttSettings settings;
        settings.host = broker->first;
        settings.port = broker->second;
        settings.user = parser.value(mqttUser);
        settings.caFile = parser.value(mqttCa);
        if (parser.isSet(mqttPassword)) {
            QString error;
            const auto password = passwordFrom(parser.value(mqttPassword), &error);
            if (!password)
                return failure(error);
            settings.password = *password;
        }
        options.mqtt = settings;
    } else if (parser.isSet(mqttUser) || parser.isSet(mqttPassword) || parser.isSet(mqttCa)) {
        return failure(QStringLiteral("--mqtt-user, --mqtt-password-file and --mqtt-cafile need --mqtt"));
    }
    if (parser.isSet(metrics)) {
        options.metricsPort = portNumber(parser.value(metrics));
        if (!options.metricsPort)
            return failure(QStringLiteral("--metrics wants a port number, got: ") + parser.value(metrics));
    }
    if (parser.isSet(rate)) {
        bool ok = false;
        options.readingsPerSecond = parser.value(rate).toDouble(&ok);
        // Written as !(x > 0) so that a NaN also fails. For example, "0.5" (one reading every two
        // seconds) passes, while "0" and "150" are refused.
        if (!ok || !(options.readingsPerSecond > 0) || options.readingsPerSecond > MaximumReadingsPerSecond)
            return failure(QStringLiteral("--rate wants a number above 0 and up to 100"));
    }
    if (parser.isSet(timeout)) {
        bool ok = false;
        // toInt refuses fractions: "2.5" is an error, not 2 seconds.
        options.timeoutSeconds = parser.value(timeout).toInt(&ok);
        if (!ok || options.timeoutSeconds < 1 || options.timeoutSeconds > MaximumTimeoutSeconds)
            return failure(QStringLiteral("--timeout wants whole seconds from 1 to 3600"));
    }
    // Options that were not given keep the defaults of GatewayOptions, and the message stays
    // empty.
    return {options, {}, false};
}

} // namespace dalto::gateway
