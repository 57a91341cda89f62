/*
 * Keeps the Sequence panel's table and the sequence file format in step. Steps are shown by
 * rendering them with SequenceCsv and splitting that text into cells. Edits are read back by
 * joining the cells into the same comma-separated text and passing it to ParseSequence, so both
 * directions go through the file code. SetUpSequenceTable must run first, because it creates the
 * columns and header items the other functions fill.
 */
#include "SequenceTable.h"

#include <QHeaderView>
#include <QTableWidget>

namespace dalto {

namespace {

const char* const Headers[SequenceColumnCount] = {"Voltage (V)", "Current (A)", "Dwell (s)", "Ramp", "Output"};
constexpr int TableMinimumWidth = 460;

// A missing item reads as an empty string, and surrounding spaces are dropped before the text is
// used.
QString cellText(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    return item ? item->text().trimmed() : QString();
}

// Every cell of the row gets a new item. Cells past the end of the list get empty text, so a short
// line still fills all columns.
void setRow(QTableWidget& table, int row, const QStringList& cells)
{
    for (int column = 0; column < SequenceColumnCount; ++column)
        table.setItem(row, column, new QTableWidgetItem(cells.value(column)));
}

} // namespace

void SetUpSequenceTable(QTableWidget& table)
{
    table.setColumnCount(SequenceColumnCount);
    QStringList headers;
    for (const char* header : Headers)
        headers << QLatin1String(header);
    table.setHorizontalHeaderLabels(headers);
    table.horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setMinimumWidth(TableMinimumWidth);
    // The header items exist only after setHorizontalHeaderLabels, so these tooltips must come
    // after it.
    table.horizontalHeaderItem(RampColumn)->setToolTip(QStringLiteral("0: jump to the levels; 1: ramp to them over the dwell"));
    table.horizontalHeaderItem(OutputColumn)->setToolTip(QStringLiteral("on or off"));
}

void ShowSteps(QTableWidget& table, const std::vector<SequenceStep>& steps)
{
    // The file's own text for each step, split into cells.
    const QStringList lines = SequenceCsv(steps).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first line of the text is skipped (row + 1). A row with no matching line is left with
    // empty cells.
    table.setRowCount(int(steps.size()));
    for (int row = 0; row < int(steps.size()); ++row)
        setRow(table, row, lines.value(row + 1).split(QLatin1Char(',')));
}

void AddStepRow(QTableWidget& table)
{
    const int row = table.rowCount();
    QStringList cells = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0"),
                         QStringLiteral("on")};
    if (row > 0) {
        for (int column = 0; column < SequenceColumnCount; ++column)
            cells[column] = cellText(table, row - 1, column);
    }
    table.insertRow(row);
    setRow(table, row, cells);
}

SequenceReading StepsOfTable(const QTableWidget& table, const SharedState& state)
{
    QString text = QStringLiteral("voltage,current,dwell,ramp,output\n");
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < SequenceColumnCount; ++column)
            cells << cellText(table, row, column);
        text += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    SequenceReading reading = ParseSequence(text, state);
    // Row n is line n + 1 of that text, after the header.
    for (SequenceStep& step : reading.steps)
        step.line -= 1;
    if (reading.refusal && reading.refusal->line > 1) {
        reading.refusal->reason = QStringLiteral("row %1: %2").arg(reading.refusal->line - 1).arg(reading.refusal->reason);
        reading.refusal->line = 0;
    }
    return reading;
}

} // namespace dalto
