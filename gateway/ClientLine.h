#pragma once
// What a line from a client of a served supply is: the keep-alive line feed, one
// of the gateway's own commands (which never reach the supply), or a line for the
// supply, with or without a reply to wait for.
//
//   GATEway:LOCK 1 | 0     take the supply alone / give it back
//   GATEway:LOCK?          "1" to the holder of the lock, "0" to everybody else
//   GATEway:CLIents?       the clients, in the order they connected

#include <QByteArray>

namespace dalto::gateway {

struct ClientLine {
    enum class Kind { KeepAlive, Lock, Unlock, LockQuery, ClientsQuery, UnknownGatewayCommand, Supply };
    Kind kind = Kind::Supply;
    bool expectsReply = false; // Supply: the supply answers this line
};

// line: without its line end.
ClientLine ClassifyClientLine(const QByteArray& line);

} // namespace dalto::gateway
