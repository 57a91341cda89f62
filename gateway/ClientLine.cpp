/*
 * Sorts a client's line into a keep-alive, a gateway command or a line for the supply. A header
 * whose first node is GATE or GATEWAY is handled as a gateway command and never reaches the
 * supply. Every other header goes to the supply, with ExpectsReply deciding whether a reply is
 * awaited.
 */
#include "gateway/ClientLine.h"

#include "ctl/CommandSource.h"

#include <QString>
#include <QStringList>

namespace dalto::gateway {

namespace {

// A SCPI node written in its short or its long form, in any case.
bool isNode(const QString& node, const char* shortForm, const char* longForm)
{
    // The whole node is compared, so an abbreviation such as "GATEW" matches neither form.
    return node.compare(QLatin1String(shortForm), Qt::CaseInsensitive) == 0
        || node.compare(QLatin1String(longForm), Qt::CaseInsensitive) == 0;
}

ClientLine::Kind lockSetting(const QString& argument)
{
    // Only "1" and "0", or ON and OFF in any case, are accepted; "2" or "yes" make the line an
    // unknown gateway command.
    if (argument == QLatin1String("1") || argument.compare(QLatin1String("ON"), Qt::CaseInsensitive) == 0)
        return ClientLine::Kind::Lock;
    if (argument == QLatin1String("0") || argument.compare(QLatin1String("OFF"), Qt::CaseInsensitive) == 0)
        return ClientLine::Kind::Unlock;
    return ClientLine::Kind::UnknownGatewayCommand;
}

} // namespace

ClientLine ClassifyClientLine(const QByteArray& line)
{
    const QString text = QString::fromLatin1(line).trimmed();
    if (text.isEmpty())
        return {ClientLine::Kind::KeepAlive};
    // The header runs up to the first space and the argument is the trimmed rest: ":gate:lock  ON"
    // gives header "gate:lock" once the leading colon is removed, and argument "ON".
    QString header = text.section(QLatin1Char(' '), 0, 0);
    const QString argument = text.section(QLatin1Char(' '), 1).trimmed();
    if (header.startsWith(QLatin1Char(':')))
        header.remove(0, 1);
    const QStringList nodes = header.split(QLatin1Char(':'));
    // A bare "GATE" with no second node is passed to the supply unchanged.
    if (nodes.size() < 2 || !isNode(nodes[0], "GATE", "GATEWAY"))
        return {ClientLine::Kind::Supply, ctl::ExpectsReply(text)};
    QString last = nodes[1];
    const bool query = last.endsWith(QLatin1Char('?'));
    if (query)
        last.chop(1);
    // A deeper header such as "GATE:LOCK:X" is refused here rather than sent to the supply.
    if (nodes.size() != 2)
        return {ClientLine::Kind::UnknownGatewayCommand};
    // "LOCK?" followed by an argument is unknown rather than treated as a query.
    if (isNode(last, "LOCK", "LOCK"))
        return {query ? (argument.isEmpty() ? ClientLine::Kind::LockQuery : ClientLine::Kind::UnknownGatewayCommand)
                      : lockSetting(argument)};
    if (query && argument.isEmpty() && isNode(last, "CLI", "CLIENTS"))
        return {ClientLine::Kind::ClientsQuery};
    return {ClientLine::Kind::UnknownGatewayCommand};
}

} // namespace dalto::gateway
