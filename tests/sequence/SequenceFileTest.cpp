/*
 * Checks ParseSequence, which turns CSV text into SequenceSteps or a single refusal, against the
 * rating and bench limits held in a SharedState. It also checks the round trip through
 * SaveSequenceFile, ReadSequenceFile and SequenceCsv. In every refusal case shown, the step list
 * is empty and the text names the file line where the problem was found, with comment and blank
 * lines counted.
 */
#include "core/SharedState.h"
#include "sequence/SequenceFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace dalto {
namespace {

// Only Ratings[0] and Ratings[4] are set; the refusals below show them used as the voltage and
// current ratings.
SharedState ratedAt(float volts, float amps)
{
    SharedState state;
    state.Ratings[0] = volts;
    state.Ratings[4] = amps;
    return state;
}

TEST(SequenceFile, ReadsTheExampleWithCommentsAndColumnsInAnyOrder)
{
    // Comment lines starting with #, mixed CRLF and LF endings and a blank line are all accepted;
    // the blank line is skipped but still counted.
    const SequenceReading reading = ParseSequence(QStringLiteral("# power-up test\r\n"
                                                                 "voltage,current,dwell,ramp,output\r\n"
                                                                 "5,1,2,0,on\n"
                                                                 "12,1.5,10,1,on\n"
                                                                 "\n"
                                                                 "0,0,1,0,off\n"),
                                                  ratedAt(16.5, 10));
    ASSERT_FALSE(reading.refusal) << reading.refusal->text().toStdString();
    ASSERT_EQ(reading.steps.size(), 3u);
    EXPECT_EQ(reading.steps[1].voltage->text, "12");
    EXPECT_DOUBLE_EQ(reading.steps[1].current->value, 1.5);
    EXPECT_DOUBLE_EQ(reading.steps[1].dwellSeconds, 10);
    EXPECT_TRUE(reading.steps[1].ramp);
    EXPECT_FALSE(reading.steps[2].outputOn);
    EXPECT_EQ(reading.steps[2].line, 6);

    // Another order, no output column, empty cells and units as the Command panel takes them.
    const SequenceReading other =
        ParseSequence(QStringLiteral("dwell, Ramp ,current,voltage\n0.05,0,,500mV\n1,1,2A,\n"), ratedAt(16.5, 10));
    ASSERT_FALSE(other.refusal) << other.refusal->text().toStdString();
    EXPECT_DOUBLE_EQ(other.steps[0].voltage->value, 0.5);
    EXPECT_EQ(other.steps[0].voltage->text, "500mV");
    EXPECT_FALSE(other.steps[0].current);
    EXPECT_FALSE(other.steps[1].voltage);
    EXPECT_TRUE(other.steps[1].outputOn);
}

TEST(SequenceFile, RefusesWithTheLineNumberAndReason)
{
    SharedState state = ratedAt(16.5, 10);
    // A 3 A bench limit sits below the 10 A rating, so the 4 A row is refused by the bench limit
    // and not by the rating.
    state.Limits[SetPointKind::Current] = ParseBenchLimit(QStringLiteral("3"));
    const QString header = QStringLiteral("voltage,current,dwell,ramp,output\n");
    const struct {
        QString text;
        QString refusal;
    } cases[] = {
        {QStringLiteral("voltage,current,dwell\n"), "line 1: missing column \"ramp\""},
        {QStringLiteral("voltage,current,dwell,ramp,colour\n"), "line 1: unknown column \"colour\""},
        {QStringLiteral("voltage,voltage,dwell,ramp\n"), "line 1: column \"voltage\" is named twice"},
        {header + "5,1,2,0,on\n5,1,0.04,0,on\n", "line 3: dwell 0.04 s is shorter than 0.05 s"},
        {header + "5,1,2,0\n", "line 2: 4 cells where the header names 5"},
        {header + "5,1,2,2,on\n", "line 2: ramp \"2\" is neither 0 nor 1"},
        {header + "5,1,2,0,maybe\n", "line 2: output \"maybe\" is neither on nor off"},
        {header + "5;OUTP:START,1,2,0,on\n", "line 2: voltage \"5;OUTP:START\" is not a number"},
        {header + "5,1,x,0,on\n", "line 2: dwell \"x\" is not a number of seconds"},
        {header + "-1,1,2,0,on\n", "line 2: voltage -1 is below 0"},
        {header + "# fine\n17,1,2,0,on\n",
         "line 3: Voltage 17 V refused: it is above the supply's rating of 16.5 V."},
        {header + "5,4,2,0,on\n", "line 2: Current 4 A refused: it is above the bench limit of 3 A."},
        {header, "the file holds no steps"},
        {QStringLiteral("# only a comment\n"), "the file has no header line"},
    };
    for (const auto& c : cases) {
        const SequenceReading reading = ParseSequence(c.text, state);
        ASSERT_TRUE(reading.refusal) << c.text.toStdString();
        EXPECT_EQ(reading.refusal->text(), c.refusal);
        EXPECT_TRUE(reading.steps.empty());
    }
}

TEST(SequenceFile, SavedFileReadsBackTheSameSteps)
{
    QTemporaryDir folder;
    const SharedState state = ratedAt(16.5, 10);
    // Empty cells and the unit text 500mV must survive saving.
    const SequenceReading first = ParseSequence(QStringLiteral("voltage,current,dwell,ramp,output\n"
                                                               "500mV,,0.25,1,off\n,2,3,0,on\n"),
                                                state);
    ASSERT_FALSE(first.refusal);
    const QString path = folder.filePath("steps.csv");
    // An empty string from SaveSequenceFile means the save succeeded.
    ASSERT_EQ(SaveSequenceFile(path, first.steps), QString());
    const SequenceReading again = ReadSequenceFile(path, state);
    ASSERT_FALSE(again.refusal);
    EXPECT_EQ(SequenceCsv(again.steps), SequenceCsv(first.steps));
    // The cells come back exactly as written, including 500mV and the empty ones.
    EXPECT_EQ(SequenceCsv(again.steps), "voltage,current,dwell,ramp,output\n500mV,,0.25,1,off\n,2,3,0,on\n");
}

} // namespace
} // namespace dalto
