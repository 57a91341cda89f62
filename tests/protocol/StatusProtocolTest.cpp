/*
 * Drives the status queries through a DeviceLink whose backends come from a scripted transport on
 * a fake clock. Each test queues replies, calls ReadAllState, ReadScale, ReadPots or
 * QueryDeviceInfo, and checks what landed in SharedState and which command lines were written.
 * Replies are consumed in the order they were queued, so a test must queue exactly the replies its
 * call will read. The fixture opens the link on bus code 2 before each test; code 5 puts it in
 * Simulated mode, where the same calls fill in fixed values instead of reading.
 */
#include "protocol/StatusProtocol.h"

#include "FakeClock.h"
#include "ScriptedPrompts.h"
#include "ScriptedTransport.h"
#include "link/DeviceLink.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dalto;
using namespace dalto::testing;

namespace {

class StatusProtocolTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    FakeClock clock;
    ScriptedPrompts prompts;
    // Members are built in declaration order, so context exists before device and link are built
    // from it; reordering these lines would hand DeviceLink an unconstructed context.
    AppContext context{clock, prompts, Paths(dir.path(), dir.filePath("Dalto_Panel.ini"), dir.path())};
    ScriptedTransport device{clock};
    DeviceLink link{context, device.backends()};

    void SetUp() override
    {
        // Bus code 2 with an address and port lets InitComm open on the scripted backends; every
        // test below needs an open link.
        context.state.BusCode = 2;
        context.state.DeviceAddress = "127.0.0.1";
        context.state.DevicePort = 5025;
        ASSERT_TRUE(link.InitComm());
    }
    SharedState& state() { return context.state; }
};

} // namespace

TEST_F(StatusProtocolTest, AllReplyFillsSetPointsTripsPeriodAndMemory)
{
    // The fields are hex: 0x1388 = 5000 gives 5.0, 0x4074 = 16500 gives 16.5 and 0x1ADB0 = 110000
    // gives 110.0, while the sixth field, 2, stays 2.0.
    device.reply("1388,3E8,4074,1ADB0,3E8,2,3E8\r\n");
    device.reply("DP ctl\r\n"); // too short for the version words
    ReadAllState(link, context.state);
    EXPECT_EQ(state().DeviceState[0], 5.0f);
    EXPECT_EQ(state().DeviceState[1], 1.0f);
    EXPECT_EQ(state().DeviceState[2], 16.5f);
    EXPECT_EQ(state().DeviceState[3], 110.0f);
    EXPECT_EQ(state().DeviceState[4], 1.0f);
    EXPECT_EQ(state().DeviceState[5], 2.0f);
    // A successful read also copies the values into the saved set.
    EXPECT_EQ(state().DeviceStateSaved, state().DeviceState);
    EXPECT_EQ(state().FirmwareVersion, "1.00");
    EXPECT_EQ(state().InterfaceVersion, "1.0");
    // Replies end in CR LF, but commands are written with LF only.
    EXPECT_EQ(device.written(), "<>ALL\nSYST:VERS?\n");
}

TEST_F(StatusProtocolTest, VersionsComeFromTheThirdAndSixthWordOrTheFirmwareField)
{
    state().InterfaceVersion = "9.9";
    device.reply("1388,3E8,4074,1ADB0,3E8,2,3E8\r\n");
    // The third and sixth words, 2.34 and 1.27, are rounded to one decimal as 2.3 and 1.3, and the
    // interface version replaces the preset 9.9.
    device.reply("Control firmware 2.34 Interface firmware 1.27\r\n");
    ReadAllState(link, context.state);
    EXPECT_EQ(state().FirmwareVersion, "2.3");
    EXPECT_EQ(state().InterfaceVersion, "1.3");
}

TEST_F(StatusProtocolTest, UndecodableAllRepliesLeaveTheSettingsAlone)
{
    state().DeviceState = {1, 2, 3, 4, 5, 6};
    // A field wider than 32 bits.
    device.reply("1388,3E8,4074,1ADB0,3E8,2,123456789\r\n");
    ReadAllState(link, context.state);
    // The memory field is missing.
    device.reply("1388,3E8,4074,1ADB0,3E8\r\n");
    device.reply("a b 3.5 d e 4.5\r\n");
    ReadAllState(link, context.state);
    // Neither the over-wide field nor the six-field reply changed the settings set before.
    EXPECT_EQ(state().DeviceState, (std::array<float, 6>{1, 2, 3, 4, 5, 6}));
    // What was read before the failure stays.
    EXPECT_EQ(state().FirmwareVersion, "3.5");
    // Three version words but no sixth: the firmware version is kept, nothing else.
    device.reply("1388,3E8,4074,1ADB0,3E8,2,3E8\r\n");
    device.reply("a b 4.5\r\n");
    ReadAllState(link, context.state);
    EXPECT_EQ(state().FirmwareVersion, "4.5");
    // With only three version words, even the valid ALL reply is not applied: DeviceState[0] stays
    // 1 instead of 5.
    EXPECT_EQ(state().DeviceState[0], 1.0f);
}

TEST_F(StatusProtocolTest, ScaleNeedsBothFieldsAndChoosesFormats)
{
    // 0x4E20 is 20000, but without a second field the ratings become 15 V and 100 A, with formats
    // 0.00 and 0.0.
    device.reply("4E20\r\n"); // a valid single field still gives both defaults
    ReadScale(link, context.state);
    EXPECT_EQ(state().Ratings[0], 15.0f);
    EXPECT_EQ(state().Ratings[4], 100.0f);
    EXPECT_EQ(state().VoltFormat, "0.00");
    EXPECT_EQ(state().CurrFormat, "0.0");

    // 0x1F40 = 8000 and 0x1F4 = 500 give 8 V and 0.5 A; the small current rating gets three
    // decimals.
    device.reply("1F40,1F4\r\n"); // 8 V, 0.5 A
    ReadScale(link, context.state);
    EXPECT_EQ(state().Ratings[0], 8.0f);
    EXPECT_EQ(state().Ratings[4], 0.5f);
    EXPECT_EQ(state().VoltFormat, "0.00");
    EXPECT_EQ(state().CurrFormat, "0.000");
}

TEST_F(StatusProtocolTest, PotsAreStoredOneByOneAndCopiedOnlyWhenAllFiveArrive)
{
    // Pot fields are hex as well: 10, 20, 30, 40 and 50 become 16, 32, 48, 64 and 80.
    device.reply("10,20,30,40,50\r\n");
    ReadPots(link, context.state);
    EXPECT_EQ(state().PotValues, (std::array<int16_t, 5>{16, 32, 48, 64, 80}));
    EXPECT_EQ(state().PotValuesSaved, state().PotValues);

    // Four fields overwrite the first four pots and leave the fifth at 80, but the saved copy
    // keeps the previous full set.
    device.reply("1,2,3,4\r\n");
    ReadPots(link, context.state);
    EXPECT_EQ(state().PotValues, (std::array<int16_t, 5>{1, 2, 3, 4, 80}));
    EXPECT_EQ(state().PotValuesSaved, (std::array<int16_t, 5>{16, 32, 48, 64, 80}));

    // With only two fields, every pot is reset to 128 instead.
    device.reply("1,2\r\n");
    ReadPots(link, context.state);
    EXPECT_EQ(state().PotValues, (std::array<int16_t, 5>{128, 128, 128, 128, 128}));
}

TEST_F(StatusProtocolTest, QueryDeviceInfoReadsScaleSettingsAndTheErrorQueue)
{
    // A line already waiting before the first query must not be taken as the scale reply;
    // LastError below shows that each reply was paired with its own query.
    device.deliverAt(clock.now(), "stale\r\n");
    // 0x3A98 = 15000 and 0x186A0 = 100000 give the 15 V and 100 A ratings.
    device.reply("3A98,186A0\r\n");
    device.reply("0,0,4074,1ADB0,0,0,3E8\r\n");
    device.reply("Control firmware 2.0 Interface firmware 1.5\r\n");
    device.reply("0,\"No error\"\r\n");
    QueryDeviceInfo(link, context.state);
    EXPECT_EQ(device.written(), "<>SCL\n<>ALL\nSYST:VERS?\nSYST:ERR?\n");
    EXPECT_EQ(state().LastError, "0,\"No error\"\r\n");
    EXPECT_EQ(state().InterfaceVersion, "1.5");
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(StatusProtocolTest, SimulatedModeGivesTheDefaults)
{
    // Code 5 takes effect once InitComm runs again.
    state().BusCode = 5;
    ASSERT_TRUE(link.InitComm());
    // The preset 7.7 shows that the simulated path overwrites the version rather than leaving it
    // alone.
    state().FirmwareVersion = "7.7";
    QueryDeviceInfo(link, context.state);
    ReadPots(link, context.state);
    EXPECT_EQ(state().Ratings[0], 15.0f);
    EXPECT_EQ(state().Ratings[4], 100.0f);
    EXPECT_EQ(state().DeviceState, (std::array<float, 6>{0, 0, 16.5f, 110, 0, 0}));
    EXPECT_EQ(state().FirmwareVersion, "1.0");
    EXPECT_EQ(state().InterfaceVersion, "1.0");
    EXPECT_EQ(state().PotValues, (std::array<int16_t, 5>{128, 128, 128, 128, 128}));
    EXPECT_EQ(state().LastError, "9.999\r\n");
}
