#pragma once
// The Sequence panel's table of steps: one row a step, the columns of the
// sequence file. What the user typed is read back through the file's own
// reader, so the table and the file refuse the same things.

#include "sequence/SequenceFile.h"

class QTableWidget;

namespace dalto {

enum SequenceColumn { VoltageColumn, CurrentColumn, DwellColumn, RampColumn, OutputColumn, SequenceColumnCount };

// An empty table with its headers.
void SetUpSequenceTable(QTableWidget& table);
void ShowSteps(QTableWidget& table, const std::vector<SequenceStep>& steps);
// Appends a row: a copy of the last one, or a first step of 0 V and 0 A.
void AddStepRow(QTableWidget& table);
// The rows as steps; a refusal names the row ("row 2: ...").
SequenceReading StepsOfTable(const QTableWidget& table, const SharedState& state);

} // namespace dalto
