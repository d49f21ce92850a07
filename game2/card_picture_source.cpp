#include "game2/card_picture_source.h"

#include "platform/card_module.h"
#include "platform/current_dir.h"
#include "platform/message_box.h"

using platform::MsgButtons;
using platform::MsgIcon;

CardPictureSource::CardPictureSource(QWidget* owner) : owner_(owner) {}

CardPictureSource::~CardPictureSource() = default;

void CardPictureSource::SetLibrary(const QString& fileName, const QStringList& folders)
{
    fileName_ = fileName;
    folders_ = folders;
}

bool CardPictureSource::Loaded() const { return module_ && module_->IsLoaded(); }

bool CardPictureSource::Load()
{
    if (Loaded() || failed_)
        return Loaded();

    // Where the program runs; shown to the player when the load fails.
    const QString currentDir = platform::CurrentDirectory();

    // The program's own folder, the current directory, then the system's
    // search (or the folders a test names).
    auto module = folders_.isEmpty() ? std::make_unique<CardModule>() : std::make_unique<CardModule>(folders_);
    if (module->Load(fileName_)) {
        module_ = std::move(module);
        return true;
    }

    // The failure is final for this run; it is marked before the boxes
    // because their modal loops go idle, and the idle handler must not
    // start a second attempt meanwhile.
    failed_ = true;
    const int code = module->ErrorCode();
    platform::ShowMessage("Unable to load 'QivRes1.DLL'.", "DLL Load Error", MsgIcon::Error, MsgButtons::Ok, owner_);
    platform::ShowMessage(QString("Error code: %1H / %2").arg(code, 0, 16).arg(code), "QivRes1.DLL",
                          MsgIcon::Information, MsgButtons::Ok, owner_);
    if (!currentDir.isEmpty())
        platform::ShowMessage(currentDir, "Current Directory", MsgIcon::None, MsgButtons::Ok, owner_);
    return false;
}

bool CardPictureSource::Fetch(int number, QImage& out)
{
    if (!Loaded() || failed_)
        return false;
    if (module_->Fetch(number, out))
        return true;
    // Marked before the box: its modal loop may paint, and that paint must
    // not ask again.
    failed_ = true;
    platform::ShowMessage(QString("Load Error from DLL: Bitmap number %1").arg(number), "QivRes1.DLL",
                          MsgIcon::Error, MsgButtons::Ok, owner_);
    return false;
}

void CardPictureSource::Release()
{
    if (module_)
        module_->Release();
    module_.reset();
}
