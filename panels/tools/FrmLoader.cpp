/*
 * Builds the firmware panel's file, programming and status frames and connects its buttons to
 * loader_, which is handed the panel itself. Select puts the chosen hex path into a read-only box.
 * Start first checks the bus, then disables Start and the View and Comm menus and hands the path
 * to loader_.run. Stop asks the loader to stop. The loader reports back through showStatus,
 * showAddress, showProgressRange, showProgress, tell and reportError, and transferEnded enables
 * again what Start disabled.
 */
#include "FrmLoader.h"

#include "app/Application.h"
#include "app/WindowNames.h"
#include "core/Configuration.h"
#include "core/PickFile.h"
#include "firmware/LoaderBus.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace dalto {

namespace {

const QString ErrorReportTitle = QStringLiteral("Report Firmware Loader Error");

// Window, like any value not listed, gives the palette's Base colour, the normal background of an
// edit box.
QColor statusColour(firmware::StatusColour colour, const QPalette& palette)
{
    switch (colour) {
    case firmware::StatusColour::Red: return QColor(255, 0, 0);
    case firmware::StatusColour::Green: return QColor(0, 192, 0);
    case firmware::StatusColour::Yellow: return QColor(255, 255, 0);
    case firmware::StatusColour::Window: break;
    }
    return palette.color(QPalette::Base);
}

// A read-only box with the Button colour as its background, so it looks unlike a box that can be
// edited.
QLineEdit* lockedBox(const QString& name, const QString& caption, const QPalette& palette)
{
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setAccessibleName(caption);
    box->setReadOnly(true);
    QPalette colours = box->palette();
    colours.setColor(QPalette::Base, palette.color(QPalette::Button));
    box->setPalette(colours);
    return box;
}

QPushButton* namedButton(const QString& name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(name);
    return button;
}

QGroupBox* namedFrame(const QString& name, const QString& caption)
{
    auto* frame = new QGroupBox(caption);
    frame->setObjectName(name);
    return frame;
}

} // namespace

// palette() is the panel's own, available because the ToolPanel base is built before these
// members.
FrmLoader::FrmLoader(Application& app)
    : ToolPanel(app, window::FrmLoader, QStringLiteral("Firmware Panel"))
    , fraFile(namedFrame(QStringLiteral("fraFile"), QStringLiteral("Choose new firmware file:")))
    , txtFirmware(lockedBox(QStringLiteral("txtFirmware"), QStringLiteral("Firmware file"), palette()))
    , cmdSelect(namedButton(QStringLiteral("cmdSelect"), QStringLiteral("Select")))
    , fraProgram(namedFrame(QStringLiteral("fraProgram"), QStringLiteral("Programming:")))
    , cmdStart(namedButton(QStringLiteral("cmdStart"), QStringLiteral("Start")))
    , cmdStop(namedButton(QStringLiteral("cmdStop"), QStringLiteral("Stop")))
    , lblAdr(new QLabel(QStringLiteral("Current Address:")))
    , txtAdr(lockedBox(QStringLiteral("txtAdr"), QStringLiteral("Current Address"), palette()))
    , fraStatus(namedFrame(QStringLiteral("fraStatus"), QStringLiteral("Status:")))
    , txtStatus(new QLineEdit)
    , pgbStatus(new QProgressBar)
    , loader_(app.link(), app.context(), *this)
{
    lblAdr->setObjectName(QStringLiteral("lblAdr"));
    lblAdr->setBuddy(txtAdr);
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    txtStatus->setAccessibleName(QStringLiteral("Status"));
    txtStatus->setReadOnly(true);
    // Auto-fill lets the Base colour that Set_Status puts in the palette show as the box's
    // background.
    txtStatus->setAutoFillBackground(true);
    pgbStatus->setObjectName(QStringLiteral("pgbStatus"));
    pgbStatus->setAccessibleName(QStringLiteral("Progress"));
    // A range of 0..1 at 0 shows an empty bar until the loader reports the real range through
    // showProgressRange.
    pgbStatus->setRange(0, 1);
    pgbStatus->setValue(0);

    auto* file = new QHBoxLayout(fraFile);
    file->addWidget(txtFirmware, 1);
    file->addWidget(cmdSelect);

    auto* program = new QGridLayout(fraProgram);
    program->addWidget(cmdStart, 0, 0);
    program->addWidget(cmdStop, 0, 1);
    program->addWidget(lblAdr, 1, 0);
    program->addWidget(txtAdr, 1, 1);

    auto* status = new QVBoxLayout(fraStatus);
    status->addWidget(txtStatus);
    status->addWidget(pgbStatus);

    auto* content = new QWidget;
    auto* frames = new QVBoxLayout(content);
    frames->setContentsMargins(0, 0, 0, 0);
    frames->addWidget(fraFile);
    auto* lower = new QHBoxLayout;
    lower->addWidget(fraProgram);
    lower->addWidget(fraStatus, 1);
    frames->addLayout(lower);
    setPanelContent(content);

    connect(cmdSelect, &QPushButton::clicked, this, &FrmLoader::cmdSelect_Click);
    connect(cmdStart, &QPushButton::clicked, this, &FrmLoader::cmdStart_Click);
    connect(cmdStop, &QPushButton::clicked, this, &FrmLoader::cmdStop_Click);
}

void FrmLoader::Form_Load()
{
    loadToolPanel();
    // A bus that fell back to Simulated mode is the configured one again.
    SharedState& state = app().state();
    // The bus code, device address and port in the shared state are reread from the configuration
    // file, overwriting whatever the running session left there.
    ReadCommSettings(state, app().context().paths.configFile(), state.BusCode, state.DeviceAddress, state.DevicePort);
}

void FrmLoader::cmdSelect_Click()
{
    const QString path = PickFile(app().context().prompts, QStringLiteral("Select File"), QString(),
                                  QStringLiteral("Hex Files"), QStringLiteral("*.hex"), QStringLiteral("open"));
    if (path.isEmpty())
        return;
    app().context().clock.pump();
    txtFirmware->setText(path);
}

void FrmLoader::cmdStart_Click()
{
    // busRefusal gives a text when the configured bus cannot be used for loading; the user sees
    // it, the setup opens and nothing is started.
    if (const auto refusal = firmware::busRefusal(app().state().BusCode)) {
        app().context().prompts.message(*refusal, ApplicationTitle);
        mnuSetup_Click();
        return;
    }
    // Start stays disabled, and the View and Comm menus stay unusable, until transferEnded, so no
    // second transfer can be started meanwhile.
    cmdStart->setEnabled(false);
    setMenusUsable(false);
    loader_.run(txtFirmware->text());
}

void FrmLoader::cmdStop_Click()
{
    loader_.stop();
}

void FrmLoader::Set_Status(const QString& text, const QColor& colour)
{
    // The colour goes into the Base role, which is what a line edit's background is painted with.
    QPalette colours = txtStatus->palette();
    colours.setColor(QPalette::Base, colour);
    txtStatus->setPalette(colours);
    txtStatus->setText(text);
}

void FrmLoader::showStatus(firmware::LoaderStatus status)
{
    const firmware::StatusLook look = firmware::statusLook(status);
    // statusLook gives both the text and the colour for a status; the colour is mapped to a QColor
    // by statusColour above.
    Set_Status(look.text, statusColour(look.colour, palette()));
}

void FrmLoader::showAddress(const QString& address)
{
    txtAdr->setText(address);
}

void FrmLoader::showProgressRange(int maximum)
{
    // The minimum stays 0, so showProgress values count up from 0 towards maximum.
    pgbStatus->setRange(0, maximum);
}

void FrmLoader::showProgress(int value)
{
    pgbStatus->setValue(value);
}

void FrmLoader::tell(const firmware::LoaderMessage& message)
{
    app().context().prompts.message(message.text, message.title, PromptButtons::Ok, message.icon);
}

void FrmLoader::reportError(const firmware::LoaderError& error)
{
    // The source, description and number go on separate lines, joined by CR LF, under the error
    // report's own title.
    app().context().prompts.message(QStringLiteral("Error Information:\r\nErr Source: ") + error.source
                                        + QStringLiteral("\r\nErr Description: ") + error.description
                                        + QStringLiteral("\r\nErr Number: ") + QString::number(error.number),
                                    ErrorReportTitle);
}

void FrmLoader::transferEnded()
{
    cmdStart->setEnabled(true);
    setMenusUsable(true);
}

// Only the View and Comm menus are switched; the panel's other menus stay as they are.
void FrmLoader::setMenusUsable(bool usable)
{
    menu.mnuView->setEnabled(usable);
    menu.mnuComm->setEnabled(usable);
}

} // namespace dalto
