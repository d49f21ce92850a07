// SPDX-License-Identifier: GPL-3.0-or-later
// Settings files the game cannot use. Each is met with the store's own
// message naming a value, never a crash or a wait without end, and the file
// stays exactly as it was: only a true first run writes the defaults.
//
// Covered elsewhere and not repeated here: a value of the wrong type
// (settings_ops_test: ANonIntegerStopsTheLoad; settings_store_test:
// IntegersAreStrict32BitDecimal, ValueThatIsNotTextIsTheWrongType), values
// out of range (settings_ops_test: SpeedOutOfRange..., SuitOrderThatIs...,
// NegativeCounters...), a folder in the file's place (settings_ops_test:
// UnreadableSettingsFileIsNotOverwritten), a file holding only comments
// (settings_store_test: KeyExistsOnlyWhenTheFileHoldsAValue).
#include "settings/settings_ops.h"
#include "tests/settings/settings_test_env.h"
#include "tests/support/file_modes.h"

#include <QFileInfo>

#include <sys/stat.h>

#include <functional>
#include <utility>

namespace game2::test {
namespace {

// What stands at the settings file's place, as bytes or as what kind of
// entry it is; compared before and after.
struct Entry {
    QByteArray bytes;
    QString kind;
    bool operator==(const Entry&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Entry& e)
{
    return out << e.kind.toStdString() << ", " << e.bytes.size() << " bytes";
}

class BadSettingsFileTest : public SettingsTest {
protected:
    Entry Look() const
    {
        const QFileInfo info(IniPath());
        Entry e;
        if (info.isSymLink())
            e.kind = "link to " + info.symLinkTarget();
        else if (info.isDir())
            e.kind = "folder";
        else if (info.isFile())
            e.kind = "file";
        else if (info.exists())
            e.kind = "special";
        else
            e.kind = "nothing";
        if (e.kind == "file") {
            QFile file(IniPath());
            if (file.open(QIODevice::ReadOnly))
                e.bytes = file.readAll();
        }
        return e;
    }

    // The message the settings failure gives, or "(none)".
    template <typename Operation> static std::string MessageOf(Operation operation)
    {
        try {
            operation();
        } catch (const SettingsError& e) {
            return e.what();
        }
        return "(none)";
    }

    void MakeProjectsFolder() const { ASSERT_TRUE(QDir().mkpath(ConfigDir() + "/Projects")); }
};

// A folder made read-only for as long as this lives.
class ReadOnly {
public:
    explicit ReadOnly(QString folder) : folder_(std::move(folder))
    {
        EXPECT_TRUE(QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }
    ~ReadOnly()
    {
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ReadOnly(const ReadOnly&) = delete;
    ReadOnly& operator=(const ReadOnly&) = delete;

private:
    QString folder_;
};

struct BadFile {
    const char* name;
    // Puts the bad file in place.
    std::function<void(const QString& path)> make;
    // Whether the case is about file modes, which need FileModesBind.
    bool needsModes = false;
    // Whether a recording is refused as well. A file of garbage that holds
    // something like values can be written into (the game never gets that
    // far: its start ends on the load).
    bool savesRefused = true;
};

// The start fails with the message naming the first value, the fields and
// the file stay as they were, and a recording of results is refused too.
// Nothing hangs: a pipe is never opened, a device never read.
TEST_F(BadSettingsFileTest, FileThatCannotBeReadStopsTheStartAndStaysAsItIs)
{
    // Random bytes: lines, some with '=' in them, make values of names
    // the game does not know.
    QByteArray garbage(4096, '\0');
    for (int i = 0; i < garbage.size(); ++i)
        garbage[i] = char((i * 131 + 7) & 0xff);
    auto write = [](const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    };
    const BadFile cases[] = {
        {"NUL bytes (what a power cut can leave)", [&](const QString& path) { write(path, QByteArray(4096, '\0')); }},
        {"binary garbage", [&](const QString& path) { write(path, garbage); }, false, false},
        {"10 MB file",
         [&](const QString& path) { write(path, FullFile() + "; " + QByteArray(10 * 1024 * 1024, 'x') + "\n"); }},
        {"unreadable file",
         [&](const QString& path) {
             write(path, FullFile());
             ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::WriteOwner));
         },
         true},
        {"named pipe", [](const QString& path) { ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0); }},
        {"link to a device", [](const QString& path) { ASSERT_TRUE(QFile::link("/dev/zero", path)); }},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir(ConfigDir() + "/Projects").removeRecursively());
        MakeProjectsFolder();
        c.make(IniPath());
        if (HasFatalFailure())
            return;
        const Entry before = Look();

        SettingsStore::ClearWriteLog();
        SettingsFields f;
        f.GamesWon = 77;
        std::string loadMessage;
        std::string saveMessage;
        {
            tests::FileModesBind modes;
            if (c.needsModes) {
                ASSERT_TRUE(modes.Active()) << "cannot make file modes bind on this thread";
                ASSERT_FALSE(QFile(IniPath()).open(QIODevice::ReadOnly)) << "the file can still be read";
            }
            loadMessage = MessageOf([&] { LoadSettings(f); });
            if (c.savesRefused)
                saveMessage = MessageOf([&] { SaveResults(f); });
        }
        EXPECT_EQ(loadMessage, "Failed to get data for 'OrigCardSize'");
        EXPECT_EQ(f.GamesWon, 77) << "fields changed by a failed load";
        if (c.savesRefused) {
            EXPECT_EQ(saveMessage, "Failed to set data for 'Games Won'");
        }
        EXPECT_TRUE(SettingsStore::WriteLog().empty());
        EXPECT_EQ(Look(), before);
    }
}

// An empty file is what a first run killed before its first write leaves
// (Qt creates the file before it replaces it): nothing was ever stored, so
// the start is a first run.
TEST_F(BadSettingsFileTest, EmptyFileIsAFirstRun)
{
    for (const QByteArray& text : {QByteArray(), QByteArray("\n\n  \r\n"), QByteArray("[General]\n")}) {
        SCOPED_TRACE(text.toStdString());
        WriteRaw(text);
        SettingsStore::ClearWriteLog();
        SettingsFields f;
        f.GamesWon = 77;
        EXPECT_EQ(MessageOf([&] { LoadSettings(f); }), "(none)");
        EXPECT_EQ(f.GamesWon, 0);
        EXPECT_EQ(SettingsStore::WriteLog().size(), 16u);
        EXPECT_EQ(RawValues().size(), 16u);
    }
}

// A config folder that may not be written: the settings load, and every
// recording gives its message naming its first value and leaves the file
// alone.
TEST_F(BadSettingsFileTest, ReadOnlyConfigFolderKeepsTheFile)
{
    WriteRaw(FullFile());
    const QString folder = ConfigDir() + "/Projects";
    ReadOnly readOnly(folder);
    tests::FileModesBind modes;
    ASSERT_TRUE(modes.Active()) << "cannot make file modes bind on this thread";
    ASSERT_FALSE(QFile(folder + "/probe").open(QIODevice::WriteOnly)) << "the folder can still be written";

    const QByteArray before = ReadRaw();
    SettingsFields f;
    ASSERT_EQ(MessageOf([&] { LoadSettings(f); }), "(none)");
    EXPECT_EQ(f.GamesWon, 12);
    const std::pair<std::function<void(const SettingsFields&)>, const char*> saves[] = {
        {SaveDisplayOptions, "TimeDisplay"},
        {SaveBitmapPath, "SWBmpPath"},
        {SavePileSuits, "PileSuit 0"},
        {SaveSpeed, "SpeedSlider"},
        {SaveResults, "Games Won"}};
    ++f.GamesWon;
    for (const auto& [save, name] : saves)
        EXPECT_EQ(MessageOf([&] { save(f); }), std::string("Failed to set data for '") + name + "'");
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
    EXPECT_EQ(ReadRaw(), before);
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Zuvuvoz2.0.ini"});
}

// A first run whose config folder may not be written cannot store its
// defaults and says so; nothing is created.
TEST_F(BadSettingsFileTest, FirstRunInAReadOnlyConfigFolder)
{
    ReadOnly readOnly(ConfigDir());
    tests::FileModesBind modes;
    ASSERT_TRUE(modes.Active()) << "cannot make file modes bind on this thread";
    SettingsFields f;
    EXPECT_EQ(MessageOf([&] { LoadSettings(f); }), "Failed to set data for 'OrigCardSize'");
    EXPECT_TRUE(SettingsStore::WriteLog().empty());
    EXPECT_TRUE(QDir(ConfigDir()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

} // namespace
} // namespace game2::test
