// A shared supply in this process against dalto-sim: the lock ends by itself
// when its holder falls silent, and a supply that is not there answers nobody.
#include "gateway/SharedSupply.h"
#include "support/SimProcess.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace dalto::gateway {
namespace {

// Collects every reply passed to a client's sink, trimmed. The sink captures this, so the Replies
// object must outlive the supply's use of it.
struct Replies {
    QList<QByteArray> lines;
    SharedSupply::ReplySink sink()
    {
        return [this](const QByteArray& line) { lines << line.trimmed(); };
    }
};

BenchSupply tcpSupply(quint16 port)
{
    BenchSupply supply;
    supply.name = QStringLiteral("psu1");
    supply.bus = 2;
    supply.address = QStringLiteral("127.0.0.1");
    supply.port = port;
    return supply;
}

TEST(SharedSupply, ALockEndsAfterItsHolderSaysNothingForTheIdleTime)
{
    testing::SimProcess sim;
    ASSERT_TRUE(sim.isReady()) << sim.errorText().toStdString();
    QTemporaryDir folder;
    SharingSettings settings;
    // With 400 ms idle time, holder lines sent every 200 ms keep the lock. Once they stop, the
    // lock lapses and the other client's waiting *IDN? is answered.
    settings.lockIdleMs = 400;
    SharedSupply supply(tcpSupply(sim.port()), Paths(folder.path(), folder.filePath("none.ini"), folder.path()),
                        settings);
    supply.start();
    Replies holderReplies;
    Replies otherReplies;
    const auto holder = supply.addClient("holder", holderReplies.sink());
    const auto other = supply.addClient("other", otherReplies.sink());
    ASSERT_TRUE(QTest::qWaitFor([&] { return supply.online(); }, 10000));

    supply.clientLine(holder, "GATE:LOCK 1");
    supply.clientLine(other, "*IDN?");
    // Lines from the holder keep the lock.
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(200);
        supply.clientLine(holder, "VOLT?");
    }
    // Checked right after the holder's third line, while the lock is still fresh.
    EXPECT_TRUE(otherReplies.lines.isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !otherReplies.lines.isEmpty(); }, 5000));
    EXPECT_TRUE(otherReplies.lines.first().startsWith("DALTO,"));
    EXPECT_EQ(holderReplies.lines, QList<QByteArray>({"0.000", "0.000", "0.000"}));
    supply.clientLine(holder, "GATE:LOCK?");
    // GATE:LOCK? answers 0, so the lock has ended rather than just paused.
    EXPECT_EQ(holderReplies.lines.last(), "0");
}

TEST(SharedSupply, ASupplyThatIsNotThereAnswersNobodyAndRefusesSets)
{
    QTemporaryDir folder;
    SharingSettings settings;
    // A one-second reply timeout lets the missing supply be noticed quickly.
    settings.replyTimeoutSeconds = 1;
    // A port nobody listens on: the supply is off.
    QTcpServer unused;
    unused.listen(QHostAddress::LocalHost, 0);
    const quint16 port = unused.serverPort();
    // Closing the listener leaves a port with nothing behind it, so connecting to it fails.
    unused.close();
    SharedSupply supply(tcpSupply(port), Paths(folder.path(), folder.filePath("none.ini"), folder.path()), settings);
    bool toldOffline = false;
    // toldOffline becomes true only on onlineChanged(false).
    QObject::connect(&supply, &SharedSupply::onlineChanged, [&](bool online) { toldOffline = !online; });
    supply.start();
    Replies replies;
    const auto client = supply.addClient("client", replies.sink());
    supply.clientLine(client, "*IDN?");
    ASSERT_TRUE(QTest::qWaitFor([&] { return toldOffline; }, 15000));
    QString refusal;
    supply.requestSet("voltage", "1", [&](const QString& error) { refusal = error; });
    // The refusal is checked straight after the call, so an offline supply must refuse before
    // requestSet returns.
    EXPECT_FALSE(refusal.isEmpty());
    QTest::qWait(500);
    // The queued *IDN? must get no reply at all, rather than a made-up one.
    EXPECT_TRUE(replies.lines.isEmpty()) << "made-up reply: " << replies.lines.first().constData();
}

TEST(SharedSupply, AClientSendingFasterThanAnySupplyAnswersIsStopped)
{
    QTemporaryDir folder;
    // Never started: every line waits.
    SharedSupply supply(tcpSupply(1), Paths(folder.path(), folder.filePath("none.ini"), folder.path()), {});
    Replies replies;
    const auto client = supply.addClient("flood", replies.sink());
    // Exactly MaxWaitingLines lines are accepted, and clientLine returns false for the next one.
    for (std::size_t i = 0; i < SharedSupply::MaxWaitingLines; ++i)
        ASSERT_TRUE(supply.clientLine(client, "VOLT?"));
    EXPECT_FALSE(supply.clientLine(client, "VOLT?"));
}

} // namespace
} // namespace dalto::gateway
