#pragma once
// The gateway's Prometheus endpoint (/metrics), through prometheus-cpp's
// exposer: each supply's last reading and whether it answers, and the count and
// duration of the clients' transactions.

#include "gateway/SupplyReading.h"

#include <QHostAddress>
#include <QString>

#include <map>
#include <memory>

namespace prometheus {
class Counter;
class Exposer;
class Gauge;
class Histogram;
class Registry;
} // namespace prometheus

namespace dalto::gateway {

class GatewayMetrics {
public:
    explicit GatewayMetrics(QString bench);
    ~GatewayMetrics();
    GatewayMetrics(const GatewayMetrics&) = delete;
    GatewayMetrics& operator=(const GatewayMetrics&) = delete;

    // Starts serving; false, with the reason, when the port cannot be had.
    bool listen(const QHostAddress& address, quint16 port, QString* error);

    void addSupply(const QString& supply);
    void reading(const QString& supply, const SupplyReading& reading);
    void online(const QString& supply, bool online);
    void transaction(const QString& supply, double seconds);

private:
    struct Supply {
        prometheus::Gauge* voltage;
        prometheus::Gauge* current;
        prometheus::Gauge* output;
        prometheus::Gauge* online;
        prometheus::Counter* transactions;
        prometheus::Histogram* latency;
    };

    QString bench_;
    std::shared_ptr<prometheus::Registry> registry_;
    std::unique_ptr<prometheus::Exposer> exposer_;
    std::map<QString, Supply> supplies_;
};

} // namespace dalto::gateway
