#pragma once
// The plain SCPI socket on which the gateway serves one supply: the same protocol
// as a supply's own TCP/IP port, for any number of clients at once. Lines end at
// LF (a CR before it is dropped); replies go back as the supply sent them.

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>

namespace dalto::gateway {

class SharedSupply;

class SupplyServer final : public QObject {
    Q_OBJECT
public:
    // A client that sends this much without a line end is cut off, and so is one
    // with more lines waiting than the supply can take.
    static constexpr qsizetype MaxLineLength = 64 * 1024;

    SupplyServer(SharedSupply& supply, QObject* parent = nullptr);

    bool listen(const QHostAddress& address, quint16 port, QString* error);
    quint16 port() const { return server_.serverPort(); }

private:
    void acceptClients();

    SharedSupply& supply_;
    QTcpServer server_;
};

} // namespace dalto::gateway
