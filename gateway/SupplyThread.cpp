/*
 * Makes the shared supply and its SCPI server on a thread of their own and sends all work there
 * through invokeMethod on an anchor object that lives on that thread. Construction and listen
 * block until their work has run there. start and post are queued and return at once. The
 * destructor ends the thread's loop, and the objects are destroyed on the thread itself.
 */
#include "gateway/SupplyThread.h"

#include "gateway/SupplyServer.h"

namespace dalto::gateway {

SupplyThread::SupplyThread(BenchSupply supply, Paths paths, SharingSettings settings)
    : anchor_(std::make_unique<QObject>())
{
    thread_.setObjectName(QStringLiteral("supply ") + supply.name);
    anchor_->moveToThread(&thread_);
    // What lives on the thread is destroyed there, once its event loop has ended.
    QObject::connect(
        &thread_, &QThread::finished, anchor_.get(),
        [this] {
            // Runs on the thread as its loop ends, because of the direct connection; the server
            // refers to the supply, so it is reset first.
            server_.reset();
            supply_.reset();
        },
        Qt::DirectConnection);
    thread_.start();
    // Blocks until the supply exists, which is why capturing supply and paths by reference works:
    // they outlive the call.
    runThere([&] { supply_ = std::make_unique<SharedSupply>(std::move(supply), std::move(paths), settings); },
             Qt::BlockingQueuedConnection);
}

SupplyThread::~SupplyThread()
{
    thread_.quit();
    thread_.wait();
}

bool SupplyThread::listen(const QHostAddress& address, QString* error)
{
    bool listening = false;
    runThere(
        [&] {
            server_ = std::make_unique<SupplyServer>(*supply_);
            listening = server_->listen(address, quint16(supply_->supply().serve), error);
        },
        Qt::BlockingQueuedConnection);
    return listening;
}

void SupplyThread::start()
{
    post([](SharedSupply& supply) { supply.start(); });
}

void SupplyThread::post(std::function<void(SharedSupply&)> work)
{
    runThere([this, work = std::move(work)] { work(*supply_); }, Qt::QueuedConnection);
}

void SupplyThread::runThere(const std::function<void()>& work, Qt::ConnectionType type)
{
    QMetaObject::invokeMethod(anchor_.get(), work, type);
}

} // namespace dalto::gateway
