/*
 * Builds and updates one supply's tile. It holds a name and group heading, a presence line, large
 * voltage and current readouts, set points, mode and output state, a row of status lamps, keys and
 * entry fields, and lines for messages and the all-off outcome. The keys only emit actionWanted,
 * openPanelWanted or trendWanted and leave the work to whoever listens. showReading() takes every
 * text from TileTextsOf() and enables the keys by presence. showMessage() and showAllOff() set the
 * two message lines, and showAllOff() also frames the tile red on failure.
 */
#include "SupplyTile.h"

#include "TileTexts.h"
#include "protocol/StatusBitNames.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace dalto::bench {

namespace {

// An unlit lamp takes the palette's colours, so it follows the desktop theme instead of a fixed
// grey.
const QString LampOff = QStringLiteral("background: palette(button); color: palette(mid); padding: 1px 4px;");
const QString LampRed = QStringLiteral("background: #d00000; color: white; padding: 1px 4px;");
const QString LampGreen = QStringLiteral("background: #00b000; color: white; padding: 1px 4px;");
// AlarmText is shared by offline presence, alarm messages and a failed all-off line.
const QString AlarmText = QStringLiteral("color: #d00000; font-weight: bold;");

// Gives a label one name as both object name and accessible name, so it can be found by that name,
// and returns the label for chaining.
QLabel* named(QLabel* label, const QString& name)
{
    label->setObjectName(name);
    label->setAccessibleName(name);
    return label;
}

// The object name is set apart from the shown text, so a button can be found by name whatever its
// caption.
QPushButton* key(const QString& name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(name);
    return button;
}

// Connecting and Released fall to the default, an empty style sheet, which gives the label its
// usual look.
QString presenceStyle(SupplyPresence presence)
{
    switch (presence) {
    case SupplyPresence::Online:
        return QStringLiteral("color: #007000; font-weight: bold;");
    case SupplyPresence::Offline:
        return AlarmText;
    case SupplyPresence::Simulated:
        return QStringLiteral("color: #b06000; font-weight: bold;");
    default:
        return QString();
    }
}

} // namespace

SupplyTile::SupplyTile(const BenchSupply& supply, QWidget* parent) : QFrame(parent)
{
    // The supply's name goes into the object name, so the tiles can be told apart.
    setObjectName(QStringLiteral("tile ") + supply.name);
    setFrameShape(QFrame::StyledPanel);
    setLineWidth(2);
    auto* layout = new QVBoxLayout(this);

    lblName = named(new QLabel(supply.name), QStringLiteral("lblName"));
    QFont big = lblName->font();
    big.setBold(true);
    // The name is 1.3 times the default size, so 9 pt becomes 11.7 pt.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    lblName->setFont(big);
    lblGroup = named(new QLabel(supply.group.isEmpty() ? QStringLiteral("no group")
                                                       : QStringLiteral("group ") + supply.group),
                     QStringLiteral("lblGroup"));
    // The line shows Connecting until the first reading. Word wrap lets a long offline reason take
    // several lines instead of widening the tile.
    lblPresence = named(new QLabel(QStringLiteral("Connecting")), QStringLiteral("lblPresence"));
    lblPresence->setWordWrap(true);
    auto* head = new QHBoxLayout;
    head->addWidget(lblName);
    head->addStretch();
    head->addWidget(lblGroup);
    layout->addLayout(head);
    layout->addWidget(lblPresence);

    lblVolt = named(new QLabel(NoValue), QStringLiteral("lblVolt"));
    lblCurr = named(new QLabel(NoValue), QStringLiteral("lblCurr"));
    QFont readout = lblVolt->font();
    readout.setPointSizeF(readout.pointSizeF() * 1.8);
    // A monospace face keeps the digits in fixed columns as the values change.
    readout.setFamily(QStringLiteral("monospace"));
    lblVolt->setFont(readout);
    lblCurr->setFont(readout);
    auto* readouts = new QHBoxLayout;
    readouts->addWidget(lblVolt);
    readouts->addWidget(lblCurr);
    layout->addLayout(readouts);

    lblSet = named(new QLabel, QStringLiteral("lblSet"));
    lblMode = named(new QLabel, QStringLiteral("lblMode"));
    lblOutput = named(new QLabel, QStringLiteral("lblOutput"));
    auto* state = new QHBoxLayout;
    state->addWidget(lblSet);
    state->addStretch();
    state->addWidget(lblMode);
    state->addWidget(lblOutput);
    layout->addLayout(state);
    layout->addWidget(buildLamps());
    layout->addWidget(buildKeys());

    lblMessage = named(new QLabel, QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblAllOff = named(new QLabel, QStringLiteral("lblAllOff"));
    lblAllOff->setWordWrap(true);
    layout->addWidget(lblMessage);
    layout->addWidget(lblAllOff);
    // An empty reading has presence Connecting and no status. It fills every text and sets the
    // keys as a connecting supply needs them: commands off, Open panel on.
    showReading({});
}

QWidget* SupplyTile::buildLamps()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The captions come from the texts of an empty reading, so lamps holds one label per lamp in
    // the order showReading() later walks; each caption also names its label.
    for (const TileLamp& lamp : TileTextsOf({}).lamps) {
        auto* label = named(new QLabel(lamp.caption), lamp.caption);
        label->setStyleSheet(LampOff);
        lamps.append(label);
        layout->addWidget(label);
    }
    layout->addStretch();
    return row;
}

QWidget* SupplyTile::buildKeys()
{
    auto* keys = new QWidget;
    auto* grid = new QGridLayout(keys);
    grid->setContentsMargins(0, 0, 0, 0);
    cmdOn = key(QStringLiteral("cmdOn"), QStringLiteral("On"));
    cmdOff = key(QStringLiteral("cmdOff"), QStringLiteral("Off"));
    txtVolt = new QLineEdit;
    txtVolt->setObjectName(QStringLiteral("txtVolt"));
    txtVolt->setAccessibleName(QStringLiteral("Voltage to set"));
    txtVolt->setPlaceholderText(QStringLiteral("volts"));
    cmdSetVolt = key(QStringLiteral("cmdSetVolt"), QStringLiteral("Set V"));
    txtCurr = new QLineEdit;
    txtCurr->setObjectName(QStringLiteral("txtCurr"));
    txtCurr->setAccessibleName(QStringLiteral("Current to set"));
    txtCurr->setPlaceholderText(QStringLiteral("amperes"));
    cmdSetCurr = key(QStringLiteral("cmdSetCurr"), QStringLiteral("Set A"));
    // Room for a set point such as "1000.000", no more, so that more tiles fit a row.
    const int entryWidth = txtVolt->fontMetrics().horizontalAdvance(QStringLiteral("amperes__")) + 12;
    txtVolt->setMaximumWidth(entryWidth);
    txtCurr->setMaximumWidth(entryWidth);
    cmdOpenPanel = key(QStringLiteral("cmdOpenPanel"), QStringLiteral("Open panel"));
    cmdView = new QToolButton;
    cmdView->setObjectName(QStringLiteral("cmdView"));
    cmdView->setText(QStringLiteral("View"));
    // InstantPopup opens the View menu on any click, since the button has no action of its own.
    cmdView->setPopupMode(QToolButton::InstantPopup);
    auto* view = new QMenu(cmdView);
    mnuTrend = view->addAction(QStringLiteral("Trend"));
    mnuTrend->setObjectName(QStringLiteral("mnuTrend"));
    cmdView->setMenu(view);

    grid->addWidget(cmdOn, 0, 0);
    grid->addWidget(cmdOff, 0, 1);
    grid->addWidget(cmdOpenPanel, 0, 2);
    grid->addWidget(cmdView, 0, 3);
    grid->addWidget(txtVolt, 1, 0);
    grid->addWidget(cmdSetVolt, 1, 1);
    grid->addWidget(txtCurr, 1, 2);
    grid->addWidget(cmdSetCurr, 1, 3);

    connect(cmdOn, &QPushButton::clicked, this, [this] { emit actionWanted({SupplyActionKind::OutputOn, {}}); });
    connect(cmdOff, &QPushButton::clicked, this, [this] { emit actionWanted({SupplyActionKind::OutputOff, {}}); });
    // The set keys send the field's text as typed, and Return in either field does the same as its
    // key.
    const auto setVolt = [this] { emit actionWanted({SupplyActionKind::SetVoltage, txtVolt->text()}); };
    const auto setCurr = [this] { emit actionWanted({SupplyActionKind::SetCurrent, txtCurr->text()}); };
    connect(cmdSetVolt, &QPushButton::clicked, this, setVolt);
    connect(txtVolt, &QLineEdit::returnPressed, this, setVolt);
    connect(cmdSetCurr, &QPushButton::clicked, this, setCurr);
    connect(txtCurr, &QLineEdit::returnPressed, this, setCurr);
    connect(cmdOpenPanel, &QPushButton::clicked, this, &SupplyTile::openPanelWanted);
    connect(mnuTrend, &QAction::triggered, this, &SupplyTile::trendWanted);
    return keys;
}

void SupplyTile::setKeysEnabled(bool enabled)
{
    // Open panel and View are left out: showReading() sets Open panel on its own, and View keeps
    // the trend at hand whatever the presence.
    for (QWidget* control : std::initializer_list<QWidget*>{cmdOn, cmdOff, txtVolt, cmdSetVolt, txtCurr, cmdSetCurr})
        control->setEnabled(enabled);
}

void SupplyTile::showReading(const SupplyReading& reading)
{
    const TileTexts texts = TileTextsOf(reading);
    lblPresence->setText(texts.presence);
    lblPresence->setStyleSheet(presenceStyle(reading.presence));
    lblVolt->setText(texts.voltage);
    lblCurr->setText(texts.current);
    lblSet->setText(texts.setPoints);
    lblMode->setText(texts.mode);
    lblOutput->setText(texts.output);
    // The loop stops at the shorter list, so a reading with a different lamp count leaves any
    // extra labels as they were.
    for (qsizetype i = 0; i < lamps.size() && i < texts.lamps.size(); ++i) {
        const TileLamp& lamp = texts.lamps[i];
        // A lit lamp is red when it marks a fault and green otherwise.
        lamps[i]->setStyleSheet(!lamp.lit ? LampOff : lamp.fault ? LampRed : LampGreen);
    }
    // Only a supply that answers or is simulated takes commands; connecting, offline and released
    // supplies get their keys disabled.
    const bool reachable = reading.presence == SupplyPresence::Online || reading.presence == SupplyPresence::Simulated;
    setKeysEnabled(reachable);
    // Open panel stays usable while connecting or offline and goes off only while the panel
    // program holds the connection.
    cmdOpenPanel->setEnabled(reading.presence != SupplyPresence::Released);
}

void SupplyTile::showMessage(const QString& text, bool alarm)
{
    lblMessage->setText(text);
    // An empty style sheet returns the line to the tile's usual look.
    lblMessage->setStyleSheet(alarm ? AlarmText : QString());
}

void SupplyTile::showAllOff(const QString& text, bool failed)
{
    lblAllOff->setText(text);
    lblAllOff->setStyleSheet(failed ? AlarmText : QString());
    // A failed all-off frames the whole tile red, and a later outcome that did not fail clears the
    // frame.
    frameRed(failed);
}

void SupplyTile::frameRed(bool red)
{
    // The selector names the class with its namespace, with :: written as --, so the border and
    // background apply to the tile frame and not to the widgets inside it.
    setStyleSheet(red ? QStringLiteral("dalto--bench--SupplyTile { border: 3px solid #d00000; background: #ffe0e0; }")
                      : QString());
}

} // namespace dalto::bench
