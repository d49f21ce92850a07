// The card picture library: loading it at the first idle moment, fetching
// one picture per card drawn, and what the player is told when the library
// or one of its pictures is missing.
#include "game2/form1.h"

#include "platform/card_module.h"
#include "platform/current_dir.h"
#include "platform/message_box.h"
#include "game2/table_area.h"

using platform::MsgButtons;
using platform::MsgIcon;

bool TForm1::CardLibraryLoaded() const { return CardLibrary && CardLibrary->IsLoaded(); }

void TForm1::LoadCardLibrary()
{
    // The window is closing: nothing will be drawn any more.
    if (ImagesReleased || CardLibraryLoaded() || CardLibraryFailed)
        return;

    // 1. Where the program runs; shown to the player when the load fails.
    const QString currentDir = platform::CurrentDirectory();

    // 2. The program's own folder, the current directory, then the system's
    // search (or the folders a test names).
    auto module = CardLibraryFolders.isEmpty() ? std::make_unique<CardModule>()
                                               : std::make_unique<CardModule>(CardLibraryFolders);
    if (module->Load(CardLibraryName)) {
        // 3. Loaded.
        CardLibrary = std::move(module);
        SetStatusText(1, "Library used: QivRes1.DLL");
        // Paints before this moment could draw no pictures (the empty
        // Piles): the table is painted again as if uncovered.
        if (TableArea)
            TableArea->update();
        return;
    }

    // 4. Not loadable. The failure is final for this run; it is marked
    // before the boxes because their modal loops go idle, and the idle
    // handler must not start a second attempt meanwhile.
    CardLibraryFailed = true;
    const int code = module->ErrorCode();
    platform::ShowMessage("Unable to load 'QivRes1.DLL'.", "DLL Load Error", MsgIcon::Error, MsgButtons::Ok, this);
    platform::ShowMessage(QString("Error code: %1H / %2").arg(code, 0, 16).arg(code), "QivRes1.DLL",
                          MsgIcon::Information, MsgButtons::Ok, this);
    if (!currentDir.isEmpty())
        platform::ShowMessage(currentDir, "Current Directory", MsgIcon::None, MsgButtons::Ok, this);
}

bool TForm1::FetchPicture(int number, QImage& out)
{
    if (!CardLibraryLoaded() || CardLibraryFailed)
        return false;
    if (CardLibrary->Fetch(number, out))
        return true;
    // A missing picture stops all card drawing for this run. Marked before
    // the box: its modal loop may paint, and that paint must not ask again.
    CardLibraryFailed = true;
    platform::ShowMessage(QString("Load Error from DLL: Bitmap number %1").arg(number), "QivRes1.DLL",
                          MsgIcon::Error, MsgButtons::Ok, this);
    return false;
}

void TForm1::ReleaseCardLibrary()
{
    if (CardLibrary)
        CardLibrary->Release();
    CardLibrary.reset();
}
