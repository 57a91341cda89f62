/*
 * Runs a bench's gateway with one SupplyThread per supply. Threads whose supply has a serve port
 * listen for clients. A metrics server and an MQTT bridge are built only when their options are
 * set. start builds all of these in order and returns false with the error text at the first
 * failure. It then connects each SharedSupply's signals to the metrics server and the bridge and
 * starts every thread.
 */
#include "gateway/Gateway.h"

#include "core/BusCode.h"
#include "core/Paths.h"
#include "gateway/GatewayMetrics.h"
#include "gateway/MqttBridge.h"
#include "gateway/SharedSupply.h"
#include "gateway/SupplyThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace dalto::gateway {

namespace {

// Link faults go to debug.txt in the working folder: one folder a supply, so
// that the threads never write one file at once.
Paths supplyPaths(const QString& config, const QString& bench, const QString& supply)
{
    // The config file is resolved against the executable's folder; only the debug-file folder is
    // replaced below.
    const Paths resolved = Paths::resolve(QCoreApplication::applicationDirPath(), QString(), config);
    // Example: bench "lab" and supply "psu1" give dalto-gateway/lab/psu1 under the user's cache
    // folder.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
        + QStringLiteral("/dalto-gateway/%1/%2").arg(bench, supply);
    QDir().mkpath(folder);
    return Paths(resolved.programFolder(), resolved.configFile(), folder);
}

} // namespace

Gateway::Gateway(Bench bench, GatewayOptions options, QObject* parent)
    : QObject(parent), bench_(std::move(bench)), options_(std::move(options))
{
}

Gateway::~Gateway()
{
    // The broker hears that the supplies are no longer served before the links close.
    mqtt_.reset();
    supplies_.clear();
}

bool Gateway::start(QString* error)
{
    for (const BenchSupply& supply : bench_.supplies) {
        // The check covers every supply before any thread is built, so a bench holding one
        // simulated supply starts nothing.
        if (supply.bus == bus::Simulated) {
            *error = BenchFileError{supply.line, QStringLiteral("supply %1 is a simulation (Bus=sim): the gateway "
                                                                "serves only supplies it reaches").arg(supply.name)}
                         .message(options_.benchFile);
            return false;
        }
    }
    // Readings are polled only when the bridge or the metrics server consumes them; otherwise the
    // rate is 0.
    const bool polled = options_.mqtt || options_.metricsPort;
    SharingSettings sharing;
    sharing.replyTimeoutSeconds = int16_t(options_.timeoutSeconds);
    sharing.pollsPerSecond = polled ? options_.readingsPerSecond : 0;
    for (const BenchSupply& supply : bench_.supplies) {
        supplies_.push_back(std::make_unique<SupplyThread>(
            supply, supplyPaths(options_.config, bench_.name, supply.name), sharing));
        // listen fills error with its own reason, which is then wrapped, e.g. "cannot serve psu1
        // on port 5025: <reason>".
        if (supply.serve != 0 && !supplies_.back()->listen(options_.listen, error)) {
            *error = QStringLiteral("cannot serve %1 on port %2: %3").arg(supply.name).arg(supply.serve).arg(*error);
            return false;
        }
    }
    if (options_.metricsPort) {
        metrics_ = std::make_unique<GatewayMetrics>(bench_.name);
        if (!metrics_->listen(options_.listen, *options_.metricsPort, error)) {
            *error = QStringLiteral("cannot serve the metrics on port %1: %2").arg(*options_.metricsPort).arg(*error);
            return false;
        }
    }
    if (options_.mqtt) {
        mqtt_ = std::make_unique<MqttBridge>(bench_.name, *options_.mqtt);
        // A set request reaches every thread whose supply has the requested name; an unknown name
        // is ignored without a reply.
        connect(mqtt_.get(), &MqttBridge::setRequested, this,
                [this](const QString& name, const QString& quantity, const QString& value) {
                    for (const auto& supply : supplies_) {
                        if (supply->supply().supply().name != name)
                            continue;
                        supply->post([this, name, quantity, value](SharedSupply& shared) {
                            shared.requestSet(quantity, value, [this, name](const QString& why) {
                                // invokeMethod with this as the context runs the publish on the
                                // gateway's thread, wherever the requestSet callback itself is
                                // called.
                                QMetaObject::invokeMethod(this, [this, name, why] { mqtt_->publishResult(name, why); });
                            });
                        });
                    }
                });
        // The bridge's error text is passed on as it stands, without naming a port.
        if (!mqtt_->start(error))
            return false;
    }
    // Each supply's signals are connected before its thread starts, so the first online change and
    // the first reading are not missed.
    for (const auto& supply : supplies_) {
        wire(supply->supply());
        supply->start();
    }
    return true;
}

void Gateway::wire(SharedSupply& supply)
{
    const QString name = supply.supply().name;
    if (metrics_)
        metrics_->addSupply(name);
    connect(&supply, &SharedSupply::onlineChanged, this, [this, name](bool online) {
        if (mqtt_) {
            mqtt_->publishOnline(name, online);
            // On going offline the bridge also gets an offline state, stamped with the current
            // reading time, so no stale reading stays published.
            if (!online)
                mqtt_->publishState(name, OfflineStateJson(ReadingTime()));
        }
        if (metrics_)
            metrics_->online(name, online);
    });
    connect(&supply, &SharedSupply::readingTaken, this, [this, name](const SupplyReading& reading) {
        if (mqtt_)
            mqtt_->publishState(name, StateJson(reading));
        if (metrics_)
            metrics_->reading(name, reading);
    });
    if (metrics_) {
        // Transaction times feed only the metrics server; the MQTT bridge does not use them.
        connect(&supply, &SharedSupply::transactionDone, this,
                [this, name](double seconds) { metrics_->transaction(name, seconds); });
    }
}

QString Gateway::description() const
{
    QStringList supplies;
    for (const BenchSupply& supply : bench_.supplies) {
        // A serve port of 0 is listed as not served.
        supplies << (supply.serve ? QStringLiteral("%1 on port %2").arg(supply.name).arg(supply.serve)
                                  : QStringLiteral("%1 (not served)").arg(supply.name));
    }
    return QStringLiteral("bench %1: %2").arg(bench_.name, supplies.join(QStringLiteral(", ")));
}

} // namespace dalto::gateway
