/*
 * Accepts TCP clients on one supply's serve port and ties each socket to the shared supply. Every
 * complete line read goes to clientLine, and replies come back through a sink that writes straight
 * to the socket. A disconnect removes the client and deletes the socket later. Sockets are
 * parented to the server, so they go with it if they never disconnect.
 */
#include "gateway/SupplyServer.h"

#include "gateway/SharedSupply.h"

#include <QPointer>
#include <QTcpSocket>

namespace dalto::gateway {

SupplyServer::SupplyServer(SharedSupply& supply, QObject* parent) : QObject(parent), supply_(supply)
{
    connect(&server_, &QTcpServer::newConnection, this, &SupplyServer::acceptClients);
}

bool SupplyServer::listen(const QHostAddress& address, quint16 port, QString* error)
{
    if (server_.listen(address, port))
        return true;
    *error = server_.errorString();
    return false;
}

void SupplyServer::acceptClients()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        socket->setParent(this);
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        const QString peer = QStringLiteral("%1:%2").arg(socket->peerAddress().toString()).arg(socket->peerPort());
        // The shared supply holds the sink, so the sink checks through QPointer that the socket
        // still exists and is connected before it writes.
        const QPointer<QTcpSocket> guarded(socket);
        const SharedSupply::ClientId client = supply_.addClient(peer, [guarded](const QByteArray& reply) {
            // Sent at once rather than on the next turn of the event loop.
            if (guarded && guarded->state() == QAbstractSocket::ConnectedState) {
                guarded->write(reply);
                guarded->flush();
            }
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, client] {
            while (socket->canReadLine()) {
                QByteArray line = socket->readLine();
                // readLine keeps the LF, so it is chopped, and a CR before it goes too:
                // "VOLT?\r\n" becomes "VOLT?".
                line.chop(1);
                if (line.endsWith('\r'))
                    line.chop(1);
                if (!supply_.clientLine(client, line)) {
                    // The supply refused the line because too many are waiting, so the client is
                    // cut off at once and the rest of its input is not read.
                    socket->abort();
                    return;
                }
            }
            // What is left after the loop is a partial line, and one longer than MaxLineLength
            // ends the connection.
            if (socket->bytesAvailable() > MaxLineLength)
                socket->abort();
        });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket, client] {
            supply_.removeClient(client);
            socket->deleteLater();
        });
    }
}

} // namespace dalto::gateway
