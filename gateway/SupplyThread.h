#pragma once
// A served supply on a thread of its own, so that one silent supply never stalls
// the others: the shared supply, and its SCPI socket when it has a Serve port,
// are made, run and destroyed on that thread.

#include "core/BenchFile.h"
#include "core/Paths.h"
#include "gateway/SharedSupply.h"

#include <QHostAddress>
#include <QObject>
#include <QThread>

#include <functional>
#include <memory>

namespace dalto::gateway {

class SupplyServer;

class SupplyThread {
public:
    SupplyThread(BenchSupply supply, Paths paths, SharingSettings settings);
    // Waits for a request under way to end (at its time-out at the latest).
    ~SupplyThread();
    SupplyThread(const SupplyThread&) = delete;
    SupplyThread& operator=(const SupplyThread&) = delete;

    // Listens on the supply's Serve port; false, with the reason, when it cannot.
    bool listen(const QHostAddress& address, QString* error);
    // Opens the supply. Connect to its signals first (they arrive queued).
    void start();
    // For connecting to its signals; everything else goes through post().
    SharedSupply& supply() { return *supply_; }
    // Runs work on the supply's thread.
    void post(std::function<void(SharedSupply&)> work);

private:
    void runThere(const std::function<void()>& work, Qt::ConnectionType type);

    QThread thread_;
    std::unique_ptr<QObject> anchor_; // lives on thread_: the context of the work sent there
    std::unique_ptr<SharedSupply> supply_;
    std::unique_ptr<SupplyServer> server_;
};

} // namespace dalto::gateway
