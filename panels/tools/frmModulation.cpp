/*
 * Modulation panel: a command frame with Get and Set for the modulation selection, one table row
 * and the slew limit. Beside it, a parameter frame lists the table rows, with buttons to read them
 * all, clear the list, save or load a table file and write the table to EEPROM. The device
 * exchanges are done by the dalto:: read and load functions, which update table_. The methods here
 * pass those functions the link, shared state, prompts and a snapshot of the boxes, then mirror
 * table_ into the list, labels and boxes. The list keeps one item per row, found by a key in the
 * hidden sort column, and re-sorts itself on that column.
 */
#include "frmModulation.h"

#include "RowControls.h"
#include "app/Application.h"
#include "app/WindowNames.h"
#include "core/LegacyNumbers.h"
#include "link/DeviceLink.h"
#include "protocol/CommandVocabulary.h"
#include "protocol/ModulationTableFile.h"
#include "protocol/StatusProtocol.h"
#include "setup/WaitCursor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace dalto {

namespace {
// Indices of the three command rows: they key the control arrays and pick the command from
// ScpiCommands.
constexpr int SelectionRow = 35;
constexpr int TableRow = 36;
constexpr int SlewLimitRow = 43;

// lvModTable's columns: the hidden sort key, then what the user sees.
enum Column { RowSort, RowNumber, Vmod, ModValue };

// Devices store the table in non-volatile memory from control firmware 4.7 on,
// the MW series from 1.4 on.
bool eepromWriteAvailable(const QString& firmwareVersion, int systemType)
{
    // With a leading number of 4.8 and a system type other than 3 the button shows; 1.3 with type
    // 3 hides it.
    const double version = legacy::leadingNumber(firmwareVersion);
    return version >= (systemType == 3 ? 1.4 : 4.7);
}

QLineEdit* dataBox(const QString& name, const QString& caption)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setAccessibleName(caption);
    box->setMinimumWidth(80);
    return box;
}
} // namespace

frmModulation::frmModulation(Application& app)
    : ToolPanel(app, window::frmModulation, QStringLiteral("Modulation Panel"))
    , fraCmd(new QGroupBox(QStringLiteral("Commands:")))
    , lblFunction(new QLabel(QStringLiteral("Mod")))
    , lblTable(new QLabel(QStringLiteral("Control Input:")))
    , lblType(new QLabel(QStringLiteral("Modulation Type:")))
    , lvModTable(new QTreeWidget)
    , prgPopulate(new QProgressBar)
    , cmdPopulate(new QPushButton(QStringLiteral("Get All Data")))
    , cmdClearTbl(new QPushButton(QStringLiteral("Clear All Data")))
    , cmdSaveMod(new QPushButton(QStringLiteral("Save Table")))
    , cmdLoadMod(new QPushButton(QStringLiteral("Load Table")))
    , cmdSaveToEeprom(new QPushButton(QStringLiteral("Write Table to EEPROM")))
{
    auto* content = new QWidget;
    auto* frames = new QHBoxLayout(content);
    frames->setContentsMargins(0, 0, 0, 0);
    frames->addWidget(buildCommandFrame(), 0, Qt::AlignTop);
    frames->addWidget(buildParameterFrame(), 1);
    setPanelContent(content);
    // The inherited Output buttons keep their handlers and only get longer captions.
    cmdSave->setText(QStringLiteral("Save Output to File"));
    cmdClear->setText(QStringLiteral("Clear Output"));
}

QWidget* frmModulation::buildCommandFrame()
{
    fraCmd->setObjectName(QStringLiteral("fraCmd"));
    auto* grid = new QGridLayout(fraCmd);
    int column = 0;
    for (const char* header : {"Get", "Set", "Command"}) {
        auto* label = new QLabel(QString::fromLatin1(header));
        label->setStyleSheet(QStringLiteral("font-weight: bold"));
        grid->addWidget(label, 0, column++);
    }

    // Each box names the control array it goes into, so one loop fills txtData1, txtData2,
    // txtData3 and txtSCPI. txtData1 and txtData2 get entries at both the selection row and the
    // table row.
    struct Box {
        ControlArray<QLineEdit>* array;
        const char* name;
        QString caption;
    };
    struct Row {
        int index;
        QString command;
        std::vector<Box> boxes;
    };
    const Row rows[] = {
        {SelectionRow, QStringLiteral("MOD:TYPE:SEL"),
         {{&txtData1, "txtData1", QStringLiteral("Control Input")},
          {&txtData2, "txtData2", QStringLiteral("Modulation Type")}}},
        {TableRow, QStringLiteral("MOD:TABL"),
         {{&txtData1, "txtData1", QStringLiteral("Row")},
          {&txtData2, "txtData2", QStringLiteral("VMOD")},
          {&txtData3, "txtData3", QStringLiteral("Mod")}}},
        {SlewLimitRow, QStringLiteral("MOD:TABL:SlewLIM"), {{&txtSCPI, "txtSCPI", QStringLiteral("Value")}}},
    };

    // Each row takes two grid lines below the header line: captions on line, and buttons, command
    // name and boxes on line + 1.
    int line = 1;
    for (const Row& row : rows) {
        auto* get = RowButton(QStringLiteral("Get"), ArrayName("cmdGetSCPI", row.index), row.command);
        auto* set = RowButton(QStringLiteral("Set"), ArrayName("cmdSetSCPI", row.index), row.command);
        cmdGetSCPI[row.index] = get;
        cmdSetSCPI[row.index] = set;
        const int index = row.index;
        connect(get, &QPushButton::clicked, this, [this, index] { cmdGetSCPI_Click(index); });
        connect(set, &QPushButton::clicked, this, [this, index] { cmdSetSCPI_Click(index); });
        grid->addWidget(get, line + 1, 0);
        grid->addWidget(set, line + 1, 1);
        grid->addWidget(new QLabel(row.command), line + 1, 2);

        // Captions above their boxes.
        int boxColumn = 3;
        for (const Box& box : row.boxes) {
            QLineEdit* edit = dataBox(ArrayName(box.name, row.index), box.caption);
            (*box.array)[row.index] = edit;
            // Only the table row's Mod box is in txtData3, so lblFunction is placed once.
            // showSelection later renames it to the value caption.
            QLabel* caption = box.array == &txtData3 ? lblFunction : new QLabel(box.caption);
            caption->setBuddy(edit);
            grid->addWidget(caption, line, boxColumn);
            grid->addWidget(edit, line + 1, boxColumn++);
        }
        line += 2;
    }
    lblFunction->setObjectName(QStringLiteral("lblFunction"));
    // The stretch below the last row keeps the rows at the top of the frame.
    grid->setRowStretch(line, 1);
    return fraCmd;
}

QWidget* frmModulation::buildParameterFrame()
{
    auto* frame = new QGroupBox(QStringLiteral("Modulation Parameters:"));
    lblTable->setObjectName(QStringLiteral("lblTable"));
    lblType->setObjectName(QStringLiteral("lblType"));
    lvModTable->setObjectName(QStringLiteral("lvModTable"));
    lvModTable->setAccessibleName(QStringLiteral("Modulation table"));
    lvModTable->setRootIsDecorated(false);
    lvModTable->setUniformRowHeights(true);
    lvModTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // Room for the three visible columns and a dozen rows without scrolling sideways.
    lvModTable->setMinimumSize(300, 240);
    prgPopulate->setObjectName(QStringLiteral("prgPopulate"));
    prgPopulate->setAccessibleName(QStringLiteral("Rows read"));
    // Hidden between reads without giving its place to the list, so that the list
    // does not move under the row just read.
    QSizePolicy keepPlace = prgPopulate->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    prgPopulate->setSizePolicy(keepPlace);
    prgPopulate->setVisible(false);

    const std::pair<QPushButton*, const char*> buttons[] = {
        {cmdPopulate, "cmdPopulate"}, {cmdClearTbl, "cmdClearTbl"},       {cmdSaveMod, "cmdSaveMod"},
        {cmdLoadMod, "cmdLoadMod"},   {cmdSaveToEeprom, "cmdSaveToEeprom"},
    };
    auto* column = new QVBoxLayout;
    for (const auto& [button, name] : buttons) {
        button->setObjectName(QLatin1String(name));
        column->addWidget(button);
    }
    column->addStretch();
    // A click on the list copies that row into the table-row boxes.
    connect(cmdPopulate, &QPushButton::clicked, this, &frmModulation::cmdPopulate_Click);
    connect(cmdClearTbl, &QPushButton::clicked, this, &frmModulation::cmdClearTbl_Click);
    connect(cmdSaveMod, &QPushButton::clicked, this, &frmModulation::cmdSaveMod_Click);
    connect(cmdLoadMod, &QPushButton::clicked, this, &frmModulation::cmdLoadMod_Click);
    connect(cmdSaveToEeprom, &QPushButton::clicked, this, &frmModulation::cmdSaveToEeprom_Click);
    connect(lvModTable, &QTreeWidget::itemClicked, this, &frmModulation::lvModTable_ItemClick);

    auto* listSide = new QVBoxLayout;
    listSide->addWidget(lblTable);
    listSide->addWidget(lblType);
    listSide->addWidget(lvModTable, 1);
    listSide->addWidget(prgPopulate);
    auto* layout = new QHBoxLayout(frame);
    layout->addLayout(listSide, 1);
    layout->addLayout(column);
    return frame;
}

void frmModulation::Form_Load()
{
    loadToolPanel();
    // Each load starts with an empty table model; the list is filled only by a read or a loaded
    // file.
    table_ = {};
    // The header needs four labels, the first for the hidden RowSort column. That column's text
    // from ModRowSortText gives the list its row order.
    lvModTable->setHeaderLabels({QStringLiteral("RowSort"), QStringLiteral("Row"), QStringLiteral("VMOD"),
                                 QStringLiteral("Mod")});
    lvModTable->setColumnHidden(RowSort, true);
    // The value column takes what the other columns leave, at least its caption.
    lvModTable->header()->setStretchLastSection(true);
    lvModTable->sortByColumn(RowSort, Qt::AscendingOrder);
    lvModTable->setSortingEnabled(true);
    // Reads the device state before deciding on the EEPROM button. afterSetup uses the state
    // already read instead.
    UpdateEepromButton();
}

// The row and VMOD columns are sized from the list's width, which it has only
// once the window is laid out and shown.
void frmModulation::showEvent(QShowEvent* event)
{
    ToolPanel::showEvent(event);
    // Sized once, on the first show, so later shows keep any widths the user set. A 300-pixel
    // viewport gives 50 to the row column and 100 to VMOD, and the rest goes to the value column.
    if (columnsSized_)
        return;
    columnsSized_ = true;
    const int width = lvModTable->viewport()->width();
    lvModTable->setColumnWidth(RowNumber, width / 6);
    lvModTable->setColumnWidth(Vmod, width / 3);
}

void frmModulation::UpdateEepromButton()
{
    ReadAllState(app().link(), app().state());
    showEepromButtonByVersion();
}

// Setup has just read the device again; the supply type may have changed.
void frmModulation::afterSetup()
{
    showEepromButtonByVersion();
}

void frmModulation::showEepromButtonByVersion()
{
    const SharedState& state = app().state();
    cmdSaveToEeprom->setVisible(eepromWriteAvailable(state.FirmwareVersion, state.SystemType));
}

// The services the dalto:: exchange functions need, built fresh for each call.
ExchangeServices frmModulation::exchangeServices()
{
    return {app().link(), app().state(), app().context().prompts};
}

// A snapshot, taken when the exchange starts, of the selection's control input and type and the
// table row's VMOD and Mod texts, in that order.
ModulationBoxes frmModulation::boxes() const
{
    return {txtData1.at(SelectionRow)->text(), txtData2.at(SelectionRow)->text(), txtData2.at(TableRow)->text(),
            txtData3.at(TableRow)->text()};
}

SelectionRead frmModulation::ReadModSelection()
{
    // The labels change only on an answer. What the boxes get is left to takeSelection in the
    // caller.
    const SelectionRead read = dalto::ReadModSelection(exchangeServices(), table_, boxes());
    if (read.outcome == ModRead::Answered)
        showSelection();
    return read;
}

RowRead frmModulation::ReadTableRow(int16_t row)
{
    // Unlike cmdSetSCPI_Click, which calls the exchange directly, this wrapper updates the list
    // straight after the read.
    const RowRead read = dalto::ReadTableRow(exchangeServices(), table_, row, boxes());
    showRowRead(row, read);
    return read;
}

// The list follows the table: a row read is shown under the position the device
// reported; a row the table no longer holds leaves the list.
void frmModulation::showRowRead(int16_t asked, const RowRead& read)
{
    // When the read has no answer but table_ still holds the row, its item stays as it was.
    // itemForRow returns null for a row the list lacks, and deleting null does nothing, so a row
    // in neither needs no check.
    if (read.outcome == ModRead::Answered)
        showRow(read.row);
    else if (!table_.find(asked))
        delete itemForRow(asked);
}

// The MOD:TABL row's boxes after a Get or Set: what the device returned, or the
// row asked for with empty values when it returned nothing.
void frmModulation::showRowInBoxes(int16_t asked, const RowRead& read)
{
    const bool answered = read.outcome == ModRead::Answered;
    // Asking for row 7 and getting no answer leaves 7 in the row box and empties VMOD and Mod.
    txtData1.at(TableRow)->setText(QString::number(answered ? read.row.row : asked));
    txtData2.at(TableRow)->setText(answered ? read.row.vmod : QString());
    txtData3.at(TableRow)->setText(answered ? read.row.value : QString());
}

void frmModulation::showSelection()
{
    // Labels and the value caption come from table_.shown, not from the boxes or table_.selection.
    lblTable->setText(ControlInputLabel(table_.shown.controlInput));
    lblType->setText(ModulationTypeLabel(table_.shown.modType));
    const QString caption = ModValueCaption(table_.shown);
    lvModTable->headerItem()->setText(ModValue, caption);
    lblFunction->setText(caption);
}

QTreeWidgetItem* frmModulation::itemForRow(int16_t row) const
{
    // A linear search over the list's items for the key stored under Qt::UserRole in the hidden
    // column. Returns nullptr when no item has it.
    const QString key = ModRowKey(row);
    for (int i = 0; i < lvModTable->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvModTable->topLevelItem(i);
        if (item->data(RowSort, Qt::UserRole).toString() == key)
            return item;
    }
    return nullptr;
}

// A row read again keeps its item; the list re-sorts itself on the hidden column.
void frmModulation::showRow(const ModTableRow& row)
{
    // A new item gets its key and sort text once; on an existing one only the visible columns
    // change.
    QTreeWidgetItem* item = itemForRow(row.row);
    if (!item) {
        item = new QTreeWidgetItem;
        item->setData(RowSort, Qt::UserRole, ModRowKey(row.row));
        item->setText(RowSort, ModRowSortText(row.row));
        lvModTable->addTopLevelItem(item);
    }
    item->setText(RowNumber, QString::number(row.row));
    item->setText(Vmod, row.vmod);
    item->setText(ModValue, row.value);
    // The shown row becomes the only selection, which showSelectedRowInBoxes later copies into the
    // boxes.
    lvModTable->clearSelection();
    item->setSelected(true);
    lvModTable->setCurrentItem(item);
    lvModTable->scrollToItem(item);
}

void frmModulation::showSelectedRowInBoxes()
{
    const QList<QTreeWidgetItem*> selected = lvModTable->selectedItems();
    // Nothing is copied when no row is selected, so the boxes keep their text after an empty read.
    if (selected.isEmpty())
        return;
    lvModTable->scrollToItem(selected.first());
    lvModTable_ItemClick(selected.first());
}

void frmModulation::lvModTable_ItemClick(QTreeWidgetItem* item)
{
    // A null item empties all three table-row boxes.
    txtData1.at(TableRow)->setText(item ? item->text(RowNumber) : QString());
    txtData2.at(TableRow)->setText(item ? item->text(Vmod) : QString());
    txtData3.at(TableRow)->setText(item ? item->text(ModValue) : QString());
}

// What a selection read gave, in the row's boxes and the panel's selection. A read
// that got no answer changes nothing, unless changed says a command has just been
// sent: then what the device holds is not known.
void frmModulation::takeSelection(const SelectionRead& read, bool changed)
{
    // Get passes changed as false; Set passes true.
    if (read.outcome != ModRead::LinkLost)
        showSelectionInBoxes(read.selection);
    else if (changed)
        table_.selection = {};
}

void frmModulation::showSelectionInBoxes(const ModSelection& selection)
{
    txtData1.at(SelectionRow)->setText(QString::number(selection.controlInput));
    txtData2.at(SelectionRow)->setText(QString::number(selection.modType));
    // table_.selection is updated together with the boxes, so the two agree after each shown read.
    table_.selection = selection;
}

bool frmModulation::anyBoxEmpty(std::initializer_list<QLineEdit*> boxes)
{
    // Stops at the first empty box with a single message, and the callers then send nothing.
    for (QLineEdit* box : boxes) {
        if (box->text().isEmpty()) {
            app().context().prompts.message(QStringLiteral("Complete Data for Command"), ApplicationTitle,
                                            PromptButtons::Ok, PromptIcon::Critical);
            return true;
        }
    }
    return false;
}

void frmModulation::cmdGetSCPI_Click(int index)
{
    // The command frame is disabled for the whole exchange and enabled again at the end on every
    // branch.
    fraCmd->setEnabled(false);
    if (index == SelectionRow) {
        takeSelection(ReadModSelection(), false);
    } else if (index == TableRow) {
        QLineEdit* rowBox = txtData1.at(TableRow);
        // An empty row box asks for row 1.
        if (rowBox->text().isEmpty())
            rowBox->setText(QStringLiteral("1"));
        const int16_t row = ModRowAsked(rowBox->text());
        showRowInBoxes(row, ReadTableRow(row));
    } else {
        DeviceLink& link = app().link();
        link.WriteDevice(QueryOf(app().state().ScpiCommands.value(index)), true);
        // For other rows the reply goes into LastError first. The box then gets it with line
        // breaks removed, selected for typing over.
        link.ReadDevice(app().state().LastError, 2, true);
        QString value = app().state().LastError;
        value.remove(QLatin1Char('\r'));
        value.remove(QLatin1Char('\n'));
        QLineEdit* box = txtSCPI.at(index);
        box->setText(value);
        box->setFocus();
        box->selectAll();
    }
    fraCmd->setEnabled(true);
}

void frmModulation::cmdSetSCPI_Click(int index)
{
    DeviceLink& link = app().link();
    const QString entry = app().state().ScpiCommands.value(index);
    if (index == SelectionRow) {
        // Sends "<command> input,type" from the two boxes, then reads the selection back with
        // changed set to true.
        if (anyBoxEmpty({txtData1.at(index), txtData2.at(index)}))
            return;
        link.WriteDevice(entry + QLatin1Char(' ') + txtData1.at(index)->text() + QLatin1Char(',')
                             + txtData2.at(index)->text(),
                         true);
        takeSelection(ReadModSelection(), true);
    } else if (index == TableRow) {
        if (anyBoxEmpty({txtData1.at(index), txtData2.at(index), txtData3.at(index)}))
            return;
        QLineEdit* rowBox = txtData1.at(index);
        // The row box is clamped to 1 .. ModulationTableLength before the command is built: "0"
        // becomes "1", and anything above the length becomes the length.
        const double asked = legacy::leadingNumber(rowBox->text());
        if (asked > ModulationTableLength)
            rowBox->setText(QString::number(ModulationTableLength));
        else if (asked < 1)
            rowBox->setText(QStringLiteral("1"));
        const int16_t row = ModRowAsked(rowBox->text());
        // The command reads "<command> row(vmod,mod)": row 5 with boxes 2 and 3 gives "<command>
        // 5(2,3)".
        link.WriteDevice(entry + QLatin1Char(' ') + QString::number(row) + QLatin1Char('(') + txtData2.at(index)->text()
                             + QLatin1Char(',') + txtData3.at(index)->text() + QLatin1Char(')'),
                         true);
        // The exchange is called directly so the row can leave table_ before showRowRead runs, and
        // showRowRead then drops it from the list.
        const RowRead read = dalto::ReadTableRow(exchangeServices(), table_, row, boxes());
        // Sent but not read back: the device may hold either value.
        if (!ContinuesAfter(read.outcome))
            table_.remove(row);
        showRowRead(row, read);
        showRowInBoxes(row, read);
    } else {
        // The slew limit row sends its box text, and nothing is read back.
        link.WriteDevice(entry + QLatin1Char(' ') + txtSCPI.at(index)->text(), true);
    }
}

void frmModulation::setTableButtonsEnabled(bool enabled)
{
    // Covers every button that starts an exchange or changes table_, and the command frame too.
    for (QPushButton* button : {cmdPopulate, cmdClearTbl, cmdSaveMod, cmdLoadMod, cmdSaveToEeprom})
        button->setEnabled(enabled);
    fraCmd->setEnabled(enabled);
}

// The panel stays live while the rows come in: each row is shown as it arrives
// and the buttons that would start another exchange wait until the end.
void frmModulation::cmdPopulate_Click()
{
    // The list is emptied first, so it ends holding only the rows shown during this read.
    WaitCursor wait;
    setTableButtonsEnabled(false);
    lvModTable->clear();
    // Progress runs from 0 to ModulationTableLength and follows the row number asked in each
    // callback.
    prgPopulate->setRange(0, ModulationTableLength);
    prgPopulate->setValue(0);
    prgPopulate->setVisible(true);
    ReadModulationTable(exchangeServices(), table_, boxes(), [this](int16_t asked, const RowRead& read) {
        showSelection(); // read just before the first row
        showRowRead(asked, read);
        prgPopulate->setValue(asked);
        app().context().clock.pump();
    });
    // Shown again after the read, for the case where no row callback ran.
    showSelection();
    prgPopulate->setVisible(false);
    // The last row shown stays selected and is copied into the table-row boxes.
    showSelectedRowInBoxes();
    setTableButtonsEnabled(true);
}

void frmModulation::cmdClearTbl_Click()
{
    // Clears only the panel's copy, the list and the labels; nothing is sent to the device.
    table_.clearRows();
    table_.shown = {};
    lvModTable->clear();
    lblTable->setText(QStringLiteral("Control Input:"));
    lblType->setText(QStringLiteral("Modulation Type:"));
}

void frmModulation::cmdSaveToEeprom_Click()
{
    // Sends the save command only, with nothing read back. The button is hidden when the firmware
    // version is below the threshold.
    app().link().WriteDevice(QStringLiteral("MOD:TABL:SAVE"), true);
}

void frmModulation::cmdSaveMod_Click()
{
    // Writes from table_, the panel's copy, not from the device.
    SaveModulationTable(app().context(), table_);
}

void frmModulation::cmdLoadMod_Click()
{
    WaitCursor wait;
    setTableButtonsEnabled(false);
    // Each row the load reports is shown in the list as it arrives.
    const bool loaded = LoadModulationTable(exchangeServices(), table_, boxes(), [this](int16_t asked, const RowRead& read) {
        showRowRead(asked, read);
        app().context().clock.pump();
    });
    // When the load fails, rows already shown stay in the list and the selection labels and boxes
    // are not updated.
    if (loaded) {
        showSelection();
        showSelectionInBoxes(table_.selection);
        showSelectedRowInBoxes();
    }
    setTableButtonsEnabled(true);
}

} // namespace dalto
