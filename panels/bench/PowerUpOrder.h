#pragma once
// A group's power-up order: its supplies with an Order= first, lowest first
// (file order among equals), then those without one in file order. Each is
// switched on the Delay= of the one before it after that one; switching off
// runs the same steps backwards, each waiting the delay it was given going up.

#include "core/BenchFile.h"

#include <QList>
#include <QStringList>

namespace dalto::bench {

struct PowerStep {
    int supply = 0; // position in Bench::supplies
    double at = 0;  // seconds after the group key was pressed
};

// The groups of the bench in the order they first appear; supplies without a
// group are in none.
QStringList GroupNames(const Bench& bench);

QList<PowerStep> PowerUpSteps(const Bench& bench, const QString& group);
QList<PowerStep> PowerDownSteps(const Bench& bench, const QString& group);

} // namespace dalto::bench
