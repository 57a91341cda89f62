/*
 * Tracks, per supply index, one "All outputs off" press: asked, then sent, then decided by the
 * next reading, or not reached with a kept reason. sent advances only a supply in Asked, and
 * reading acts only on Sent, so a stray signal cannot change a decided outcome. failed and text
 * read the stored outcome for the tile.
 */
#include "AllOffCheck.h"

namespace dalto::bench {

void AllOffCheck::asked(int supply)
{
    outcomes_[supply] = OffOutcome::Asked;
    // Drops a reason left from an earlier press that was not reached.
    reasons_[supply].clear();
}

void AllOffCheck::notReached(int supply, const QString& reason)
{
    outcomes_[supply] = OffOutcome::NotReached;
    reasons_[supply] = reason;
}

void AllOffCheck::sent(int supply)
{
    if (outcomes_[supply] == OffOutcome::Asked)
        outcomes_[supply] = OffOutcome::Sent;
}

bool AllOffCheck::reading(int supply, const SupplyReading& reading)
{
    if (outcomes_[supply] != OffOutcome::Sent)
        return false;
    // A reading without status after the command counts as not reached, and the call still reports
    // a change.
    if (!reading.status) {
        notReached(supply, QStringLiteral("no reading came after the command"));
        return true;
    }
    outcomes_[supply] = reading.outputOn ? OffOutcome::StillOn : OffOutcome::Off;
    return true;
}

bool AllOffCheck::failed(int supply) const
{
    const OffOutcome outcome = outcomes_[supply];
    // None, Asked, Sent and Off are not failures.
    return outcome == OffOutcome::StillOn || outcome == OffOutcome::NotReached;
}

QString AllOffCheck::text(int supply) const
{
    switch (outcomes_[supply]) {
    case OffOutcome::None:
        return {};
    case OffOutcome::Asked:
    case OffOutcome::Sent:
        return QStringLiteral("All outputs off: waiting for its reading");
    case OffOutcome::Off:
        return QStringLiteral("All outputs off: output is off");
    case OffOutcome::StillOn:
        return QStringLiteral("All outputs off: OUTPUT STILL ON");
    case OffOutcome::NotReached:
        break;
    }
    return QStringLiteral("All outputs off: NOT REACHED (%1)").arg(reasons_[supply]);
}

} // namespace dalto::bench
