/*
 * Tests readBenchFile, which turns an INI-style bench description into either a Bench with its
 * supplies or a BenchFileError holding a line and a reason. The fixture writes each text to the
 * same temporary lab.ini and reads it back. fault() reduces any result to "line: reason" or
 * "accepted", so each refusal compares as one string. The cases cover a full example with comments
 * after values and DOS line ends, the first fault in each bad text, and how a message names the
 * file.
 */
#include "TestFiles.h"
#include "core/BenchFile.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace dalto;
using namespace dalto::testing;

namespace {

// Mixes LF and CRLF ends, ; comments after values, a # comment line and a lowercase key with value
// RS232. A supply's line is its section header: 3 for psu1 and 12 for psu2.
const QByteArray Example = "[Bench]\n"
                           "Name=lab1\n"
                           "[Supply psu1]\n"
                           "Bus=tcp            ; tcp, rs232, rs485-select, rs485-packet, gpib, sim\n"
                           "Address=127.0.0.1\n"
                           "Port=5025          ; the bus's own port\n"
                           "Serve=5101\n"
                           "Group=rails\n"
                           "LimitVoltage=12\n"
                           "LimitCurrent=2\n"
                           "# a second supply on a serial line\r\n"
                           "[Supply psu2]\r\n"
                           "bus=RS232\r\n"
                           "Port=3\r\n"
                           "Group=rails\r\n"
                           "Order=2\r\n"
                           "Delay=0.5\r\n";

class BenchFileTest : public ::testing::Test {
protected:
    std::variant<Bench, BenchFileError> read(const QByteArray& text)
    {
        writeText(path, text);
        return readBenchFile(path);
    }
    // The fault a text gives, as "line: reason".
    QString fault(const QByteArray& text)
    {
        const auto result = read(text);
        if (const auto* error = std::get_if<BenchFileError>(&result))
            return QStringLiteral("%1: %2").arg(error->line).arg(error->reason);
        return QStringLiteral("accepted");
    }

    // Members are built in declaration order, so dir exists before path is taken from it.
    QTemporaryDir dir;
    QString path = dir.filePath("lab.ini");
};

} // namespace

TEST_F(BenchFileTest, ReadsTheExampleWithCommentsAfterValuesAndDosLineEnds)
{
    const auto result = read(Example);
    ASSERT_TRUE(std::holds_alternative<Bench>(result)) << std::get<BenchFileError>(result).message(path).toStdString();
    const Bench& bench = std::get<Bench>(result);
    EXPECT_EQ(bench.name, "lab1");
    ASSERT_EQ(bench.supplies.size(), 2);
    const BenchSupply& tcp = bench.supplies[0];
    EXPECT_EQ(tcp.name, "psu1");
    // Bus names map to numbers: tcp reads as 2, rs232 as 1.
    EXPECT_EQ(tcp.bus, 2);
    EXPECT_EQ(tcp.address, "127.0.0.1");
    EXPECT_EQ(tcp.port, 5025);
    EXPECT_EQ(tcp.serve, 5101);
    EXPECT_EQ(tcp.group, "rails");
    EXPECT_EQ(tcp.line, 3);
    EXPECT_DOUBLE_EQ(tcp.limits[SetPointKind::Voltage].value.value(), 12.0);
    EXPECT_DOUBLE_EQ(tcp.limits[SetPointKind::Current].value.value(), 2.0);
    EXPECT_FALSE(tcp.limits[SetPointKind::OverVoltage].isSet());
    const BenchSupply& serial = bench.supplies[1];
    EXPECT_EQ(serial.bus, 1);
    EXPECT_EQ(serial.port, 3);
    // Serve is 0 when the key is absent.
    EXPECT_EQ(serial.serve, 0);
    EXPECT_EQ(serial.order, 2);
    EXPECT_DOUBLE_EQ(serial.delay, 0.5);
    EXPECT_EQ(serial.line, 12);
}

TEST_F(BenchFileTest, RefusesTheFirstFaultWithItsLine)
{
    const QByteArray head = "[Bench]\nName=lab1\n[Supply a]\n";
    EXPECT_EQ(fault(head + "Bus=usb\n"),
              "4: unknown bus \"usb\" (tcp, rs232, rs485-select, rs485-packet, gpib or sim)");
    EXPECT_EQ(fault(head + "Bus=sim\nVolts=3\n"), "5: unknown key \"Volts\" in [Supply a]");
    EXPECT_EQ(fault(head + "Bus=sim\nbus=tcp\n"), "5: Bus is given twice in [Supply a]");
    EXPECT_EQ(fault(head + "Bus=tcp\nAddress=127.0.0.1\nPort=70000\n"), "6: Port=70000 is not a port number");
    // Faults found only once a whole section has been read are reported at the section's header
    // line.
    EXPECT_EQ(fault(head + "Bus=tcp\nPort=5025\n"), "3: supply \"a\" on tcp names no Address");
    EXPECT_EQ(fault(head + "Bus=gpib\nAddress=31\n"), "5: GPIB address \"31\" is not a number from 0 to 30");
    EXPECT_EQ(fault(head + "Bus=sim\nLimitVoltage=twelve\n"), "5: LimitVoltage=twelve is not a number of 0 or more");
    EXPECT_EQ(fault(head + "Bus=sim\nDelay=-1\n"), "5: Delay=-1 is not a number of seconds from 0 to 3600");
    // Supply names compare without regard to case, so "a" and "A" collide.
    EXPECT_EQ(fault(head + "Bus=sim\n[Supply A]\nBus=sim\n"), "5: supply \"A\" is named twice");
    EXPECT_EQ(fault(head + "Bus=sim\nServe=5101\n[Supply b]\nBus=sim\nServe=5101\n"),
              "6: Serve=5101 is used by supply \"a\" too");
    EXPECT_EQ(fault(head + "Bus=sim\n[Rack]\n"), "5: unknown section [Rack]");
    EXPECT_EQ(fault(head + "Bus=sim\n[Supply]\nBus=sim\n"), "5: a [Supply] section without a name");
    EXPECT_EQ(fault(head + "Bus=sim\njust words\n"), "5: neither a section, a key nor a comment");
    EXPECT_EQ(fault("Name=x\n[Bench]\n"), "1: a key before the first section");
    EXPECT_EQ(fault("[Supply a]\nBus=sim\n"), "0: the [Bench] section gives no Name");
    EXPECT_EQ(fault("[Bench]\nName=lab1\n"), "0: no [Supply ...] section");
}

TEST_F(BenchFileTest, NamesTheFileInItsMessages)
{
    const auto missing = readBenchFile(dir.filePath("none.ini"));
    ASSERT_TRUE(std::holds_alternative<BenchFileError>(missing));
    EXPECT_TRUE(std::get<BenchFileError>(missing).message(dir.filePath("none.ini")).startsWith("none.ini: cannot be read"));
    // The message uses the file name only, not its directory, followed by ", line N".
    EXPECT_EQ((BenchFileError{7, "unknown bus \"usb\""}.message(path)), "lab.ini, line 7: unknown bus \"usb\"");
}
