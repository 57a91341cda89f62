/*
 * Reads and checks a bench file in two passes. scanSections walks the raw text to record each
 * section header and key with its line number, and rejects malformed lines. ProfileSnapshot then
 * reads the values themselves. readBenchFile checks the [Bench] section and each supply section's
 * keys against fixed lists, readSupply turns one supply's values into a BenchSupply with range
 * checks, and checkUnique looks across all supplies for repeated names and Serve ports. Each check
 * returns the first fault as a BenchFileError carrying the line of the offending key or header, or
 * 0 for the whole file, so nothing is returned until every check has passed.
 */
#include "BenchFile.h"

#include "ProfileFile.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace dalto {

namespace {

const QString BenchSection = QStringLiteral("Bench");
// "[Supply NAME]"; a bare "[Supply]" is caught as a supply without a name.
const QRegularExpression SupplyHeader(QStringLiteral("^supply(?:\\s+(.*))?$"),
                                      QRegularExpression::CaseInsensitiveOption);

// checkKeys matches these case-insensitively, and any other key in a supply section is a fault.
const QStringList SupplyKeys = {
    QStringLiteral("Bus"),          QStringLiteral("Address"),      QStringLiteral("Port"),
    QStringLiteral("Serve"),        QStringLiteral("Group"),        QStringLiteral("Order"),
    QStringLiteral("Delay"),        QStringLiteral("LimitVoltage"), QStringLiteral("LimitCurrent"),
    QStringLiteral("LimitOVP"),     QStringLiteral("LimitOCP"),
};

// Where each section and key of the file stands. The values themselves are read
// through the profile reader, so that they follow the settings file's rules.
struct KeyLine {
    // As written, trimmed, in its own case.
    QString key;
    int line = 0;
};
// Sections and their keys stay in file order.
struct SectionLines {
    QString header; // as written between the brackets, trimmed
    int line = 0;
    QList<KeyLine> keys;
};

using Scan = std::variant<QList<SectionLines>, BenchFileError>;

bool isComment(const QString& line)
{
    return line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#'));
}

// Lines are numbered from 1, and trimming also removes a "\r" left by splitting on "\n" alone. "[
// Supply psu1 ]" gives the header "Supply psu1". Repeated sections are left for later checks.
Scan scanSections(const QString& text)
{
    QList<SectionLines> sections;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int index = 0; index < lines.size(); ++index) {
        const int number = index + 1;
        const QString line = lines[index].trimmed();
        if (isComment(line))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            if (!line.endsWith(QLatin1Char(']')))
                return BenchFileError{number, QStringLiteral("a section header without its \"]\"")};
            sections.append({line.mid(1, line.size() - 2).trimmed(), number, {}});
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // Covers both a line without "=" (-1) and a key that is empty (0), e.g. "=5".
        if (equals <= 0)
            return BenchFileError{number, QStringLiteral("neither a section, a key nor a comment")};
        if (sections.isEmpty())
            return BenchFileError{number, QStringLiteral("a key before the first section")};
        sections.last().keys.append({line.left(equals).trimmed(), number});
    }
    return sections;
}

// The value without a comment that follows it on its line.
QString withoutComment(QString value)
{
    // A mark counts only at the start or after a blank, so "Address=a#b" stays whole while "5025 ;
    // main" gives "5025".
    for (const QLatin1Char mark : {QLatin1Char(';'), QLatin1Char('#')}) {
        for (qsizetype at = value.indexOf(mark); at >= 0; at = value.indexOf(mark, at + 1)) {
            if (at == 0 || value[at - 1].isSpace()) {
                value.truncate(at);
                break;
            }
        }
    }
    return value.trimmed();
}

std::optional<int32_t> wholeNumber(const QString& text, int32_t lowest, int32_t highest)
{
    bool ok = false;
    // The C locale keeps the reading independent of the user's locale; text that is not a number,
    // or a value outside lowest..highest, gives nullopt, e.g. a GPIB address of 31.
    const int value = QLocale::c().toInt(text, &ok);
    if (!ok || value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// One section's keys: each known to the section and given once.
std::optional<BenchFileError> checkKeys(const SectionLines& section, const QStringList& known)
{
    QHash<QString, int> seen;
    for (const KeyLine& key : section.keys) {
        const auto match = std::find_if(known.begin(), known.end(), [&](const QString& name) {
            return name.compare(key.key, Qt::CaseInsensitive) == 0;
        });
        if (match == known.end())
            return BenchFileError{key.line, QStringLiteral("unknown key \"%1\" in [%2]").arg(key.key, section.header)};
        // The seen set uses the known spelling in lower case, so "port" after "Port" is a repeat.
        if (seen.contains(match->toLower()))
            return BenchFileError{key.line, QStringLiteral("%1 is given twice in [%2]").arg(*match, section.header)};
        seen.insert(match->toLower(), key.line);
    }
    return std::nullopt;
}

int lineOf(const SectionLines& section, const QString& key)
{
    for (const KeyLine& entry : section.keys) {
        if (entry.key.compare(key, Qt::CaseInsensitive) == 0)
            return entry.line;
    }
    // A key that is absent falls back to the header's line, e.g. a tcp supply with no Address
    // reports its [Supply] line.
    return section.line;
}

// One [Supply NAME] section, its keys already checked.
std::variant<BenchSupply, BenchFileError> readSupply(const SectionLines& section, const ProfileSnapshot& file)
{
    BenchSupply supply;
    // "[Supply]" captures nothing, so its name is empty and is refused below.
    supply.name = SupplyHeader.match(section.header).captured(1).trimmed();
    supply.line = section.line;
    // Values are read under the header as written and lose any trailing comment.
    const auto value = [&](const QString& key) { return withoutComment(file.readString(section.header, key)); };
    const auto fault = [&](const QString& key, const QString& reason) {
        return BenchFileError{lineOf(section, key), reason};
    };
    if (supply.name.isEmpty())
        return BenchFileError{section.line, QStringLiteral("a [Supply] section without a name")};

    const QString bus = value(QStringLiteral("Bus"));
    if (bus.isEmpty())
        return fault(QStringLiteral("Bus"), QStringLiteral("supply \"%1\" names no Bus").arg(supply.name));
    // The index in benchBusCode's list is the bus code, so "tcp" gives 2; unknown text gives -1.
    supply.bus = benchBusCode(bus);
    if (supply.bus < 0)
        return fault(QStringLiteral("Bus"),
                     QStringLiteral("unknown bus \"%1\" (tcp, rs232, rs485-select, rs485-packet, gpib or sim)").arg(bus));

    supply.address = value(QStringLiteral("Address"));
    // Code 2 is tcp and code 0 is GPIB; other buses accept any Address, even an empty one.
    if (supply.bus == 2 && supply.address.isEmpty())
        return fault(QStringLiteral("Address"), QStringLiteral("supply \"%1\" on tcp names no Address").arg(supply.name));
    if (supply.bus == 0 && !wholeNumber(supply.address, 0, 30))
        return fault(QStringLiteral("Address"),
                     QStringLiteral("GPIB address \"%1\" is not a number from 0 to 30").arg(supply.address));

    // An empty value leaves the field at 0. Port accepts 0, but Serve's lower bound of 1 refuses
    // "Serve=0", while an absent Serve means the supply is not served.
    const auto port = [&](const QString& key, int32_t lowest, int32_t* into) -> std::optional<BenchFileError> {
        const QString text = value(key);
        if (text.isEmpty())
            return std::nullopt;
        const std::optional<int32_t> number = wholeNumber(text, lowest, 65535);
        if (!number)
            return fault(key, QStringLiteral("%1=%2 is not a port number").arg(key, text));
        *into = *number;
        return std::nullopt;
    };
    if (auto bad = port(QStringLiteral("Port"), 0, &supply.port))
        return *bad;
    // Catches both an absent Port and Port=0.
    if (supply.bus == 2 && supply.port == 0)
        return fault(QStringLiteral("Port"), QStringLiteral("supply \"%1\" on tcp names no Port").arg(supply.name));
    if (auto bad = port(QStringLiteral("Serve"), 1, &supply.serve))
        return *bad;

    supply.group = value(QStringLiteral("Group"));
    const QString order = value(QStringLiteral("Order"));
    if (!order.isEmpty()) {
        const std::optional<int32_t> number = wholeNumber(order, 0, 9999);
        if (!number)
            return fault(QStringLiteral("Order"), QStringLiteral("Order=%1 is not a whole number of 0 or more").arg(order));
        supply.order = *number;
    }
    const QString delay = value(QStringLiteral("Delay"));
    if (!delay.isEmpty()) {
        bool ok = false;
        supply.delay = QLocale::c().toDouble(delay, &ok);
        // The negated test also refuses NaN: "0.5" passes, while "-1" or "3601" fail.
        if (!ok || !(supply.delay >= 0) || supply.delay > 3600)
            return fault(QStringLiteral("Delay"), QStringLiteral("Delay=%1 is not a number of seconds from 0 to 3600").arg(delay));
    }

    const std::pair<const char*, SetPointKind> limitKeys[] = {
        {"LimitVoltage", SetPointKind::Voltage},
        {"LimitCurrent", SetPointKind::Current},
        {"LimitOVP", SetPointKind::OverVoltage},
        {"LimitOCP", SetPointKind::OverCurrent},
    };
    for (const auto& [key, kind] : limitKeys) {
        const QString name = QString::fromLatin1(key);
        supply.limits[kind] = ParseBenchLimit(value(name));
        // A limit whose text can't be read faults at its key's line.
        if (supply.limits[kind].unreadable())
            return fault(name, QStringLiteral("%1=%2 is not a number of 0 or more").arg(name, supply.limits[kind].text));
    }
    return supply;
}

// Across the supplies: names and Serve ports are each used once.
std::optional<BenchFileError> checkUnique(const QList<BenchSupply>& supplies)
{
    QHash<QString, QString> names;
    QHash<int32_t, QString> served;
    for (const BenchSupply& supply : supplies) {
        // Names are compared in lower case, so "PSU1" clashes with "psu1"; the fault is reported
        // at the later supply's header.
        if (names.contains(supply.name.toLower()))
            return BenchFileError{supply.line, QStringLiteral("supply \"%1\" is named twice").arg(supply.name)};
        names.insert(supply.name.toLower(), supply.name);
        // Unserved supplies share Serve=0 without clashing.
        if (supply.serve == 0)
            continue;
        if (served.contains(supply.serve))
            return BenchFileError{supply.line, QStringLiteral("Serve=%1 is used by supply \"%2\" too")
                                                   .arg(supply.serve)
                                                   .arg(served.value(supply.serve))};
        served.insert(supply.serve, supply.name);
    }
    return std::nullopt;
}

} // namespace

QString BenchFileError::message(const QString& path) const
{
    const QString file = QFileInfo(path).fileName();
    if (line == 0)
        return QStringLiteral("%1: %2").arg(file, reason);
    return QStringLiteral("%1, line %2: %3").arg(file).arg(line).arg(reason);
}

int16_t benchBusCode(const QString& name)
{
    static const QStringList names = {
        QStringLiteral("gpib"),         QStringLiteral("rs232"),        QStringLiteral("tcp"),
        QStringLiteral("rs485-select"), QStringLiteral("rs485-packet"), QStringLiteral("sim"),
    };
    return int16_t(names.indexOf(name.toLower()));
}

std::variant<Bench, BenchFileError> readBenchFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return BenchFileError{0, QStringLiteral("cannot be read: %1").arg(file.errorString())};
    // The scan comes before the profile read, so faults of form carry their line numbers.
    const Scan scan = scanSections(QString::fromUtf8(file.readAll()));
    if (const auto* fault = std::get_if<BenchFileError>(&scan))
        return *fault;
    QString error;
    const ProfileSnapshot values(path, &error);
    if (!values.ok())
        return BenchFileError{0, QStringLiteral("cannot be read: %1").arg(error)};

    Bench bench;
    bool named = false;
    // Sections are handled in file order and the first fault wins; [Bench] may stand anywhere, but
    // only once.
    for (const SectionLines& section : std::get<QList<SectionLines>>(scan)) {
        if (section.header.compare(BenchSection, Qt::CaseInsensitive) == 0) {
            if (named)
                return BenchFileError{section.line, QStringLiteral("a second [Bench] section")};
            if (auto fault = checkKeys(section, {QStringLiteral("Name")}))
                return *fault;
            bench.name = withoutComment(values.readString(section.header, QStringLiteral("Name")));
            named = true;
            continue;
        }
        if (!SupplyHeader.match(section.header).hasMatch())
            return BenchFileError{section.line, QStringLiteral("unknown section [%1]").arg(section.header)};
        if (auto fault = checkKeys(section, SupplyKeys))
            return *fault;
        auto supply = readSupply(section, values);
        if (const auto* fault = std::get_if<BenchFileError>(&supply))
            return *fault;
        bench.supplies.append(std::get<BenchSupply>(supply));
    }
    if (bench.name.isEmpty())
        return BenchFileError{0, QStringLiteral("the [Bench] section gives no Name")};
    if (bench.supplies.isEmpty())
        return BenchFileError{0, QStringLiteral("no [Supply ...] section")};
    if (auto fault = checkUnique(bench.supplies))
        return *fault;
    return bench;
}

} // namespace dalto
