/*
 * Starts the one-supply panel program for a bench supply on a settings file of its own. open()
 * takes the bench's settings file as text and sets its start-up view, bus, address, port and
 * limits. It writes the result into a temporary folder and starts the program with --config naming
 * that file. The program's end, or its failure to start, is passed on as closed(). Destroying the
 * object asks a running program to end and kills it if it does not end in time.
 */
#include "OwnPanel.h"

#include "QuietPrompts.h"
#include "core/Configuration.h"
#include "core/ProfileFileEdit.h"
#include "core/ReplaceFile.h"

#include <QFile>
#include <array>

namespace dalto::bench {

namespace {

// The [Limits] keys, by SetPointKind.
const std::array<const char*, SetPointKindCount> LimitKeys = {"Voltage", "Current", "OVP", "OCP"};

// When the panel program is asked to end with the Bench window, it gets this
// long to close its connection before it is stopped.
constexpr int EndTimeoutMs = 3000;

} // namespace

OwnPanel::OwnPanel(QString program, QString settings, QObject* parent)
    : QObject(parent), program_(std::move(program)), settings_(std::move(settings))
{
    connect(&process_, &QProcess::finished, this, &OwnPanel::closed);
    // A program that never started sends no finished(), so only a failure to start is turned into
    // closed() here.
    connect(&process_, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            emit closed();
    });
}

OwnPanel::~OwnPanel()
{
    if (!isOpen())
        return;
    process_.terminate();
    // Each wait lasts at most EndTimeoutMs, so a panel that ignores both requests can hold the
    // destructor for twice that long.
    if (!process_.waitForFinished(EndTimeoutMs))
        process_.kill();
    process_.waitForFinished(EndTimeoutMs);
}

QString OwnPanel::settingsFile() const
{
    return folder_.filePath(QStringLiteral("Dalto_Panel.ini"));
}

bool OwnPanel::writeSettings(const BenchSupply& supply, const BenchLimits& ceilings, QString* error) const
{
    QFile source(settings_);
    if (!source.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(settings_, source.errorString());
        return false;
    }
    // Comm= names the bus as the file's own Comm_List does, by bus code.
    QStringList buses;
    QuietPrompts quiet;
    ReadIniList(QStringLiteral("Comm_List"), buses, settings_, quiet);
    // The bus number indexes the Comm_List entries: bus 2 takes the third entry, and a negative
    // number, one past the end or an empty entry fails before anything is written.
    if (supply.bus < 0 || supply.bus >= buses.size() || buses[supply.bus].isEmpty()) {
        *error = QStringLiteral("the Comm_List of %1 names no bus %2").arg(settings_).arg(supply.bus);
        return false;
    }
    QByteArray text = source.readAll();
    // Each set() rewrites the whole text, so every key is set on the result of the ones before it.
    const auto set = [&text](const char* section, const char* key, const QString& value) {
        text = withProfileValue(text, section, key, value.toUtf8());
    };
    set("Application", "Start-Up", QStringLiteral("Virtual Panel"));
    set("Communication", "Comm", buses[supply.bus]);
    set("Communication", "Address", supply.address);
    set("Communication", "Port", QString::number(supply.port));
    for (std::size_t kind = 0; kind < SetPointKindCount; ++kind)
        set("Limits", LimitKeys[kind], ceilings.byKind[kind].text);
    *error = ReplaceFile(settingsFile(), text);
    return error->isEmpty();
}

bool OwnPanel::open(const BenchSupply& supply, const BenchLimits& ceilings, QString* error)
{
    if (isOpen()) {
        *error = QStringLiteral("its panel is open already");
        return false;
    }
    // A temporary folder that could not be made leaves nowhere to write the settings file.
    if (!folder_.isValid()) {
        *error = QStringLiteral("no folder for its settings: ") + folder_.errorString();
        return false;
    }
    if (!writeSettings(supply, ceilings, error))
        return false;
    process_.start(program_, {QStringLiteral("--config"), settingsFile()});
    // Waiting for the start lets a program that cannot be run fail open() with its reason in
    // *error.
    if (!process_.waitForStarted()) {
        *error = QStringLiteral("cannot start %1: %2").arg(program_, process_.errorString());
        return false;
    }
    return true;
}

} // namespace dalto::bench
