#pragma once
// SIGTERM and SIGINT end the gateway's event loop instead of the process, so
// that the broker hears the supplies go offline and every link is closed.

#include <QObject>
#include <QTimer>

namespace dalto::gateway {

class StopSignals final : public QObject {
    Q_OBJECT
public:
    StopSignals();

signals:
    void stopRequested();

private:
    QTimer look_;
};

} // namespace dalto::gateway
