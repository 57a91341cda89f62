// dalto-gateway serving dalto-sim supplies on SCPI sockets: replies only to the
// client that asked, the lock, a client gone mid-query, a serial supply shared by
// several tools at once, and a bench file that is refused before anything opens.
#include "GatewayHarness.h"
#include "support/PtyPair.h"
#include "support/SimProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace dalto::testing {
namespace {

// The number of queries each of the two clients sends, so the gateway answers 2000 queries in all.
constexpr int Queries = 1000;

TEST(GatewayServing, TwoClientsQueryingAtOnceGetOnlyTheirOwnReplies)
{
    ServedSimulator served;
    ASSERT_TRUE(served.isReady()) << served.errorText().toStdString();
    const quint16 serve = served.servePort;

    // One client asks only *IDN? and the other only VOLT?, so any reply routed to the wrong client
    // fails the counts below.
    LineClient identity(serve);
    LineClient voltage(serve);
    voltage.send("VOLT 2.5");
    // VOLT 2.5 has no reply, so the answer 2.500 to the following query proves the set took effect
    // before the flood.
    ASSERT_EQ(voltage.query("VOLT?"), QByteArray("2.500"));
    // Both send all their queries before reading a reply, so the gateway holds
    // the two queues at once and serves them in turn.
    for (int i = 0; i < Queries; ++i) {
        identity.send("*IDN?");
        voltage.send("VOLT?");
    }
    int identities = 0;
    int voltages = 0;
    for (int i = 0; i < Queries; ++i) {
        const auto idn = identity.reply();
        const auto volt = voltage.reply();
        ASSERT_TRUE(idn && volt) << "reply " << i << " missing";
        identities += idn->startsWith("DALTO,") ? 1 : 0;
        voltages += *volt == "2.500" ? 1 : 0;
    }
    EXPECT_EQ(identities, Queries);
    EXPECT_EQ(voltages, Queries);
    // After exactly Queries replies, any further line within 300 ms would be a duplicate or a
    // misrouted reply.
    EXPECT_FALSE(identity.reply(300)) << "a reply too many";
}

TEST(GatewayServing, TheLockHoldsOtherClientsBackUntilItIsGivenBackOrItsHolderLeaves)
{
    ServedSimulator served;
    ASSERT_TRUE(served.isReady()) << served.errorText().toStdString();
    const quint16 serve = served.servePort;

    LineClient holder(serve);
    LineClient other(serve);
    holder.send("GATEway:LOCK 1");
    // LOCK 1 sends no reply, so the two queries show the holder sees 1 and the other client sees
    // 0.
    EXPECT_EQ(holder.query("GATE:LOCK?"), QByteArray("1"));
    EXPECT_EQ(other.query("gate:lock?"), QByteArray("0"));
    const auto clients = other.query("GATE:CLI?");
    ASSERT_TRUE(clients);
    // Two connected clients give two entries with one comma between them, and the first is
    // prefixed with *.
    EXPECT_EQ(clients->count(','), 1);
    EXPECT_TRUE(clients->startsWith("*127.0.0.1:")) << clients->constData();

    other.send("*IDN?");
    // The other client's *IDN? is held, not dropped: it is answered only after the holder sends
    // GATE:LOCK 0.
    EXPECT_FALSE(other.reply(700)) << "a locked supply answered another client";
    EXPECT_EQ(holder.query("VOLT?"), QByteArray("0.000"));
    holder.send("GATE:LOCK 0");
    const auto waited = other.reply();
    ASSERT_TRUE(waited);
    EXPECT_TRUE(waited->startsWith("DALTO,"));

    other.send("GATE:LOCK 1");
    ASSERT_EQ(other.query("GATE:LOCK?"), QByteArray("1"));
    holder.send("*IDN?");
    EXPECT_FALSE(holder.reply(500));
    // Disconnecting the lock holder must release the lock, so the holder's waiting *IDN? is
    // answered.
    other.disconnect();
    EXPECT_TRUE(holder.reply()) << "the lock outlived its holder";
}

TEST(GatewayServing, AClientGoneMidQueryLosesItsReplyToNobody)
{
    QTemporaryDir folder;
    // Reply 1 is the gateway's ratings read; reply 2 answers the client that leaves.
    const QString plan = folder.filePath("late.plan");
    QFile planFile(plan);
    ASSERT_TRUE(planFile.open(QIODevice::WriteOnly));
    planFile.write("delay 1200 at 2\n");
    planFile.close();
    ServedSimulator served({"--fault-plan", plan});
    ASSERT_TRUE(served.isReady()) << served.errorText().toStdString();
    const quint16 serve = served.servePort;

    LineClient stays(serve);
    {
        LineClient leaves(serve);
        leaves.send("*IDN?");
        // The client leaves after 200 ms, well inside the 1200 ms delay, so its reply arrives when
        // nobody is there to take it.
        QTest::qWait(200);
        leaves.disconnect();
    }
    // The staying client must get only its own answer and nothing more within 500 ms, so the
    // orphaned *IDN? reply was not passed on to it.
    EXPECT_EQ(stays.query("VOLT?"), QByteArray("0.000"));
    EXPECT_FALSE(stays.reply(500));
}

TEST(GatewayServing, ASerialSupplyAnswersSeveralToolsAtOnce)
{
    PtyPair pty;
    ASSERT_TRUE(pty.isReady()) << pty.errorText().toStdString();
    // The simulator takes the pty's second end, and through the settings file the gateway opens
    // the first end as serial port 1.
    SimProcess sim({"--serial", pty.second()});
    ASSERT_TRUE(sim.isReady()) << sim.errorText().toStdString();
    QTemporaryDir folder;
    QFile settings(folder.filePath("Dalto_Panel.ini"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QStringLiteral("[Serial_Ports]\nPort1=%1\n").arg(pty.first()).toUtf8());
    settings.close();
    const quint16 serve = FreeLoopbackPort();
    const QString bench = WriteBenchFile(
        folder.path(), "lab", {QStringLiteral("[Supply serial]\nBus=rs232\nPort=1\nServe=%1\n").arg(serve)});
    GatewayProcess gateway(bench, {"--config", settings.fileName()});
    ASSERT_TRUE(gateway.isReady()) << gateway.errorText().toStdString();

    // Both clients share one serial supply, so a set sent by one is read back by the other.
    LineClient script(serve);
    LineClient panel(serve);
    script.send("CURR 1.5");
    EXPECT_EQ(panel.query("CURR?"), QByteArray("1.500"));
    const auto status = script.query("<>STA");
    ASSERT_TRUE(status);
    // Only the field count of the <>STA reply is checked: five fields, four commas.
    EXPECT_EQ(status->count(','), 4) << status->constData();

    // lxi is used only if it is installed. daltoctl is taken from beside the test binary and
    // always run.
    const QString lxi = QStandardPaths::findExecutable("lxi");
    if (!lxi.isEmpty()) {
        QProcess tool;
        tool.start(lxi, {"scpi", "-a", "127.0.0.1", "-p", QString::number(serve), "-r", "*IDN?"});
        ASSERT_TRUE(tool.waitForFinished(10000));
        EXPECT_TRUE(tool.readAllStandardOutput().startsWith("DALTO,"));
    }
    QProcess ctl;
    ctl.start(QCoreApplication::applicationDirPath() + "/daltoctl",
              {"--bus", "tcp", "--address", "127.0.0.1", "--port", QString::number(serve), "query", "CURR?"});
    ASSERT_TRUE(ctl.waitForFinished(20000));
    EXPECT_EQ(ctl.readAllStandardOutput().trimmed(), QByteArray("1.500")) << ctl.readAllStandardError().constData();
    // A last query on the first client checks that the shared line still answers after the other
    // tools.
    EXPECT_EQ(script.query("VOLT?"), QByteArray("0.000"));
}

TEST(GatewayServing, ABadBenchFileIsRefusedWithItsLineAndNothingIsOpened)
{
    SimProcess sim;
    ASSERT_TRUE(sim.isReady()) << sim.errorText().toStdString();
    QTemporaryDir folder;
    const quint16 serve = FreeLoopbackPort();
    const QString bench = WriteBenchFile(
        folder.path(), "lab",
        {TcpSupplySection("psu1", sim.port(), serve), "[Supply psu2]\nBus=usb\nAddress=127.0.0.1\nServe=1\n"});
    GatewayProcess gateway(bench, {});
    EXPECT_FALSE(gateway.isReady());
    EXPECT_EQ(gateway.waitForExit(), 1);
    EXPECT_TRUE(gateway.errorText().contains("line 9")) << "the fault's line is named";
    // psu1 itself was valid, yet its serve port must stay closed, because the whole file is
    // refused.
    LineClient client(serve);
    EXPECT_FALSE(client.isConnected()) << "a port was served from a refused bench file";

    // A simulation is no supply to share.
    const QString simulated = WriteBenchFile(folder.path(), "lab", {"[Supply fake]\nBus=sim\nServe=" + QString::number(serve) + "\n"});
    GatewayProcess refused(simulated, {});
    EXPECT_EQ(refused.waitForExit(), 1);
    EXPECT_TRUE(refused.errorText().contains("line 3"));
}

} // namespace
} // namespace dalto::testing
