/*
 * Implements the loopback harness. It starts mosquitto, mosquitto_sub, mosquitto_pub and the
 * dalto-gateway binary as child processes, and it also provides a line-based socket client and
 * bench file writers. Each long-lived process is prepared for a stop signal before it starts, and
 * all of them are stopped by one routine that sends SIGTERM and falls back to kill. Waits are
 * polled against a QDeadlineTimer in short slices, so a process that exits early ends the wait
 * before the full timeout runs out. ServedSimulator ties these together: a simulator, a free serve
 * port, a bench file naming both, and a gateway started on that file.
 */
#include "GatewayHarness.h"

#include "support/StopSignal.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QTest>

#include <csignal>

namespace dalto::testing {

namespace {

constexpr int StartTimeoutMs = 10000;
constexpr int StopTimeoutMs = 5000;

// Sends SIGTERM first so the process can end on its own. If it is still running after five
// seconds, it is killed and waited for once more.
void stopProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    SendStopSignal(process, SIGTERM);
    if (!process.waitForFinished(StopTimeoutMs)) {
        process.kill();
        process.waitForFinished(StopTimeoutMs);
    }
}

// Tries a single connection with a 200 ms limit. The probe socket is closed when it goes out of
// scope.
bool accepts(quint16 port)
{
    QTcpSocket probe;
    probe.connectToHost(QStringLiteral("127.0.0.1"), port);
    return probe.waitForConnected(200);
}

} // namespace

// Listening on port 0 lets the system pick a free port, which is released again when server is
// destroyed. If listen fails, the result is 0.
quint16 FreeLoopbackPort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// The port is chosen once and written into the config, so every start listens on the same port.
// With persistence off, a restarted broker holds no retained messages.
MosquittoBroker::MosquittoBroker() : port_(FreeLoopbackPort())
{
    QFile config(folder_.filePath(QStringLiteral("mosquitto.conf")));
    if (config.open(QIODevice::WriteOnly)) {
        config.write(QStringLiteral("listener %1 127.0.0.1\nallow_anonymous true\npersistence false\n")
                         .arg(port_)
                         .toUtf8());
    }
}

MosquittoBroker::~MosquittoBroker()
{
    stop();
}

bool MosquittoBroker::start()
{
    process_.setProgram(QStringLiteral("mosquitto"));
    process_.setArguments({QStringLiteral("-c"), folder_.filePath(QStringLiteral("mosquitto.conf"))});
    PrepareForStopSignal(process_);
    process_.start();
    if (!process_.waitForStarted(StartTimeoutMs))
        return false;
    // The broker counts as up only once a TCP connect to its port succeeds, checked every 50 ms
    // for up to ten seconds. If mosquitto exits in the meantime, the loop ends and start returns
    // false.
    const QDeadlineTimer deadline(StartTimeoutMs);
    while (!deadline.hasExpired() && process_.state() == QProcess::Running) {
        if (accepts(port_))
            return true;
        QTest::qWait(50);
    }
    return false;
}

void MosquittoBroker::stop()
{
    stopProcess(process_);
}

MqttWatch::MqttWatch(quint16 brokerPort, const QString& filter)
{
    process_.setProgram(QStringLiteral("mosquitto_sub"));
    process_.setArguments({QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                           QString::number(brokerPort), QStringLiteral("-t"), filter, QStringLiteral("-v")});
    PrepareForStopSignal(process_);
    process_.start();
    // A start failure is not reported here; waitFor then finds the process not running and returns
    // nothing.
    process_.waitForStarted(StartTimeoutMs);
}

MqttWatch::~MqttWatch()
{
    stopProcess(process_);
}

// Every complete buffered line is read before the deadline is checked, so a match that arrived
// just before expiry is still returned. Non-matching lines are consumed and lost. Each wait for
// data is capped at 100 ms.
std::optional<QString> MqttWatch::waitFor(const std::function<bool(const QString&)>& matches, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (true) {
        while (process_.canReadLine()) {
            const QString line = QString::fromUtf8(process_.readLine()).trimmed();
            if (matches(line))
                return line;
        }
        if (deadline.hasExpired() || process_.state() != QProcess::Running)
            return std::nullopt;
        process_.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 100)));
    }
}

// mosquitto_sub -v prints "topic payload", so requiring a space after the topic makes the match
// exact: dalto/lab/psu1/state does not match dalto/lab/psu1/state2.
std::optional<QString> MqttWatch::waitFor(const QString& topic, const QString& text, int timeoutMs)
{
    return waitFor([&](const QString& line) { return line.startsWith(topic + u' ') && line.contains(text); },
                   timeoutMs);
}

bool MqttPublish(quint16 brokerPort, const QString& topic, const QString& message)
{
    // execute blocks until mosquitto_pub exits and returns its exit code, or a negative value if
    // it could not start or crashed. Only 0 counts as published, and QoS 1 is requested.
    return QProcess::execute(QStringLiteral("mosquitto_pub"),
                             {QStringLiteral("-h"), QStringLiteral("127.0.0.1"), QStringLiteral("-p"),
                              QString::number(brokerPort), QStringLiteral("-q"), QStringLiteral("1"),
                              QStringLiteral("-t"), topic, QStringLiteral("-m"), message})
        == 0;
}

QString GatewayProcess::executable()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/dalto-gateway");
}

GatewayProcess::GatewayProcess(const QString& benchFile, const QStringList& arguments)
{
    process_.setProgram(executable());
    process_.setArguments(QStringList{QStringLiteral("--bench"), benchFile, QStringLiteral("--listen"),
                                      QStringLiteral("127.0.0.1")}
                          + arguments);
    PrepareForStopSignal(process_);
    process_.start();
    if (!process_.waitForStarted(StartTimeoutMs))
        return;
    const QDeadlineTimer deadline(StartTimeoutMs);
    // Waits for the first complete output line. The gateway is ready only if that line starts with
    // "dalto-gateway serving", so a gateway that prints something else first, exits, or times out
    // stays not ready.
    while (!process_.canReadLine() && !deadline.hasExpired() && process_.state() == QProcess::Running)
        process_.waitForReadyRead(100);
    ready_ = process_.canReadLine() && process_.readLine().startsWith("dalto-gateway serving");
}

GatewayProcess::~GatewayProcess()
{
    stop();
}

QString GatewayProcess::errorText()
{
    return QString::fromLocal8Bit(process_.readAllStandardError());
}

std::optional<int> GatewayProcess::waitForExit(int timeoutMs)
{
    // A timeout or a crash gives nothing, so a clean exit code can be told apart from an abnormal
    // end.
    if (process_.state() != QProcess::NotRunning && !process_.waitForFinished(timeoutMs))
        return std::nullopt;
    if (process_.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    return process_.exitCode();
}

void GatewayProcess::stop()
{
    stopProcess(process_);
}

LineClient::LineClient(quint16 port)
{
    socket_.connectToHost(QStringLiteral("127.0.0.1"), port);
    // LowDelayOption turns off Nagle batching so each short line goes out at once. After a failed
    // connect the socket stays unconnected, and isConnected reports that.
    if (socket_.waitForConnected(StartTimeoutMs))
        socket_.setSocketOption(QAbstractSocket::LowDelayOption, 1);
}

void LineClient::send(const QByteArray& line)
{
    // Appends the newline terminator, and flush writes as much as possible right away instead of
    // waiting for an event loop.
    socket_.write(line + '\n');
    socket_.flush();
}

std::optional<QByteArray> LineClient::reply(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Returns nothing on timeout or once the connection drops. A line already buffered is still
    // returned even if the peer has closed.
    while (!socket_.canReadLine()) {
        if (deadline.hasExpired() || socket_.state() != QAbstractSocket::ConnectedState)
            return std::nullopt;
        socket_.waitForReadyRead(int(std::min<qint64>(deadline.remainingTime(), 100)));
    }
    return socket_.readLine().trimmed();
}

std::optional<QByteArray> LineClient::query(const QByteArray& line, int timeoutMs)
{
    send(line);
    return reply(timeoutMs);
}

void LineClient::disconnect()
{
    // abort drops the connection at once and discards any unsent data.
    socket_.abort();
}

ServedSimulator::ServedSimulator(const QStringList& simArguments) : sim(simArguments), servePort(FreeLoopbackPort())
{
    // The gateway is created only when the simulator is ready; otherwise gateway stays null.
    if (sim.isReady()) {
        gateway = std::make_unique<GatewayProcess>(
            WriteBenchFile(folder.path(), "lab", {TcpSupplySection("psu1", sim.port(), servePort)}), QStringList{});
    }
}

QString ServedSimulator::errorText()
{
    // gateway is dereferenced only when the simulator is ready, which is exactly when the
    // constructor created it.
    return sim.isReady() ? gateway->errorText() : sim.errorText();
}

QString TcpSupplySection(const QString& name, quint16 supplyPort, quint16 servePort, const QString& extra)
{
    const QString serve = servePort ? QStringLiteral("Serve=%1\n").arg(servePort) : QString();
    return QStringLiteral("[Supply %1]\nBus=tcp\nAddress=127.0.0.1\nPort=%2\n%3%4").arg(name).arg(supplyPort).arg(serve, extra);
}

QString WriteBenchFile(const QString& folder, const QString& name, const QStringList& sections)
{
    const QString path = folder + QStringLiteral("/bench.ini");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // Sections are concatenated with no separator, so each must end with its own newline. An
    // existing bench.ini is overwritten, and a failed open returns an empty path.
    file.write(QStringLiteral("[Bench]\nName=%1\n%2").arg(name, sections.join(QString())).toUtf8());
    return path;
}

} // namespace dalto::testing
