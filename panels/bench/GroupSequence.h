#pragma once
// Runs a group's power steps at their times: each step asks whether its supply
// may be switched (a power-up stops at a supply that is not online, so that no
// rail comes up out of order) and then switches it. A new run, or cancel(),
// ends the one in progress.

#include "PowerUpOrder.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

namespace dalto::bench {

class GroupSequence final : public QObject {
    Q_OBJECT
public:
    // switchSupply(supply, on): false when the supply could not be switched; a
    // power-up then stops there.
    using SwitchSupply = std::function<bool(int supply, bool on)>;

    explicit GroupSequence(SwitchSupply switchSupply, QObject* parent = nullptr);

    void run(const QList<PowerStep>& steps, bool on);
    void cancel();
    bool isRunning() const { return next_ < steps_.size(); }

signals:
    // A power-up stopped at supply; the ones after it were left off.
    void stopped(int supply);

private:
    void step();

    SwitchSupply switchSupply_;
    QTimer timer_;
    QList<PowerStep> steps_;
    qsizetype next_ = 0;
    bool on_ = false;
    QElapsedTimer started_;
};

} // namespace dalto::bench
