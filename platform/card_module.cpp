// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/card_module.h"

#include "cardlib/qivres1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <climits>
#include <dlfcn.h>
#include <utility>

#ifndef TARVOLA_LIBRARY_FROM_PROGRAM
#error "TARVOLA_LIBRARY_FROM_PROGRAM names the installed library's folder relative to the program's"
#endif

CardModule::CardModule() : defaultFolders_(true) { }

CardModule::CardModule(QStringList folders) : folders_(std::move(folders)), defaultFolders_(false) { }

CardModule::~CardModule() { Release(); }

bool CardModule::Load(const QString& fileName)
{
    Release();
    errorCode_ = 0;
    errorText_.clear();

    // Only where the program itself was put: its own folder (the build),
    // then the folder its installation keeps the library in. Never the
    // current directory, the system's search or a folder the environment
    // names: a file planted there must never run.
    QStringList folders = folders_;
    if (defaultFolders_) {
        const QString programFolder = QCoreApplication::applicationDirPath();
        folders = {programFolder, QDir(programFolder).filePath(QStringLiteral(TARVOLA_LIBRARY_FROM_PROGRAM))};
    }

    for (const QString& folder : folders) {
        // Only a full path reaches the loader, which then searches nothing.
        if (folder.isEmpty() || QDir::isRelativePath(folder))
            continue;
        const QString path = QDir::cleanPath(QDir(folder).absoluteFilePath(fileName));
        if (QFileInfo(path).isFile())
            return LoadFile(path);
    }
    errorCode_ = NotFound;
    errorText_ = QStringLiteral("%1: not in %2").arg(fileName, folders.join(QStringLiteral(", ")));
    return false;
}

bool CardModule::LoadFile(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    errno = 0;
    void* handle = dlopen(name.constData(), RTLD_NOW | RTLD_LOCAL);
    const int openErrno = errno;
    if (handle == nullptr) {
        const char* why = dlerror();
        errorText_ = QString::fromLocal8Bit(why ? why : "");
        errorCode_ = openErrno == EACCES || !QFileInfo(path).isReadable() ? NotReadable : NotLoadable;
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
