/*
 * Builds the trend window's chart and control bar, and turns each poll into a redraw: addReading,
 * passTime and markStep feed the log and, unless Pause is checked, call refresh. refresh moves the
 * time axis to the followed span while movingTime_ is set. drawSpan then reads the time axis's
 * range back, asks PointsIn for the readings in it, rescales both value axes and replaces the
 * curves and the mark series. A range change that arrives while movingTime_ is clear unchecks
 * Follow and redraws. The export buttons write the log as CSV, or the chart as PNG or SVG, through
 * save.
 */
#include "TrendWindow.h"

#include "TrendChartView.h"
#include "TrendCsv.h"
#include "TrendCurve.h"
#include "TrendScale.h"
#include "core/AppContext.h"
#include "core/LegacyNumbers.h"
#include "core/PickFile.h"
#include "core/ReplaceFile.h"
#include "panels/front/StatusReply.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QPushButton>
#include <QScatterSeries>
#include <QSvgGenerator>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace dalto::front::trend {

namespace {
struct WindowChoice {
    const char* caption;
    TrendWindowLength length;
};
// The combo box lists these in this order and windowLength indexes the same array; "All" carries
// no length.
const WindowChoice WindowChoices[] = {
    {"1 min", 60.0}, {"5 min", 300.0}, {"30 min", 1800.0}, {"All", std::nullopt},
};

struct MarkStyle {
    TrendMark mark;
    QColor colour;
};
// One scatter series is made per entry and keyed by its mark in markSeries, so a mark missing here
// would never be drawn.
const MarkStyle MarkStyles[] = {
    {TrendMark::OutputOn, QColor(0, 160, 0)},
    {TrendMark::OutputOff, QColor(110, 110, 110)},
    {TrendMark::Trip, QColor(220, 0, 0)},
    {TrendMark::Fault, QColor(255, 128, 0)},
    {TrendMark::Step, QColor(0, 90, 220)},
};

// A curve draws about one point per pixel of the plot's width (the lowest and
// highest reading of each two-pixel slice): more would not show, and the
// drawing cost grows with the points.
constexpr int FewestPointsPerCurve = 200;
constexpr double MarkSize = 9;
constexpr double UnratedScale = 1;
// About one tick per this many pixels of an axis, and never fewer than two intervals.
constexpr double PixelsPerValueTick = 50;
constexpr double PixelsPerTimeTick = 100;
constexpr int FewestIntervals = 2;
// The narrowest value axis: ten steps of the readings' resolution (thousandths).
constexpr double NarrowestScale = 0.01;

// A plot 720 px wide at 100 px per tick gives 7 intervals; 150 px gives 1, which is raised to 2.
int IntervalsFor(double pixels, double pixelsPerTick)
{
    return std::max(FewestIntervals, int(pixels / pixelsPerTick));
}

// The axis's range and ticks. A range change lays the axis out at once: the step
// goes first when it grows and last when it shrinks, so that no layout in
// between meets a wide range divided by a small step (thousands of ticks).
void ApplyScale(QValueAxis& axis, double from, double to, double step, int decimals)
{
    // Going from a 1800 s range with step 200 to a 60 s range with step 10, the step shrinks, so
    // the range narrows first and the layout in between divides 60 by 200, not 1800 by 10.
    const bool growing = step > axis.tickInterval();
    if (growing)
        axis.setTickInterval(step);
    axis.setRange(from, to);
    if (!growing)
        axis.setTickInterval(step);
    // Decimals 2 give "%.2f"; the format is only set when it differs.
    const QString format = QStringLiteral("%.%1f").arg(decimals);
    if (axis.labelFormat() != format)
        axis.setLabelFormat(format);
}

// The axis has no parent here; QChart::addAxis takes it over.
QValueAxis* MakeAxis(const QString& title, const QString& format, QColor colour)
{
    auto* axis = new QValueAxis;
    axis->setTitleText(title);
    axis->setLabelFormat(format);
    axis->setLabelsColor(colour);
    axis->setTitleBrush(colour);
    return axis;
}
} // namespace

// As a Qt::Tool window with WA_DeleteOnClose, closing it destroys the window and the log it holds.
TrendWindow::TrendWindow(AppContext& context, const TrendRatings& ratings, double pollSeconds, QWidget* parent,
                         std::size_t capacity)
    : QWidget(parent, Qt::Tool), context_(context), ratings_(ratings), pollSeconds_(pollSeconds), log_(capacity)
{
    setObjectName(QStringLiteral("frmTrend"));
    setWindowTitle(QStringLiteral("Trend"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The chart is built first because the layout places chartView and the closing refresh needs
    // both the axes and the check boxes.
    buildChart();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildControls());
    layout->addWidget(chartView, 1);
    resize(900, 520);
    refresh();
}

void TrendWindow::buildChart()
{
    chart = new QChart;
    chart->setObjectName(QStringLiteral("trendChart"));
    chart->legend()->setAlignment(Qt::AlignBottom);
    voltageSeries = new QLineSeries;
    voltageSeries->setName(QStringLiteral("Voltage"));
    currentSeries = new QLineSeries;
    currentSeries->setName(QStringLiteral("Current"));
    chart->addSeries(voltageSeries);
    chart->addSeries(currentSeries);

    timeAxis = MakeAxis(QStringLiteral("Time (s)"), QStringLiteral("%.1f"), Qt::black);
    voltAxis = MakeAxis(QStringLiteral("Voltage (V)"), QStringLiteral("%.2f"), voltageSeries->color());
    ampAxis = MakeAxis(QStringLiteral("Current (A)"), QStringLiteral("%.2f"), currentSeries->color());
    chart->addAxis(timeAxis, Qt::AlignBottom);
    chart->addAxis(voltAxis, Qt::AlignLeft);
    chart->addAxis(ampAxis, Qt::AlignRight);
    voltageSeries->attachAxis(timeAxis);
    voltageSeries->attachAxis(voltAxis);
    currentSeries->attachAxis(timeAxis);
    currentSeries->attachAxis(ampAxis);
    for (QValueAxis* axis : {timeAxis, voltAxis, ampAxis}) {
        // Dynamic ticks anchored at 0 fall on multiples of the tick interval, so the step that
        // ApplyScale sets decides where they go.
        axis->setTickType(QValueAxis::TicksDynamic);
        axis->setTickAnchor(0);
    }

    // Marks sit on the time axis, at the foot of the voltage scale.
    for (const MarkStyle& style : MarkStyles) {
        auto* marks = new QScatterSeries;
        marks->setName(MarkName(style.mark));
        marks->setColor(style.colour);
        marks->setBorderColor(style.colour);
        marks->setMarkerSize(MarkSize);
        chart->addSeries(marks);
        marks->attachAxis(timeAxis);
        marks->attachAxis(voltAxis);
        markSeries[style.mark] = marks;
    }

    // Each curve is told whenever the plot area changes, for example on a resize.
    voltageCurve = new TrendCurve(*chart, *voltageSeries);
    currentCurve = new TrendCurve(*chart, *currentSeries);
    connect(chart, &QChart::plotAreaChanged, this, [this] {
        voltageCurve->followPlotArea();
        currentCurve->followPlotArea();
    });

    chartView = new TrendChartView(chart, *timeAxis);
    chartView->setObjectName(QStringLiteral("trendChartView"));
    chartView->setAccessibleName(QStringLiteral("Voltage and current against time"));
    // rangeChanged also fires for the window's own axis changes; movingTime_ tells these apart
    // from the user's.
    connect(timeAxis, &QValueAxis::rangeChanged, this, &TrendWindow::timeRangeChanged);
    connect(chartView, &TrendChartView::cursorMoved, this, &TrendWindow::showCursor);
}

QWidget* TrendWindow::buildControls()
{
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);

    cboWindow = new QComboBox;
    cboWindow->setObjectName(QStringLiteral("cboWindow"));
    cboWindow->setAccessibleName(QStringLiteral("Time window"));
    for (const WindowChoice& choice : WindowChoices)
        cboWindow->addItem(QLatin1String(choice.caption));
    chkFollow = new QCheckBox(QStringLiteral("Follow"));
    chkFollow->setObjectName(QStringLiteral("chkFollow"));
    chkFollow->setChecked(true);
    chkPause = new QCheckBox(QStringLiteral("Pause"));
    chkPause->setObjectName(QStringLiteral("chkPause"));
    cmdFullScale = new QPushButton(QStringLiteral("Full Scale"));
    cmdFullScale->setObjectName(QStringLiteral("cmdFullScale"));
    cmdFullScale->setCheckable(true);
    cmdFullScale->setToolTip(QStringLiteral("Show the ratings' full scale instead of following the readings"));
    cmdExportCsv = new QPushButton(QStringLiteral("Export CSV..."));
    cmdExportCsv->setObjectName(QStringLiteral("cmdExportCsv"));
    cmdExportPlot = new QPushButton(QStringLiteral("Export Plot..."));
    cmdExportPlot->setObjectName(QStringLiteral("cmdExportPlot"));
    lblCursor = new QLabel;
    lblCursor->setObjectName(QStringLiteral("lblCursor"));
    lblCursor->setAccessibleName(QStringLiteral("Reading under the pointer"));

    row->addWidget(new QLabel(QStringLiteral("Window:")));
    row->addWidget(cboWindow);
    row->addWidget(chkFollow);
    row->addWidget(chkPause);
    row->addWidget(cmdFullScale);
    row->addWidget(lblCursor, 1);
    row->addWidget(cmdExportCsv);
    row->addWidget(cmdExportPlot);

    // Picking a window turns Follow back on, so the new span shows at once even after a zoom had
    // unchecked it.
    connect(cboWindow, &QComboBox::currentIndexChanged, this, [this] {
        chkFollow->setChecked(true);
        refresh();
    });
    connect(chkFollow, &QCheckBox::toggled, this, &TrendWindow::refresh);
    connect(chkPause, &QCheckBox::toggled, this, &TrendWindow::refresh);
    // Full Scale only redraws the value axes and curves; the time range stays where it is.
    connect(cmdFullScale, &QPushButton::toggled, this, &TrendWindow::drawSpan);
    connect(cmdExportCsv, &QPushButton::clicked, this, &TrendWindow::exportCsv);
    connect(cmdExportPlot, &QPushButton::clicked, this, &TrendWindow::exportPlot);
    return bar;
}

TrendWindowLength TrendWindow::windowLength() const
{
    // The clamp keeps the index inside the array, for example when currentIndex is -1.
    const int index = std::clamp(cboWindow->currentIndex(), 0, int(std::size(WindowChoices)) - 1);
    return WindowChoices[index].length;
}

void TrendWindow::addReading(double clockSeconds, const StatusReading& reading)
{
    const auto volts = float(reading.voltage);
    const auto amps = float(reading.current);
    log_.append(clockSeconds, volts, amps, reading.statusWord, reading.faultWord);
    // While paused each reading is still logged; it shows once Pause is cleared, because that
    // toggle calls refresh.
    if (!chkPause->isChecked())
        refresh();
}

void TrendWindow::passTime(double clockSeconds)
{
    log_.passTime(clockSeconds);
    if (!chkPause->isChecked())
        refresh();
}

void TrendWindow::markStep(double clockSeconds)
{
    log_.addMark(clockSeconds, TrendMark::Step);
    if (!chkPause->isChecked())
        refresh();
}

void TrendWindow::refresh()
{
    if (chkFollow->isChecked() && !chkPause->isChecked()) {
        // Set around the axis change so that timeRangeChanged ignores the rangeChanged this emits
        // and does not uncheck Follow.
        movingTime_ = true;
        scaleTimeAxis(FollowSpan(log_, windowLength()));
        movingTime_ = false;
    }
    drawSpan();
}

void TrendWindow::timeRangeChanged()
{
    // A zoom or a pan by the user holds the view where the user put it.
    if (!movingTime_ && chkFollow->isChecked()) {
        // With chkFollow's signals blocked, unchecking it does not call refresh, which would move
        // the view back to the followed span.
        const QSignalBlocker quiet(chkFollow);
        chkFollow->setChecked(false);
    }
    if (!movingTime_)
        drawSpan();
}

void TrendWindow::drawSpan()
{
    const TrendSpan span{timeAxis->min(), timeAxis->max()};
    // At least 200 points: an 850 px plot gives 850, a 120 px plot gives 200.
    const int maxPoints = std::max(FewestPointsPerCurve, int(chart->plotArea().width()));
    TrendPoints points = PointsIn(log_, span, maxPoints, longestStep());
    scaleTimeAxis(span); // after a zoom or pan by the user: the ticks follow the range
    scaleValueAxis(*voltAxis, points.volts, span, ratings_.volts);
    scaleValueAxis(*ampAxis, points.amps, span, ratings_.amps);
    voltageCurve->setRuns(std::move(points.volts));
    currentCurve->setRuns(std::move(points.amps));

    std::map<TrendMark, QList<QPointF>> marks;
    // Read after scaleValueAxis has set the voltage axis, so the marks sit on its new foot.
    const double foot = voltAxis->min();
    for (const TrendMarkRecord& record : log_.marks())
        if (record.seconds >= span.from && record.seconds <= span.to)
            marks[record.mark].append({record.seconds, foot});
    // Every series is replaced, an empty list included (operator[] makes one), so marks that left
    // the span disappear.
    for (const auto& [mark, series] : markSeries)
        series->replace(marks[mark]);
}

void TrendWindow::scaleTimeAxis(const TrendSpan& span)
{
    // The tick count follows the plot's width, for example 900 px at 100 px per tick gives 9
    // intervals.
    const double step = RoundStep(span.to - span.from, IntervalsFor(chart->plotArea().width(), PixelsPerTimeTick));
    ApplyScale(*timeAxis, span.from, span.to, step, DecimalsFor(step));
}

void TrendWindow::scaleValueAxis(QValueAxis& axis, const TrendRuns& runs, const TrendSpan& span, double rating)
{
    const int intervals = IntervalsFor(chart->plotArea().height(), PixelsPerValueTick);
    const std::optional<TrendExtent> extent = ExtentIn(runs, span);
    // A reading beyond the rating (trip headroom, a supply without ratings)
    // widens the full scale.
    const double top = std::max(rating > 0 ? rating : UnratedScale, extent ? extent->high : 0.0);
    // Full scale is also used when the span holds no readings, since there is no extent to fit.
    const AxisScale scale = cmdFullScale->isChecked() || !extent
                                ? FullScale(top, intervals)
                                : FitScale(extent->low, extent->high, intervals, NarrowestScale);
    ApplyScale(axis, scale.from, scale.to, scale.step, scale.decimals);
}

double TrendWindow::longestStep() const
{
    // GapInPolls poll intervals; with 0.2 s polls the gap allowed grows with it.
    return GapInPolls * pollSeconds_;
}

void TrendWindow::showCursor(double seconds)
{
    if (log_.empty()) {
        lblCursor->clear();
        return;
    }
    const TrendRecord& r = log_.at(log_.nearest(seconds));
    // Half way across a stretch that the curve leaves empty there is nothing to read.
    if (std::abs(r.seconds - seconds) > longestStep() / 2) {
        lblCursor->setText(QStringLiteral("%1 s   no reading").arg(seconds, 0, 'f', 1));
        return;
    }
    const SharedState& s = context_.state;
    lblCursor->setText(QStringLiteral("%1 s   %2 V   %3 A   %4")
                           .arg(r.seconds, 0, 'f', 1)
                           .arg(legacy::format(r.volts, s.VoltFormat), legacy::format(r.amps, s.CurrFormat),
                                DecodedFlags(r.status, r.fault)));
}

void TrendWindow::exportCsv()
{
    const QString path = PickFile(context_.prompts, QStringLiteral("Export Trend Data"),
                                  context_.paths.programFolder(), QStringLiteral("CSV Files"),
                                  QStringLiteral("*.csv"), QStringLiteral("save"));
    // An empty path ends the export without writing anything.
    if (!path.isEmpty())
        save(path, TrendCsv(log_), QStringLiteral("trend data"));
}

void TrendWindow::exportPlot()
{
    const QString path = PickFile(context_.prompts, QStringLiteral("Export Trend Plot"),
                                  context_.paths.programFolder(), QStringLiteral("Pictures"),
                                  QStringLiteral("*.png;*.svg"), QStringLiteral("save"));
    if (path.isEmpty())
        return;
    // Only an "svg" suffix, in any case, gives SVG; any other suffix, or none, gives a PNG.
    const bool svg = QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
    save(path, plotPicture(svg), QStringLiteral("trend plot"));
}

QByteArray TrendWindow::plotPicture(bool svg)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!svg) {
        // PNG is a grab of the view as it is on screen; SVG renders the view through a painter at
        // the view's own size.
        chartView->grab().save(&buffer, "PNG");
        return bytes;
    }
    QSvgGenerator generator;
    generator.setOutputDevice(&buffer);
    generator.setSize(chartView->size());
    generator.setViewBox(chartView->rect());
    generator.setTitle(windowTitle());
    QPainter painter(&generator);
    chartView->render(&painter);
    // The painter is ended before returning so the generator has finished writing into the buffer.
    painter.end();
    return bytes;
}

void TrendWindow::save(const QString& path, const QByteArray& bytes, const QString& what)
{
    // The file dialog leaves the overwrite question to the program.
    if (QFileInfo::exists(path)
        && context_.prompts.message(QStringLiteral("File exists, are you sure you wish to overwrite it?"),
                                    ApplicationTitle, PromptButtons::OkCancel)
               != PromptAnswer::Ok)
        return;
    // An empty picture is reported as a failure without touching the file; otherwise ReplaceFile's
    // text is the reason, and an empty text means the file was written.
    QString reason = bytes.isEmpty() ? QStringLiteral("Nothing could be drawn.") : ReplaceFile(path, bytes);
    if (!reason.isEmpty())
        context_.prompts.message(QStringLiteral("The %1 could not be saved to %2.\r\n%3").arg(what, path, reason),
                                 ApplicationTitle, PromptButtons::Ok, PromptIcon::Critical);
}

} // namespace dalto::front::trend
