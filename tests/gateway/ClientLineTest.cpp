// What the gateway makes of a client's line and of an MQTT topic.
#include "gateway/ClientLine.h"
#include "gateway/MqttTopics.h"

#include <gtest/gtest.h>

namespace dalto::gateway {
namespace {

using Kind = ClientLine::Kind;

// Gateway headers match in long or short form (GATEway or GATE, CLIents or CLI), in any case and
// with or without a leading colon; LOCK takes 1 or ON to lock and 0 to unlock.
TEST(ClientLine, GatewayCommandsInEitherFormAndCaseNeverGoToTheSupply)
{
    EXPECT_EQ(ClassifyClientLine("GATEway:LOCK 1").kind, Kind::Lock);
    EXPECT_EQ(ClassifyClientLine(":gateway:lock ON").kind, Kind::Lock);
    EXPECT_EQ(ClassifyClientLine("GATE:LOCK 0").kind, Kind::Unlock);
    EXPECT_EQ(ClassifyClientLine("gate:lock?").kind, Kind::LockQuery);
    EXPECT_EQ(ClassifyClientLine("GATEway:CLIents?").kind, Kind::ClientsQuery);
    EXPECT_EQ(ClassifyClientLine("GATE:CLI?").kind, Kind::ClientsQuery);
    // Malformed gateway lines are the gateway's too: the supply never sees them.
    EXPECT_EQ(ClassifyClientLine("GATE:LOCK 2").kind, Kind::UnknownGatewayCommand);
    // An unknown argument, an unknown header, or a query followed by an argument all stay with the
    // gateway as an unknown command.
    EXPECT_EQ(ClassifyClientLine("GATE:LOCKS?").kind, Kind::UnknownGatewayCommand);
    EXPECT_EQ(ClassifyClientLine("GATE:LOCK? 1").kind, Kind::UnknownGatewayCommand);
}

TEST(ClientLine, SupplyLinesKnowWhetherTheyHaveAReply)
{
    // Empty and blank lines are keep-alives. Whether a supply line expects a reply follows its
    // content: VOLT 2;MEAS:VOLT? and <>STA expect one, while VOLT 2 and <>CHG 0,-1,0 do not.
    EXPECT_EQ(ClassifyClientLine("").kind, Kind::KeepAlive);
    EXPECT_EQ(ClassifyClientLine("  ").kind, Kind::KeepAlive);
    const ClientLine query = ClassifyClientLine("VOLT 2;MEAS:VOLT?");
    EXPECT_EQ(query.kind, Kind::Supply);
    EXPECT_TRUE(query.expectsReply);
    EXPECT_TRUE(ClassifyClientLine("<>STA").expectsReply);
    EXPECT_FALSE(ClassifyClientLine("VOLT 2").expectsReply);
    EXPECT_FALSE(ClassifyClientLine("<>CHG 0,-1,0").expectsReply);
    // A header that only starts like the gateway's is the supply's.
    EXPECT_EQ(ClassifyClientLine("GATED?").kind, Kind::Supply);
}

TEST(MqttTopics, OnlyTheBenchsOwnSetTopicsAreTaken)
{
    // Only dalto/<bench>/<supply>/set/<quantity> for the given bench and a known quantity parses.
    // Another bench, the quantity power, a non-set topic or an extra level all yield nothing.
    const auto set = topics::ParseSetTopic("lab1", "dalto/lab1/psu1/set/ovp");
    ASSERT_TRUE(set);
    EXPECT_EQ(set->supply, "psu1");
    EXPECT_EQ(set->quantity, "ovp");
    EXPECT_FALSE(topics::ParseSetTopic("lab1", "dalto/lab2/psu1/set/voltage"));
    EXPECT_FALSE(topics::ParseSetTopic("lab1", "dalto/lab1/psu1/set/power"));
    EXPECT_FALSE(topics::ParseSetTopic("lab1", "dalto/lab1/psu1/state"));
    EXPECT_FALSE(topics::ParseSetTopic("lab1", "dalto/lab1/psu1/set/voltage/x"));
}

} // namespace
} // namespace dalto::gateway
