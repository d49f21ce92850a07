// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the card picture library (qivres1.dll) and fetches its pictures.
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

class CardModule {
public:
    // Reasons a load can fail, as errno values (ErrorCode()):
    static constexpr int NotFound = 2;      // ENOENT: the file is in none of the places searched
    static constexpr int NotLoadable = 8;   // ENOEXEC: a file was found but is not a loadable library
    static constexpr int NotReadable = 13;  // EACCES: a file was found but may not be read
    static constexpr int NoEntryPoint = 38; // ENOSYS: the library loads but lacks its entry point

    // Searches the program's own folder, then the folder the installation
    // keeps the library in, fixed at build time relative to the program's;
    // nothing else: not the current directory, not the system's library
    // search, not a folder the environment or the settings name.
    CardModule();
    // Searches `folders` in order (full paths only), and nothing else. For
    // tests that bring their own variant of the library.
    explicit CardModule(QStringList folders);
    ~CardModule();

    CardModule(const CardModule&) = delete;
    CardModule& operator=(const CardModule&) = delete;

    // Loads the library; on failure returns false and ErrorCode() says why.
    // A file found in one of the folders is the one used: when it does not
    // load, the search stops there with that file's reason. Loading again
    // first releases what is loaded.
    bool Load(const QString& fileName = QStringLiteral("qivres1.dll"));

    // Picture `number` as an image; false when nothing is loaded, the
    // library has no such picture, or its bytes are not a picture.
    bool Fetch(int number, QImage& out) const;

    // The bytes the library hands out for picture `number`, as they are:
    // owned by the library and valid while it stays loaded. False when
    // nothing is loaded or the library has no such picture. For readers
    // that decode the library's own kind of picture themselves.
    bool PictureBytes(int number, const unsigned char*& data, unsigned& size) const;

    // Whether the library draws its pictures at other sizes too (its second
    // entry point); older libraries do not.
    bool DrawsAnySize() const { return sizedEntryPoint_ != nullptr; }
    // Picture `number` drawn afresh by the library at `size` pixels, as a
    // Format_RGB32 image; false when nothing is loaded, the library lacks
    // the second entry point or refuses the number or the size.
    bool FetchSized(int number, const QSize& size, QImage& out) const;

    void Release();
    bool IsLoaded() const { return handle_ != nullptr; }

    // errno-style reason of the last failed Load (0 after a success).
    int ErrorCode() const { return errorCode_; }
    // The loader's own words about the last failure, for diagnostics.
    QString ErrorText() const { return errorText_; }
    // The full path of the file that was loaded.
    QString LoadedFrom() const { return loadedFrom_; }

private:
    bool LoadFile(const QString& path);

    QStringList folders_;
    bool defaultFolders_;
    void* handle_ = nullptr;
    void* entryPoint_ = nullptr;
    void* sizedEntryPoint_ = nullptr;
    int errorCode_ = 0;
    QString errorText_;
    QString loadedFrom_;
};
