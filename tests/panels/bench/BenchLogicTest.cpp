// What the Bench window decides without a widget: the group power order, the
// ceilings of a supply, the confirmation of "All outputs off" and the tile texts.

#include "panels/bench/AllOffCheck.h"
#include "panels/bench/BenchCeilings.h"
#include "panels/bench/PowerUpOrder.h"
#include "panels/bench/TileTexts.h"

#include <gtest/gtest.h>

using namespace dalto;
using namespace dalto::bench;

namespace {

// Builds a supply with only the four fields the power order reads; every other field keeps its
// default.
BenchSupply supply(const char* name, const char* group, int order, double delay)
{
    BenchSupply s;
    s.name = QString::fromLatin1(name);
    s.group = QString::fromLatin1(group);
    s.order = order;
    s.delay = delay;
    return s;
}

// Turns steps into (name, time) pairs by indexing bench.supplies with each step's supply, so every
// step's index must lie inside the bench's list.
std::vector<std::pair<QString, double>> named(const Bench& bench, const QList<PowerStep>& steps)
{
    std::vector<std::pair<QString, double>> out;
    for (const PowerStep& step : steps)
        out.emplace_back(bench.supplies[step.supply].name, step.at);
    return out;
}

using Steps = std::vector<std::pair<QString, double>>;

// The status is set to an empty reading rather than left absent, so the reading counts as one that
// carries a status, like a real poll that got an answer.
SupplyReading online(bool outputOn)
{
    SupplyReading reading;
    reading.presence = SupplyPresence::Online;
    reading.status = front::StatusReading{};
    reading.outputOn = outputOn;
    return reading;
}

} // namespace

// Traced for rails: b (order 1) goes first at 0, then the order-2 tie a and e in file order, and c
// with order 0 comes last. a goes at b's 0.5 s delay. e follows a by a's 1.0 s and so goes at 1.5.
// c follows e by e's zero delay, also at 1.5.
TEST(PowerUpOrderTest, OrderedFirstTiesInFileOrderDelaysMirroredGoingDown)
{
    Bench bench;
    bench.supplies = {supply("a", "rails", 2, 1.0), supply("b", "rails", 1, 0.5), supply("c", "rails", 0, 0.2),
                      supply("d", "load", 0, 3.0), supply("e", "rails", 2, 0), supply("f", "", 0, 0)};
    // Groups come in the order they first appear, and f's empty group is not listed.
    EXPECT_EQ(GroupNames(bench), QStringList({"rails", "load"}));
    EXPECT_EQ(named(bench, PowerUpSteps(bench, "rails")), (Steps{{"b", 0}, {"a", 0.5}, {"e", 1.5}, {"c", 1.5}}));
    // Backwards, each waiting what it waited going up: e to a is a's second.
    EXPECT_EQ(named(bench, PowerDownSteps(bench, "rails")), (Steps{{"c", 0}, {"e", 0}, {"a", 1.0}, {"b", 1.5}}));
    EXPECT_EQ(named(bench, PowerUpSteps(bench, "load")), (Steps{{"d", 0}}));
    // Supplies without a group belong to no group, not to an empty-named one.
    EXPECT_TRUE(PowerUpSteps(bench, "").isEmpty());
}

// Voltage takes the lower of 12 and 10. Current is set only on the bench side and is kept as 2.
// The over-voltage pair mixes 5 with an unreadable text, and the unreadable one wins. Over-current
// is set on neither side and stays unset.
TEST(BenchCeilingsTest, TheStricterCeilingOfEachKindAndAnUnreadableOneWins)
{
    BenchLimits fromBench;
    BenchLimits fromSettings;
    fromBench[SetPointKind::Voltage] = ParseBenchLimit("12");
    fromSettings[SetPointKind::Voltage] = ParseBenchLimit("10");
    fromBench[SetPointKind::Current] = ParseBenchLimit("2");
    fromBench[SetPointKind::OverVoltage] = ParseBenchLimit("5");
    fromSettings[SetPointKind::OverVoltage] = ParseBenchLimit("five");

    const BenchLimits ceilings = BenchCeilings(fromBench, fromSettings);
    EXPECT_EQ(ceilings[SetPointKind::Voltage].value, 10.0);
    EXPECT_EQ(ceilings[SetPointKind::Current].value, 2.0);
    EXPECT_TRUE(ceilings[SetPointKind::OverVoltage].unreadable());
    EXPECT_FALSE(ceilings[SetPointKind::OverCurrent].isSet());
}

TEST(AllOffCheckTest, EachSupplyIsConfirmedByItsFirstReadingAfterTheCommandLeft)
{
    // Four supplies: 0 to 2 get the command, and 3 is marked as not reached with a reason.
    AllOffCheck check(4);
    for (int i = 0; i < 3; ++i)
        check.asked(i);
    check.notReached(3, "Offline: connection refused");

    // A reading taken before the command left says nothing about it.
    EXPECT_FALSE(check.reading(0, online(true)));
    EXPECT_EQ(check.outcome(0), OffOutcome::Asked);
    EXPECT_FALSE(check.failed(0));

    // From here on a supply's next reading settles its outcome, and reading() returns true for the
    // reading that settled it.
    check.sent(0);
    check.sent(1);
    check.sent(2);
    EXPECT_TRUE(check.reading(0, online(false)));
    EXPECT_TRUE(check.reading(1, online(true)));
    // A default reading marked Offline, which settles supply 2 as not reached rather than off.
    SupplyReading lost;
    lost.presence = SupplyPresence::Offline;
    EXPECT_TRUE(check.reading(2, lost));

    EXPECT_EQ(check.outcome(0), OffOutcome::Off);
    EXPECT_FALSE(check.failed(0));
    EXPECT_EQ(check.outcome(1), OffOutcome::StillOn);
    EXPECT_TRUE(check.failed(1));
    EXPECT_EQ(check.outcome(2), OffOutcome::NotReached);
    EXPECT_TRUE(check.failed(2));
    // Supply 3 failed from notReached() alone, with no reading, and its text carries the reason
    // given there.
    EXPECT_TRUE(check.failed(3));
    EXPECT_TRUE(check.text(3).contains("connection refused")) << check.text(3).toStdString();

    // Later readings do not undo an outcome.
    EXPECT_FALSE(check.reading(1, online(false)));
    EXPECT_EQ(check.outcome(1), OffOutcome::StillOn);
}

// An Offline reading must blank every number and lamp even when stale values are left in it. An
// Online one is formatted with its own voltage and current formats.
TEST(TileTextsTest, AnOfflineSupplyShowsNoNumberAndAnOnlineOneThePanelFormats)
{
    SupplyReading offline;
    offline.presence = SupplyPresence::Offline;
    offline.reason = "the supply stopped answering";
    offline.setVoltage = 9.999f; // what a simulated answer would have left: never shown
    const TileTexts gone = TileTextsOf(offline);
    EXPECT_EQ(gone.presence, "Offline: the supply stopped answering");
    EXPECT_EQ(gone.voltage, NoValue);
    EXPECT_EQ(gone.current, NoValue);
    EXPECT_FALSE(gone.setPoints.contains("9.99"));
    EXPECT_EQ(gone.output, NoValue);
    for (const TileLamp& lamp : gone.lamps)
        EXPECT_FALSE(lamp.lit) << lamp.caption.toStdString();

    SupplyReading reading = online(true);
    reading.voltFormat = "0.00";
    reading.currFormat = "0.000";
    reading.setVoltage = 4.999f;
    reading.setCurrent = 1.5f;
    // At the "0.00" format, 4.996 rounds to 5.00, while the 4.999 set point is cut to 4.99.
    reading.status->voltage = 4.996;
    reading.status->current = 1.25;
    reading.status->statusBits = front::DecodeBits(0x480); // output on, current control
    reading.status->faultWord = 0x201;                     // OVT trip, REMOTE
    reading.status->faultBits = front::DecodeBits(0x201);
    const TileTexts shown = TileTextsOf(reading);
    EXPECT_EQ(shown.presence, "Online");
    EXPECT_EQ(shown.voltage, "5.00 V"); // read-outs rounded by the format
    EXPECT_EQ(shown.current, "1.250 A");
    EXPECT_EQ(shown.setPoints, "Set 4.99 V, 1.500 A"); // set points truncated, as the panel shows them
    EXPECT_EQ(shown.mode, "CC");
    EXPECT_EQ(shown.output, "Output on");
    QStringList lit;
    for (const TileLamp& lamp : shown.lamps) {
        if (lamp.lit)
            lit << lamp.caption + (lamp.fault ? " fault" : " state");
    }
    // Only the lamps whose bits are set light up, and each lamp's fault flag tells a fault caption
    // from a state one.
    EXPECT_EQ(lit, QStringList({"OVT fault", "REMOTE state"}));
}
