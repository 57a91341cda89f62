#pragma once
// One bench's supplies, shared: each on its own thread and, when it has a Serve
// port, on a SCPI socket; all of them published to MQTT and the metrics when
// those are asked for.

#include "core/BenchFile.h"
#include "gateway/GatewayOptions.h"

#include <QObject>
#include <memory>
#include <vector>

namespace dalto::gateway {

class GatewayMetrics;
class MqttBridge;
class SharedSupply;
class SupplyThread;

class Gateway final : public QObject {
    Q_OBJECT
public:
    Gateway(Bench bench, GatewayOptions options, QObject* parent = nullptr);
    ~Gateway() override;

    // Listens on every port first and opens the supplies only when all are had;
    // false, with the reason, otherwise (then nothing is opened).
    bool start(QString* error);
    // "bench lab1: psu1 on port 5101, psu2 (not served)"
    QString description() const;

private:
    void wire(SharedSupply& supply);

    Bench bench_;
    GatewayOptions options_;
    std::vector<std::unique_ptr<SupplyThread>> supplies_;
    std::unique_ptr<MqttBridge> mqtt_;
    std::unique_ptr<GatewayMetrics> metrics_;
};

} // namespace dalto::gateway
