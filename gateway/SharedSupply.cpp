/*
 * Lets many socket clients, and the gateway itself, take turns at one supply through a
 * SupplyWorker whose run() returns each result before the next request starts. Requests come from
 * each client's queue of lines and from own_, which holds the gateway's opens, reconnects, polls,
 * keep-alives and MQTT sets; gateway commands such as lock queries are answered without the
 * supply. serveNext picks the next request round-robin over seat 0 (own_) and one seat per client,
 * runs it, passes the result to onResult, and posts itself again. While a client holds the lock,
 * only its lines reach the supply, and the lock lapses after lockIdleMs without a line from it.
 */
#include "gateway/SharedSupply.h"

#include "core/BusCode.h"
#include "gateway/ClientLine.h"
#include "gateway/SupplyWorker.h"

#include <algorithm>
#include <cmath>

namespace dalto::gateway {

namespace {

const QByteArray ReplyEnd = QByteArrayLiteral("\r\n");
const QString Locked = QStringLiteral("the supply is locked by a client of the gateway");
const QString Offline = QStringLiteral("the supply does not answer");

bool isQuery(ClientLine::Kind kind)
{
    return kind == ClientLine::Kind::LockQuery || kind == ClientLine::Kind::ClientsQuery;
}

} // namespace

SharedSupply::SharedSupply(BenchSupply supply, Paths paths, SharingSettings settings, QObject* parent)
    : QObject(parent)
    , supply_(std::move(supply))
    , settings_(settings)
    , worker_(std::make_unique<SupplyWorker>(supply_, std::move(paths), settings.replyTimeoutSeconds))
{
    qRegisterMetaType<SupplyReading>();

    // Single-shot, and restarted by each line from the holder, so it measures the holder's
    // silence, not the time since it took the lock.
    lockIdle_.setSingleShot(true);
    lockIdle_.setInterval(settings_.lockIdleMs);
    // After the lock lapses, serveNext lets the other clients' waiting lines through.
    connect(&lockIdle_, &QTimer::timeout, this, [this] {
        releaseLock();
        serveNext();
    });
    reconnectTimer_.setSingleShot(true);
    reconnectTimer_.setInterval(settings_.reconnectMs);
    connect(&reconnectTimer_, &QTimer::timeout, this, [this] {
        // The reconnect joins own_ and waits for its seat in the round like any other request.
        own_.push_back(SupplyRequest(SupplyRequest::Kind::Reconnect));
        serveNext();
    });
    if (settings_.pollsPerSecond > 0) {
        // For example, 5 polls per second give 200 ms and 100 give 10 ms; max keeps the interval
        // at 1 ms or more above 1000 polls per second.
        pollTimer_.setInterval(std::max(1, int(std::lround(1000.0 / settings_.pollsPerSecond))));
        pollTimer_.setTimerType(Qt::PreciseTimer);
        connect(&pollTimer_, &QTimer::timeout, this, &SharedSupply::pollTick);
    }
    keepAliveTimer_.setInterval(settings_.keepAliveMs);
    connect(&keepAliveTimer_, &QTimer::timeout, this, &SharedSupply::keepAliveTick);
}

SharedSupply::~SharedSupply() = default;

void SharedSupply::start()
{
    own_.push_back(SupplyRequest(SupplyRequest::Kind::Open));
    serveNext();
    if (settings_.pollsPerSecond > 0)
        pollTimer_.start();
    // Keep-alives are sent only on a TCP bus.
    if (supply_.bus == bus::Tcp)
        keepAliveTimer_.start();
}

SharedSupply::ClientId SharedSupply::addClient(const QString& peer, ReplySink sink)
{
    const ClientId id = nextClient_++;
    clients_.push_back({id, peer, std::move(sink), {}});
    return id;
}

void SharedSupply::removeClient(ClientId client)
{
    if (lockHolder_ == client)
        releaseLock();
    // The reply still in flight goes to client id 0, the id the gateway's own requests carry, so
    // findClient later finds no sink for it.
    if (inFlight_ && inFlight_->client == client)
        inFlight_->client = 0;
    const auto found = std::find_if(clients_.begin(), clients_.end(), [&](const Client& c) { return c.id == client; });
    if (found == clients_.end())
        return;
    // The seat number, 1-based because seat 0 is own_. With clients A, B and C on seats 1 to 3 and
    // turn_ = 3, removing A makes turn_ 2, which is still C. If the removed client was next, turn_
    // stays and points at the client after it.
    const std::size_t index = std::size_t(found - clients_.begin()) + 1;
    clients_.erase(found);
    if (turn_ > index)
        --turn_;
    serveNext();
}

bool SharedSupply::clientLine(ClientId client, const QByteArray& line)
{
    Client* c = findClient(client);
    if (!c)
        return true;
    // false means the line was not queued because MaxWaitingLines already wait. A line for an
    // unknown client is dropped but still reports true.
    if (c->lines.size() >= MaxWaitingLines)
        return false;
    if (lockHolder_ == client)
        lockIdle_.start();
    c->lines.push_back(line);
    serveNext();
    return true;
}

void SharedSupply::requestSet(const QString& quantity, const QString& value, SetDone done)
{
    // MQTT sets get an answer at once, with no queueing, while a client holds the lock or the
    // supply is offline.
    if (lockHolder_) {
        done(Locked);
        return;
    }
    if (!online_) {
        done(Offline);
        return;
    }
    SupplyRequest set{SupplyRequest::Kind::Set};
    set.id = nextRequest_++;
    set.quantity = quantity;
    set.value = value;
    // The callback waits here by request id until onResult or going offline calls it; each
    // callback is called once.
    setsWaiting_.emplace(set.id, std::move(done));
    own_.push_back(std::move(set));
    serveNext();
}

SharedSupply::Client* SharedSupply::findClient(ClientId id)
{
    const auto found = std::find_if(clients_.begin(), clients_.end(), [&](const Client& c) { return c.id == id; });
    return found == clients_.end() ? nullptr : &*found;
}

bool SharedSupply::mayUseSupply(const Client& client) const
{
    return !lockHolder_ || *lockHolder_ == client.id;
}

void SharedSupply::answerGatewayCommands(Client& client)
{
    // Only commands at the head of the queue are handled, so a client's lines keep their order. A
    // supply line, or a Lock while another client holds the lock, stops the loop, and the Lock
    // then holds back that client's later lines until the lock is released.
    while (!client.lines.empty()) {
        const ClientLine line = ClassifyClientLine(client.lines.front());
        if (line.kind == ClientLine::Kind::KeepAlive || line.kind == ClientLine::Kind::UnknownGatewayCommand) {
            client.lines.pop_front();
        } else if (isQuery(line.kind)) {
            client.lines.pop_front();
            if (line.kind == ClientLine::Kind::LockQuery)
                client.sink((lockHolder_ == client.id ? QByteArrayLiteral("1") : QByteArrayLiteral("0")) + ReplyEnd);
            else
                client.sink(clientList() + ReplyEnd);
        } else if (line.kind == ClientLine::Kind::Unlock) {
            client.lines.pop_front();
            if (lockHolder_ == client.id)
                releaseLock();
        } else if (line.kind == ClientLine::Kind::Lock && mayUseSupply(client)) {
            client.lines.pop_front();
            lockHolder_ = client.id;
            lockIdle_.start();
        } else {
            return;
        }
    }
}

std::optional<SupplyRequest> SharedSupply::takeLine(Client& client)
{
    // Until the bus is open, lines wait for it.
    while (opened_ && !client.lines.empty() && mayUseSupply(client)) {
        // A copy, because the front is popped before the line goes into the request.
        const QByteArray line = client.lines.front();
        const ClientLine kind = ClassifyClientLine(line);
        if (kind.kind != ClientLine::Kind::Supply)
            return std::nullopt;
        client.lines.pop_front();
        // A lost supply answers nobody: the line is dropped rather than kept for a
        // supply that may come back with other settings.
        if (!online_)
            continue;
        SupplyRequest request{SupplyRequest::Kind::Line};
        request.line = line;
        request.expectsReply = kind.expectsReply;
        return request;
    }
    return std::nullopt;
}

void SharedSupply::serveNext()
{
    if (inFlight_)
        return;
    std::optional<SupplyRequest> next = nextRequest();
    if (!next)
        return;
    // Sets already have an id from requestSet so that onResult can find their callback; other
    // requests get one here.
    if (next->id == 0)
        next->id = nextRequest_++;
    // Any bus use counts, so the next keep-alive tick sends nothing.
    busySinceKeepAlive_ = true;
    // Blocks this thread until the supply answers or times out.
    onResult(worker_->run(*next));
    // The next turn comes after the events of this thread: what every client has
    // sent meanwhile is read first, so that each is in the round.
    if (!continuationPosted_) {
        continuationPosted_ = true;
        QMetaObject::invokeMethod(this, [this] {
            continuationPosted_ = false;
            serveNext();
        }, Qt::QueuedConnection);
    }
}

std::optional<SupplyRequest> SharedSupply::nextRequest()
{
    // The clients' own questions to the gateway are answered at once, in their order.
    for (Client& client : clients_)
        answerGatewayCommands(client);
    // Seat 0 is own_, and seats 1 to n are the clients. After own_ is served, turn_ goes to the
    // first client; after the client on seat s, to s + 1. For example, with two clients the seats
    // are 0, 1 and 2, and serving seat 2 gives turn_ 0, so own_ gets one turn in each round.
    const std::size_t seats = clients_.size() + 1;
    for (std::size_t step = 0; step < seats; ++step) {
        const std::size_t seat = (turn_ + step) % seats;
        if (seat == 0) {
            if (own_.empty())
                continue;
            SupplyRequest next = std::move(own_.front());
            own_.pop_front();
            turn_ = 1 % seats;
            inFlight_ = InFlight{next.kind, 0, false};
            return next;
        }
        Client& client = clients_[seat - 1];
        std::optional<SupplyRequest> line = takeLine(client);
        // Commands that follow the taken line, or that the client sent instead of one, are
        // answered in the same pass.
        answerGatewayCommands(client);
        if (!line)
            continue;
        turn_ = (seat + 1) % seats;
        inFlight_ = InFlight{line->kind, client.id, line->expectsReply};
        return line;
    }
    return std::nullopt;
}

void SharedSupply::onResult(const SupplyResult& result)
{
    // Cleared before the signals and callbacks below run, so the supply counts as idle meanwhile.
    const InFlight done = *inFlight_;
    inFlight_.reset();
    const bool opening = result.kind == SupplyRequest::Kind::Open;
    // opened_ turns true at the first Open result, even one that failed, and never turns back;
    // from then on lines go to takeLine's online check instead of waiting.
    opened_ = opened_ || opening;
    // Opening passes true so that onlineChanged is emitted for the first result even when the
    // state matches the default.
    setOnline(result.online, opening);
    switch (result.kind) {
    case SupplyRequest::Kind::Line:
        emit transactionDone(result.seconds);
        // The reply is dropped when its client has gone or when the supply sent nothing back.
        if (Client* client = findClient(done.client); client && !result.reply.isEmpty())
            client->sink(result.reply);
        // A line without a reply may have changed a set point.
        if (!done.expectsReply)
            settingsDue_ = true;
        break;
    case SupplyRequest::Kind::Poll:
        if (result.reading)
            emit readingTaken(*result.reading);
        break;
    case SupplyRequest::Kind::Set:
        settingsDue_ = true;
        if (const auto waiting = setsWaiting_.find(result.id); waiting != setsWaiting_.end()) {
            const SetDone callback = std::move(waiting->second);
            setsWaiting_.erase(waiting);
            callback(result.error);
        }
        break;
    case SupplyRequest::Kind::Open:
    case SupplyRequest::Kind::Reconnect:
    case SupplyRequest::Kind::KeepAlive:
        break;
    }
    // Any result while offline arms a single reconnect attempt, and a failed reconnect arms the
    // next one.
    if (!online_ && !reconnectTimer_.isActive())
        reconnectTimer_.start();
}

void SharedSupply::setOnline(bool online, bool opening)
{
    // An unchanged state emits nothing, except on opening.
    if (online == online_ && !opening)
        return;
    online_ = online;
    if (!online_) {
        // Lines and set points that were waiting for the supply get nothing from it.
        for (Client& client : clients_) {
            // Gateway commands are kept, so lock and client queries are still answered while the
            // supply is offline.
            std::erase_if(client.lines, [](const QByteArray& line) {
                return ClassifyClientLine(line).kind == ClientLine::Kind::Supply;
            });
        }
        // Waiting polls are dropped; opens, reconnects and keep-alives stay in own_.
        std::erase_if(own_, [](const SupplyRequest& r) { return r.kind == SupplyRequest::Kind::Poll; });
        // online_ is already false at this point, so a callback that asks for another set is
        // refused at once and never lands in the map being emptied.
        for (auto& [id, callback] : std::exchange(setsWaiting_, {}))
            callback(Offline);
        std::erase_if(own_, [](const SupplyRequest& r) { return r.kind == SupplyRequest::Kind::Set; });
    } else {
        // Coming back online makes the next poll read the settings too.
        settingsDue_ = true;
    }
    emit onlineChanged(online_);
}

void SharedSupply::releaseLock()
{
    lockHolder_.reset();
    lockIdle_.stop();
}

void SharedSupply::pollTick()
{
    // Offline, no poll is queued, and at most one poll waits or runs at a time, so a slow supply
    // does not pile polls up.
    if (!online_)
        return;
    const bool pollWaiting = std::any_of(own_.begin(), own_.end(),
                                         [](const SupplyRequest& r) { return r.kind == SupplyRequest::Kind::Poll; });
    if (pollWaiting || (inFlight_ && inFlight_->kind == SupplyRequest::Kind::Poll))
        return;
    SupplyRequest poll{SupplyRequest::Kind::Poll};
    // For example, with settingsEveryPolls at 10, polls 1 to 9 read only the measurements and the
    // tenth reads the settings too and restarts the count. A due flag skips the increment but
    // resets the count as well.
    poll.withSettings = settingsDue_ || ++pollsSinceSettings_ >= settings_.settingsEveryPolls;
    if (poll.withSettings) {
        settingsDue_ = false;
        pollsSinceSettings_ = 0;
    }
    own_.push_back(std::move(poll));
    serveNext();
}

void SharedSupply::keepAliveTick()
{
    // The exchange clears the busy flag on every tick, so a keep-alive goes out only after one
    // whole interval with no bus use.
    if (std::exchange(busySinceKeepAlive_, false) || !online_ || inFlight_)
        return;
    own_.push_back(SupplyRequest(SupplyRequest::Kind::KeepAlive));
    serveNext();
}

QByteArray SharedSupply::clientList() const
{
    QStringList peers;
    for (const Client& client : clients_)
        peers << (lockHolder_ == client.id ? QStringLiteral("*") : QString()) + client.peer;
    return peers.join(QLatin1Char(',')).toLatin1();
}

} // namespace dalto::gateway
