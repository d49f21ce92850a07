// SPDX-License-Identifier: GPL-3.0-or-later
// Loading the card picture library at the first idle moment, and what the
// player sees when the library or one of its pictures is missing.
#include "tests/game2/paint_fixture.h"

#include "game2/core/deal.h"
#include "platform/current_dir.h"
#include "tests/cardlib/library_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <ostream>

#include <unistd.h>

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

constexpr unsigned TableGreen = 0x009900;

} // namespace

class CardLibraryTest : public PaintWindowTest {
protected:
    const game2::Table& table() const { return form->Session().Table(); }
    const game2::CardLayout& Cards() const { return form->Geometry().Cards; }

    // A dealt table, painted in full.
    void DealAndPaint(std::uint32_t seed)
    {
        game2::Table t = table();
        game2::ClearTable(t, Cards());
        game2::RandomSeed(t, seed);
        game2::ShuffleCards(t);
        game2::DealCards(t, Cards());
        t.FullRepaint = true;
        form->Session().LayTable(t);
        form->TableArea()->FormPaint();
    }

    // No card picture anywhere: the empty Piles and the dealt Columns show
    // the table colour only.
    void ExpectNoPicturesDrawn()
    {
        DealAndPaint(9);
        for (int i = 0; i < game2::PileCount; ++i)
            EXPECT_EQ(Pixel(form->TableArea()->WindowImage(), table().Piles[i].x + 36, table().Piles[i].y + 48),
                      TableGreen)
                << "Pile " << i;
        for (int k = 0; k < game2::ColumnCount; ++k)
            EXPECT_EQ(Pixel(form->TableArea()->WindowImage(), Cards().ColumnX(k) + 36, Cards().SlotY(0) + 48),
                      TableGreen)
                << "Column " << k;
    }

    void ExpectLoadFailureBoxes(const QString& codeText, bool withDirectory)
    {
        ASSERT_EQ(messages.size(), withDirectory ? 3u : 2u);
        EXPECT_EQ(messages[0].text, "Unable to load 'QivRes1.DLL'.");
        EXPECT_EQ(messages[0].caption, "DLL Load Error");
        EXPECT_EQ(messages[0].icon, MsgIcon::Error);
        EXPECT_EQ(messages[0].buttons, MsgButtons::Ok);
        EXPECT_EQ(messages[1].text, codeText);
        EXPECT_EQ(messages[1].caption, "QivRes1.DLL");
        EXPECT_EQ(messages[1].icon, MsgIcon::Information);
        EXPECT_EQ(messages[1].buttons, MsgButtons::Ok);
        if (withDirectory) {
            EXPECT_EQ(messages[2].text, platform::CurrentDirectory());
            EXPECT_EQ(messages[2].caption, "Current Directory");
            EXPECT_EQ(messages[2].icon, MsgIcon::None);
            EXPECT_EQ(messages[2].buttons, MsgButtons::Ok);
        }
    }
};

TEST_F(CardLibraryTest, BuiltLibraryLoadsAtFirstIdleMomentAndEmptyPilesAppear)
{
    OpenConfigured(nullptr);
    EXPECT_TRUE(form->TableArea()->CardLibraryLoaded());
    EXPECT_FALSE(form->TableArea()->CardLibraryFailed());
    EXPECT_EQ(form->StatusText(StatusPanel::Centre), "Library used: QivRes1.DLL");
    EXPECT_TRUE(messages.empty());
    // The window was painted again once the pictures could be drawn.
    for (int i = 0; i < game2::PileCount; ++i) {
        const QImage picture = Picture(53 + table().PileSuit[i]);
        EXPECT_EQ(Pixel(form->TableArea()->WindowImage(), table().Piles[i].x + 36, table().Piles[i].y + 48),
                  Pixel(picture, 36, 48))
            << i;
    }
}

struct LoadFailure {
    const char* name;
    // Points the window at the library to try; `folder` is an empty
    // temporary folder the case may fill.
    void (*setUp)(TForm1& form, const QString& folder);
    const char* codeText;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LoadFailure& failure, std::ostream* out) { *out << failure.name; }

class CardLibraryLoadFailureTest : public CardLibraryTest, public ::testing::WithParamInterface<LoadFailure> { };

TEST_P(CardLibraryLoadFailureTest, ThreeBoxesOncePerRunThenNoPictures)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (int i = 0; i < 3; ++i)
        Expect(MsgAnswer::Ok);
    OpenConfigured([&](TForm1& f) { GetParam().setUp(f, folder.path()); });
    if (HasFatalFailure())
        return;
    RunIdle();
    EXPECT_TRUE(form->TableArea()->CardLibraryFailed());
    EXPECT_FALSE(form->TableArea()->CardLibraryLoaded());
    EXPECT_NE(form->StatusText(StatusPanel::Centre), "Library used: QivRes1.DLL");
    ExpectLoadFailureBoxes(GetParam().codeText, true);
    ExpectNoPicturesDrawn();
    // Asking again directly changes nothing either.
    form->LoadCardLibrary();
    RunIdle();
    EXPECT_EQ(messages.size(), 3u);
    EXPECT_FALSE(form->TableArea()->CardLibraryLoaded());
}

const LoadFailure LoadFailures[] = {
    {"Absent", [](TForm1& form, const QString&) { form.TableArea()->Pictures().SetLibrary("qivres1_absent.dll", {}); },
     "Error code: 2H / 2"},
    {"NotALibrary",
     [](TForm1& form, const QString& folder) {
         QFile file(QDir(folder).filePath("qivres1.dll"));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.write("MZ these are not the pictures you are looking for");
         file.close();
         form.TableArea()->Pictures().SetLibrary("qivres1.dll", {folder});
     },
     "Error code: 8H / 8"},
    {"EmptyFile",
     [](TForm1& form, const QString& folder) {
         QFile file(QDir(folder).filePath("qivres1.dll"));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         file.close();
         form.TableArea()->Pictures().SetLibrary("qivres1.dll", {folder});
     },
     "Error code: 8H / 8"},
    {"ForAnotherMachine",
     [](TForm1& form, const QString& folder) {
         const QByteArray foreign =
             library_files::ForAnotherMachine(QDir(QCoreApplication::applicationDirPath()).filePath("qivres1.dll"));
         ASSERT_FALSE(foreign.isEmpty());
         QFile file(QDir(folder).filePath("qivres1.dll"));
         ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         ASSERT_EQ(file.write(foreign), foreign.size());
         file.close();
         form.TableArea()->Pictures().SetLibrary("qivres1.dll", {folder});
     },
     "Error code: 8H / 8"},
    {"WithoutEntryPoint",
     [](TForm1& form, const QString&) {
         form.TableArea()->Pictures().SetLibrary("qivres1.dll", {QString(NO_ENTRY_POINT_LIBRARY_DIR)});
     },
     "Error code: 26H / 38"},
};

INSTANTIATE_TEST_SUITE_P(Libraries, CardLibraryLoadFailureTest, ::testing::ValuesIn(LoadFailures),
                         [](const ::testing::TestParamInfo<LoadFailure>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(CardLibraryTest, UnknownCurrentDirectoryLeavesOutItsBox)
{
    // A current directory that no longer exists cannot be read. The test
    // goes back home however it ends.
    const QByteArray home = QFile::encodeName(QDir::currentPath());
    struct BackHome {
        const QByteArray& home;
        ~BackHome() { EXPECT_EQ(::chdir(home.constData()), 0); }
    } backHome{home};
    QTemporaryDir gone;
    ASSERT_TRUE(gone.isValid());
    ASSERT_EQ(::chdir(QFile::encodeName(gone.path()).constData()), 0);
    ASSERT_TRUE(QDir().rmdir(gone.path()));
    ASSERT_TRUE(platform::CurrentDirectory().isEmpty());

    Expect(MsgAnswer::Ok);
    Expect(MsgAnswer::Ok);
    OpenConfigured([](TForm1& f) { f.TableArea()->Pictures().SetLibrary("qivres1_absent.dll", {}); });
    ExpectLoadFailureBoxes("Error code: 2H / 2", false);
    EXPECT_TRUE(form->TableArea()->CardLibraryFailed());
}

// The damaged library lacks picture 55, the empty Spades Pile (Pile 3 with
// the default suit order).
TEST_F(CardLibraryTest, MissingPictureIsReportedOnceAndStopsAllDrawing)
{
    Expect(MsgAnswer::Ok);
    OpenConfigured(
        [](TForm1& f) { f.TableArea()->Pictures().SetLibrary("qivres1.dll", {QString(DAMAGED_LIBRARY_DIR)}); });
    EXPECT_TRUE(form->TableArea()->CardLibraryLoaded());
    // The repaint that follows the load draws the empty Piles and meets the
    // missing picture.
    ASSERT_TRUE(tests::SpinUntil([this] { return !messages.empty(); }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Load Error from DLL: Bitmap number 55");
    EXPECT_EQ(messages[0].caption, "QivRes1.DLL");
    EXPECT_EQ(messages[0].icon, MsgIcon::Error);
    EXPECT_TRUE(form->TableArea()->CardLibraryFailed());
    EXPECT_TRUE(form->TableArea()->CardLibraryLoaded()) << "the library stays loaded";

    // Piles 1 and 2 were drawn before the failure, Pile 4 never.
    const QImage hearts = Picture(53);
    EXPECT_EQ(Pixel(form->TableArea()->WindowImage(), table().Piles[0].x + 36, table().Piles[0].y + 48),
              Pixel(hearts, 36, 48));
    EXPECT_EQ(Pixel(form->TableArea()->WindowImage(), table().Piles[3].x + 36, table().Piles[3].y + 48), TableGreen);

    // Later paints draw no card and ask for no picture again.
    DealAndPaint(4);
    RunIdle();
    EXPECT_EQ(messages.size(), 1u);
    for (int k = 0; k < game2::ColumnCount; ++k)
        EXPECT_EQ(Pixel(form->TableArea()->WindowImage(), Cards().ColumnX(k) + 36, Cards().SlotY(0) + 48), TableGreen)
            << k;
}

struct BadPicture {
    const char* name;
    const char* libraryFolder;
    int suit; // Pile 1 takes this suit, so its empty picture 53 + suit is the first one drawn
};

void PrintTo(const BadPicture& picture, std::ostream* out) { *out << picture.name; }

class CardLibraryBadPictureTest : public CardLibraryTest, public ::testing::WithParamInterface<BadPicture> {
protected:
    // The stored suit order begins with `suit`: the empty Pile 1 shows
    // picture 53 + suit, and it is drawn before any other.
    static void SuitOrderStartingWith(int suit)
    {
        game2::SettingsFields fields;
        game2::LoadSettings(fields); // first run: writes the defaults
        fields.PileSuit[0] = suit;
        for (int i = 1, next = 0; i < 4; ++i, ++next) {
            if (next == suit)
                ++next;
            fields.PileSuit[i] = next;
        }
        game2::SavePileSuits(fields);
    }
};

// A picture the library hands out but that cannot be drawn is reported like
// a missing one: once, by its number, and no card is drawn after it.
TEST_P(CardLibraryBadPictureTest, IsReportedOnceAndStopsAllDrawing)
{
    SuitOrderStartingWith(GetParam().suit);
    Expect(MsgAnswer::Ok);
    const QString folder = GetParam().libraryFolder;
    OpenConfigured([&](TForm1& f) { f.TableArea()->Pictures().SetLibrary("qivres1.dll", {folder}); });
    EXPECT_TRUE(form->TableArea()->CardLibraryLoaded());
    ASSERT_TRUE(tests::SpinUntil([this] { return !messages.empty(); }));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, QString("Load Error from DLL: Bitmap number %1").arg(53 + GetParam().suit));
    EXPECT_EQ(messages[0].caption, "QivRes1.DLL");
    EXPECT_EQ(messages[0].icon, MsgIcon::Error);
    EXPECT_EQ(messages[0].buttons, MsgButtons::Ok);
    EXPECT_TRUE(form->TableArea()->CardLibraryFailed());
    EXPECT_TRUE(form->TableArea()->CardLibraryLoaded()) << "the library stays loaded";
    ExpectNoPicturesDrawn();
    RunIdle();
    EXPECT_EQ(messages.size(), 1u);
}

const BadPicture BadPictures[] = {
    {"ClaimsHugeSize", BAD_PICTURES_LIBRARY_DIR, 0}, {"WrongSize", BAD_PICTURES_LIBRARY_DIR, 1},
    {"NoPointer", BAD_PICTURES_LIBRARY_DIR, 2},      {"NoBytes", BAD_PICTURES_LIBRARY_DIR, 3},
    {"NotAPicture", DAMAGED_LIBRARY_DIR, 3},
};

INSTANTIATE_TEST_SUITE_P(Pictures, CardLibraryBadPictureTest, ::testing::ValuesIn(BadPictures),
                         [](const ::testing::TestParamInfo<BadPicture>& info) { return std::string(info.param.name); });
