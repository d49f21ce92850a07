// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/window/card_picture_source.h"

#include "platform/card_module.h"
#include "platform/current_dir.h"
#include "platform/message_box.h"

#include <algorithm>
#include <cstdint>

using platform::MsgButtons;
using platform::MsgIcon;

CardPictureSource::CardPictureSource(QWidget* owner) : owner_(owner) { }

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

namespace {

// Sizes in the BMP headers: the 14-byte file header, then the 40-byte (or
// longer) information header.
constexpr std::size_t FileHeaderSize = 14;
constexpr std::size_t InfoHeaderSize = 40;
constexpr int PictureWidth = 72;
constexpr int PictureHeight = 96;

std::uint32_t Read32(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

std::uint16_t Read16(const unsigned char* p) { return std::uint16_t(p[0] | p[1] << 8); }

} // namespace

bool CardPictureSource::DecodeCardBmp(const unsigned char* data, std::size_t size, QImage& out)
{
    if (data == nullptr || size < FileHeaderSize + InfoHeaderSize || data[0] != 'B' || data[1] != 'M')
        return false;
    const unsigned char* info = data + FileHeaderSize;
    const std::uint32_t infoSize = Read32(info);
    const std::uint32_t pixelsAt = Read32(data + 10);
    const auto width = static_cast<std::int32_t>(Read32(info + 4));
    const auto height = static_cast<std::int32_t>(Read32(info + 8));
    // Only the one kind of picture the library is made of; a top-down BMP
    // (negative height) is as good as a bottom-up one.
    if (infoSize < InfoHeaderSize || Read16(info + 12) != 1 || Read16(info + 14) != 24 || Read32(info + 16) != 0 ||
        width != PictureWidth || (height != PictureHeight && height != -PictureHeight))
        return false;
    constexpr std::size_t rowBytes = (PictureWidth * 3 + 3) & ~std::size_t(3);
    if (pixelsAt < FileHeaderSize + infoSize || pixelsAt > size || size - pixelsAt < rowBytes * PictureHeight)
        return false;

    // The caller's image is written over when it is the right kind and not
    // shared, so that a picture drawn again and again needs no new buffer.
    if (out.size() != QSize(PictureWidth, PictureHeight) || out.format() != QImage::Format_RGB32 || !out.isDetached())
        out = QImage(PictureWidth, PictureHeight, QImage::Format_RGB32);
    if (out.isNull())
        return false;
    const bool bottomUp = height > 0;
    for (int y = 0; y < PictureHeight; ++y) {
        const unsigned char* source = data + pixelsAt + rowBytes * std::size_t(bottomUp ? PictureHeight - 1 - y : y);
        auto* target = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < PictureWidth; ++x, source += 3)
            target[x] = 0xff000000u | QRgb(source[2]) << 16 | QRgb(source[1]) << 8 | source[0];
    }
    return true;
}

bool CardPictureSource::Fetch(int number, QImage& out)
{
    if (!Loaded() || failed_)
        return false;
    // The library's own kind of picture is read directly; anything else
    // goes through the general reader, which also decides what is no
    // picture at all. A picture of another size than 72 x 96 (a damaged or
    // foreign library) is as unusable as a missing one.
    const unsigned char* data = nullptr;
    unsigned size = 0;
    if (module_->PictureBytes(number, data, size) && DecodeCardBmp(data, size, out))
        return true;
    if (module_->Fetch(number, out) && out.size() == QSize(PictureWidth, PictureHeight)) {
        if (out.format() != QImage::Format_RGB32)
            out = out.convertToFormat(QImage::Format_RGB32);
        return true;
    }
    // Marked before the box: its modal loop may paint, and that paint must
    // not ask again.
    failed_ = true;
    platform::ShowMessage(QString("Load Error from DLL: Bitmap number %1").arg(number), "QivRes1.DLL", MsgIcon::Error,
                          MsgButtons::Ok, owner_);
    return false;
}

bool CardPictureSource::Fetch(int number, const QSize& pixels, QImage& out)
{
    if (pixels == QSize(PictureWidth, PictureHeight))
        return Fetch(number, out);
    constexpr int KeptSizes = 3;
    if (!Loaded() || failed_ || number < 1 || number > 56 || pixels.isEmpty())
        return false;
    if (kept_.empty() || kept_.back().size != pixels) {
        const auto found =
            std::find_if(kept_.begin(), kept_.end(), [&](const KeptSet& set) { return set.size == pixels; });
        if (found != kept_.end()) {
            std::rotate(found, found + 1, kept_.end());
        } else {
            if (kept_.size() == KeptSizes)
                kept_.erase(kept_.begin());
            kept_.push_back({pixels, {}});
        }
    }
    QImage& kept = kept_.back().pictures[std::size_t(number - 1)];
    if (kept.isNull()) {
        QImage picture;
        if (!module_->FetchSized(number, pixels, picture)) {
            QImage natural;
            if (!Fetch(number, natural))
                return false;
            picture = natural.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32);
        }
        kept = picture;
    }
    out = kept;
    return true;
}

void CardPictureSource::Release()
{
    kept_.clear();
    if (module_)
        module_->Release();
    module_.reset();
}
