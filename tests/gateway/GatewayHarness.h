#pragma once
// The real parts around a gateway under test, all on loopback: a mosquitto
// broker on a free port with a generated configuration, mosquitto_sub and
// mosquitto_pub as independent MQTT clients, dalto-gateway started on a bench
// file, and a plain socket client of a served port. Each stops what it started.

#include "SimProcess.h"

#include <QProcess>
#include <QStringList>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <optional>

namespace dalto::testing {

// A port nobody listens on at the moment.
quint16 FreeLoopbackPort();

class MosquittoBroker {
public:
    MosquittoBroker();
    ~MosquittoBroker();
    bool start(); // on the same port every time
    void stop();
    quint16 port() const { return port_; }

private:
    QTemporaryDir folder_;
    QProcess process_;
    quint16 port_;
};

// mosquitto_sub -v on a topic filter: every message as "topic payload".
class MqttWatch {
public:
    MqttWatch(quint16 brokerPort, const QString& filter);
    ~MqttWatch();
    // Waits for a message matching; the messages before it are passed over.
    std::optional<QString> waitFor(const std::function<bool(const QString&)>& matches, int timeoutMs = 10000);
    // The next message on topic whose payload contains text.
    std::optional<QString> waitFor(const QString& topic, const QString& text, int timeoutMs = 10000);

private:
    QProcess process_;
};

bool MqttPublish(quint16 brokerPort, const QString& topic, const QString& message);

class GatewayProcess {
public:
    // The gateway's path: beside the test binary.
    static QString executable();
    GatewayProcess(const QString& benchFile, const QStringList& arguments);
    ~GatewayProcess();
    bool isReady() const { return ready_; }
    // What it wrote to standard error (so far, or until it ended).
    QString errorText();
    std::optional<int> waitForExit(int timeoutMs = 10000);
    qint64 processId() const { return process_.processId(); }
    void stop();

private:
    QProcess process_;
    bool ready_ = false;
};

// One client of a served port, one line at a time.
class LineClient {
public:
    explicit LineClient(quint16 port);
    bool isConnected() const { return socket_.state() == QAbstractSocket::ConnectedState; }
    void send(const QByteArray& line);
    // The next reply line without its line end; none within the time.
    std::optional<QByteArray> reply(int timeoutMs = 5000);
    std::optional<QByteArray> query(const QByteArray& line, int timeoutMs = 5000);
    void disconnect();
    QTcpSocket& socket() { return socket_; }

private:
    QTcpSocket socket_;
};

// One dalto-sim served by a gateway of its own on a free port.
struct ServedSimulator {
    explicit ServedSimulator(const QStringList& simArguments = {});
    bool isReady() const { return sim.isReady() && gateway && gateway->isReady(); }
    // Why it is not ready.
    QString errorText();

    SimProcess sim;
    QTemporaryDir folder;
    quint16 servePort = 0;
    std::unique_ptr<GatewayProcess> gateway;
};

// The bench file text for one TCP/IP supply; servePort 0: not served.
QString TcpSupplySection(const QString& name, quint16 supplyPort, quint16 servePort, const QString& extra = {});
// Writes "[Bench] Name=name" and the sections into folder; the path.
QString WriteBenchFile(const QString& folder, const QString& name, const QStringList& sections);

} // namespace dalto::testing
