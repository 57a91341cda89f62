// The trend window offscreen: fed a scripted run of poll results it draws the
// points, the marks and the chosen time window, breaks the curves where readings
// are missing, scales its axes to the readings in view or to the full scale,
// holds still for zoom and pause, and exports its data and plot; on a KD panel
// it opens from the View menu as a tool window of the panel, is fed by the
// panel's polls (not by Simulated mode) and goes with the panel.
#include "FrontPanelFixture.h"
#include "app/WindowRegistry.h"
#include "ScriptedPrompts.h"
#include "panels/front/StatusReply.h"
#include "panels/front/frmHBX.h"
#include "panels/front/trend/TrendChartView.h"
#include "panels/front/trend/TrendCurve.h"
#include "panels/front/trend/TrendWindow.h"
#include "sequence/Sequence.h"
#include "sequence/SequenceFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPushButton>
#include <QScatterSeries>
#include <QTemporaryDir>
#include <QValueAxis>
#include <cmath>

using namespace dalto;
using namespace dalto::front;
using namespace dalto::front::trend;
using namespace dalto::testing;

namespace {

// The fault word defaults to 0 when a test gives none.
StatusReading Reading(double volts, double amps, int32_t status, int32_t fault = 0)
{
    StatusReading r;
    r.voltage = volts;
    r.current = amps;
    r.statusWord = status;
    r.faultWord = fault;
    return r;
}

class TrendWindowTest : public ::testing::Test {
protected:
    // Shown and laid out: the plot's width sets how many points a curve gets.
    void SetUp() override
    {
        window.show();
        // processEvents runs the pending show and layout events before SetUp returns, so the plot
        // has its width before the first reading.
        QCoreApplication::processEvents();
    }
    // Two minutes at five readings a second: standby, output on at 10 s, a
    // voltage trip at 100 s.
    void feedRun()
    {
        // This gives 601 readings at t = 0, 0.2, … 120.0 s. While the output is on the voltage
        // climbs as 5 + t/100, e.g. 5.5 V at 50 s, and from 100 s the readings carry fault word 1.
        for (int i = 0; i <= 600; ++i) {
            const double t = i * 0.2;
            if (t < 10)
                window.addReading(t, Reading(0, 0, 0x48));
            else if (t < 100)
                window.addReading(t, Reading(5 + t / 100, 0.5, 0x188));
            else
                window.addReading(t, Reading(0, 0, 0x48, 1));
        }
    }
    // Returns the x of each point in that mark's scatter series; at() throws if the window has no
    // series for the mark.
    std::vector<double> marksOf(TrendMark mark) const
    {
        std::vector<double> times;
        for (const QPointF& p : window.markSeries.at(mark)->points())
            times.push_back(p.x());
        return times;
    }

    QTemporaryDir dir;
    FakeClock clock;
    ScriptedPrompts prompts;
    AppContext context{clock, prompts, Paths(dir.path(), dir.filePath("x.ini"), dir.path())};
    // 15 and 100 come back as the voltage and current full-scale maxima. 0.2 s is the poll period
    // that feedRun and the gap test use.
    TrendWindow window{context, {15, 100}, 0.2};
};

} // namespace

TEST_F(TrendWindowTest, DrawsTheLastMinuteWithMarksAndEverythingOnRequest)
{
    feedRun();
    // The default window is the last minute: it ends at the newest reading, 120 s, and starts 60 s
    // earlier.
    EXPECT_DOUBLE_EQ(window.timeAxis->max(), 120.0);
    EXPECT_DOUBLE_EQ(window.timeAxis->min(), 60.0);
    ASSERT_EQ(window.voltageCurve->runs().size(), 1u);
    const QList<QPointF> volts = window.voltageCurve->runs().front();
    ASSERT_EQ(volts.size(), 302); // 60..120 s and one before
    // (120 − 60) / 0.2 + 1 = 301 points in the window, plus the one at 59.8 s before it, makes
    // 302, and that earlier one comes first.
    EXPECT_DOUBLE_EQ(volts.last().x(), 120.0);
    EXPECT_GT(volts.first().x(), 59.7);
    EXPECT_TRUE(marksOf(TrendMark::OutputOn).empty()); // at 10 s, outside the minute
    // The reading at 100 s brings both fault word 1 and the standby status word, so a trip mark
    // and an output-off mark fall at the same time.
    EXPECT_EQ(marksOf(TrendMark::Trip), std::vector{100.0});
    EXPECT_EQ(marksOf(TrendMark::OutputOff), std::vector{100.0});

    // Switching to All puts the axis start back to 0, gives the curve all 601 readings and brings
    // the 10 s output-on mark into view.
    window.cboWindow->setCurrentIndex(3); // All
    EXPECT_DOUBLE_EQ(window.timeAxis->min(), 0.0);
    EXPECT_EQ(window.voltageCurve->pointCount(), 601);
    EXPECT_EQ(marksOf(TrendMark::OutputOn), std::vector{10.0});
}

TEST_F(TrendWindowTest, ZoomLeavesFollowAndPauseHoldsThePlot)
{
    feedRun();
    // Half of the 60 s span around 90 s is 30 s, from 75 to 105 s. Zooming unchecks follow, so the
    // reading at 120.2 s leaves the axis where it is.
    window.chartView->zoomTime(0.5, 90);
    EXPECT_FALSE(window.chkFollow->isChecked());
    EXPECT_DOUBLE_EQ(window.timeAxis->min(), 75.0);
    EXPECT_DOUBLE_EQ(window.timeAxis->max(), 105.0);
    window.addReading(120.2, Reading(3, 0.3, 0x188));
    EXPECT_DOUBLE_EQ(window.timeAxis->max(), 105.0);

    window.chkFollow->setChecked(true);
    EXPECT_DOUBLE_EQ(window.timeAxis->max(), 120.2);
    // Pause freezes the curve at 120.2 s, but the log still takes the new reading: 601 + 2 = 603
    // entries.
    window.chkPause->setChecked(true);
    window.addReading(120.4, Reading(4, 0.4, 0x188));
    EXPECT_DOUBLE_EQ(window.voltageCurve->runs().back().last().x(), 120.2);
    EXPECT_EQ(window.log().size(), 603u);
    // The formats are read when the cursor text is built, so changing them after the readings
    // gives "4.00 V" and "0.400 A".
    context.state.VoltFormat = QStringLiteral("0.00");
    context.state.CurrFormat = QStringLiteral("0.000");
    // 120.35 is 0.05 s from the reading at 120.4 and 0.15 s from 120.2. The cursor therefore names
    // 120.4 from the log, even though the paused curve stops at 120.2.
    window.showCursor(120.35);
    EXPECT_EQ(window.lblCursor->text(), "120.4 s   4.00 V   0.400 A   INT CTL|POWER|Voltage CTL");
}

TEST_F(TrendWindowTest, ACurveBreaksWhereReadingsAreMissingAndTheCursorSaysSo)
{
    for (int i = 0; i <= 50; ++i)
        window.addReading(i * 0.2, Reading(5, 0.5, 0x188));
    // One poll missing is still joined; readings four poll periods apart are not.
    for (int i = 0; i <= 10; ++i)
        window.addReading(10.4 + i * 0.2, Reading(5, 0.5, 0x188));
    // The previous run ended at 12.4 s. Starting at 13.2 s leaves a 0.8 s gap, four periods, so a
    // second run begins, while the 10.0 to 10.4 s gap of two periods stayed joined.
    for (int i = 0; i <= 10; ++i)
        window.addReading(13.2 + i * 0.2, Reading(5, 0.5, 0x188));
    const TrendRuns& runs = window.voltageCurve->runs();
    ASSERT_EQ(runs.size(), 2u);
    // EXPECT_NEAR is used because sums of 0.2 s steps do not land exactly on 12.4 or 13.2.
    EXPECT_NEAR(runs[0].last().x(), 12.4, 1e-9);
    EXPECT_NEAR(runs[1].first().x(), 13.2, 1e-9);
    EXPECT_EQ(window.currentCurve->runs().size(), 2u);

    context.state.VoltFormat = QStringLiteral("0.00");
    context.state.CurrFormat = QStringLiteral("0.000");
    // 12.8 s lies inside the gap, 0.4 s from either neighbour, so no reading is named. 10.25 s is
    // 0.15 s from 10.4 and 0.25 s from 10.0, so 10.4 is named.
    window.showCursor(12.8);
    EXPECT_EQ(window.lblCursor->text(), "12.8 s   no reading");
    window.showCursor(10.25);
    EXPECT_EQ(window.lblCursor->text(), "10.4 s   5.00 V   0.500 A   INT CTL|POWER|Voltage CTL");
}

TEST_F(TrendWindowTest, ValueAxesFollowTheReadingsInViewOnRoundTicksOrShowTheFullScale)
{
    // 301 readings alternate between 4.98 and 5.03 V over 60 s, so the voltage axis must span a
    // 0.05 V range.
    for (int i = 0; i <= 300; ++i)
        window.addReading(i * 0.2, Reading(4.98 + 0.05 * (i % 2), 0.5, 0x188));
    const auto onTicks = [](const QValueAxis& axis) {
        const double step = axis.tickInterval();
        // Dividing the step by its power of ten leaves 1, 2 or 5 on a round tick: 0.02 gives log10
        // ≈ −1.7, floor −2, share 2. The 1e-9 stops an exact power of ten whose log10 comes out
        // just under an integer from dropping a decade, where share would read 10.
        const double share = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
        EXPECT_TRUE(std::abs(share - 1) < 1e-6 || std::abs(share - 2) < 1e-6 || std::abs(share - 5) < 1e-6)
            << axis.titleText().toStdString() << " step " << step;
        for (const double end : {axis.min(), axis.max()})
            EXPECT_NEAR(end / step, std::round(end / step), 1e-6) << axis.titleText().toStdString();
    };
    EXPECT_LE(window.voltAxis->min(), 4.98);
    EXPECT_GE(window.voltAxis->min(), 4.9);
    EXPECT_GE(window.voltAxis->max(), 5.03);
    EXPECT_LE(window.voltAxis->max(), 5.1);
    EXPECT_LT(window.ampAxis->max() - window.ampAxis->min(), 0.1); // a flat 0.5 A
    onTicks(*window.voltAxis);
    onTicks(*window.ampAxis);
    onTicks(*window.timeAxis);

    // Full scale sets the axes to 0–15 V and up to 100 A. A second click returns to the range
    // taken from the readings, whose bottom is above 4 V.
    window.cmdFullScale->click();
    EXPECT_EQ(window.voltAxis->min(), 0.0);
    EXPECT_EQ(window.voltAxis->max(), 15.0);
    EXPECT_EQ(window.ampAxis->max(), 100.0);
    onTicks(*window.voltAxis);
    window.cmdFullScale->click();
    EXPECT_GT(window.voltAxis->min(), 4.0);
}

TEST_F(TrendWindowTest, ExportsDataAndPicturesAndReportsAFailedWrite)
{
    feedRun();
    // The four paths answer the four file pickers in order. The last one lies in a folder that
    // does not exist, so only that write fails, and it gives the single message.
    prompts.files = {dir.filePath("run.csv"), dir.filePath("plot.png"), dir.filePath("plot.svg"),
                     dir.filePath("missing/run.csv")};
    window.exportCsv();
    window.exportPlot();
    window.exportPlot();
    window.exportCsv();

    QFile csv(dir.filePath("run.csv"));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csv.readLine().startsWith("time,seconds,voltage_V,current_A,status_word,fault_word,flags"));
    EXPECT_EQ(csv.readAll().count('\n'), 601);
    QFile png(dir.filePath("plot.png"));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    // A PNG file starts with this signature, so the extension picked decides the image format.
    EXPECT_TRUE(png.read(8).startsWith("\x89PNG"));
    QFile svg(dir.filePath("plot.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svg.readAll().contains("<svg"));

    ASSERT_EQ(prompts.messages.size(), 1u);
    EXPECT_TRUE(prompts.messages[0].text.startsWith("The trend data could not be saved to "));
    EXPECT_EQ(prompts.messages[0].icon, PromptIcon::Critical);
}

TEST_F(TrendWindowTest, AnExistingExportFileIsReplacedOnlyWhenTheUserSaysSo)
{
    feedRun();
    const QString path = dir.filePath("run.csv");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kept");
    old.close();
    // Both pickers return the existing file. The first overwrite question is cancelled, which
    // leaves "kept", and the second is accepted.
    prompts.files = {path, path};
    prompts.answers = {PromptAnswer::Cancel, PromptAnswer::Ok};

    window.exportCsv();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "kept");
    old.close();
    window.exportCsv();
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_TRUE(old.readLine().startsWith("time,"));
    ASSERT_EQ(prompts.messages.size(), 2u);
    EXPECT_EQ(prompts.messages[0].text, "File exists, are you sure you wish to overwrite it?");
}

namespace {
class PanelTrend : public FrontPanelFixture {};
} // namespace

TEST_F(PanelTrend, ViewMenuOpensItThePollsFeedItAndItGoesWithThePanel)
{
    auto& panel = open();
    ASSERT_NE(panel.panelMenu.mnuTrend, nullptr);
    EXPECT_EQ(panel.panelMenu.mnuTrend->text(), "Trend");
    panel.panelMenu.mnuTrend->trigger();
    QPointer<TrendWindow> trend = panel.trendWindow();
    ASSERT_TRUE(trend);
    EXPECT_TRUE(trend->isVisible());
    // A tool window of the panel: kept in front of it by the window system.
    EXPECT_EQ(trend->windowType(), Qt::Tool);
    EXPECT_EQ(trend->parentWidget(), &panel);

    // This one reply answers the status poll, and the checks below read the logged reading it
    // became.
    device.reply("2710,3E8,188,1\r\n");
    panel.tmrInfo_Timer();
    ASSERT_EQ(trend->log().size(), 1u);
    EXPECT_EQ(trend->log().back().volts, 10.0f);
    EXPECT_EQ(trend->log().back().amps, 1.0f);
    EXPECT_EQ(trend->log().back().status, 0x188);
    EXPECT_EQ(trend->log().back().fault, 1);
    EXPECT_EQ(sent(), QStringList{"<>STA"}); // the poll's own exchange only

    app->state().BusCode = 5; // Simulated: stand-in values are no measurement
    // Two minutes pass and the simulated poll logs nothing, yet the time axis follows the clock
    // past 120 s.
    clock.advance(120);
    panel.tmrInfo_Timer();
    EXPECT_EQ(trend->log().size(), 1u);
    EXPECT_GE(trend->timeAxis->max(), 120.0) << "the plot moves on over the gap";

    panel.panelMenu.mnuTrend->trigger(); // the same window again
    EXPECT_EQ(panel.trendWindow(), trend.data());
    // Unloading hides the window and leaves its deletion to a posted DeferredDelete event. Sending
    // that event deletes it, and the QPointer then reads null.
    app->windows().unload(panel.objectName());
    EXPECT_FALSE(trend && trend->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(trend);
}

TEST_F(PanelTrend, ASequenceRunMarksEveryStepBetweenThePolls)
{
    auto& panel = open();
    panel.panelMenu.mnuTrend->trigger();
    TrendWindow* trend = panel.trendWindow();
    device.reply("2710,3E8,188,0\r\n");
    panel.tmrInfo_Timer();
    // pollAt is when the trend got its first reading, and the mark times below are measured from
    // it.
    const double pollAt = clock.now();

    const SequenceReading reading = ParseSequence(
        QStringLiteral("voltage,current,dwell,ramp\n1,1,1,0\n2,1,1,0\n"), app->state());
    ASSERT_FALSE(reading.refusal);
    Sequence& sequence = app->sequence();
    SequenceOptions hold;
    hold.atEnd = AtEnd::Hold;
    // A nullopt from start means the run began, with its first step mark now. service() after 1 s
    // starts the second step, so the two marks are 1 s apart.
    ASSERT_EQ(sequence.start(reading.steps, hold), std::nullopt);
    clock.advance(1);
    sequence.service();
    std::vector<double> steps;
    for (const TrendMarkRecord& mark : trend->log().marks())
        if (mark.mark == TrendMark::Step)
            steps.push_back(mark.seconds);
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(steps[1] - steps[0], 1, 1e-9);
    EXPECT_NEAR(steps[0], clock.now() - 1 - pollAt, 1e-9); // on the trend's time axis
    EXPECT_EQ(trend->markSeries.at(TrendMark::Step)->count(), 2);
}

TEST_F(PanelTrend, TheKeypadPanelFeedsItToo)
{
    // The keypad panel's status reply has five fields, and the trend logs the same voltage and
    // status from it.
    auto& panel = open<frmHBX>(QStringLiteral("HBX Series"));
    ASSERT_NE(panel.panelMenu.mnuTrend, nullptr);
    EXPECT_TRUE(panel.panelMenu.mnuTrend->isEnabled());
    panel.panelMenu.mnuTrend->trigger();
    device.reply("1388,1F4,189,0,3\r\n");
    panel.tmrInfo_Timer();
    ASSERT_NE(panel.trendWindow(), nullptr);
    ASSERT_EQ(panel.trendWindow()->log().size(), 1u);
    EXPECT_EQ(panel.trendWindow()->log().back().volts, 5.0f);
    EXPECT_EQ(panel.trendWindow()->log().back().status, 0x189);
}
