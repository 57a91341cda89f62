/*
 * Carries out one SupplyRequest at a time over a device link and turns it into a SupplyResult. An
 * Open request makes the link, which is then kept. A lost supply shows as the link running
 * simulated, and apart from Reconnect, no request is carried out then. Line passes a client's
 * command on after a refusal check. Poll reads the live status and, when asked, the set points.
 * Set builds set-point or output commands and ends with *OPC?. Input left unread after a missed
 * reply is flushed before the next write.
 */
#include "gateway/SupplyWorker.h"

#include "core/AppContext.h"
#include "core/BusCode.h"
#include "ctl/SetPoint.h"
#include "protocol/FrontPanelCommands.h"
#include "gateway/GatewayPrompts.h"
#include "link/DeviceLink.h"
#include "link/LinkBackends.h"
#include "panels/front/StatusQuery.h"
#include "panels/front/StatusReply.h"
#include "protocol/CommandVocabulary.h"
#include "protocol/ReplyFields.h"
#include "protocol/SetPointCommands.h"
#include "protocol/StatusBitNames.h"
#include "protocol/StatusProtocol.h"

#include <QElapsedTimer>

namespace dalto::gateway {

namespace {

// "<>STA" fields: output voltage, output current, status word, fault word.
constexpr int LiveFieldCount = 4;
// "<>ALL" fields 0 and 1: the set points in thousandths.
constexpr int SettingFieldCount = 2;
// Set points arrive in thousandths, so a field of 12500 is 12.5.
constexpr double Thousandths = 1000.0;
constexpr int VoltageControlBit = 8;
constexpr int CurrentControlBit = 10;

const QString Offline = QStringLiteral("the supply does not answer");

// Voltage control wins when both bits are set, and neither bit gives an empty mode.
QString modeOf(const front::StatusBits& status)
{
    if (status[VoltageControlBit])
        return QStringLiteral("CV");
    if (status[CurrentControlBit])
        return QStringLiteral("CC");
    return {};
}

} // namespace

struct SupplyWorker::Link {
    // context is initialised from clock and prompts, so they must stay declared above it.
    Link(const QString& name, const Paths& paths) : prompts(name), context(clock, prompts, paths)
    {
        // Nothing here may end the process; the gateway stops its threads itself.
        context.onEndProgram = [] {};
        device = std::make_unique<DeviceLink>(context, realLinkBackends(context));
    }
    SteadyClock clock;
    GatewayPrompts prompts;
    AppContext context;
    std::unique_ptr<DeviceLink> device;
    // The set points from the last good "<>ALL", kept for the polls that skip the settings read.
    double setVoltage = 0;
    double setCurrent = 0;
};

SupplyWorker::SupplyWorker(BenchSupply supply, Paths paths, int16_t replyTimeoutSeconds)
    : supply_(std::move(supply)), paths_(std::move(paths)), replyTimeout_(replyTimeoutSeconds)
{
}

SupplyWorker::~SupplyWorker() = default;

SupplyResult SupplyWorker::run(const SupplyRequest& request)
{
    QElapsedTimer elapsed;
    elapsed.start();
    SupplyResult result;
    result.id = request.id;
    result.kind = request.kind;
    // Without a link only Open can run; Open and Reconnect are tested before the lost check, since
    // a lost link needs them.
    if (!link_ && request.kind != SupplyRequest::Kind::Open) {
        result.error = Offline;
    } else if (request.kind == SupplyRequest::Kind::Open) {
        open(result);
    } else if (request.kind == SupplyRequest::Kind::Reconnect) {
        reconnect(result);
    } else if (lost()) {
        result.error = Offline;
    } else if (request.kind == SupplyRequest::Kind::Line) {
        line(request, result);
    } else if (request.kind == SupplyRequest::Kind::Poll) {
        poll(request.withSettings, result);
    } else if (request.kind == SupplyRequest::Kind::Set) {
        set(request, result);
    } else {
        link_->device->KeepAlive();
    }
    // Online is judged after the request, so a request that lost the link reports it in this same
    // result.
    result.online = link_ && !lost();
    if (!result.online) {
        // Whatever came back came from the simulation, not from the supply.
        result.reply.clear();
        result.reading.reset();
        if (result.error.isEmpty())
            result.error = Offline;
    }
    // For example, 250000000 ns gives 0.25 seconds.
    result.seconds = double(elapsed.nsecsElapsed()) / 1e9;
    return result;
}

bool SupplyWorker::lost() const
{
    // The link falls back to simulation when the supply stops answering.
    return link_->device->health().simulated;
}

void SupplyWorker::open(SupplyResult& result)
{
    static_cast<void>(result);
    link_ = std::make_unique<Link>(supply_.name, paths_);
    SharedState& state = link_->context.state;
    BuildCommandLists(state);
    state.GpibEosText = QStringLiteral("10");
    state.Limits = supply_.limits;
    // The link opens the connection the shared record names.
    state.BusCode = supply_.bus;
    state.DeviceAddress = supply_.address;
    state.DevicePort = supply_.port;
    // Ratings are read only when the bus came up with a real supply.
    if (link_->device->InitComm() && !lost())
        readRatings();
}

void SupplyWorker::reconnect(SupplyResult& result)
{
    static_cast<void>(result);
    if (!lost())
        return;
    // After a reconnect, whatever sits in the input came from before, so it is flushed before the
    // next write.
    if (link_->device->reconnect(status::Live)) {
        staleInput_ = true;
        readRatings();
    }
}

void SupplyWorker::readRatings()
{
    SharedState& state = link_->context.state;
    ReadScale(*link_->device, state);
    // Ratings made up by Simulated mode would let a set point through that the
    // supply may not take: without the supply's own, none are known.
    if (lost())
        state.Ratings = {};
}

void SupplyWorker::dropStaleInput()
{
    if (!staleInput_)
        return;
    link_->device->FlushInput();
    staleInput_ = false;
}

void SupplyWorker::line(const SupplyRequest& request, SupplyResult& result)
{
    const QString command = QString::fromLatin1(request.line);
    // A refused command is never written, and its reason becomes the result's error.
    if (const std::optional<QString> refusal = CommandRefusal(command, link_->context.state)) {
        result.error = *refusal;
        return;
    }
    DeviceLink& device = *link_->device;
    dropStaleInput();
    device.WriteDevice(command, false);
    // When no reply is expected, or the write lost the link, there is nothing to read.
    if (!request.expectsReply || lost())
        return;
    QString reply;
    if (device.ReadDeviceQuiet(reply, replyTimeout_, false) > 0) {
        result.reply = reply.toLatin1();
        return;
    }
    // No reply: the query may be one the supply does not answer, or the supply
    // may be gone. A poll tells which (and drops the link when it is gone).
    staleInput_ = true;
    result.error = QStringLiteral("no reply to ") + command;
    // Flushed at once so that a late reply cannot be read as the status poll's answer.
    dropStaleInput();
    // Its reply is ignored; it matters only through whether it leaves the link lost.
    front::QueryStatus(device, false);
}

void SupplyWorker::poll(bool withSettings, SupplyResult& result)
{
    DeviceLink& device = *link_->device;
    dropStaleInput();
    if (withSettings) {
        QString reply;
        device.WriteDevice(status::All, false);
        if (device.ReadDeviceQuiet(reply, status::ReplyTimeout, false) > 0) {
            const auto fields = DecodeHexFields(reply);
            if (fields && fields->size() >= SettingFieldCount) {
                link_->setVoltage = (*fields)[0] / Thousandths;
                link_->setCurrent = (*fields)[1] / Thousandths;
            }
        } else {
            // With no "<>ALL" reply the last set points stay, and anything late is flushed before
            // "<>STA".
            staleInput_ = true;
            dropStaleInput();
        }
    }
    const QString reply = front::QueryStatus(device, false);
    // The time is taken as soon as the reply is in, before decoding.
    const QString time = ReadingTime();
    const auto fields = DecodeHexFields(reply);
    const auto decoded = front::ReadStatusReply(reply, front::SimulatedSupply{});
    // Both the raw fields and the decoded reply must hold, and a lost link gives no reading even
    // if simulation produced one.
    if (lost() || !fields || fields->size() < LiveFieldCount || !decoded) {
        result.error = QStringLiteral("no reading");
        return;
    }
    SupplyReading reading;
    reading.voltage = decoded->voltage;
    reading.current = decoded->current;
    reading.setVoltage = link_->setVoltage;
    reading.setCurrent = link_->setCurrent;
    // The output counts as on only when its bit is set and the standby bit is not.
    reading.output = decoded->statusBits[front::statusbit::OutputOn] && !decoded->statusBits[front::statusbit::Standby];
    reading.mode = modeOf(decoded->statusBits);
    reading.status = statusbits::StateNames(decoded->statusWord, decoded->faultWord);
    reading.faults = statusbits::FaultNames(decoded->faultWord);
    reading.time = time;
    result.reading = reading;
}

void SupplyWorker::set(const SupplyRequest& request, SupplyResult& result)
{
    QStringList commands;
    if (request.quantity == QLatin1String("output")) {
        // Case and surrounding spaces are ignored, so " On " is accepted.
        const QString value = request.value.trimmed().toLower();
        if (value != QLatin1String("on") && value != QLatin1String("off")) {
            result.error = QStringLiteral("output wants on or off, got: ") + request.value;
            return;
        }
        commands = OutputCommands(value == QLatin1String("on"));
    } else {
        const ctl::SetPointCommand setting =
            ctl::MakeSetPointCommand(request.quantity, request.value, link_->context.state);
        // An empty command means the value was refused, so nothing is sent.
        if (setting.command.isEmpty()) {
            result.error = setting.error;
            return;
        }
        commands = {setting.command};
    }
    DeviceLink& device = *link_->device;
    dropStaleInput();
    for (const QString& command : commands)
        device.WriteDevice(command, false);
    // "*OPC?" answers once the supply has taken everything sent before it.
    QString reply;
    device.WriteDevice(QStringLiteral("*OPC?"), false);
    // The set commands have no reply of their own, so this read is what shows the supply took
    // them; run then also checks whether the link is lost.
    if (device.ReadDevice(reply, replyTimeout_, false) <= 0 && result.error.isEmpty())
        result.error = Offline;
}

} // namespace dalto::gateway
