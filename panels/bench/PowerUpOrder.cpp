/*
 * Derives a group's switching schedule from the bench. membersInOrder() picks the group's supplies
 * and sorts them by Order=. The two step builders turn that order into start times by summing
 * Delay= values, forwards for power-up and backwards for power-down.
 */
#include "PowerUpOrder.h"

#include <algorithm>
#include <limits>

namespace dalto::bench {

namespace {

QList<int> membersInOrder(const Bench& bench, const QString& group)
{
    QList<int> members;
    for (int i = 0; i < bench.supplies.size(); ++i) {
        // An empty group name matches nothing, so supplies without a group never form a group of
        // their own.
        if (!group.isEmpty() && bench.supplies[i].group == group)
            members.append(i);
    }
    // Order 0 means none: those come last.
    const auto rank = [&](int i) {
        const int order = bench.supplies[i].order;
        return order > 0 ? order : std::numeric_limits<int>::max();
    };
    std::stable_sort(members.begin(), members.end(), [&](int a, int b) { return rank(a) < rank(b); });
    return members;
}

} // namespace

QStringList GroupNames(const Bench& bench)
{
    QStringList names;
    for (const BenchSupply& supply : bench.supplies) {
        if (!supply.group.isEmpty() && !names.contains(supply.group))
            names.append(supply.group);
    }
    return names;
}

QList<PowerStep> PowerUpSteps(const Bench& bench, const QString& group)
{
    QList<PowerStep> steps;
    double at = 0;
    for (int i : membersInOrder(bench, group)) {
        steps.append({i, at});
        // Each supply's delay postpones the supply after it, and a negative delay counts as 0. For
        // example, delays 0.5 and 1 give times 0, 0.5 and 1.5.
        at += std::max(0.0, bench.supplies[i].delay);
    }
    return steps;
}

QList<PowerStep> PowerDownSteps(const Bench& bench, const QString& group)
{
    QList<int> members = membersInOrder(bench, group);
    std::reverse(members.begin(), members.end());
    QList<PowerStep> steps;
    double at = 0;
    for (int k = 0; k < members.size(); ++k) {
        // Step k waits the delay of its own supply, which is the gap that followed it going up.
        // For example, up times 0, 0.5 and 1.5 give down times 0, 1 and 1.5.
        if (k > 0)
            at += std::max(0.0, bench.supplies[members[k]].delay);
        steps.append({members[k], at});
    }
    return steps;
}

} // namespace dalto::bench
