/*
 * Shows one tile per supply of the bench, a large "All outputs off" button that F12 also triggers,
 * and a row of On and Off buttons for each group. Each supply gets a SupplyChannel. Its reading,
 * sent and refused signals feed that supply's tile, the all-off check, an optional trend window
 * and the window's own readingShown and commandSent signals; tile actions go back to the channel
 * as requests. Group buttons run a GroupSequence that calls switchForGroup for each step. To open
 * a supply's own panel, the window first releases the channel and opens the panel when a Released
 * reading arrives; the channel resumes when the panel closes or fails to open. The per-supply
 * lists (ceilings_, panels_, tiles_, channels_, last_, trends_) are all indexed in bench order.
 */
#include "BenchWindow.h"

#include "BenchCeilings.h"
#include "GroupSequence.h"
#include "OwnPanel.h"
#include "PowerUpOrder.h"
#include "SupplyChannel.h"
#include "SupplyTile.h"
#include "SupplyWorker.h"
#include "TileTexts.h"
#include "panels/front/trend/TrendWindow.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace dalto::bench {

namespace {

// Column cap for the tile grid; buildTiles also uses it when the window has no screen.
constexpr int MostColumns = 4;
const QKeySequence AllOffKey(Qt::Key_F12);

// Lists the group's supplies in power-up order, each with a positive delay followed by its
// seconds, e.g. "Power-up order: Main → Aux (2 s)".
QString orderText(const Bench& bench, const QString& group)
{
    QStringList names;
    for (const PowerStep& step : PowerUpSteps(bench, group)) {
        const BenchSupply& supply = bench.supplies[step.supply];
        names << (supply.delay > 0 ? QStringLiteral("%1 (%2 s)").arg(supply.name).arg(supply.delay) : supply.name);
    }
    return QStringLiteral("Power-up order: ") + names.join(QStringLiteral(" \u2192 "));
}

} // namespace

BenchWindow::BenchWindow(AppContext& context, Bench bench, QString panelProgram, QWidget* parent)
    : QMainWindow(parent)
    , context_(context)
    , bench_(std::move(bench))
    , last_(bench_.supplies.size())
    , allOff_(int(bench_.supplies.size()))
{
    setObjectName(QStringLiteral("BenchWindow"));
    setWindowTitle(QStringLiteral("Bench %1 - Dalto Panel").arg(bench_.name));
    // Read once while the window is built; each supply's ceilings combine these with its own
    // limits and are handed to its channel.
    const BenchLimits settingsLimits = ReadBenchLimits(context_.paths.configFile());
    for (const BenchSupply& supply : bench_.supplies) {
        ceilings_.push_back(BenchCeilings(supply.limits, settingsLimits));
        // One own panel per supply, all started with the same panel program and settings file and
        // owned by this window.
        panels_.push_back(new OwnPanel(panelProgram, context_.paths.configFile(), this));
    }
    // Sized to one entry per supply so that indexing by supply is valid before any panel or trend
    // has been asked for.
    panelWanted_.assign(bench_.supplies.size(), false);
    trends_.resize(bench_.supplies.size());

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    cmdAllOff = new QPushButton(QStringLiteral("All outputs off (F12)"));
    cmdAllOff->setObjectName(QStringLiteral("cmdAllOff"));
    cmdAllOff->setMinimumHeight(64);
    QFont big = cmdAllOff->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.6);
    cmdAllOff->setFont(big);
    cmdAllOff->setStyleSheet(QStringLiteral("QPushButton { background: #d00000; color: white; }"));
    connect(cmdAllOff, &QPushButton::clicked, this, &BenchWindow::allOutputsOff);
    // A window action: its key works whichever control of the window has the focus.
    auto* allOffAction = new QAction(QStringLiteral("All outputs off"), this);
    allOffAction->setShortcut(AllOffKey);
    allOffAction->setShortcutContext(Qt::WindowShortcut);
    connect(allOffAction, &QAction::triggered, this, &BenchWindow::allOutputsOff);
    addAction(allOffAction);

    layout->addWidget(cmdAllOff);
    layout->addWidget(buildGroups());
    // Stretch factor 1 gives the tile area all spare height.
    layout->addWidget(buildTiles(), 1);
    setCentralWidget(central);

    // Channels come last, since connectSupply reads tiles_, panels_ and ceilings_ at index i.
    for (int i = 0; i < supplyCount(); ++i)
        connectSupply(i);
}

BenchWindow::~BenchWindow()
{
    // Every link ends its waits and closes before the window's widgets go; all
    // are told first, so that a slow one does not hold up the others' closing.
    for (auto& channel : channels_)
        channel->stop();
    channels_.clear();
}

QWidget* BenchWindow::buildGroups()
{
    auto* groups = new QWidget;
    auto* layout = new QVBoxLayout(groups);
    layout->setContentsMargins(0, 0, 0, 0);
    // One row per group; its sequence and buttons are kept by group name.
    for (const QString& group : GroupNames(bench_)) {
        auto* row = new QHBoxLayout;
        auto* name = new QLabel(QStringLiteral("Group %1").arg(group));
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        auto* on = new QPushButton(QStringLiteral("On"));
        on->setObjectName(QStringLiteral("cmdGroupOn ") + group);
        on->setAccessibleName(QStringLiteral("Group %1 on").arg(group));
        auto* off = new QPushButton(QStringLiteral("Off"));
        off->setObjectName(QStringLiteral("cmdGroupOff ") + group);
        off->setAccessibleName(QStringLiteral("Group %1 off").arg(group));
        row->addWidget(name);
        row->addWidget(on);
        row->addWidget(off);
        row->addWidget(new QLabel(orderText(bench_, group)), 1);
        layout->addLayout(row);
        groupKeys[group] = {on, off};
        // Each step goes through switchForGroup, which sends nothing and returns false for a
        // supply that is not reachable.
        auto* sequence = new GroupSequence([this](int supply, bool up) { return switchForGroup(supply, up); }, this);
        connect(sequence, &GroupSequence::stopped, this, [this, group](int supply) {
            tiles_[supply]->showMessage(
                QStringLiteral("Power-up of group %1 stopped here: the supply is not reachable; "
                               "the supplies after it were left off")
                    .arg(group),
                true);
        });
        sequences_[group] = sequence;
        connect(on, &QPushButton::clicked, this, [this, group] { switchGroup(group, true); });
        connect(off, &QPushButton::clicked, this, [this, group] { switchGroup(group, false); });
    }
    return groups;
}

QWidget* BenchWindow::buildTiles()
{
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    for (const BenchSupply& supply : bench_.supplies)
        tiles_.push_back(new SupplyTile(supply));
    // As many columns as the screen has room for, up to MostColumns.
    const int tileWidth = tiles_.empty() ? 1 : tiles_.front()->sizeHint().width() + layout->spacing();
    // E.g. a 1920-pixel screen and 400-pixel tiles with 6 of spacing give 1920/406 = 4 columns, a
    // 700-pixel screen gives 1; the clamp keeps 1..4, and with no screen it is 4.
    const int columns = std::clamp(screen() ? screen()->availableSize().width() / tileWidth : MostColumns, 1,
                                   MostColumns);
    // Tiles fill row by row: with 3 columns, tile 4 goes to row 1, column 1.
    for (int i = 0; i < int(tiles_.size()); ++i)
        layout->addWidget(tiles_[i], i / columns, i % columns);
    // An empty stretching row below the last keeps the tiles at the top.
    layout->setRowStretch(layout->rowCount(), 1);
    area->setWidget(grid);
    // Room for every tile where the screen has it; the rest scrolls.
    const int frame = 2 * area->frameWidth() + area->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    const QSize wanted = grid->sizeHint() + QSize(frame, frame);
    const QSize room = screen() ? screen()->availableSize() * 0.9 : wanted;
    // The grid's wish is bounded by 90% of the screen, with 160 pixels less height; without a
    // screen the bound is the wish itself less 160 pixels in height.
    area->setMinimumSize(wanted.boundedTo(room - QSize(0, 160)));
    return area;
}

void BenchWindow::connectSupply(int i)
{
    // i is captured by value in every handler below, tying each signal to this supply's tile,
    // panel and check entry.
    auto channel = std::make_unique<SupplyChannel>(bench_.supplies[i], context_.paths, ceilings_[i]);
    SupplyTile* tile = tiles_[i];
    connect(channel.get(), &SupplyChannel::reading, this, [this, i](const SupplyReading& r) { take(i, r); });
    connect(channel.get(), &SupplyChannel::sent, this, [this, i](const SupplyAction& action, double time) {
        // Only an OutputOff that has left touches the check; while the supply is not in Asked,
        // sent leaves it as it is, so an off from a tile or group then changes nothing.
        if (action.kind == SupplyActionKind::OutputOff) {
            allOff_.sent(i);
            showAllOffOutcome(i);
        }
        // A command that left clears the tile's message line, such as an earlier refusal.
        tiles_[i]->showMessage(QString(), false);
        emit commandSent(i, action, time);
    });
    connect(channel.get(), &SupplyChannel::refused, this, [this, i](const SupplyAction& action, const QString& why) {
        // A refused off marks the check only while it still waits for the command; after Sent the
        // next reading decides.
        if (action.kind == SupplyActionKind::OutputOff && allOff_.outcome(i) == OffOutcome::Asked) {
            allOff_.notReached(i, why);
            showAllOffOutcome(i);
        }
        tiles_[i]->showMessage(why, true);
    });
    connect(tile, &SupplyTile::actionWanted, this, [this, i](const SupplyAction& action) { request(i, action); });
    connect(tile, &SupplyTile::openPanelWanted, this, [this, i] { openPanel(i); });
    connect(tile, &SupplyTile::trendWanted, this, [this, i] { showTrend(i); });
    // Closing the own panel hands the supply back to its channel.
    connect(panels_[i], &OwnPanel::closed, this, [this, i] { channels_[i]->resume(); });
    channels_.push_back(std::move(channel));
}

bool BenchWindow::reachable(int i) const
{
    const SupplyPresence presence = last_[i].presence;
    // Any other presence, Released while a panel has the supply among them, counts as unreachable.
    return presence == SupplyPresence::Online || presence == SupplyPresence::Simulated;
}

void BenchWindow::take(int i, const SupplyReading& reading)
{
    // The newest reading is kept; reachable, the all-off reason and the trend ratings are taken
    // from it.
    last_[i] = reading;
    tiles_[i]->showReading(reading);
    if (allOff_.reading(i, reading))
        showAllOffOutcome(i);
    if (front::trend::TrendWindow* trend = trends_[i]) {
        // A reading without status still moves the trend's time axis on.
        if (reading.status)
            trend->addReading(reading.time, *reading.status);
        else
            trend->passTime(reading.time);
    }
    // The panel opens only once the channel reports Released after release(); panelWanted_ is
    // cleared first, so a second Released reading does not open it again.
    if (panelWanted_[i] && reading.presence == SupplyPresence::Released) {
        panelWanted_[i] = false;
        QString error;
        if (!panels_[i]->open(bench_.supplies[i], ceilings_[i], &error)) {
            tiles_[i]->showMessage(QStringLiteral("Its panel did not open: ") + error, true);
            // No panel will close to resume the channel, so it is resumed here.
            channels_[i]->resume();
        }
    }
    emit readingShown(i, reading);
}

void BenchWindow::request(int i, const SupplyAction& action)
{
    channels_[i]->request(action);
}

void BenchWindow::allOutputsOff()
{
    // A power-up in progress must not switch anything on after this.
    for (auto& [group, sequence] : sequences_)
        sequence->cancel();
    // Every request first, so that no supply waits for another to be asked.
    for (int i = 0; i < supplyCount(); ++i) {
        // An unreachable supply gets no request; its presence text becomes the reason it was not
        // reached.
        if (reachable(i)) {
            allOff_.asked(i);
            channels_[i]->request({SupplyActionKind::OutputOff, {}});
        } else {
            allOff_.notReached(i, TileTextsOf(last_[i]).presence);
        }
    }
    for (int i = 0; i < supplyCount(); ++i)
        showAllOffOutcome(i);
}

void BenchWindow::showAllOffOutcome(int i)
{
    tiles_[i]->showAllOff(allOff_.text(i), allOff_.failed(i));
}

void BenchWindow::switchGroup(const QString& group, bool on)
{
    const auto found = sequences_.find(group);
    // An unknown group name is ignored.
    if (found == sequences_.end())
        return;
    // The same sequence runs the power-up steps for on and the power-down steps for off.
    found->second->run(on ? PowerUpSteps(bench_, group) : PowerDownSteps(bench_, group), on);
}

bool BenchWindow::switchForGroup(int i, bool on)
{
    if (!reachable(i))
        return false;
    request(i, {on ? SupplyActionKind::OutputOn : SupplyActionKind::OutputOff, {}});
    return true;
}

void BenchWindow::openPanel(int i)
{
    // A second press while a panel is open or pending does nothing.
    if (panels_[i]->isOpen() || panelWanted_[i])
        return;
    panelWanted_[i] = true;
    tiles_[i]->showMessage(QStringLiteral("Opening its panel; the Bench window leaves the supply to it meanwhile"),
                           false);
    // The panel itself opens later, in take, once the Released reading arrives.
    channels_[i]->release();
}

void BenchWindow::showTrend(int i)
{
    if (!trends_[i]) {
        // Full scales come from the last reading when the trend is first made.
        const SupplyReading& reading = last_[i];
        // Full scales: Ratings 0 (volts) and 4 (amperes), as the front panel gives them.
        const front::trend::TrendRatings ratings{reading.ratings[0], reading.ratings[4]};
        // The trend's interval is the worker's poll interval converted from milliseconds to
        // seconds.
        auto* trend = new front::trend::TrendWindow(context_, ratings, SupplyWorker::PollIntervalMs / 1000.0, this);
        trend->setWindowFlag(Qt::Tool);
        trend->setAttribute(Qt::WA_DeleteOnClose);
        trend->setWindowTitle(QStringLiteral("Trend - %1").arg(bench_.supplies[i].name));
        trends_[i] = trend;
    }
    trends_[i]->show();
    // Brings an already open trend to the front.
    trends_[i]->raise();
}

} // namespace dalto::bench
