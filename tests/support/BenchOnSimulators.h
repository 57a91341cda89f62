#pragma once
// A Bench window on several dalto-sim supplies, each started on a free loopback
// port (or behind a socat pseudo-terminal pair, for a serial supply), with a
// bench file and a settings file made for them, on the real clock. Shared by
// the end-to-end tests and the benchmark, so no gtest.
//
//   BenchOnSimulators bench({{"a", "rails", 1, 0.5}, {"b", "rails", 2}});
//   ASSERT_TRUE(bench.isStarted()) << bench.errorText().toStdString();
//   bench.waitFor([&] { return bench.allOnline(); }, 20000);

#include "PtyPair.h"
#include "ScriptedPrompts.h"
#include "SimProcess.h"
#include "core/AppContext.h"
#include "panels/bench/BenchWindow.h"

#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <vector>

namespace dalto::testing {

struct BenchSupplySpec {
    QString name;
    QString group;
    int order = 0;
    double delay = 0;
    QString limitVoltage; // LimitVoltage=, none when empty
    bool serial = false;  // RS-232 through a pty pair instead of TCP
    QStringList simOptions;
};

class BenchOnSimulators {
public:
    // panelProgram: what "Open panel" starts.
    explicit BenchOnSimulators(const QList<BenchSupplySpec>& supplies,
                               const QString& panelProgram = QStringLiteral("/bin/false"));
    ~BenchOnSimulators();
    BenchOnSimulators(const BenchOnSimulators&) = delete;
    BenchOnSimulators& operator=(const BenchOnSimulators&) = delete;

    bool isStarted() const { return window_ != nullptr; }
    QString errorText() const { return error_; }
    bench::BenchWindow& window() { return *window_; }
    SimProcess& sim(int supply) { return *sims_[std::size_t(supply)]; }
    // What the simulator of supply received, one command a line ("<>STA", "OUTP:STOP").
    QStringList received(int supply) const;
    bool allOnline() const;
    // Lets events run until done() holds or timeoutMs pass; whether it held.
    bool waitFor(const std::function<bool()>& done, int timeoutMs);
    QString folder() const { return dir_.path(); }

private:
    bool startSupply(const BenchSupplySpec& spec, int index, QString& benchText, QByteArray& settings);

    QTemporaryDir dir_;
    std::vector<std::unique_ptr<PtyPair>> ptys_;
    std::vector<std::unique_ptr<SimProcess>> sims_;
    SteadyClock clock_;
    ScriptedPrompts prompts_;
    std::unique_ptr<AppContext> context_;
    std::unique_ptr<bench::BenchWindow> window_;
    QString error_;
};

} // namespace dalto::testing
