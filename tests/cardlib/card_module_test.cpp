// SPDX-License-Identifier: GPL-3.0-or-later
// Finding and loading the card picture library, and what a failure reports.
#include "platform/card_module.h"
#include "tests/cardlib/library_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include <unistd.h>

namespace {

const QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }
const QString DamagedFolder = QStringLiteral(DAMAGED_LIBRARY_DIR);
const QString NoEntryPointFolder = QStringLiteral(NO_ENTRY_POINT_LIBRARY_DIR);
const QString PlantedFolder = QStringLiteral(PLANTED_LIBRARY_DIR);

class CardModuleLoad : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(scratch_.isValid()); }

    // A folder holding a file qivres1.dll with the given text.
    QString FolderWithTextFile(const QByteArray& text)
    {
        QFile file(QDir(scratch_.path()).absoluteFilePath("qivres1.dll"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return scratch_.path();
    }

    static void ExpectNothingLoaded(const CardModule& module)
    {
        EXPECT_FALSE(module.IsLoaded());
        QImage image;
        EXPECT_FALSE(module.Fetch(1, image));
        EXPECT_TRUE(image.isNull());
    }

    QTemporaryDir scratch_;
};

TEST_F(CardModuleLoad, AbsentLibraryIsNoSuchFile)
{
    CardModule module({scratch_.path()});
    EXPECT_FALSE(module.Load());
    EXPECT_EQ(module.ErrorCode(), 2);
    ExpectNothingLoaded(module);
}

TEST_F(CardModuleLoad, FileThatIsNoLibraryIsNotLoadable)
{
    for (const QByteArray& text : {QByteArray("not a library\n"), QByteArray(),
                                   QByteArray("\x7f"
                                              "ELF",
                                              4) +
                                       QByteArray(200, 'x')}) {
        SCOPED_TRACE(text.left(8).toStdString());
        CardModule module({FolderWithTextFile(text)});
        EXPECT_FALSE(module.Load());
        EXPECT_EQ(module.ErrorCode(), CardModule::NotLoadable);
        EXPECT_EQ(module.ErrorCode(), 8);
        EXPECT_FALSE(module.ErrorText().isEmpty());
        ExpectNothingLoaded(module);
    }
}

// A real library, but built for another processor: the file is found where
// the library belongs, so the reason is that it cannot be loaded, not that
// it is missing.
TEST_F(CardModuleLoad, LibraryForAnotherMachineIsNotLoadable)
{
    const QByteArray foreign = library_files::ForAnotherMachine(QDir(ProgramFolder()).filePath("qivres1.dll"));
    ASSERT_FALSE(foreign.isEmpty());
    CardModule module({FolderWithTextFile(foreign)});
    EXPECT_FALSE(module.Load());
    EXPECT_EQ(module.ErrorCode(), CardModule::NotLoadable);
    ExpectNothingLoaded(module);
}

TEST_F(CardModuleLoad, UnreadableFileIsAccessDenied)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    const QString folder = FolderWithTextFile("whatever");
    QFile::setPermissions(QDir(folder).absoluteFilePath("qivres1.dll"), QFileDevice::WriteOwner);
    CardModule module({folder});
    EXPECT_FALSE(module.Load());
    EXPECT_EQ(module.ErrorCode(), 13);
}

TEST_F(CardModuleLoad, LibraryWithoutTheEntryPointIsNotUsed)
{
    CardModule module({NoEntryPointFolder});
    EXPECT_FALSE(module.Load());
    EXPECT_EQ(module.ErrorCode(), CardModule::NoEntryPoint);
    EXPECT_EQ(module.ErrorCode(), 38);
    ExpectNothingLoaded(module);
}

TEST_F(CardModuleLoad, FoldersAreSearchedInOrder)
{
    struct Case {
        QStringList folders;
        QString expectedFolder;
    };
    const Case cases[] = {
        {{scratch_.path(), DamagedFolder, ProgramFolder()}, DamagedFolder},
        {{ProgramFolder(), DamagedFolder}, ProgramFolder()},
        {{QString(), scratch_.path(), ProgramFolder()}, ProgramFolder()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folders.join(", ").toStdString());
        CardModule module(c.folders);
        ASSERT_TRUE(module.Load());
        EXPECT_EQ(module.ErrorCode(), 0);
        EXPECT_EQ(module.LoadedFrom(), QDir(c.expectedFolder).absoluteFilePath("qivres1.dll"));
    }
}

TEST_F(CardModuleLoad, ABrokenFileFoundFirstStopsTheSearchWithItsReason)
{
    // The file a user finds beside the program is the one that counts; a
    // good copy farther down the search does not hide that it is broken.
    CardModule module({FolderWithTextFile("broken"), ProgramFolder()});
    EXPECT_FALSE(module.Load());
    EXPECT_EQ(module.ErrorCode(), CardModule::NotLoadable);
}

// A library planted where the player happens to be (the current directory)
// never runs: the program loads the library only from its own folder or
// its installation's, and a folder list holds full paths only.
TEST_F(CardModuleLoad, APlantedLibraryInTheCurrentDirectoryNeverRuns)
{
    const QString mark = QDir(scratch_.path()).absoluteFilePath("planted-ran");
    ASSERT_EQ(setenv("TARVOLA_PLANTED_MARK", QFile::encodeName(mark).constData(), 1), 0);
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(PlantedFolder));
    struct Case {
        const char* what;
        std::function<CardModule*()> make;
        bool loads;
    };
    const Case cases[] = {
        {"the program's own search", [] { return new CardModule(); }, true},
        {"a folder without the library", [this] { return new CardModule({scratch_.path()}); }, false},
        {"a relative folder naming the current directory", [] { return new CardModule({QStringLiteral(".")}); }, false},
        {"no folder at all", [] { return new CardModule(QStringList()); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CardModule> module(c.make());
        EXPECT_EQ(module->Load(), c.loads);
        if (c.loads)
            EXPECT_EQ(module->LoadedFrom(), QDir(ProgramFolder()).absoluteFilePath("qivres1.dll"));
        else
            EXPECT_EQ(module->ErrorCode(), CardModule::NotFound);
    }
    QDir::setCurrent(before);
    unsetenv("TARVOLA_PLANTED_MARK");
    EXPECT_FALSE(QFile::exists(mark)) << "the planted library ran";
    // The planted library does run when loaded on purpose: the check above
    // can see it.
    CardModule direct({PlantedFolder});
    ASSERT_EQ(setenv("TARVOLA_PLANTED_MARK", QFile::encodeName(mark).constData(), 1), 0);
    direct.Load();
    unsetenv("TARVOLA_PLANTED_MARK");
    EXPECT_TRUE(QFile::exists(mark));
}

TEST_F(CardModuleLoad, MissingOrDamagedPictureFailsOnlyThatFetch)
{
    CardModule module({DamagedFolder});
    ASSERT_TRUE(module.Load());
    QImage image;
    EXPECT_FALSE(module.Fetch(55, image)) << "the library has no picture 55";
    EXPECT_TRUE(image.isNull());
    EXPECT_FALSE(module.Fetch(56, image)) << "picture 56's bytes are no picture";
    EXPECT_TRUE(image.isNull());
    EXPECT_TRUE(module.Fetch(54, image));
    EXPECT_EQ(image.size(), QSize(72, 96));
    EXPECT_TRUE(module.Fetch(1, image));
    EXPECT_TRUE(module.IsLoaded()) << "a missing picture does not unload the library";
}

// Pictures the library says it has but whose bytes are no usable picture:
// a header claiming 100000 x 100000 pixels (refused before anything that
// size is allocated), no pointer, no bytes.
TEST_F(CardModuleLoad, BadPicturesFailOnlyTheirFetch)
{
    CardModule module({QStringLiteral(BAD_PICTURES_LIBRARY_DIR)});
    ASSERT_TRUE(module.Load());
    for (int number : {53, 55, 56}) {
        QImage image;
        EXPECT_FALSE(module.Fetch(number, image)) << number;
        EXPECT_TRUE(image.isNull()) << number;
    }
    QImage image;
    EXPECT_TRUE(module.Fetch(1, image));
    EXPECT_EQ(image.size(), QSize(72, 96));
}

TEST_F(CardModuleLoad, ReleaseAndLoadAgain)
{
    CardModule module({ProgramFolder()});
    ASSERT_TRUE(module.Load());
    module.Release();
    ExpectNothingLoaded(module);
    EXPECT_TRUE(module.LoadedFrom().isEmpty());
    module.Release(); // releasing twice is harmless

    ASSERT_TRUE(module.Load());
    ASSERT_TRUE(module.Load()) << "loading while loaded replaces the old handle";
    QImage image;
    EXPECT_TRUE(module.Fetch(52, image));
}

TEST_F(CardModuleLoad, FailedLoadAfterASuccessLeavesNothingLoaded)
{
    CardModule module({ProgramFolder()});
    ASSERT_TRUE(module.Load());
    EXPECT_FALSE(module.Load("no-such-library.dll"));
    EXPECT_EQ(module.ErrorCode(), 2);
    ExpectNothingLoaded(module);
}

} // namespace
