/*
 * Keeps each supply's Prometheus gauges, counter and histogram in one registry, labelled with the
 * bench and the supply, and serves that registry through an exposer once listen succeeds.
 * addSupply must come first for a supply: the update methods look the supply up by name and drop
 * anything for a name never added. The Supply entry holds pointers to metric objects that the
 * registry's families own, so an update goes straight to its series without building labels again.
 */
#include "gateway/GatewayMetrics.h"

#include <prometheus/counter.h>
#include <prometheus/exposer.h>
#include <prometheus/gauge.h>
#include <prometheus/histogram.h>
#include <prometheus/registry.h>

#include <exception>

namespace dalto::gateway {

namespace {

// Transaction times from a fast TCP/IP supply (a millisecond) to a slow serial
// one at its time-out (seconds).
const prometheus::Histogram::BucketBoundaries LatencyBuckets = {0.001, 0.002, 0.005, 0.01, 0.02, 0.05,
                                                                0.1,   0.2,   0.5,   1,    2,    5};

} // namespace

GatewayMetrics::GatewayMetrics(QString bench)
    : bench_(std::move(bench)), registry_(std::make_shared<prometheus::Registry>())
{
}

GatewayMetrics::~GatewayMetrics() = default;

bool GatewayMetrics::listen(const QHostAddress& address, quint16 port, QString* error)
{
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
        ? QStringLiteral("[%1]").arg(address.toString())
        : address.toString();
    // The exposer throws when it cannot bind. The exception's text becomes the reason, and
    // exposer_ keeps its earlier value.
    try {
        exposer_ = std::make_unique<prometheus::Exposer>(QStringLiteral("%1:%2").arg(host).arg(port).toStdString());
    } catch (const std::exception& failure) {
        *error = QString::fromLocal8Bit(failure.what());
        return false;
    }
    // Supplies live in the registry rather than in the exposer, so those added after listen are
    // served as well.
    exposer_->RegisterCollectable(registry_);
    return true;
}

void GatewayMetrics::addSupply(const QString& supply)
{
    // Both labels are put on every series, so the supplies of one bench, and the benches scraped
    // side by side, are told apart under one metric name.
    const prometheus::Labels labels{{"bench", bench_.toStdString()}, {"supply", supply.toStdString()}};
    auto gauge = [&](const char* name, const char* help) -> prometheus::Gauge& {
        return prometheus::BuildGauge().Name(name).Help(help).Register(*registry_).Add(labels);
    };
    Supply metrics{
        &gauge("dalto_supply_voltage_volts", "Measured output voltage of the supply"),
        &gauge("dalto_supply_current_amperes", "Measured output current of the supply"),
        &gauge("dalto_supply_output", "1 while the supply's output is on"),
        &gauge("dalto_supply_online", "1 while the supply answers the gateway"),
        &prometheus::BuildCounter()
             .Name("dalto_gateway_transactions_total")
             .Help("Client lines the gateway carried to the supply")
             .Register(*registry_)
             .Add(labels),
        &prometheus::BuildHistogram()
             .Name("dalto_gateway_transaction_seconds")
             .Help("Time the supply took for a client's line, reply included")
             .Register(*registry_)
             .Add(labels, LatencyBuckets),
    };
    // When a supply is added twice, emplace keeps the first entry, and later updates go to the
    // first set of series.
    supplies_.emplace(supply, metrics);
}

void GatewayMetrics::reading(const QString& supply, const SupplyReading& reading)
{
    const auto found = supplies_.find(supply);
    // A reading for a supply never added is ignored, not created.
    if (found == supplies_.end())
        return;
    found->second.voltage->Set(reading.voltage);
    found->second.current->Set(reading.current);
    // The gauge holds only 1 (on) or 0 (off).
    found->second.output->Set(reading.output ? 1 : 0);
}

void GatewayMetrics::online(const QString& supply, bool online)
{
    if (const auto found = supplies_.find(supply); found != supplies_.end())
        found->second.online->Set(online ? 1 : 0);
}

void GatewayMetrics::transaction(const QString& supply, double seconds)
{
    if (const auto found = supplies_.find(supply); found != supplies_.end()) {
        found->second.transactions->Increment();
        found->second.latency->Observe(seconds);
    }
}

} // namespace dalto::gateway
