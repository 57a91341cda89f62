// dalto-gateway publishing dalto-sim supplies to a real mosquitto broker, watched
// and driven by mosquitto_sub and mosquitto_pub: a supply lost and back, the
// broker restarted, a set refused by the bench limit with nothing sent, a set
// carried out.
#include "GatewayHarness.h"
#include "support/SimProcess.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace dalto::testing {
namespace {

// Each test gets a fresh broker, a simulator logging what it receives, and a gateway publishing
// psu1 to that broker with --rate 10. The bench voltage limit is 12, and psu1 is not served on a
// socket because its serve port is 0.
class GatewayMqtt : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(broker.start()) << "mosquitto does not start";
        log = folder.filePath("sim.log");
        sim = std::make_unique<SimProcess>(QStringList{"--log", log});
        ASSERT_TRUE(sim->isReady()) << sim->errorText().toStdString();
        supplyPort = sim->port();
        const QString bench = WriteBenchFile(
            folder.path(), "lab", {TcpSupplySection("psu1", supplyPort, 0, "LimitVoltage=12\n")});
        gateway = std::make_unique<GatewayProcess>(
            bench, QStringList{"--mqtt", QStringLiteral("127.0.0.1:%1").arg(broker.port()), "--rate", "10"});
        ASSERT_TRUE(gateway->isReady()) << gateway->errorText().toStdString();
    }

    static QJsonObject payload(const QString& line)
    {
        // Drops the topic before the first space and parses the rest as a JSON object. An
        // unparsable payload yields an empty object, whose missing keys read as false.
        return QJsonDocument::fromJson(line.section(u' ', 1).toUtf8()).object();
    }

    QByteArray simLog() const
    {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    MosquittoBroker broker;
    QString log;
    std::unique_ptr<SimProcess> sim;
    quint16 supplyPort = 0;
    std::unique_ptr<GatewayProcess> gateway;
};

TEST_F(GatewayMqtt, ALostSupplyIsReportedOfflineAtOnceAndOnlineWhenItReturns)
{
    MqttWatch watch(broker.port(), "dalto/lab/#");
    ASSERT_TRUE(watch.waitFor("dalto/lab/gateway/online", "true"));
    ASSERT_TRUE(watch.waitFor("dalto/lab/psu1/state", "\"online\":true"));

    // Stopping the simulator takes the supply away. The gateway must publish offline within two
    // seconds of that.
    sim->stop();
    QElapsedTimer lost;
    lost.start();
    ASSERT_TRUE(watch.waitFor("dalto/lab/psu1/online", "false", 5000));
    EXPECT_LT(lost.elapsed(), 2000) << "offline only after " << lost.elapsed() << " ms";
    // No made-up reading follows the loss.
    const auto stateAfter = watch.waitFor([](const QString& line) { return line.startsWith("dalto/lab/psu1/state "); },
                                          1500);
    // A state message after the loss is allowed, but only if it says offline.
    if (stateAfter) {
        EXPECT_FALSE(payload(*stateAfter).value("online").toBool()) << stateAfter->toStdString();
    }

    // A new simulator on the old port lets the gateway reach the same bench address again.
    SimProcess back({"--tcp", QStringLiteral("127.0.0.1:%1").arg(supplyPort)});
    ASSERT_TRUE(back.isReady()) << back.errorText().toStdString();
    EXPECT_TRUE(watch.waitFor("dalto/lab/psu1/online", "true", 10000));
    EXPECT_TRUE(watch.waitFor("dalto/lab/psu1/state", "\"online\":true"));
}

TEST_F(GatewayMqtt, ARestartedBrokerGetsTheRetainedStateAgain)
{
    {
        // The watcher is scoped so that its mosquitto_sub is stopped before the broker goes down.
        MqttWatch watch(broker.port(), "dalto/lab/psu1/online");
        ASSERT_TRUE(watch.waitFor("dalto/lab/psu1/online", "true"));
    }
    // The broker restarts on the same port, so the gateway's configured address stays valid.
    broker.stop();
    QTest::qWait(500);
    ASSERT_TRUE(broker.start());
    // A fresh broker without persistence knows only what the gateway sends again.
    MqttWatch late(broker.port(), "dalto/lab/+/online");
    EXPECT_TRUE(late.waitFor("dalto/lab/gateway/online", "true", 15000));
    MqttWatch state(broker.port(), "dalto/lab/psu1/state");
    EXPECT_TRUE(state.waitFor("dalto/lab/psu1/state", "\"voltage\""));
}

TEST_F(GatewayMqtt, ASetAboveTheBenchLimitIsRefusedWithNothingSentAndOneBelowMovesTheSupply)
{
    MqttWatch watch(broker.port(), "dalto/lab/psu1/#");
    ASSERT_TRUE(watch.waitFor("dalto/lab/psu1/online", "true"));
    QTest::qWait(300); // the subscription to the set topics is in place

    ASSERT_TRUE(MqttPublish(broker.port(), "dalto/lab/psu1/set/voltage", "12.5"));
    // The text ok matches every result payload, so refusals and successes are both caught and the
    // ok field tells them apart. The value 12.5 lies above the bench limit of 12.
    const auto refused = watch.waitFor("dalto/lab/psu1/result", "ok");
    ASSERT_TRUE(refused);
    EXPECT_FALSE(payload(*refused).value("ok").toBool());
    EXPECT_TRUE(payload(*refused).value("error").toString().contains("12 V")) << refused->toStdString();

    ASSERT_TRUE(MqttPublish(broker.port(), "dalto/lab/psu1/set/voltage", "7.5"));
    const auto done = watch.waitFor("dalto/lab/psu1/result", "ok");
    ASSERT_TRUE(done);
    EXPECT_TRUE(payload(*done).value("ok").toBool()) << done->toStdString();
    EXPECT_TRUE(watch.waitFor("dalto/lab/psu1/state", "\"set_voltage\":7.5"));

    // A non-boolean output value must also be refused.
    ASSERT_TRUE(MqttPublish(broker.port(), "dalto/lab/psu1/set/output", "maybe"));
    const auto nonsense = watch.waitFor("dalto/lab/psu1/result", "ok");
    ASSERT_TRUE(nonsense);
    EXPECT_FALSE(payload(*nonsense).value("ok").toBool());

    // The simulator's log shows what reached the supply: the allowed VOLT 7.5 did, while neither
    // the refused voltage nor the nonsense value did.
    const QByteArray received = simLog();
    EXPECT_TRUE(received.contains("VOLT 7.5")) << received.right(2000).constData();
    EXPECT_FALSE(received.contains("VOLT 12.5"));
    EXPECT_FALSE(received.contains("maybe"));
}

} // namespace
} // namespace dalto::testing
