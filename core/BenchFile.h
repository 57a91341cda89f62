#pragma once
// The bench file: the supplies of one bench, how each is reached, which group it
// belongs to and where it comes in its group's power-up order. The gateway serves
// the supplies it names and the Bench window shows them.
//
//     [Bench]
//     Name=lab1
//     [Supply psu1]
//     Bus=tcp            ; tcp, rs232, rs485-select, rs485-packet, gpib, sim
//     Address=127.0.0.1
//     Port=5025
//     Serve=5101
//     Group=rails
//     Order=1
//     Delay=0.5
//     LimitVoltage=12
//     LimitCurrent=2
//
// A ";" or "#" after a value (with a blank before it) starts a comment.

#include "BenchLimits.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <variant>

namespace dalto {

struct BenchSupply {
    QString name;        // [Supply NAME]
    int16_t bus = 0;     // the bus code: 0 GPIB, 1 RS-232, 2 TCP/IP, 3 RS-485 select,
                         // 4 RS-485 packets, 5 Simulated
    QString address;     // Address=
    int32_t port = 0;    // Port=: the bus's own port, as in the settings file
    int32_t serve = 0;   // Serve=: the TCP port a gateway serves it on; 0 = not served
    QString group;       // Group=; empty = in no group
    int order = 0;       // Order=: its place in its group's power-up order; 0 = none
    double delay = 0;    // Delay=: seconds to wait after switching it on, before the next
    BenchLimits limits;  // LimitVoltage=, LimitCurrent=, LimitOVP=, LimitOCP=
    int line = 0;        // line of its [Supply ...] header
};

struct Bench {
    QString name;                // [Bench] Name=
    QList<BenchSupply> supplies; // in file order
};

struct BenchFileError {
    int line = 0; // 0 when the file as a whole is at fault
    QString reason;
    // "lab.ini, line 7: unknown bus "usb"", or "lab.ini: ..." for the whole file.
    QString message(const QString& path) const;
};

// The whole file is checked before anything is returned: an unknown section or
// key, a key given twice, a bad bus, number or port, a supply name or Serve port
// used twice, no [Bench] Name or no supply give the first fault found.
std::variant<Bench, BenchFileError> readBenchFile(const QString& path);

// The bus names of the file: "tcp", "rs232", "rs485-select", "rs485-packet",
// "gpib", "sim". -1 for any other text.
int16_t benchBusCode(const QString& name);

} // namespace dalto
