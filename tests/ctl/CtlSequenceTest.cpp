// daltoctl run against dalto-sim over TCP on loopback: the simulator's traffic
// log shows when each set point arrived.
#include "CtlRun.h"
#include "support/SimProcess.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>

namespace dalto::testing {
namespace {

// One logged command: seconds is the log's timestamp, and line is the text with the escaped \n
// removed.
struct Received {
    double seconds;
    QString line;
};

class CtlSequence : public ::testing::Test {
protected:
    // Every test needs a running simulator; otherwise SetUp stops the test with the simulator's
    // error text.
    void SetUp() override { ASSERT_TRUE(sim.isReady()) << sim.errorText().toStdString(); }

    QString writeFile(const QString& rows)
    {
        const QString path = folder.filePath("steps.csv");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("voltage,current,dwell,ramp,output\n" + rows).toUtf8());
        return path;
    }

    // The set points and output commands the simulator received, in order.
    std::vector<Received> received() const
    {
        std::vector<Received> lines;
        QFile file(logPath);
        if (!file.open(QIODevice::ReadOnly))
            return lines;
        // Matches entries of the form "<seconds> <word> <- <command>\n", where the log writes the
        // newline as a literal backslash-n. Status polls (<>STA, <>SCL) and star commands are
        // dropped, leaving set points and output commands.
        static const QRegularExpression entry(QStringLiteral("^\\s*([0-9.]+) \\S+ <- (.*?)(\\\\n)?$"));
        for (const QString& text : QString::fromUtf8(file.readAll()).split('\n')) {
            const QRegularExpressionMatch match = entry.match(text);
            if (match.hasMatch() && !match.captured(2).startsWith("<>STA") && !match.captured(2).startsWith("<>SCL")
                && !match.captured(2).startsWith("*"))
                lines.push_back({match.captured(1).toDouble(), match.captured(2)});
        }
        return lines;
    }

    QTemporaryDir folder;
    QString logPath = folder.filePath("sim.log");
    // Listening on port 0 makes the simulator pick a free port, read back through sim.port(). Its
    // traffic goes to sim.log in the temporary folder.
    SimProcess sim{{"--tcp", "127.0.0.1:0", "--log", logPath}};
};

TEST_F(CtlSequence, ARampArrivesInItsIncrementsOnTimeEndingExactly)
{
    // Step 1 holds 0 V for 0.2 s. Step 2 ramps to 10 V over 1 s.
    const QString file = writeFile("0,0.5,0.2,0,on\n10,1.25,1,1,on\n");
    const CtlResult run = RunCtl(TcpTo(sim.port()) + QStringList{"run", file, "--at-end", "hold", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(run.outLines().size(), 2);
    EXPECT_TRUE(run.outLines()[1].contains("\"step\":2")) << run.outLines()[1].toStdString();

    std::vector<Received> volts;
    for (const Received& r : received())
        if (r.line.startsWith("VOLT "))
            volts.push_back(r);
    // The jump, then 20 increments of 0.5 V, one every 50 ms from 0.25 s on.
    ASSERT_EQ(volts.size(), 21u);
    EXPECT_EQ(volts[0].line, "VOLT 0");
    EXPECT_EQ(volts[1].line, "VOLT 0.5");
    EXPECT_EQ(volts[10].line, "VOLT 5");
    EXPECT_EQ(volts[20].line, "VOLT 10");
    for (std::size_t k = 1; k < volts.size(); ++k) {
        // The expected time is counted from the first VOLT: k=1 is due at 0.25 s and k=20 at 1.2
        // s.
        const double due = 0.2 + 0.05 * double(k);
        const double at = volts[k].seconds - volts[0].seconds;
        // Never early; late only as far as a busy machine makes it.
        EXPECT_GT(at, due - 0.005) << volts[k].line.toStdString();
        EXPECT_LT(at, due + 0.5) << volts[k].line.toStdString();
    }
    const std::vector<Received> all = received();
    EXPECT_EQ(all.back().line, "CURR 1.25"); // held: no output off after the last step
}

TEST_F(CtlSequence, BadFileAndDryRunLeaveTheBusClosed)
{
    // The second row's dwell is below the 0.05 s minimum, so the whole run is refused with exit 2.
    const QString bad = writeFile("5,1,2,0,on\n5,1,0.01,0,on\n");
    const CtlResult refused = RunCtl(TcpTo(sim.port()) + QStringList{"run", bad});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.err.contains("line 3: dwell 0.01 s is shorter than 0.05 s")) << refused.err.toStdString();

    const QString good = writeFile("5,1,2,0,on\n,2,0.5,1,off\n");
    const CtlResult dry = RunCtl(TcpTo(sim.port()) + QStringList{"run", good, "--dry-run", "--repeat", "2"});
    EXPECT_EQ(dry.exitCode, 0) << dry.err.toStdString();
    // Step 2 starts after step 1's 2 s dwell, and repeat 2 starts after step 2's 0.5 s, at 2.5 s.
    // The blank voltage in row 2 keeps 5 V.
    EXPECT_EQ(dry.outLines(), QStringList({"step 1/2 repeat 1/2 at 0.000 s: 5 V 1 A output on",
                                           "step 2/2 repeat 1/2 at 2.000 s: 5 V 2 A output off",
                                           "step 1/2 repeat 2/2 at 2.500 s: 5 V 1 A output on",
                                           "step 2/2 repeat 2/2 at 4.500 s: 5 V 2 A output off"}));
    // Neither run delivered a set point or an output command to the simulator.
    EXPECT_TRUE(received().empty());
}

TEST_F(CtlSequence, CtrlCRunsTheEndActionAndExits130)
{
    const QString file = writeFile("5,1,60,0,on\n");
    QProcess ctl;
    // The DALTOCTL environment variable names the program under test.
    ctl.start(qEnvironmentVariable("DALTOCTL"), TcpTo(sim.port()) + QStringList{"run", file});
    ASSERT_TRUE(ctl.waitForStarted());
    // The first step's line says the run is under way.
    while (!ctl.canReadLine() && ctl.state() == QProcess::Running)
        ctl.waitForReadyRead(CtlRunLimitMs);
    ::kill(pid_t(ctl.processId()), SIGINT);
    ASSERT_TRUE(ctl.waitForFinished(CtlRunLimitMs));
    // 130 is 128 plus SIGINT's number 2, the usual exit code for an interrupted program.
    EXPECT_EQ(ctl.exitCode(), 130);
    const std::vector<Received> lines = received();
    ASSERT_GE(lines.size(), 2u);
    // The end action sends the same pair that OutputCommands(false) gives.
    EXPECT_EQ(lines[lines.size() - 2].line, "OUTP:STOP");
    EXPECT_EQ(lines.back().line, "<>IGN 0");
}

} // namespace
} // namespace dalto::testing
