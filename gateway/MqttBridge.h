#pragma once
// The gateway's connection to an MQTT broker, through libmosquitto. Every
// message is QoS 1; state and online messages are retained, kept here, and sent
// again whenever the connection to the broker comes back, so that a broker that
// restarted holds the bench's state again. The broker publishes "false" on the
// gateway's online topic as its last will when the gateway vanishes.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <map>
#include <mutex>

struct mosquitto;
struct mosquitto_message;

namespace dalto::gateway {

struct MqttSettings {
    QString host;
    int port = 1883;
    QString user;     // empty: no user name
    QString password;
    QString caFile;   // empty: no TLS
    int keepAliveSeconds = 10;
};

class MqttBridge final : public QObject {
    Q_OBJECT
public:
    MqttBridge(QString bench, MqttSettings settings, QObject* parent = nullptr);
    // Tells the broker that the gateway goes away, then disconnects.
    ~MqttBridge() override;

    // Starts connecting (and reconnecting, for as long as the bridge lives); false,
    // with the reason, when the settings cannot be used.
    bool start(QString* error);

    void publishState(const QString& supply, const QByteArray& json);
    void publishOnline(const QString& supply, bool online);
    void publishResult(const QString& supply, const QString& error);

signals:
    void setRequested(const QString& supply, const QString& quantity, const QString& value);
    void connectedChanged(bool connected);

private:
    static void onConnect(mosquitto* client, void* self, int code);
    static void onDisconnect(mosquitto* client, void* self, int code);
    static void onMessage(mosquitto* client, void* self, const mosquitto_message* message);
    void announce();
    void publish(const QString& topic, const QByteArray& payload, bool retain);
    void retain(const QString& topic, const QByteArray& payload);

    QString bench_;
    MqttSettings settings_;
    mosquitto* client_ = nullptr;
    std::mutex retainedLock_; // the retained messages are read on libmosquitto's thread
    std::map<QString, QByteArray> retained_;
};

} // namespace dalto::gateway
