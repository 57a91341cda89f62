/*
 * Runs timed power steps on one single-shot timer: run() cancels any run in progress, restarts the
 * clock and calls step() at once, which switches every due step and arms the timer for the next.
 */
#include "GroupSequence.h"

#include <cmath>

namespace dalto::bench {

GroupSequence::GroupSequence(SwitchSupply switchSupply, QObject* parent)
    : QObject(parent), switchSupply_(std::move(switchSupply)), timer_(this)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &GroupSequence::step);
}

void GroupSequence::run(const QList<PowerStep>& steps, bool on)
{
    cancel();
    steps_ = steps;
    next_ = 0;
    on_ = on;
    started_.start();
    step();
}

void GroupSequence::cancel()
{
    timer_.stop();
    steps_.clear();
    next_ = 0;
}

// Every step that is due goes now; the timer waits for the next one.
void GroupSequence::step()
{
    while (next_ < steps_.size()) {
        const PowerStep& due = steps_[next_];
        // The wait is measured from run(), not from the previous step. For example, a step at 1.5
        // s, reached 1200 ms in, waits 300 ms.
        const double waitMs = due.at * 1000 - double(started_.elapsed());
        if (waitMs > 0) {
            // Rounding up keeps the timer from firing before the step is due, so a 2.3 ms wait
            // becomes 3 ms.
            timer_.start(int(std::ceil(waitMs)));
            return;
        }
        ++next_;
        // A failed switch ends only a power-up; a power-down goes on to the remaining supplies.
        if (!switchSupply_(due.supply, on_) && on_) {
            cancel();
            emit stopped(due.supply);
            return;
        }
    }
}

} // namespace dalto::bench
