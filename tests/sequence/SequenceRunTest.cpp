/*
 * Runs the Sequence engine on a LinkFixture link with a fake clock and checks the exact command
 * lines sent and when they were sent. The fixture opens the link, builds the engine on it and
 * spies on stepStarted and ended. Tests call run, which parses rows under a fixed header and
 * starts the engine. They then call runUntil, which moves the clock to each time nextDue reports
 * and calls service there. sent rebuilds the written lines with times relative to the run's start,
 * so expectations are written in run seconds.
 */
#include "../link/LinkFixture.h"
#include "QStringPrinter.h"
#include "sequence/Sequence.h"
#include "sequence/SequenceFile.h"

#include <QSignalSpy>

namespace dalto::testing {
namespace {

// One written command line and its time, compared as a pair in the expected lists.
struct Sent {
    double at; // seconds from the start of the run
    QString line;
    bool operator==(const Sent&) const = default;
};

// Lets gtest print a Sent when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Sent& sent)
{
    return out << sent.at << " " << sent.line.toStdString();
}

class SequenceRunTest : public LinkFixture {
protected:
    SequenceRunTest()
    {
        // A 16.5 V and 10 A rating lets every row used below pass the parser's rating check.
        context.state.Ratings[0] = 16.5f;
        context.state.Ratings[4] = 10.0f;
        start(2, "127.0.0.1", 5025);
        engine = std::make_unique<Sequence>(*link, context.state, clock);
        // The spies attach to the engine's signals, so they are made after it.
        starts = std::make_unique<QSignalSpy>(engine.get(), &Sequence::stepStarted);
        ends = std::make_unique<QSignalSpy>(engine.get(), &Sequence::ended);
    }

    std::vector<SequenceStep> steps(const QString& rows)
    {
        const SequenceReading reading =
            ParseSequence(QStringLiteral("voltage,current,dwell,ramp,output\n") + rows, context.state);
        // EXPECT is used rather than ASSERT because gtest's fatal assertions need a void function.
        // The streamed message is evaluated only when the check fails, that is when refusal is
        // set, so the dereference never runs on success.
        EXPECT_FALSE(reading.refusal) << reading.refusal->text().toStdString();
        return reading.steps;
    }

    void run(const QString& rows, SequenceOptions options = {})
    {
        startedAt = clock.now();
        mark = device.written().size();
        // start returns nullopt when the run begins, and a refusal text otherwise, as in the
        // Simulated-mode test.
        ASSERT_EQ(sequence().start(steps(rows), options), std::nullopt);
    }

    // Moves the clock to each send as it falls due, lateSeconds after it, up to
    // untilSeconds from the start.
    void runUntil(double untilSeconds, double lateSeconds = 0)
    {
        // nextDue is an absolute clock time and is empty when nothing is due, as while paused,
        // which ends the loop.
        while (const std::optional<double> due = sequence().nextDue()) {
            if (*due - startedAt > untilSeconds)
                break;
            // The max keeps the clock from moving backwards when a due time has already passed;
            // lateSeconds delays each service past its due time.
            clock.advance(std::max(0.0, *due + lateSeconds - clock.now()));
            sequence().service();
        }
        // The clock is moved to the end of the window even when nothing more is due, so a
        // following stop or check happens at that time.
        clock.advance(std::max(0.0, startedAt + untilSeconds - clock.now()));
    }

    // Every line written since the run started, with its time from the start.
    std::vector<Sent> sent()
    {
        std::vector<Sent> lines;
        for (const WireEvent& event : device.writes()) {
            // Writes from before this run, such as an earlier run in the same test, are left out.
            if (event.time < startedAt)
                continue;
            for (const QByteArray& line : event.bytes.split('\n'))
                if (!line.isEmpty())
                    lines.push_back({std::round((event.time - startedAt) * 1e6) / 1e6, QString::fromLatin1(line)});
        }
        return lines;
    }

    std::unique_ptr<Sequence> engine;
    Sequence& sequence() { return *engine; }
    std::unique_ptr<QSignalSpy> starts;
    std::unique_ptr<QSignalSpy> ends;
    double startedAt = 0;
    qsizetype mark = 0;

    // The RunEnd carried by the latest ended signal.
    RunEnd end() const { return ends->back().front().value<RunEnd>(); }
    // The StepStart carried by the i-th stepStarted signal, counting from 0.
    StepStart stepAt(int i) const { return (*starts)[i].front().value<StepStart>(); }
};

TEST_F(SequenceRunTest, JumpsAndRampsOnTheirTimesEndingOnTheExactLevels)
{
    SequenceOptions options;
    options.rampIntervalSeconds = 0.25;
    // Step 2 ramps from 5 V, 1 A to 12 V, 1.5 A over its 1 s dwell in 0.25 s increments. A 7 V
    // change over 4 increments is 1.75 V each, giving 6.75, 8.5, 10.25 and 12 V at 2.25 to 3 s;
    // nothing is sent at 2 s itself.
    run("5,1,2,0,on\n12,1.5,1,1,on\n0,0,1,0,off\n", options);
    runUntil(10);
    // Turning the output off sends OUTP:STOP and <>IGN 0 before the levels; the run's own end at 4
    // s, after the last 1 s dwell, sends them again.
    const std::vector<Sent> expected = {
        {0, "VOLT 5"}, {0, "CURR 1"}, {0, "OUTP:START"},
        {2.25, "VOLT 6.75"}, {2.25, "CURR 1.125"}, {2.5, "VOLT 8.5"}, {2.5, "CURR 1.25"},
        {2.75, "VOLT 10.25"}, {2.75, "CURR 1.375"}, {3, "VOLT 12"}, {3, "CURR 1.5"},
        {3, "OUTP:STOP"}, {3, "<>IGN 0"}, {3, "VOLT 0"}, {3, "CURR 0"},
        {4, "OUTP:STOP"}, {4, "<>IGN 0"},
    };
    EXPECT_EQ(sent(), expected);
    ASSERT_EQ(starts->size(), 3);
    EXPECT_DOUBLE_EQ(stepAt(1).scheduledSeconds, 2);
    EXPECT_DOUBLE_EQ(stepAt(1).voltage, 12);
    ASSERT_EQ(ends->size(), 1);
    EXPECT_EQ(end().kind, RunEndKind::Completed);
    EXPECT_EQ(end().text, "Sequence finished: 3 steps, 1 pass; output off.");
    EXPECT_FALSE(sequence().running());
}

TEST_F(SequenceRunTest, LateServiceNeitherDriftsNorSendsOvertakenIncrements)
{
    QString rows;
    // There are 100 steps of 0.05 s whose voltages cycle through 0 to 9, so each step sends a new
    // VOLT line.
    for (int i = 0; i < 100; ++i)
        rows += QStringLiteral("%1,1,0.05,0,on\n").arg(i % 10);
    run(rows);
    // Every service comes 7 ms after its due time.
    runUntil(10, 0.007);
    const std::vector<Sent> lines = sent();
    // The last VOLT 9 belongs to the 100th step, since i = 99 gives 9.
    const auto lastVolt = std::find_if(lines.rbegin(), lines.rend(), [](const Sent& s) { return s.line == "VOLT 9"; });
    ASSERT_NE(lastVolt, lines.rend());
    // The 100th step begins 99 dwells after the first, however late each send was.
    EXPECT_NEAR(lastVolt->at, 99 * 0.05 + 0.007, 1e-9);

    // A service that comes after two increments of a ramp were due sends only the later one.
    SequenceOptions options;
    options.rampIntervalSeconds = 0.25;
    // The second step ramps 0 to 10 V in 2.5 V increments.
    run("0,0,0.05,0,on\n10,0,1,1,on\n", options);
    runUntil(0.05); // the ramp begins; its increments fall due at 0.3, 0.55, 0.8 and 1.05 s
    // At 0.6 s, both the 2.5 V increment due at 0.3 s and the 5 V one due at 0.55 s are overdue.
    clock.advance(startedAt + 0.6 - clock.now());
    sequence().service();
    const std::vector<Sent> ramp = sent();
    EXPECT_EQ(std::count_if(ramp.begin(), ramp.end(), [](const Sent& s) { return s.line.startsWith("VOLT 2.5"); }), 0);
    EXPECT_EQ(ramp.back(), (Sent{0.6, "VOLT 5"}));
}

TEST_F(SequenceRunTest, PauseMovesTheRestOnAndRepeatsFollowTheList)
{
    SequenceOptions options;
    options.repeat = 2;
    options.atEnd = AtEnd::Hold;
    // Two passes, with the levels held at the end; the second step leaves current empty and turns
    // the output off, so it sends only OUTP:STOP, <>IGN 0 and VOLT 6.
    run("5,1,2,0,on\n6,,1,0,off\n", options);
    runUntil(1);
    // Pausing at 1 s stops the run's time: 5 s on the clock leave elapsedSeconds at 1.
    sequence().pause();
    EXPECT_EQ(sequence().nextDue(), std::nullopt);
    clock.advance(5);
    EXPECT_NEAR(sequence().elapsedSeconds(), 1, 1e-9);
    sequence().resume();
    // After resuming, step 2 falls due at 2 run seconds, which is 7 s from the start; pass 2
    // starts at 8 s and its second step runs at 10 s, scheduled at 5 run seconds.
    runUntil(20);
    const std::vector<Sent> expected = {
        {0, "VOLT 5"}, {0, "CURR 1"}, {0, "OUTP:START"},
        {7, "OUTP:STOP"}, {7, "<>IGN 0"}, {7, "VOLT 6"},
        {8, "VOLT 5"}, {8, "CURR 1"}, {8, "OUTP:START"},
        {10, "OUTP:STOP"}, {10, "<>IGN 0"}, {10, "VOLT 6"},
    };
    EXPECT_EQ(sent(), expected); // held at the end: nothing after the last step
    ASSERT_EQ(starts->size(), 4);
    // repeat counts passes from 0, so the third start belongs to the second pass.
    EXPECT_EQ(stepAt(2).repeat, 1);
    EXPECT_DOUBLE_EQ(stepAt(3).scheduledSeconds, 5);
    EXPECT_EQ(end().text, "Sequence finished: 2 steps, 2 passes; levels held.");
}

TEST_F(SequenceRunTest, StopEndsWithTheOutputOffOrHoldsTheLevels)
{
    run("5,1,2,0,on\n6,1,2,0,on\n");
    runUntil(2.5);
    // Stopping during step 2 with the default end turns the output off at once.
    sequence().stop();
    EXPECT_EQ(sent().back(), (Sent{2.5, "<>IGN 0"}));
    EXPECT_EQ(sent()[sent().size() - 2], (Sent{2.5, "OUTP:STOP"}));
    EXPECT_EQ(end().kind, RunEndKind::Stopped);
    EXPECT_EQ(end().text, "Sequence stopped at step 2 of 2, repeat 1 of 1; output off.");

    SequenceOptions hold;
    hold.atEnd = AtEnd::Hold;
    run("5,1,2,0,on\n6,1,2,0,on\n", hold);
    runUntil(1);
    // With Hold, stop sends nothing: the last line is still step 1's OUTP:START, and nothing
    // follows over the next 9 s.
    sequence().stop();
    runUntil(10);
    EXPECT_EQ(sent().back(), (Sent{0, "OUTP:START"}));
    EXPECT_EQ(end().text, "Sequence stopped at step 1 of 2, repeat 1 of 1; levels held.");
}

TEST_F(SequenceRunTest, FallingIntoSimulatedModeEndsTheRunAtOnce)
{
    run("5,1,1,0,on\n6,1,1,0,on\n");
    runUntil(0.5);
    // Falling into Simulated mode ends the run at once with the cause in its text, and start then
    // refuses new runs.
    link->useSimulated(SimulatedByMenu);
    ASSERT_EQ(ends->size(), 1);
    EXPECT_EQ(end().kind, RunEndKind::LinkLost);
    EXPECT_EQ(end().text, "Sequence stopped at step 1 of 2, repeat 1 of 1: the link to the supply was lost "
                          "(chosen from the Communication menu); nothing more was sent.");
    EXPECT_EQ(sequence().start(steps("5,1,1,0,on\n"), {}),
              "The sequence does not run in Simulated mode: no supply is connected.");
}

TEST_F(SequenceRunTest, AWriteFaultEndsTheRunWithoutSendingMore)
{
    run("5,1,1,0,on\n6,1,1,0,on\n");
    const std::size_t before = sent().size();
    // The write due at 1 s for step 2 fails; the failed line is not recorded and nothing after it
    // is sent.
    device.failNextWrite(LinkFault{"socket closed by the peer", "TcpSocket", 1});
    runUntil(5);
    EXPECT_EQ(sent().size(), before);
    EXPECT_EQ(end().kind, RunEndKind::LinkLost);
    EXPECT_FALSE(sequence().running());
}

TEST_F(SequenceRunTest, NothingIsSentWhileAPollWaitsForItsReply)
{
    run("5,1,0.1,0,on\n6,1,5,0,on\n");
    // The poll's reply comes 0.3 s after its query; a timer tick inside the
    // read's wait asks the run to send the step due at 0.1 s.
    clock.onAdvance([this](double) { sequence().service(); });
    // The reply arrives 0.3 s after the query, and step 2 falls due at 0.1 s, inside that wait.
    device.reply("1,2,3,4\r\n", 0.3);
    const double polledAt = clock.now() - startedAt;
    link->WriteDevice(QStringLiteral("<>STA"), false);
    QString reply;
    ASSERT_GT(link->ReadDevice(reply, 2, false), 0);
    // The hook is removed so that later advances do not call service.
    clock.onAdvance({});
    for (const Sent& s : sent())
        EXPECT_FALSE(s.at > polledAt && s.line == "VOLT 6") << s;
    // Once the read is done, the deferred step goes out: VOLT 6 and then CURR 1, even though the
    // current is unchanged.
    sequence().service();
    EXPECT_EQ(sent().back().line, "CURR 1");
    EXPECT_EQ(sent()[sent().size() - 2].line, "VOLT 6");
}

} // namespace
} // namespace dalto::testing
