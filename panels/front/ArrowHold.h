#pragma once
// A held arrow key followed on the ticks of the panel's repeat timer, with no loop
// of its own: the owner makes a step on the press, and each tick asks what comes
// next. While the pause after the last step runs, nothing; then another step while
// the key is down, or the end of the hold once it is up.

#include "ArrowRepeat.h"
#include "core/Clock.h"

namespace dalto::front {

class ArrowHold {
public:
    enum class Next {
        Wait,    // the pause after the last step runs
        Step,    // the key is still down: one more step
        Release, // the key came up during the pause: the hold ends
        Stop,    // the program is ending: the hold ends without a word
    };

    explicit ArrowHold(Clock& clock) : clock_(clock) {}

    void begin(bool up)
    {
        up_ = up;
        repeat_ = ArrowRepeat();
    }
    bool up() const { return up_; }
    float step(float value, const QString& format, bool calibration)
    {
        return repeat_.step(value, format, up_, calibration);
    }
    // The pause after a step runs from when the step has been shown and polled.
    void stepDone() { stepDoneAt_ = clock_.now(); }
    Next next(bool held, bool programEnding) const
    {
        if (programEnding)
            return Next::Stop;
        if (clock_.now() - stepDoneAt_ < repeat_.delay())
            return Next::Wait;
        return held ? Next::Step : Next::Release;
    }

private:
    Clock& clock_;
    ArrowRepeat repeat_;
    bool up_ = true;
    double stepDoneAt_ = 0;
};

} // namespace dalto::front
