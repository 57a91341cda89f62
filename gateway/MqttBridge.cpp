/*
 * Connects the gateway to a broker through libmosquitto, whose own network thread runs the
 * connection and calls the static callbacks with the bridge as user data. Retained messages pass
 * through retain(), which stores them in retained_ under the mutex before publishing. announce()
 * then sends them all again on each connect, and the destructor turns every online topic to false.
 * The callbacks reach the bridge's Qt thread through queued invokeMethod, so its signals are
 * emitted there rather than on the network thread.
 */
#include "gateway/MqttBridge.h"

#include "gateway/MqttTopics.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

#include <mosquitto.h>

namespace dalto::gateway {

namespace {

constexpr int Qos = 1;
constexpr int ReconnectMinSeconds = 1;
constexpr int ReconnectMaxSeconds = 5;
// Messages in flight at once: a whole lab's readings must not wait behind twenty.
constexpr int SendMaximum = 65535;

const QByteArray True = QByteArrayLiteral("true");
const QByteArray False = QByteArrayLiteral("false");

// A function-local static of this type runs mosquitto_lib_init once, at the first bridge, and
// mosquitto_lib_cleanup at program exit.
struct LibraryUse {
    LibraryUse() { mosquitto_lib_init(); }
    ~LibraryUse() { mosquitto_lib_cleanup(); }
};

QString mosquittoError(int code)
{
    return QString::fromLocal8Bit(mosquitto_strerror(code));
}

} // namespace

MqttBridge::MqttBridge(QString bench, MqttSettings settings, QObject* parent)
    : QObject(parent), bench_(std::move(bench)), settings_(std::move(settings))
{
    static LibraryUse library;
    // The process id in the id keeps two gateways for one bench on a host apart; a broker drops an
    // older connection when a new one uses the same client id.
    const QByteArray id = QStringLiteral("dalto-gateway-%1-%2").arg(bench_).arg(QCoreApplication::applicationPid()).toUtf8();
    // Clean session, with the bridge as user data for the callbacks. client_ stays null on
    // failure, which start and the destructor check.
    client_ = mosquitto_new(id.constData(), true, this);
}

MqttBridge::~MqttBridge()
{
    if (!client_)
        return;
    // Going away on purpose: the supplies are no longer served, and the broker
    // does not send the last will for a clean disconnect.
    std::map<QString, QByteArray> retained;
    {
        // The map is copied under the lock and published outside it, so the network thread is
        // never blocked while publishing.
        std::lock_guard lock(retainedLock_);
        retained = retained_;
    }
    for (const auto& [topic, payload] : retained) {
        // This also matches the gateway's own dalto/<bench>/gateway/online topic, so it too is set
        // to false.
        if (topic.endsWith(QLatin1String("/online")))
            publish(topic, False, true);
    }
    mosquitto_disconnect(client_);
    // force = false: the call waits for the network thread to end after the disconnect.
    mosquitto_loop_stop(client_, false);
    mosquitto_destroy(client_);
}

bool MqttBridge::start(QString* error)
{
    if (!client_) {
        *error = QStringLiteral("cannot make an MQTT client");
        return false;
    }
    const QByteArray will = topics::GatewayOnline(bench_).toUtf8();
    // The will must be set before connecting. It is a retained "false" on the gateway topic.
    int code = mosquitto_will_set(client_, will.constData(), int(False.size()), False.constData(), Qos, true);
    if (code == MOSQ_ERR_SUCCESS && !settings_.user.isEmpty()) {
        code = mosquitto_username_pw_set(client_, settings_.user.toUtf8().constData(),
                                         settings_.password.toUtf8().constData());
    }
    if (code == MOSQ_ERR_SUCCESS && !settings_.caFile.isEmpty())
        code = mosquitto_tls_set(client_, settings_.caFile.toLocal8Bit().constData(), nullptr, nullptr, nullptr, nullptr);
    if (code != MOSQ_ERR_SUCCESS) {
        *error = QStringLiteral("MQTT: ") + mosquittoError(code);
        return false;
    }
    // The return values of these two options are not checked; start goes on either way.
    mosquitto_int_option(client_, MOSQ_OPT_SEND_MAXIMUM, SendMaximum);
    mosquitto_int_option(client_, MOSQ_OPT_TCP_NODELAY, 1);
    mosquitto_connect_callback_set(client_, &MqttBridge::onConnect);
    mosquitto_disconnect_callback_set(client_, &MqttBridge::onDisconnect);
    mosquitto_message_callback_set(client_, &MqttBridge::onMessage);
    // Waits of 1 s, growing exponentially up to 5 s, between reconnect attempts.
    mosquitto_reconnect_delay_set(client_, ReconnectMinSeconds, ReconnectMaxSeconds, true);
    // Stored before the first connect, so that announce() sends the gateway's "true" as soon as
    // the broker accepts.
    retain(topics::GatewayOnline(bench_), True);
    // A broker that is not up yet is tried again by the network thread.
    mosquitto_connect_async(client_, settings_.host.toUtf8().constData(), settings_.port, settings_.keepAliveSeconds);
    code = mosquitto_loop_start(client_);
    if (code != MOSQ_ERR_SUCCESS) {
        *error = QStringLiteral("MQTT: ") + mosquittoError(code);
        return false;
    }
    return true;
}

void MqttBridge::publishState(const QString& supply, const QByteArray& json)
{
    retain(topics::State(bench_, supply), json);
}

void MqttBridge::publishOnline(const QString& supply, bool online)
{
    retain(topics::Online(bench_, supply), online ? True : False);
}

void MqttBridge::publishResult(const QString& supply, const QString& error)
{
    // Gives {"ok":true} or {"ok":false,"error":"..."}. It is neither retained nor stored, so a
    // reconnect does not send it again.
    QJsonObject result{{QStringLiteral("ok"), error.isEmpty()}};
    if (!error.isEmpty())
        result.insert(QStringLiteral("error"), error);
    publish(topics::Result(bench_, supply), QJsonDocument(result).toJson(QJsonDocument::Compact), false);
}

void MqttBridge::retain(const QString& topic, const QByteArray& payload)
{
    {
        std::lock_guard lock(retainedLock_);
        // A later payload replaces the earlier one for the same topic, so only the newest state is
        // sent again.
        retained_[topic] = payload;
    }
    publish(topic, payload, true);
}

void MqttBridge::publish(const QString& topic, const QByteArray& payload, bool retain)
{
    // Without a connection the message is dropped; the retained ones go out again
    // on the next connect.
    mosquitto_publish(client_, nullptr, topic.toUtf8().constData(), int(payload.size()), payload.constData(), Qos,
                      retain);
}

// On libmosquitto's network thread.
void MqttBridge::announce()
{
    const QByteArray filter = topics::SetFilter(bench_).toUtf8();
    // Subscribed again on every connect, because a clean session loses its subscriptions at the
    // broker.
    mosquitto_subscribe(client_, nullptr, filter.constData(), Qos);
    std::map<QString, QByteArray> retained;
    {
        std::lock_guard lock(retainedLock_);
        retained = retained_;
    }
    for (const auto& [topic, payload] : retained)
        publish(topic, payload, true);
}

void MqttBridge::onConnect(mosquitto*, void* self, int code)
{
    auto* bridge = static_cast<MqttBridge*>(self);
    // A non-zero code means the broker refused the connection; nothing is announced and no signal
    // is emitted.
    if (code != 0)
        return;
    bridge->announce();
    // The lambda runs later on the bridge's thread, so slots see connectedChanged as an ordinary
    // Qt signal.
    QMetaObject::invokeMethod(bridge, [bridge] { emit bridge->connectedChanged(true); }, Qt::QueuedConnection);
}

void MqttBridge::onDisconnect(mosquitto*, void* self, int)
{
    auto* bridge = static_cast<MqttBridge*>(self);
    QMetaObject::invokeMethod(bridge, [bridge] { emit bridge->connectedChanged(false); }, Qt::QueuedConnection);
}

void MqttBridge::onMessage(mosquitto*, void* self, const mosquitto_message* message)
{
    auto* bridge = static_cast<MqttBridge*>(self);
    const QString topic = QString::fromUtf8(message->topic);
    const auto set = topics::ParseSetTopic(bridge->bench_, topic);
    // A retained set would move the supply again on every reconnect: sets are
    // taken only as they are sent.
    if (!set || message->retain)
        return;
    // The payload is taken by its length, since it need not end with a zero byte.
    const QString value = QString::fromUtf8(static_cast<const char*>(message->payload), message->payloadlen);
    QMetaObject::invokeMethod(
        bridge, [bridge, set = *set, value] { emit bridge->setRequested(set.supply, set.quantity, value); },
        Qt::QueuedConnection);
}

} // namespace dalto::gateway
