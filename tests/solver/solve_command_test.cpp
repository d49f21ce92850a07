// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line, run as a process: a census range, bad
// arguments (status 2, a message on standard error, no window), --help
// and --version. No display is set: a command that tried to open a window
// would fail.
#include "game2/solver/numbered_deal.h"
#include "game2/solver/solver_move.h"
#include "tests/solver/core_replay.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int status = -1;
    QString out;
    QString err;
};

ProgramRun Tarvola(const QStringList& arguments)
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TARVOLA_PROGRAM), arguments);
    ProgramRun run;
    if (!program.waitForFinished(120000) || program.exitStatus() != QProcess::NormalExit)
        return run;
    run.status = program.exitCode();
    run.out = QString::fromUtf8(program.readAllStandardOutput());
    run.err = QString::fromUtf8(program.readAllStandardError());
    return run;
}

TEST(SolveCommandTest, ARangePrintsOneLinePerDealInOrderAndASummary)
{
    const ProgramRun run = Tarvola({"--solve", "5-9", "--limit", "3000", "--jobs", "2"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 6) << run.out.toStdString();
    int won = 0;
    for (int i = 0; i < 5; ++i) {
        const std::uint32_t deal = 5 + i;
        const QStringList words = lines[i].split(' ');
        ASSERT_GE(words.size(), 2);
        EXPECT_EQ(words[0], QString::number(deal));
        if (words[1] != "won") {
            EXPECT_TRUE(lines[i] == QString("%1 lost").arg(deal) ||
                        lines[i] == QString("%1 unknown (time)").arg(deal) ||
                        lines[i] == QString("%1 unknown (memory)").arg(deal))
                << lines[i].toStdString();
            continue;
        }
        ++won;
        // "N won M: <moves>": M tokens that win deal N.
        ASSERT_TRUE(words[2].endsWith(':')) << lines[i].toStdString();
        const auto line = game2::solver::ParseLine(lines[i].section(':', 1).toStdString());
        ASSERT_TRUE(line) << lines[i].toStdString();
        EXPECT_EQ(words[2].chopped(1).toULong(), line->size());
        EXPECT_EQ(game2::solver::testing::ReplayToWin(game2::solver::NumberedDeal(deal), *line, true), "")
            << lines[i].toStdString();
    }
    EXPECT_GE(won, 3);
    EXPECT_TRUE(lines[5].startsWith(QString("won %1, lost ").arg(won))) << lines[5].toStdString();
    EXPECT_TRUE(lines[5].contains("; total time ") && lines[5].contains(", median time ") &&
                lines[5].contains(" ms; winning lines mean ") && lines[5].contains(" moves, median "))
        << lines[5].toStdString();
}

TEST(SolveCommandTest, BadArgumentsEndWithStatusTwoAndAMessage)
{
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--solve", "abc"}, "bad deal range"},
        {{"--solve", "4294967296"}, "bad deal range"},
        {{"--solve", "9-5"}, "LAST is below FIRST"},
        {{"--solve", "1-2-3"}, "bad deal range"},
        {{"--solve", "-1"}, "bad deal range"},
        {{"--solve", "1", "--limit", "0"}, "bad time limit"},
        {{"--solve", "1", "--jobs", "x"}, "bad number of jobs"},
        {{"--solve", "1", "--memory", "0"}, "bad memory size"},
        {{"--solve", "1", "--memory", "-5"}, "bad memory size"},
        {{"--solve", "1", "--memory", "1.5"}, "bad memory size"},
        {{"--solve", "1", "--memory", "16777217"}, "bad memory size"},
        {{"--solve", "1", "--memory"}, "Missing value"},
        {{"--memory", "100"}, "go with --solve"},
        {{"--deal", "4294967296"}, "bad deal number"},
        {{"--deal", "12a"}, "bad deal number"},
        {{"--deal", "-3"}, "bad deal number"},
        {{"--deal"}, "Missing value"},
        {{"--limit", "10"}, "go with --solve"},
        {{"--frobnicate"}, "Unknown option"},
        {{"stray"}, "unexpected argument"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = Tarvola(c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.status, 2) << what;
        EXPECT_TRUE(run.out.isEmpty()) << what;
        EXPECT_TRUE(run.err.contains(c.message)) << what << ": " << run.err.toStdString();
    }
}

TEST(SolveCommandTest, HelpAndVersion)
{
    const ProgramRun help = Tarvola({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option :
         {"--deal <N>", "--solve <FIRST[-LAST]>", "--limit <MS>", "--jobs <N>", "--memory <MB>", "--version"})
        EXPECT_TRUE(help.out.contains(option)) << option;
    // Qt's own options are accepted but not listed among the program's.
    EXPECT_FALSE(help.out.contains("-platform"));
    const ProgramRun version = Tarvola({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "Tarvola - Orvant Edition, V2.0 2.0\n");
}

// A good deal number goes on to the window: the program is still running
// (headless, with a settings folder of its own) when the test ends it.
TEST(SolveCommandTest, AGoodDealNumberOpensTheWindow)
{
    QTemporaryDir config;
    ASSERT_TRUE(config.isValid());
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", config.path());
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(TARVOLA_PROGRAM), {"--deal", "4294967295"});
    ASSERT_TRUE(program.waitForStarted());
    EXPECT_FALSE(program.waitForFinished(1500)) << program.readAllStandardError().toStdString();
    program.kill();
    program.waitForFinished();
}

// --memory is shared among the jobs: 6 MB over 3 jobs leaves each search
// 2 MiB, which a hard deal fills long before its minute is up; the same
// deal with the whole default budget runs out of time instead.
TEST(SolveCommandTest, TheMemoryIsSharedAmongTheJobs)
{
    const ProgramRun small = Tarvola({"--solve", "21138", "--limit", "60000", "--jobs", "3", "--memory", "6"});
    ASSERT_EQ(small.status, 0) << small.err.toStdString();
    EXPECT_TRUE(small.out.startsWith("21138 unknown (memory)\n")) << small.out.toStdString();
    const ProgramRun timed = Tarvola({"--solve", "21138", "--limit", "300", "--jobs", "3"});
    ASSERT_EQ(timed.status, 0) << timed.err.toStdString();
    EXPECT_TRUE(timed.out.startsWith("21138 unknown (time)\n")) << timed.out.toStdString();
}

TEST(SolveCommandTest, QtOptionsStillPassThroughToACensus)
{
    const ProgramRun run = Tarvola({"-platform", "offscreen", "--solve", "7", "--jobs", "1"});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("7 ")) << run.out.toStdString();
}

} // namespace
