#pragma once
// The confirmation after "All outputs off": for every supply, whether the
// command reached it and whether its next reading shows the output off. A
// supply that was offline, refused the command, still shows its output on or
// went offline before a reading came is a failure, and the window marks it red.

#include "SupplyReading.h"

#include <QList>
#include <QString>

namespace dalto::bench {

enum class OffOutcome {
    None,       // no "All outputs off" since the window opened
    Asked,      // the command is on its way
    Sent,       // it left; the next reading decides
    Off,        // the next reading shows the output off
    StillOn,    // the next reading shows the output on
    NotReached, // offline, or the command could not be sent
};

class AllOffCheck {
public:
    explicit AllOffCheck(int supplies) : outcomes_(supplies, OffOutcome::None), reasons_(supplies) {}

    // The press: every supply is asked, or not reached for reason.
    void asked(int supply);
    void notReached(int supply, const QString& reason);
    void sent(int supply);
    // The outcome of supply after reading; true when it changed.
    bool reading(int supply, const SupplyReading& reading);

    OffOutcome outcome(int supply) const { return outcomes_[supply]; }
    bool failed(int supply) const;
    // What the tile says about it; empty while nothing is to be said.
    QString text(int supply) const;

private:
    QList<OffOutcome> outcomes_;
    QList<QString> reasons_;
};

} // namespace dalto::bench
