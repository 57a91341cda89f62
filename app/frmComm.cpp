/*
 * Hidden start-up window: Form_Load loads the settings, opens the link and shows the first panel,
 * while a timer keeps the link alive. Its transcript box is where the link writes before any panel
 * registers one, and again after a panel's own transcript goes away.
 */
#include "frmComm.h"

#include "Application.h"
#include "PanelWindow.h"
#include "TranscriptBox.h"
#include "WindowNames.h"
#include "core/Configuration.h"
#include "link/DeviceLink.h"
#include "protocol/CommandVocabulary.h"
#include "protocol/StatusProtocol.h"

#include <QFile>
#include <cstdio>

namespace dalto {

namespace {
// While the program runs, the timer calls the link's KeepAlive every 2000 ms; Form_Unload and
// endProgram stop it.
constexpr int KeepAliveIntervalMs = 2000;
}

frmComm::frmComm(Application& app)
    : rtbTranx(new TranscriptBox(this))
    , tcpTimer(new QTimer(this))
    , app_(app)
{
    setObjectName(QStringLiteral("frmComm"));
    tcpTimer->setObjectName(QStringLiteral("tcpTimer"));
    tcpTimer->setInterval(KeepAliveIntervalMs);
    connect(tcpTimer, &QTimer::timeout, this, [this] { app_.link().KeepAlive(); });
}

void frmComm::Form_Load()
{
    SharedState& state = app_.state();
    const QString config = app_.context().paths.configFile();
    // A settings file problem is only reported on stderr; start-up goes on with what LoadSettings
    // reads.
    if (const QString problem = SettingsFileProblem(config); !problem.isEmpty())
        std::fprintf(stderr, "dalto-panel: %s\n", qPrintable(problem));
    // Emptied before the link opens, so that the record keeps why this start-up
    // could not reach the supply.
    emptyDebugLog();
    LoadSettings(state, app_.context().prompts, config);
    state.GpibEosText = QStringLiteral("10");
    BuildCommandLists(state);
    state.LinkControl = LinkControlKind::Serial;
    state.Transcript = rtbTranx;
    tcpTimer->start();
    app_.link().InitComm();
    hide();
    QueryDeviceInfo(app_.link(), app_.state());
    // "No" on a GPIB time-out prompt has ended the program: nothing further runs.
    if (app_.ended())
        return;
    // available turns an unregistered choice into the Command panel, e.g. StartupPanel 4 without
    // frmModulation registered opens frmCommand.
    if (PanelWindow* panel = app_.showPanel(app_.available(
            window::startupPanelFor(state.StartupPanel, state.SystemType))))
        state.CurrentPanel = panel;
    app_.context().clock.pump();
}

void frmComm::Form_Unload()
{
    tcpTimer->stop();
}

void frmComm::emptyDebugLog()
{
    // Truncating and closing at once leaves the log empty; if it cannot be opened, the old content
    // stays.
    QFile log(app_.context().paths.debugLogFile());
    if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        log.close();
}

} // namespace dalto
