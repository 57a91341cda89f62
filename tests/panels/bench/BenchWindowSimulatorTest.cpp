// The Bench window against several dalto-sim supplies (TCP and a serial line
// through a pty pair): tiles follow their supplies, the limits of each tile,
// the groups' power order, "All outputs off", a silent supply and a supply
// handed to its own panel.

#include "BenchOnSimulators.h"
#include "panels/bench/BenchStart.h"
#include "panels/bench/SupplyTile.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

using namespace dalto;
using namespace dalto::bench;
using namespace dalto::testing;

namespace {

// Generous: the machine may be loaded, and a supply's first exchanges come before its first poll.
constexpr int StartMs = 30000;
// The default wait for one reaction once every supply is online.
constexpr int ReactMs = 10000;

// Each entry gives name, group, order, delay, voltage limit, a flag and extra simulator options.
// Only the load gets loadOptions, so a fault plan affects that one supply. Rails run logic (order
// 1, delay 0.5 s) before analog (order 2).
QList<BenchSupplySpec> threeSupplies(const QStringList& loadOptions = {})
{
    return {
        {"logic", "rails", 1, 0.5, "5.5", false, {}},
        {"analog", "rails", 2, 0, {}, true, {}},
        {"load", "load", 0, 0, "10", false, loadOptions},
    };
}

// One commandSent emission: the supply's index, the action kind and the time the window gave.
struct Sent {
    int supply;
    SupplyActionKind kind;
    double time;
};

class BenchWindowTest : public ::testing::Test {
protected:
    // The commandSent recorder is connected before the wait for all supplies to come online, so no
    // command from the start is missed. A failed ASSERT returns from start() at once, and the test
    // then stops at its first use of the window. The default panel program is /bin/false.
    void start(const QList<BenchSupplySpec>& supplies, const QString& panelProgram = QStringLiteral("/bin/false"))
    {
        bench_ = std::make_unique<BenchOnSimulators>(supplies, panelProgram);
        ASSERT_TRUE(bench_->isStarted()) << bench_->errorText().toStdString();
        QObject::connect(&window(), &BenchWindow::commandSent, &window(),
                         [this](int supply, const SupplyAction& action, double time) {
                             sent_.push_back({supply, action.kind, time});
                         });
        ASSERT_TRUE(bench_->waitFor([this] { return bench_->allOnline(); }, StartMs));
    }
    BenchWindow& window() { return bench_->window(); }
    SupplyTile& tile(int i) { return *window().tile(i); }
    bool waitFor(const std::function<bool()>& done, int ms = ReactMs) { return bench_->waitFor(done, ms); }
    // Taken from the window's last reading, so it follows what the supply reported, not what a
    // tile shows.
    bool outputOn(int i) { return window().lastReading(i).outputOn; }
    // Keeps the order in which the commands were sent, which the order checks rely on.
    std::vector<Sent> sentOf(SupplyActionKind kind) const
    {
        std::vector<Sent> found;
        for (const Sent& s : sent_) {
            if (s.kind == kind)
                found.push_back(s);
        }
        return found;
    }

    std::unique_ptr<BenchOnSimulators> bench_;
    std::vector<Sent> sent_;
};

} // namespace

TEST_F(BenchWindowTest, TilesFollowTheirSuppliesAndEachTileKeepsItsOwnLimit)
{
    // Tile 0 drives the logic supply: 3 V, 1 A, then output on.
    start(threeSupplies());
    tile(0).txtVolt->setText("3");
    QTest::mouseClick(tile(0).cmdSetVolt, Qt::LeftButton);
    tile(0).txtCurr->setText("1");
    QTest::mouseClick(tile(0).cmdSetCurr, Qt::LeftButton);
    QTest::mouseClick(tile(0).cmdOn, Qt::LeftButton);
    // The measured output of the simulator, not the set point echoed back.
    ASSERT_TRUE(waitFor([&] {
        const auto& r = window().lastReading(0);
        return r.outputOn && r.status && std::abs(r.status->voltage - 3.0) < 0.01;
    }));
    EXPECT_EQ(tile(0).lblVolt->text(), "3.00 V");
    EXPECT_EQ(tile(0).lblOutput->text(), "Output on");
    // The simulator received the set point with two decimals, as "VOLT 3.00".
    EXPECT_TRUE(bench_->received(0).contains("VOLT 3.00"));
    EXPECT_FALSE(outputOn(1));

    // View > Trend plots that tile's own polls.
    tile(0).mnuTrend->trigger();
    ASSERT_NE(window().trend(0), nullptr);
    EXPECT_EQ(window().trend(1), nullptr);
    // The plot's log must grow by more than two entries after opening, which shows that polls keep
    // feeding it.
    const std::size_t logged = window().trend(0)->log().size();
    ASSERT_TRUE(waitFor([&] { return window().trend(0)->log().size() > logged + 2; }));
    EXPECT_FALSE(outputOn(2));

    // 6 V is above logic's 5.5 V but below load's 10 V.
    tile(0).txtVolt->setText("6");
    QTest::mouseClick(tile(0).cmdSetVolt, Qt::LeftButton);
    tile(2).txtVolt->setText("6");
    QTest::mouseClick(tile(2).cmdSetVolt, Qt::LeftButton);
    // Logic's refusal shows in its own tile and names its 5.5 V ceiling. The load takes the same 6
    // V, and its tile shows no message.
    ASSERT_TRUE(waitFor([&] { return !tile(0).lblMessage->text().isEmpty(); }));
    EXPECT_TRUE(tile(0).lblMessage->text().contains("5.5")) << tile(0).lblMessage->text().toStdString();
    ASSERT_TRUE(waitFor([&] { return bench_->received(2).contains("VOLT 6.00"); }));
    EXPECT_TRUE(tile(2).lblMessage->text().isEmpty());
    // No 6 V command of any form reached the logic simulator.
    for (const QString& command : bench_->received(0))
        EXPECT_FALSE(command.startsWith("VOLT 6")) << command.toStdString();
}

TEST_F(BenchWindowTest, GroupsFollowTheirOrderAndAllOutputsOffReachesEverySupply)
{
    start(threeSupplies());
    // Each group has a pair of keys: first powers it up and second powers it down.
    QTest::mouseClick(window().groupKeys.at("rails").first, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return outputOn(0) && outputOn(1); }));
    auto on = sentOf(SupplyActionKind::OutputOn);
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[0].supply, 0);
    EXPECT_EQ(on[1].supply, 1);
    // The second rail came on no sooner than logic's delay after the first, less 10 ms of
    // tolerance.
    EXPECT_GE(on[1].time - on[0].time, 0.5 - 0.01); // logic's Delay=0.5
    EXPECT_FALSE(outputOn(2));

    QTest::mouseClick(window().groupKeys.at("rails").second, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return !outputOn(0) && !outputOn(1); }));
    auto off = sentOf(SupplyActionKind::OutputOff);
    ASSERT_EQ(off.size(), 2u);
    // Going down, the gap between the same pair again equals logic's 0.5 s delay, mirrored.
    EXPECT_EQ(off[0].supply, 1); // backwards
    EXPECT_EQ(off[1].supply, 0);
    EXPECT_GE(off[1].time - off[0].time, 0.5 - 0.01);

    // Everything on, then F12 from a text box of one tile.
    QTest::mouseClick(window().groupKeys.at("rails").first, Qt::LeftButton);
    QTest::mouseClick(window().groupKeys.at("load").first, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return outputOn(0) && outputOn(1) && outputOn(2); }));
    // Only the commands sent by "All outputs off" are counted from here.
    sent_.clear();
    // The window is made active, and the focus is placed in a tile's text box, so the F12 key
    // reaches the window the way a user's key press would.
    QApplication::setActiveWindow(&window());
    tile(2).txtCurr->setFocus();
    QTest::keyClick(tile(2).txtCurr, Qt::Key_F12);
    ASSERT_TRUE(waitFor([&] {
        for (int i = 0; i < 3; ++i) {
            if (window().allOffCheck().outcome(i) != OffOutcome::Off)
                return false;
        }
        return true;
    }));
    // One OutputOff is sent per supply, and each simulator's last output command was OUTP:STOP.
    EXPECT_EQ(sentOf(SupplyActionKind::OutputOff).size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bench_->received(i).filter("OUTP:").last(), "OUTP:STOP") << i;
        EXPECT_FALSE(window().allOffCheck().failed(i));
        EXPECT_FALSE(tile(i).lblAllOff->text().isEmpty());
    }
}

TEST_F(BenchWindowTest, AllOutputsOffStopsAPowerUpInProgress)
{
    QList<BenchSupplySpec> supplies = threeSupplies();
    // With a 3 s delay on logic, analog would come up 3 s after logic. That leaves time to stop
    // the sequence in between.
    supplies[0].delay = 3; // time to press F12 between the two rails
    start(supplies);
    QTest::mouseClick(window().groupKeys.at("rails").first, Qt::LeftButton);
    ASSERT_TRUE(waitFor([&] { return outputOn(0); }));
    window().allOutputsOff();
    ASSERT_TRUE(waitFor([&] { return window().allOffCheck().outcome(0) == OffOutcome::Off; }));
    // Past the time the second rail would have come up.
    QTest::qWait(3500);
    // Only logic's OutputOn was ever sent, and analog's simulator never got OUTP:START.
    EXPECT_EQ(sentOf(SupplyActionKind::OutputOn).size(), 1u);
    EXPECT_FALSE(bench_->received(1).contains("OUTP:START"));
}

TEST_F(BenchWindowTest, ASilentSupplyGoesOfflineWithoutHoldingUpTheOthers)
{
    // The load's simulator stops answering after its first replies.
    QFile plan(QDir::temp().filePath("bench-silent-plan"));
    // The plan file goes only to the load's simulator, and it is removed once the silence has been
    // seen.
    ASSERT_TRUE(plan.open(QIODevice::WriteOnly));
    plan.write("silent after 30\n");
    plan.close();
    start(threeSupplies({"--fault-plan", plan.fileName()}));

    std::array<int, 3> readings{};
    bool silentSeen = false;
    // Every Online reading from supply 2 clears all three counts. The counts are frozen once
    // supply 2 shows Offline. They therefore cover only the span from its last good reading to its
    // offline one.
    QObject::connect(&window(), &BenchWindow::readingShown, &window(), [&](int i, const SupplyReading& r) {
        // Count from the silent supply's last good reading to its offline one.
        if (i == 2 && r.presence == SupplyPresence::Online)
            readings = {};
        if (i == 2 && r.presence == SupplyPresence::Offline)
            silentSeen = true;
        if (!silentSeen)
            ++readings[std::size_t(i)];
    });
    ASSERT_TRUE(waitFor([&] { return silentSeen; }, StartMs));
    plan.remove();
    // Its poll waited seconds for a reply; the others went on at five a second meanwhile.
    EXPECT_GE(readings[0], 5);
    EXPECT_GE(readings[1], 5);
    // The offline tile shows "--" for voltage, an Offline presence text and a disabled on key.
    EXPECT_EQ(tile(2).lblVolt->text(), "--");
    EXPECT_TRUE(tile(2).lblPresence->text().startsWith("Offline"));
    EXPECT_FALSE(tile(2).cmdOn->isEnabled());

    // "All outputs off" reaches the others and names the silent one as not reached.
    window().allOutputsOff();
    // Checked right after the call, with no wait: the offline supply is marked failed and "NOT
    // REACHED" at once. The two online supplies are confirmed later by their readings.
    EXPECT_TRUE(window().allOffCheck().failed(2));
    EXPECT_TRUE(tile(2).lblAllOff->text().contains("NOT REACHED"));
    ASSERT_TRUE(waitFor([&] {
        return window().allOffCheck().outcome(0) == OffOutcome::Off
            && window().allOffCheck().outcome(1) == OffOutcome::Off;
    }));
}

TEST_F(BenchWindowTest, AKilledSupplyGoesOfflineAndTheOthersStayOnline)
{
    start(threeSupplies());
    // Only simulator 0 is killed. Its reading turns Offline, while the other two keep answering.
    bench_->sim(0).stop(SIGKILL);
    ASSERT_TRUE(waitFor([&] { return window().lastReading(0).presence == SupplyPresence::Offline; }));
    // More than ten further commands must reach the other two simulators after supply 0 went
    // offline.
    const int before = int(bench_->received(1).size() + bench_->received(2).size());
    ASSERT_TRUE(waitFor([&] { return int(bench_->received(1).size() + bench_->received(2).size()) > before + 10; }));
    EXPECT_EQ(window().lastReading(1).presence, SupplyPresence::Online);
    EXPECT_EQ(window().lastReading(2).presence, SupplyPresence::Online);
    // An offline reading carries no status.
    EXPECT_FALSE(window().lastReading(0).status.has_value());
}

TEST_F(BenchWindowTest, OpenPanelHandsTheSupplyToItsOwnProgramAndTakesItBack)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Stands in for dalto-panel: keeps the settings file it was given, runs a moment.
    const QString program = folder.filePath("panel.sh");
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The script copies its second argument, the settings file it is given, next to itself as
    // given.ini, then runs for two seconds.
    script.write("#!/bin/sh\ncp \"$2\" \"$(dirname \"$0\")/given.ini\"\nsleep 2\n");
    script.close();
    // Owner execute permission lets the script run as a program.
    script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    start(threeSupplies(), program);

    QTest::mouseClick(tile(2).cmdOpenPanel, Qt::LeftButton);
    // While its panel program runs, the supply shows as Released, and "All outputs off" counts it
    // as failed.
    ASSERT_TRUE(waitFor([&] { return window().lastReading(2).presence == SupplyPresence::Released; }));
    ASSERT_TRUE(waitFor([&] { return QFile::exists(folder.filePath("given.ini")); }));
    window().allOutputsOff();
    EXPECT_TRUE(window().allOffCheck().failed(2));

    QFile given(folder.filePath("given.ini"));
    ASSERT_TRUE(given.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(given.readAll());
    // The settings handed over name TCP/IP, the load simulator's own port and its 10 V limit.
    EXPECT_TRUE(text.contains("Comm=TCP/IP"));
    EXPECT_TRUE(text.contains(QStringLiteral("Port=%1").arg(bench_->sim(2).port())));
    EXPECT_TRUE(text.contains("Voltage=10"));
    // The program ended: the bench polls the supply again.
    ASSERT_TRUE(waitFor([&] { return window().lastReading(2).presence == SupplyPresence::Online; }));
}

TEST(BenchStartTest, ABenchFileWithAFaultIsRefusedWithItsLineAndNothingOpens)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath("lab.ini");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Bench]\nName=lab\n[Supply a]\nBus=usb\n");
    file.close();
    SteadyClock clock;
    ScriptedPrompts prompts;
    AppContext context(clock, prompts, Paths(folder.path(), folder.filePath("none.ini"), folder.path()));
    // OpenBench returns a QString when it refuses the file. The check for no top-level widgets
    // shows that no window was opened.
    const auto opened = OpenBench(context, path, "/bin/false");
    ASSERT_TRUE(std::holds_alternative<QString>(opened));
    EXPECT_TRUE(std::get<QString>(opened).contains("line 4")) << std::get<QString>(opened).toStdString();
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}
