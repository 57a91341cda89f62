/*
 * Builds and connects the program's services: the constructor makes the shared context, then the
 * device link from the backends factory, then frmComm, the window registry, the automatic
 * reconnect and the sequence, each taking what was made before it. Panel calls go through the
 * registry, and switchPanel shows the new panel before it unloads the current one. Ending goes
 * through the context's onEndProgram, which stops frmComm's keep-alive timer and emits
 * programEnded.
 */
#include "Application.h"

#include "AutoReconnect.h"
#include "PanelWindow.h"
#include "WindowNames.h"
#include "WindowRegistry.h"
#include "frmAbout.h"
#include "frmComm.h"
#include "link/DeviceLink.h"
#include "protocol/StatusProtocol.h"
#include "sequence/Sequence.h"

namespace dalto {

Application::Application(Clock& clock, Prompts& prompts, Paths paths, LinkBackendsFactory backends)
    : context_(clock, prompts, std::move(paths))
{
    // The handler dereferences comm_, so it must not run before frmComm is made further down in
    // this constructor.
    context_.onEndProgram = [this] {
        comm_->tcpTimer->stop();
        emit programEnded();
    };
    link_ = std::make_unique<DeviceLink>(context_, backends(context_));
    comm_ = std::make_unique<frmComm>(*this);
    windows_ = std::make_unique<WindowRegistry>(*this);
    autoReconnect_ = std::make_unique<AutoReconnect>(*this);
    sequence_ = std::make_unique<Sequence>(*link_, context_.state, context_.clock);
}

Application::~Application()
{
    // The sequence holds references to the link and the state, so it goes first.
    sequence_.reset();
    autoReconnect_.reset();
    // Windows go before the link and the transcript they may point at.
    windows_.reset();
    // The transcript may still point at frmComm's rtbTranx, which goes with frmComm on the next
    // line.
    context_.state.Transcript = nullptr;
    comm_.reset();
}

void Application::start()
{
    comm_->Form_Load();
}

PanelWindow* Application::currentPanel() const
{
    return qobject_cast<PanelWindow*>(context_.state.CurrentPanel.data());
}

PanelWindow* Application::showPanel(const QString& name)
{
    if (ended())
        return nullptr;
    PanelWindow* panel = windows_->load(name);
    if (panel)
        panel->show();
    return panel;
}

PanelWindow* Application::switchPanel(PanelWindow& from, const QString& to)
{
    PanelWindow* next = showPanel(to);
    if (!next || next == &from)
        return next;
    // Switching makes PanelWindow::unload skip unloadCommAndEnd, so removing the old panel does
    // not end the program; a null or unchanged target has already returned above with nothing
    // touched.
    from.Switching = true;
    if (PanelWindow* current = currentPanel())
        windows_->unload(current->windowName());
    context_.state.CurrentPanel = next;
    from.Switching = false;
    return next;
}

QString Application::available(const QString& name) const
{
    return windows_->isRegistered(name) ? name : window::frmCommand;
}

QString Application::virtualPanelName() const
{
    return available(window::virtualPanelFor(context_.state.SystemType));
}

bool Application::hasVirtualPanels() const
{
    return windows_->isRegistered(window::virtualPanelFor(context_.state.SystemType));
}

void Application::runSetup(PanelWindow& caller)
{
    if (setupHook_)
        setupHook_(caller);
}

bool Application::reconnect()
{
    // On failure nothing is queried, so the stored ratings and settings stay as they were.
    if (!link_->reconnect(status::Live))
        return false;
    QueryDeviceInfo(*link_, context_.state);
    return true;
}

void Application::showAbout(PanelWindow& caller)
{
    frmAbout about(context_, &caller);
    about.sTitle_Frm = caller.aboutTitle();
    about.sTitle = QStringLiteral("Dalto");
    about.Form_Load();
    about.exec();
}

void Application::endProgram()
{
    context_.endProgram();
}

void Application::unloadCommAndEnd()
{
    comm_->Form_Unload();
    endProgram();
}

} // namespace dalto
