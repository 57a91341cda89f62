// set voltage|current|ovp|ocp: the front panel's command, bounded by the ratings.
#include "ctl/SetPoint.h"
#include "protocol/DeviceSettings.h"
#include "protocol/FrontPanelCommands.h"

#include <gtest/gtest.h>

namespace dalto::ctl {
namespace {

// Sets the ratings and then picks the number formats from them, so the decimals follow the rated
// range.
SharedState ratedAt(float volts, float amperes)
{
    SharedState state;
    SetRatings(state, volts, amperes);
    ChooseNumberFormats(state);
    return state;
}

TEST(SetPoint, CommandInTheDisplayFormat)
{
    const SharedState kd = ratedAt(15, 100);
    // For a 15 V rating the voltage has two decimals, and 7.256 gives 7.25: the extra digits are
    // dropped, not rounded.
    EXPECT_EQ(MakeSetPointCommand("voltage", "7.256", kd).command, "VOLT 7.25");
    EXPECT_EQ(MakeSetPointCommand("current", "100", kd).command, "CURR 100.0");
    EXPECT_EQ(MakeSetPointCommand("ovp", "16.5", kd).command, "VOLT:PROT 16.50");
    // Spaces around the value are accepted.
    EXPECT_EQ(MakeSetPointCommand("ocp", " 10 ", kd).command, "CURR:PROT 10.0");
    // A 100 A rating gives current one decimal; a 5 V rating gives voltage three.
    EXPECT_EQ(MakeSetPointCommand("voltage", "0", ratedAt(5, 2)).command, "VOLT 0.000");
}

TEST(SetPoint, ValuesOutsideTheRatingsOrNotNumbersAreRefused)
{
    const SharedState kd = ratedAt(15, 100);
    for (const auto& [quantity, value] : std::vector<std::pair<QString, QString>>{
             {"voltage", "15.01"}, {"voltage", "-1"}, {"current", "100.5"},
             {"ovp", "16.6"}, {"ovp", "1.4"}, {"ocp", "9.9"}, {"voltage", "5V"}, {"voltage", ""}}) {
        const SetPointCommand set = MakeSetPointCommand(quantity, value, kd);
        EXPECT_TRUE(set.command.isEmpty()) << quantity.toStdString() << " " << value.toStdString();
        EXPECT_FALSE(set.error.isEmpty());
    }
    // For a 15 V rating OVP runs from 1.50 to 16.50 V, so both 1.4 and 16.6 fall outside. OCP
    // accepts 10 but refuses 9.9 for a 100 A rating.
    EXPECT_EQ(MakeSetPointCommand("ovp", "1.4", kd).error, "ovp 1.4 is outside 1.50 to 16.50 V");
}

TEST(SetPoint, OutputKeys)
{
    EXPECT_EQ(OutputCommands(true), QStringList({"OUTP:START"}));
    EXPECT_EQ(OutputCommands(false), QStringList({"OUTP:STOP", "<>IGN 0"}));
}

} // namespace
} // namespace dalto::ctl
