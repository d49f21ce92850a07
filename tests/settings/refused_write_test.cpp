// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the settings file refuses, and odd files beside it.
//
// A write the file refused is not written later by some other write: each
// result is counted exactly once, and what another copy wrote in between
// stays. A named pipe or a link where the program keeps its lock files
// fails the recording with its message instead of holding it for good;
// files of the player's beside the settings file are never touched.
//
// Every recording runs in a child process, so that a recording that hangs
// fails the test instead of the whole run, and so that the child can run
// as an ordinary user, for whom the modes of files bind (root writes a
// read-only file as it pleases).
#include "Stats1/results.h"
#include "settings/settings_ops.h"
#include "tests/settings/settings_test_env.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace game2::test {
namespace {

constexpr uid_t OrdinaryUser = 65534; // "nobody"
constexpr int LongestRun = 30000;     // ms; far above the 5 s lock wait

// Runs `body` in a child process and gives back what it wrote, or
// "(hung)" when it did not end in time (it is then killed), or
// "(no report)" when it ended without writing anything.
template <typename Body> std::string InChild(Body body)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "(no pipe)";
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        const std::string report = body();
        const ssize_t written = ::write(pipeFds[1], report.data(), report.size());
        ::_exit(written == ssize_t(report.size()) ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string report;
    bool ended = false;
    for (;;) {
        pollfd p{pipeFds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, LongestRun);
        if (ready <= 0)
            break;
        char buffer[512];
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) {
            ended = true;
            break;
        }
        report.append(buffer, size_t(n));
    }
    ::close(pipeFds[0]);
    if (!ended)
        ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    if (!ended)
        return "(hung)";
    return report.empty() ? "(no report)" : report;
}

// The message of a recording of a loss, or "(none)".
std::string RecordLoss(SettingsFields& f)
{
    try {
        RecordResults(f, stats1::AddLoss);
    } catch (const SettingsError& e) {
        return e.what();
    }
    return "(none)";
}

class RefusedWriteTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        WriteRaw(FullFile());
        folder_ = QFileInfo(IniPath()).path();
    }

    // A recording of a loss and the counters in the file after it, as a
    // line of the child's report.
    std::string RecordLossLine(SettingsFields& f) const
    {
        const std::string message = RecordLoss(f);
        return message + " " + Text(FileCounters()) + "\n";
    }

    QString folder_;
};

// The player's file is made read-only, a game is given up, the file is
// made writable again and two more are given up; another copy may record
// a win while the file is writable again. Each game is counted once, and
// the other copy's win stays.
TEST_F(RefusedWriteTest, ARefusedResultIsCountedOnceAndLosesNoOtherCopysGame)
{
    // Run as root, the child becomes an ordinary user, who must reach the
    // settings folder; run as an ordinary user it stays who it is.
    const bool asRoot = ::geteuid() == 0;
    const QByteArray root = QFile::encodeName(ConfigDir());
    if (asRoot) {
        for (QByteArray path : {root, root + "/Projects", QFile::encodeName(IniPath())})
            ASSERT_EQ(::chown(path.constData(), OrdinaryUser, OrdinaryUser), 0);
        for (QDir up(ConfigDir()); !up.isRoot(); up.cdUp())
            ::chmod(QFile::encodeName(up.path()).constData(), 0755);
    }

    struct Case {
        const char* label;
        bool otherCopyWins;
        const char* expected;
    };
    // The file starts at 12 won, 7 lost, 4 lost in a row.
    const Case cases[] = {
        {"alone", false,
         "(none) counters 12 8 2 0 5\n"
         "Failed to set data for 'Games Won' counters 12 8 2 0 5\n"
         "(none) counters 12 10 2 0 7\n"
         "(none) counters 12 11 2 0 8\n"},
        {"another copy wins meanwhile", true,
         "(none) counters 12 8 2 0 5\n"
         "Failed to set data for 'Games Won' counters 12 8 2 0 5\n"
         "(none) counters 13 10 2 0 2\n"
         "(none) counters 13 11 2 0 3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        WriteRaw(FullFile());
        if (asRoot) {
            ASSERT_EQ(::chown(QFile::encodeName(IniPath()).constData(), OrdinaryUser, OrdinaryUser), 0);
        }
        const std::string report = InChild([&] {
            if (asRoot && (::setgroups(0, nullptr) != 0 || ::setgid(OrdinaryUser) != 0 || ::setuid(OrdinaryUser) != 0))
                return std::string("(still root)");
            const QByteArray file = QFile::encodeName(IniPath());
            std::string out;
            SettingsFields f;
            LoadSettings(f);
            out += RecordLossLine(f);
            ::chmod(file.constData(), 0444);
            out += RecordLossLine(f);
            ::chmod(file.constData(), 0644);
            if (c.otherCopyWins) {
                // The other copy's win on top of what the file held.
                QByteArray text = FullFile();
                text = ReplaceLine(text, "Games Won", "Games Won=13");
                text = ReplaceLine(text, "Games Lost", "Games Lost=8");
                text = ReplaceLine(text, "Streak Type", "Streak Type=1");
                text = ReplaceLine(text, "Streak Wins", "Streak Wins=1");
                text = ReplaceLine(text, "Streak Losses", "Streak Losses=0");
                WriteRaw(text);
            }
            out += RecordLossLine(f);
            out += RecordLossLine(f);
            return out;
        });
        EXPECT_EQ(report, c.expected);
    }
}

// Something other than a regular file where a lock file belongs: a named
// pipe would block whoever opens it until someone opens its other end. The
// recording fails with its message, at once, and the file stays as it was.
// A pipe or a link whose name is that of a new copy of the file is none of
// the program's: it is neither opened nor removed, and the recording goes
// through.
TEST_F(RefusedWriteTest, APipeOrLinkBesideTheFileNeverHoldsARecording)
{
    struct Case {
        const char* name;
        bool link; // a link to a named pipe instead of the pipe
        const char* expected;
    };
    const Case cases[] = {
        {"Zuvuvoz2.0.ini.update-lock", false, "Failed to set data for 'Games Won'"},
        {"Zuvuvoz2.0.ini.update-lock", true, "Failed to set data for 'Games Won'"},
        {"Zuvuvoz2.0.ini.lock", false, "Failed to set data for 'Games Won'"},
        {"Zuvuvoz2.0.ini.lock", true, "Failed to set data for 'Games Won'"},
        {"Zuvuvoz2.0.ini.saving-x7Qz2k", false, "(none)"},
        {"Zuvuvoz2.0.ini.saving-x7Qz2k", true, "(none)"},
        {"Zuvuvoz2.0.ini.x7Qz2k", false, "(none)"},
        {"Zuvuvoz2.0.ini.x7Qz2k", true, "(none)"},
    };
    const QString pipe = ConfigDir() + "/elsewhere.fifo";
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0644), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.link ? " (link)" : " (pipe)"));
        WriteRaw(FullFile());
        const QByteArray odd = QFile::encodeName(folder_ + "/" + c.name);
        ASSERT_EQ(c.link ? ::symlink(QFile::encodeName(pipe).constData(), odd.constData())
                         : ::mkfifo(odd.constData(), 0644),
                  0);
        const std::string message = InChild([] {
            SettingsFields f;
            LoadSettings(f);
            return RecordLoss(f);
        });
        EXPECT_EQ(message, c.expected);
        EXPECT_EQ(FileCounters(),
                  c.expected == std::string("(none)") ? (Counters{12, 8, 2, 0, 5}) : (Counters{12, 7, 2, 0, 4}));
        struct stat st { };
        EXPECT_EQ(::lstat(odd.constData(), &st), 0) << "removed";
        EXPECT_EQ(c.link ? S_ISLNK(st.st_mode) : S_ISFIFO(st.st_mode), true);
        ::unlink(odd.constData());
    }
}

} // namespace
} // namespace game2::test
