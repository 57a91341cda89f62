/*
 * Tests EventWait, obtained from an EventWaitOwner built on a FakeClock and a program-ending flag.
 * A wait runs queued events in slices until its time is up. It stops early, returning false, when
 * an event destroys the owner or sets the flag, and once stopped it pumps no more events.
 */
#include "FakeClock.h"
#include "core/EventWait.h"

#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace dalto::testing {
namespace {

class EventWaitTest : public ::testing::Test {
protected:
    FakeClock clock;
    bool programEnding = false;
    // Declared last, so the clock and the flag it is built from already exist.
    std::unique_ptr<EventWaitOwner> owner = std::make_unique<EventWaitOwner>(clock, programEnding);
};

TEST_F(EventWaitTest, RunsEventsForTheWholeTimeWhileNothingStopsIt)
{
    int events = 0;
    QTimer::singleShot(0, [&] { ++events; });
    const double start = clock.now();
    EXPECT_TRUE(owner->begin().forSeconds(0.5));
    EXPECT_GE(clock.now() - start, 0.5);
    // The wait may run past 0.5 s, but by no more than one and a half slices.
    EXPECT_LT(clock.now() - start, 0.5 + EventWait::SliceMs / 1000.0 * 1.5);
    EXPECT_EQ(events, 1);
}

TEST_F(EventWaitTest, EndsAtOnceWhenAnEventDestroysTheOwnerOrEndsTheProgram)
{
    for (const bool byEnding : {false, true}) {
        // Each round needs a fresh owner, because the byEnding false round destroys it.
        owner = std::make_unique<EventWaitOwner>(clock, programEnding);
        programEnding = false;
        const EventWait wait = owner->begin();
        QTimer::singleShot(0, [&] {
            if (byEnding)
                programEnding = true;
            else
                owner.reset();
        });
        const double start = clock.now();
        EXPECT_FALSE(wait.forSeconds(10)) << byEnding;
        EXPECT_LT(clock.now() - start, 0.1) << byEnding;
        EXPECT_TRUE(wait.stopped()) << byEnding;
        // A stopped wait lets no more events run.
        const int pumps = clock.pumps();
        EXPECT_FALSE(wait.slice());
        EXPECT_FALSE(wait.forSeconds(1));
        EXPECT_EQ(clock.pumps(), pumps) << byEnding;
    }
}

TEST_F(EventWaitTest, OneSliceSaysWhetherTheWaitMayGoOn)
{
    const EventWait wait = owner->begin();
    EXPECT_TRUE(wait.slice());
    QTimer::singleShot(0, [&] { owner.reset(); });
    EXPECT_FALSE(wait.slice());
}

} // namespace
} // namespace dalto::testing
