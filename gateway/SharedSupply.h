#pragma once
// One supply shared by every client of the gateway. Lines from all clients go to
// the supply one transaction at a time; a line with a reply waits for it, and the
// reply goes to the client that asked and to no other. Clients are served in
// turn, one line each, with the gateway's own polls and set points taking a turn
// like a client, so that one busy client cannot starve the others.
//
// A client may take the supply alone (GATEway:LOCK 1): the others' lines wait
// until it gives it back, disconnects or sends nothing for the lock's idle time.
// A supply that stops answering is reported lost; the gateway keeps trying it
// and drops what clients send meanwhile, so nobody gets a made-up reply.
//
// It carries out one request at a time on the thread it lives on; while the link
// waits for a reply that thread's events run, and what they bring waits its turn.

#include "core/BenchFile.h"
#include "core/Paths.h"
#include "gateway/SupplyRequest.h"

#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace dalto::gateway {

class SupplyWorker;

struct SharingSettings {
    int16_t replyTimeoutSeconds = 2;
    double pollsPerSecond = 0;      // 0: no polling
    int settingsEveryPolls = 5;     // the set points are read with every so many polls
    int lockIdleMs = 30000;         // a lock ends after this long without a line from its holder
    int reconnectMs = 1000;         // pause between two tries of a lost supply
    int keepAliveMs = 2000;         // an idle TCP/IP link gets a line feed this often
};

class SharedSupply final : public QObject {
    Q_OBJECT
public:
    using ClientId = uint64_t;
    using ReplySink = std::function<void(const QByteArray&)>;
    using SetDone = std::function<void(const QString& error)>;

    SharedSupply(BenchSupply supply, Paths paths, SharingSettings settings, QObject* parent = nullptr);
    ~SharedSupply() override;

    // Opens the supply's bus and starts the polls.
    void start();
    const BenchSupply& supply() const { return supply_; }
    bool online() const { return online_; }

    // peer: how GATEway:CLIents? names the client. sink gets the client's replies.
    ClientId addClient(const QString& peer, ReplySink sink);
    // Its waiting lines are dropped, a reply still to come goes to nobody, its lock ends.
    void removeClient(ClientId client);
    // A client with this many lines waiting is sending faster than any supply answers.
    static constexpr std::size_t MaxWaitingLines = 10000;

    // line: without its line end. False when the client has too many lines waiting:
    // the line is dropped, and the client should be cut off.
    bool clientLine(ClientId client, const QByteArray& line);

    // A set point ("voltage", "current", "ovp", "ocp") or "output" ("on"/"off"),
    // checked against the bench limits and the ratings before anything is sent.
    void requestSet(const QString& quantity, const QString& value, SetDone done);

signals:
    void onlineChanged(bool online);
    void readingTaken(const dalto::gateway::SupplyReading& reading);
    // A client's line carried out over the link, and how long that took.
    void transactionDone(double seconds);

private:
    struct Client {
        ClientId id;
        QString peer;
        ReplySink sink;
        std::deque<QByteArray> lines;
    };
    struct InFlight {
        SupplyRequest::Kind kind;
        ClientId client = 0; // Line
        bool expectsReply = false;
    };

    void onResult(const SupplyResult& result);
    // Answers what needs no supply, then carries out the next waiting request.
    // Called again while a request runs, it only returns.
    void serveNext();
    std::optional<SupplyRequest> nextRequest();
    void answerGatewayCommands(Client& client);
    std::optional<SupplyRequest> takeLine(Client& client);
    bool mayUseSupply(const Client& client) const;
    // opening: the first answer after the bus was opened, which is always told.
    void setOnline(bool online, bool opening);
    void releaseLock();
    void pollTick();
    void keepAliveTick();
    Client* findClient(ClientId id);
    QByteArray clientList() const;

    BenchSupply supply_;
    SharingSettings settings_;
    std::unique_ptr<SupplyWorker> worker_;
    std::vector<Client> clients_; // in the order they connected
    std::deque<SupplyRequest> own_; // the gateway's polls and set points
    std::map<uint64_t, SetDone> setsWaiting_;
    std::optional<InFlight> inFlight_;
    std::size_t turn_ = 0; // where the next round of clients starts; 0 is the gateway's own turn
    std::optional<ClientId> lockHolder_;
    QTimer lockIdle_;
    QTimer pollTimer_;
    QTimer reconnectTimer_;
    QTimer keepAliveTimer_;
    bool online_ = false;
    bool opened_ = false;
    bool continuationPosted_ = false;
    bool settingsDue_ = true;
    bool busySinceKeepAlive_ = false;
    int pollsSinceSettings_ = 0;
    ClientId nextClient_ = 1;
    uint64_t nextRequest_ = 1;
};

} // namespace dalto::gateway
