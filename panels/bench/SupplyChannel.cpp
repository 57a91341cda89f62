/*
 * Owns one supply's worker and the thread it runs on. The constructor moves the worker to the
 * thread, forwards its reading, sent and refused signals, starts the thread and queues begin()
 * there. stop() queues finish(), whose finished signal quits the thread, and the destructor joins
 * it.
 */
#include "SupplyChannel.h"

#include "SupplyWorker.h"

namespace dalto::bench {

SupplyChannel::SupplyChannel(const BenchSupply& supply, const Paths& paths, const BenchLimits& limits,
                             QObject* parent)
    : QObject(parent), supply_(supply), worker_(std::make_unique<SupplyWorker>(supply, paths, limits))
{
    // Registration lets queued connections carry these types across threads.
    qRegisterMetaType<SupplyReading>();
    qRegisterMetaType<SupplyAction>();
    thread_.setObjectName(QStringLiteral("supply ") + supply.name);
    worker_->moveToThread(&thread_);
    connect(worker_.get(), &SupplyWorker::reading, this, &SupplyChannel::reading);
    connect(worker_.get(), &SupplyWorker::sent, this, &SupplyChannel::sent);
    connect(worker_.get(), &SupplyWorker::refused, this, &SupplyChannel::refused);
    // Direct, so quit() runs on the worker's thread as finished is emitted. Queued to the window's
    // thread, it could not run while the destructor blocks that thread in wait().
    connect(worker_.get(), &SupplyWorker::finished, &thread_, &QThread::quit, Qt::DirectConnection);
    thread_.start();
    QMetaObject::invokeMethod(worker_.get(), &SupplyWorker::begin, Qt::QueuedConnection);
}

SupplyChannel::~SupplyChannel()
{
    stop();
    thread_.wait();
}

void SupplyChannel::stop()
{
    QMetaObject::invokeMethod(worker_.get(), &SupplyWorker::finish, Qt::QueuedConnection);
}

void SupplyChannel::request(const SupplyAction& action)
{
    // Unlike begin() and finish(), request(), release() and resume() call the worker straight from
    // the window's thread rather than through its event loop.
    worker_->post(action);
}

void SupplyChannel::release()
{
    worker_->release();
}

void SupplyChannel::resume()
{
    worker_->resume();
}

} // namespace dalto::bench
