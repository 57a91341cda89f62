/*
 * Parses the program arguments with QCommandLineParser into a CommandLine record. The first
 * matching case picks the action: a parse error or any positional argument fails, then help, then
 * version, and otherwise the action stays Run. The three option values are copied in every case,
 * so an empty string means the option was not given.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QRegularExpression>

namespace dalto {

CommandLine ParseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Dalto Panel operates a programmable DC power supply."));
    const QCommandLineOption config(QStringLiteral("config"),
                                    QStringLiteral("Use FILE as the settings file instead of Dalto_Panel.ini."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption programDir(QStringLiteral("program-dir"),
                                        QStringLiteral("Take the program's files (settings, pictures) from DIR."),
                                        QStringLiteral("DIR"));
    const QCommandLineOption bench(QStringLiteral("bench"),
                                   QStringLiteral("Open the Bench window on the supplies of the bench file FILE."),
                                   QStringLiteral("FILE"));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Show the version and exit."));
    parser.addOptions({config, programDir, bench, help, version});

    CommandLine result;
    // parse, unlike process, never prints or exits on its own; main decides what to show and which
    // code to return.
    if (!parser.parse(arguments)) {
        result.action = CommandLine::Action::Fail;
        result.text = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        result.action = CommandLine::Action::Fail;
        result.text = QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first());
    } else if (parser.isSet(help)) {
        // The pattern is anchored at the start of the text, so only the first word after Usage: is
        // replaced, e.g. 'Usage: /opt/x/dalto-panel [options]' becomes 'Usage: dalto-panel
        // [options]'.
        result.action = CommandLine::Action::ShowHelp;
        // The help is made before the application object exists, so name the program here.
        result.text = parser.helpText().replace(QRegularExpression(QStringLiteral("^Usage: \\S+")),
                                                QStringLiteral("Usage: dalto-panel"));
    } else if (parser.isSet(version)) {
        result.action = CommandLine::Action::ShowVersion;
        result.text = QStringLiteral("dalto-panel %1\n").arg(QStringLiteral(DALTO_VERSION_TEXT));
    }
    result.configFile = parser.value(config);
    result.programDir = parser.value(programDir);
    result.benchFile = parser.value(bench);
    return result;
}

} // namespace dalto
