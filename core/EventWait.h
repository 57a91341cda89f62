#pragma once
// Waiting while events run: the pause that keeps a value on the displays, the steps
// of a held key, the restart of the supply. An event handled meanwhile may destroy
// the window or engine that waits, or end the program; either ends the wait at once.
//
// The one that waits keeps an EventWaitOwner as a member and begins its waits there.
// The member goes with its owner, and every wait begun there is stopped from then
// on. A wait that says false has been stopped: the caller returns at once and
// touches nothing of its own, which may be gone.
//
//     const EventWait wait = waits_.begin();
//     poll();                       // lets events run
//     if (wait.stopped() || !wait.forSeconds(0.8))
//         return;

#include <memory>

namespace dalto {

class Clock;

class EventWait {
public:
    // How long one look at the events sleeps at most when none arrives.
    static constexpr int SliceMs = 10;

    // The owner is gone or the program is ending.
    bool stopped() const { return *ownerGone_ || programEnding_; }
    // Lets events run for seconds. False when stopped before or meanwhile.
    bool forSeconds(double seconds) const;
    // Lets pending events run once, sleeping up to maxWaitMs while none arrives: one
    // step of a wait that the caller writes as its own loop. False when stopped
    // before or meanwhile.
    bool slice(int maxWaitMs = SliceMs) const;

private:
    friend class EventWaitOwner;
    EventWait(Clock& clock, const bool& programEnding, std::shared_ptr<const bool> ownerGone)
        : clock_(clock), programEnding_(programEnding), ownerGone_(std::move(ownerGone))
    {
    }

    // Both outlive every owner: the application (or the command-line session) keeps them.
    Clock& clock_;
    const bool& programEnding_;
    std::shared_ptr<const bool> ownerGone_;
};

class EventWaitOwner {
public:
    // programEnding: the program's flag that it is ending (AppContext::programEnding).
    EventWaitOwner(Clock& clock, const bool& programEnding)
        : clock_(clock), programEnding_(programEnding)
    {
    }
    ~EventWaitOwner() { *ownerGone_ = true; }
    EventWaitOwner(const EventWaitOwner&) = delete;
    EventWaitOwner& operator=(const EventWaitOwner&) = delete;

    EventWait begin() const { return EventWait(clock_, programEnding_, ownerGone_); }

private:
    Clock& clock_;
    const bool& programEnding_;
    std::shared_ptr<bool> ownerGone_ = std::make_shared<bool>(false);
};

} // namespace dalto
