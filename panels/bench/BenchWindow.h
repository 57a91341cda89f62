#pragma once
// The Bench window: a tile per supply of a bench file, each on its own link
// and thread; "On" and "Off" per group in its power-up order; and "All outputs
// off" (the large key, or F12 anywhere in the window), which asks every
// reachable supply at once and then confirms each from its next reading.

#include "AllOffCheck.h"
#include "SupplyAction.h"
#include "SupplyReading.h"
#include "core/AppContext.h"
#include "core/BenchFile.h"
#include "panels/front/trend/TrendWindow.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <map>
#include <memory>
#include <vector>

class QPushButton;

namespace dalto::bench {

class GroupSequence;
class OwnPanel;
class SupplyChannel;
class SupplyTile;

class BenchWindow final : public QMainWindow {
    Q_OBJECT
public:
    // context: the window's own services (its prompts show boxes); each supply
    // gets a context of its own. panelProgram: the program "Open panel" starts.
    BenchWindow(AppContext& context, Bench bench, QString panelProgram, QWidget* parent = nullptr);
    ~BenchWindow() override;

    void allOutputsOff();
    // A group's power-up (on) or power-down (off) in its order.
    void switchGroup(const QString& group, bool on);

    int supplyCount() const { return int(tiles_.size()); }
    SupplyTile* tile(int supply) const { return tiles_[supply]; }
    const SupplyReading& lastReading(int supply) const { return last_[supply]; }
    const AllOffCheck& allOffCheck() const { return allOff_; }
    front::trend::TrendWindow* trend(int supply) const { return trends_[supply]; }

    QPushButton* cmdAllOff;
    // "On" and "Off" of each group, by group name.
    std::map<QString, std::pair<QPushButton*, QPushButton*>> groupKeys;

signals:
    // Every reading as the window took it; tests and the benchmark follow the supplies by it.
    void readingShown(int supply, const dalto::bench::SupplyReading& reading);
    // The command of action left for supply at time (steady clock, seconds).
    void commandSent(int supply, const dalto::bench::SupplyAction& action, double time);

private:
    QWidget* buildGroups();
    QWidget* buildTiles();
    void connectSupply(int supply);
    void take(int supply, const SupplyReading& reading);
    void request(int supply, const SupplyAction& action);
    bool switchForGroup(int supply, bool on);
    void openPanel(int supply);
    void showTrend(int supply);
    bool reachable(int supply) const;
    void showAllOffOutcome(int supply);

    AppContext& context_;
    Bench bench_;
    std::vector<BenchLimits> ceilings_;
    std::vector<std::unique_ptr<SupplyChannel>> channels_;
    std::vector<SupplyTile*> tiles_;
    QList<SupplyReading> last_;
    AllOffCheck allOff_;
    std::map<QString, GroupSequence*> sequences_;
    std::vector<OwnPanel*> panels_;
    std::vector<bool> panelWanted_;
    std::vector<QPointer<front::trend::TrendWindow>> trends_;
};

} // namespace dalto::bench
