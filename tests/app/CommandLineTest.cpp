// The program's options.

#include "app/CommandLine.h"

#include <gtest/gtest.h>

using namespace dalto;

TEST(CommandLineTest, OptionsAndTheirActions)
{
    // Each option with a value takes the next argument. benchFile stays empty unless --bench is
    // given.
    const CommandLine run = ParseCommandLine({"dalto-panel", "--config", "/tmp/a.ini", "--program-dir", "/opt/d"});
    EXPECT_EQ(run.action, CommandLine::Action::Run);
    EXPECT_EQ(run.configFile, "/tmp/a.ini");
    EXPECT_EQ(run.programDir, "/opt/d");
    EXPECT_TRUE(run.benchFile.isEmpty());
    EXPECT_EQ(ParseCommandLine({"dalto-panel", "--bench", "lab.ini"}).benchFile, "lab.ini");

    const CommandLine help = ParseCommandLine({"/usr/bin/dalto-panel", "--help"});
    EXPECT_EQ(help.action, CommandLine::Action::ShowHelp);
    // The usage line shows the bare program name even when argv[0] is a full path.
    EXPECT_TRUE(help.text.startsWith("Usage: dalto-panel")) << help.text.toStdString();
    EXPECT_TRUE(help.text.contains("--config <FILE>"));

    const CommandLine version = ParseCommandLine({"dalto-panel", "--version"});
    EXPECT_EQ(version.action, CommandLine::Action::ShowVersion);
    EXPECT_EQ(version.text, QStringLiteral("dalto-panel " DALTO_VERSION_TEXT "\n"));

    // An unknown option, a stray positional argument and an option missing its value each give
    // Fail rather than Run.
    EXPECT_EQ(ParseCommandLine({"dalto-panel", "--bogus"}).action, CommandLine::Action::Fail);
    EXPECT_EQ(ParseCommandLine({"dalto-panel", "extra"}).action, CommandLine::Action::Fail);
    EXPECT_EQ(ParseCommandLine({"dalto-panel", "--config"}).action, CommandLine::Action::Fail);
}
