#pragma once
// "Open panel": a bench supply's full front panel, as the one-supply program
// shows it, in a program of its own (dalto-panel started on a settings file
// made for that supply). A serial port or a supply's single TCP connection can
// be held by one program only, so the Bench window releases the supply first
// and takes it back when the panel program ends; meanwhile its tile says so.

#include "core/BenchFile.h"

#include <QObject>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace dalto::bench {

class OwnPanel final : public QObject {
    Q_OBJECT
public:
    // program: the dalto-panel executable; settings: the bench's settings file,
    // which the panel's settings file is made from.
    OwnPanel(QString program, QString settings, QObject* parent = nullptr);
    ~OwnPanel() override;

    // Writes the panel's settings file (the supply's bus, address, port and
    // ceilings) and starts the program. False, with the reason in *error, when
    // either failed.
    bool open(const BenchSupply& supply, const BenchLimits& ceilings, QString* error);
    bool isOpen() const { return process_.state() != QProcess::NotRunning; }
    // The settings file of the last open.
    QString settingsFile() const;

signals:
    void closed();

private:
    bool writeSettings(const BenchSupply& supply, const BenchLimits& ceilings, QString* error) const;

    QString program_;
    QString settings_;
    QTemporaryDir folder_;
    QProcess process_;
};

} // namespace dalto::bench
