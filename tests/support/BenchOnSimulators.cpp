/*
 * Builds a bench of dalto-sim processes for tests. The constructor copies the shipped panel
 * settings and starts one simulator per supply spec, over TCP or over a pty pair. It then writes
 * the settings and a bench file into its folder, reads the bench file back and shows a BenchWindow
 * on it. Any failure sets error_ and returns early, leaving no window. received() reads a
 * simulator's log, while allOnline() and waitFor() let a test wait on the window's readings.
 */
#include "BenchOnSimulators.h"

#include "core/BenchFile.h"
#include "core/ProfileFileEdit.h"

#include <QElapsedTimer>
#include <QFile>

namespace dalto::testing {

namespace {

// Serial port numbers of the pty supplies in the settings file: 11, 12, ...
constexpr int FirstPtyPort = 11;

// True only if the file opened and every byte was written.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

BenchOnSimulators::BenchOnSimulators(const QList<BenchSupplySpec>& supplies, const QString& panelProgram)
{
    QFile shipped(QStringLiteral(DALTO_SOURCE_DIR "/resources/Dalto_Panel.ini"));
    if (!dir_.isValid() || !shipped.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("no folder or no shipped settings file");
        return;
    }
    QByteArray settings = shipped.readAll();
    QString benchText = QStringLiteral("[Bench]\nName=test\n");
    for (int i = 0; i < supplies.size(); ++i) {
        // A failing supply ends construction; supplies already started stay in sims_.
        if (!startSupply(supplies[i], i, benchText, settings))
            return;
    }
    const QString settingsFile = dir_.filePath(QStringLiteral("Dalto_Panel.ini"));
    const QString benchFile = dir_.filePath(QStringLiteral("bench.ini"));
    if (!writeFile(settingsFile, settings) || !writeFile(benchFile, benchText.toUtf8())) {
        error_ = QStringLiteral("cannot write the settings or the bench file");
        return;
    }
    // Reading the bench file back checks the text built here, and a parse error becomes error_.
    auto read = readBenchFile(benchFile);
    if (const auto* fault = std::get_if<BenchFileError>(&read)) {
        error_ = fault->message(benchFile);
        return;
    }
    context_ = std::make_unique<AppContext>(clock_, prompts_, Paths(dir_.path(), settingsFile, dir_.path()));
    // Ending the program from the window does nothing here.
    context_->onEndProgram = [] {};
    window_ = std::make_unique<bench::BenchWindow>(*context_, std::get<Bench>(std::move(read)),
                                                   panelProgram);
    window_->show();
}

BenchOnSimulators::~BenchOnSimulators()
{
    // Runs before the members are destroyed, so the window goes before the simulators and ptys it
    // talks to.
    window_.reset();
}

bool BenchOnSimulators::startSupply(const BenchSupplySpec& spec, int index, QString& benchText,
                                    QByteArray& settings)
{
    QStringList options = spec.simOptions;
    // Each simulator logs to sim<index>.log, which received() parses.
    options << QStringLiteral("--log") << dir_.filePath(QStringLiteral("sim%1.log").arg(index));
    QString where;
    if (spec.serial) {
        auto pty = std::make_unique<PtyPair>();
        if (!pty->isReady()) {
            error_ = pty->errorText();
            return false;
        }
        // Supply index 1 gets port 12: the settings map Port12 to one end of the pty, and the
        // simulator gets the other end.
        const int port = FirstPtyPort + index;
        settings = withProfileValue(settings, "Serial_Ports", QByteArray("Port") + QByteArray::number(port),
                                    pty->first().toUtf8());
        options << QStringLiteral("--serial") << pty->second();
        where = QStringLiteral("Bus=rs232\nPort=%1\n").arg(port);
        ptys_.push_back(std::move(pty));
    }
    auto sim = std::make_unique<SimProcess>(options);
    if (!sim->isReady()) {
        error_ = sim->errorText();
        return false;
    }
    // A TCP supply's address and port are only known once its simulator is running.
    if (!spec.serial)
        where = QStringLiteral("Bus=tcp\nAddress=%1\nPort=%2\n").arg(sim->host()).arg(sim->port());
    benchText += QStringLiteral("[Supply %1]\n").arg(spec.name) + where;
    if (!spec.group.isEmpty())
        benchText += QStringLiteral("Group=%1\n").arg(spec.group);
    // Order and Delay are written only for an order above 0.
    if (spec.order > 0)
        benchText += QStringLiteral("Order=%1\nDelay=%2\n").arg(spec.order).arg(spec.delay);
    if (!spec.limitVoltage.isEmpty())
        benchText += QStringLiteral("LimitVoltage=%1\n").arg(spec.limitVoltage);
    sims_.push_back(std::move(sim));
    return true;
}

QStringList BenchOnSimulators::received(int supply) const
{
    QFile log(dir_.filePath(QStringLiteral("sim%1.log").arg(supply)));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    QStringList commands;
    for (const QByteArray& line : log.readAll().split('\n')) {
        // A line "... <- VOLT 1\n" yields "VOLT 1": the text after the four-character arrow, with
        // the literal \n removed and trimmed.
        const qsizetype arrow = line.indexOf(" <- ");
        if (arrow >= 0)
            commands << QString::fromUtf8(line.mid(arrow + 4)).remove(QStringLiteral("\\n")).trimmed();
    }
    return commands;
}

bool BenchOnSimulators::allOnline() const
{
    // True when there are no supplies. It needs the window, so it only works after a successful
    // construction.
    for (int i = 0; i < window_->supplyCount(); ++i) {
        if (window_->lastReading(i).presence != bench::SupplyPresence::Online)
            return false;
    }
    return true;
}

// Checks done before each timeout test and pumps the clock 20 at a time between checks. The
// timeout counts real elapsed time.
bool BenchOnSimulators::waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        clock_.pump(20);
    }
    return true;
}

} // namespace dalto::testing
