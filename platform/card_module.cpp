// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/card_module.h"

#include "cardlib/qivres1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <utility>

CardModule::CardModule() : defaultFolders_(true) { }

CardModule::CardModule(QStringList folders) : folders_(std::move(folders)), defaultFolders_(false) { }

CardModule::~CardModule() { Release(); }

bool CardModule::Load(const QString& fileName)
{
    Release();
    errorCode_ = 0;
    errorText_.clear();

    QStringList folders = folders_;
    if (defaultFolders_)
        folders = {QCoreApplication::applicationDirPath(), QDir::currentPath()};

    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        const QString path = QDir(folder).absoluteFilePath(fileName);
        if (QFileInfo(path).isFile())
            return LoadFile(path, false);
    }
    return LoadFile(fileName, true);
}

bool CardModule::LoadFile(const QString& path, bool systemSearch)
{
    const QByteArray name = QFile::encodeName(path);
    errno = 0;
    void* handle = dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
    const int openErrno = errno;
    if (handle == nullptr) {
        const char* why = dlerror();
        errorText_ = QString::fromLocal8Bit(why ? why : "");
        if (systemSearch) {
            // The system's search leaves "no such file" in its message
            // (in the user's language, as strerror gives it) when it found
            // nothing; anything else means a file was there but unusable.
            const bool nowhere = why != nullptr && std::strstr(why, std::strerror(ENOENT)) != nullptr;
            errorCode_ = nowhere ? NotFound : (openErrno == EACCES ? NotReadable : NotLoadable);
        } else {
            errorCode_ = QFileInfo(path).isReadable() ? NotLoadable : NotReadable;
        }
        return false;
    }

    dlerror();
    void* entry = dlsym(handle, QIVRES1_ENTRY_POINT);
    if (entry == nullptr) {
        const char* why = dlerror();
        errorText_ = QString::fromLocal8Bit(why ? why : "");
        errorCode_ = NoEntryPoint;
        dlclose(handle);
        return false;
    }
    handle_ = handle;
    entryPoint_ = entry;
    // The second entry point is optional: without it pictures of other
    // sizes are made from the 72 x 96 ones.
    sizedEntryPoint_ = dlsym(handle, QIVRES1_SIZED_ENTRY_POINT);
    dlerror();
    loadedFrom_ = path;
    return true;
}

bool CardModule::Fetch(int number, QImage& out) const
{
    if (entryPoint_ == nullptr)
        return false;
    const auto picture = reinterpret_cast<QivResPictureFunction>(entryPoint_);
    const unsigned char* data = nullptr;
    unsigned size = 0;
    if (picture(number, &data, &size) != 1 || data == nullptr || size == 0 || size > INT_MAX)
        return false;
    QImage image;
    if (!image.loadFromData(data, static_cast<int>(size), "BMP") || image.isNull())
        return false;
    out = image;
    return true;
}

bool CardModule::PictureBytes(int number, const unsigned char*& data, unsigned& size) const
{
    if (entryPoint_ == nullptr)
        return false;
    const auto picture = reinterpret_cast<QivResPictureFunction>(entryPoint_);
    const unsigned char* bytes = nullptr;
    unsigned length = 0;
    if (picture(number, &bytes, &length) != 1 || bytes == nullptr || length == 0)
        return false;
    data = bytes;
    size = length;
    return true;
}

bool CardModule::FetchSized(int number, const QSize& size, QImage& out) const
{
    if (sizedEntryPoint_ == nullptr || size.width() < 1 || size.height() < 1 ||
        size.width() > QIVRES1_MAX_PICTURE_SIDE || size.height() > QIVRES1_MAX_PICTURE_SIDE)
        return false;
    const auto picture = reinterpret_cast<QivResPictureSizedFunction>(sizedEntryPoint_);
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    // An RGB32 row is a row of 0xffRRGGBB words, the library's own layout.
    auto* pixels = reinterpret_cast<uint32_t*>(image.bits());
    const int stride = static_cast<int>(image.bytesPerLine() / sizeof(uint32_t));
    if (picture(number, size.width(), size.height(), pixels, stride) != 1)
        return false;
    out = image;
    return true;
}

void CardModule::Release()
{
    if (handle_ != nullptr)
        dlclose(handle_);
    handle_ = nullptr;
    entryPoint_ = nullptr;
    sizedEntryPoint_ = nullptr;
    loadedFrom_.clear();
}
