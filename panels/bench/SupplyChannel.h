#pragma once
// A bench supply as the window holds it: the thread its link runs on and the
// worker there. Readings and outcomes arrive as signals on the window's thread;
// requests return at once. Destroying the channel ends the link's waits and
// joins its thread.

#include "SupplyAction.h"
#include "SupplyReading.h"
#include "core/BenchFile.h"
#include "core/Paths.h"

#include <QObject>
#include <QThread>
#include <memory>

namespace dalto::bench {

class SupplyWorker;

class SupplyChannel final : public QObject {
    Q_OBJECT
public:
    // limits: the supply's ceilings, as BenchCeilings gives them. Polling starts at once.
    SupplyChannel(const BenchSupply& supply, const Paths& paths, const BenchLimits& limits,
                  QObject* parent = nullptr);
    ~SupplyChannel() override;

    const BenchSupply& supply() const { return supply_; }
    void request(const SupplyAction& action);
    void release();
    void resume();
    // Asks the link to end its waits and close, without waiting for it; the
    // destructor then only joins the thread. A window that holds many supplies
    // stops them all first, so that their closings overlap.
    void stop();

signals:
    void reading(const dalto::bench::SupplyReading& reading);
    void sent(const dalto::bench::SupplyAction& action, double time);
    void refused(const dalto::bench::SupplyAction& action, const QString& reason);

private:
    BenchSupply supply_;
    QThread thread_;
    std::unique_ptr<SupplyWorker> worker_;
};

} // namespace dalto::bench
