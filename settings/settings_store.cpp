// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_store.h"

#include "settings/ini_codec.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <charconv>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace game2 {
namespace {

const char* const GetFailed = "Failed to get data for '%s'";
const char* const WrongType = "Invalid data type for '%s'";
const char* const SetFailed = "Failed to set data for '%s'";

// The settings file's format: Qt's INI layout, but with value names kept
// verbatim (see ini_codec.h). Registered once per process; its files live
// where Qt keeps its INI files (QSettings::setPath for IniFormat applies).
QSettings::Format SettingsFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat("ini", ReadSettingsIni, WriteSettingsIni, Qt::CaseSensitive);
    return format;
}

std::vector<SettingsWrite>& Log()
{
    static std::vector<SettingsWrite> log;
    return log;
}

std::string FillIn(const std::string& pattern, const std::string& name)
{
    std::string text = pattern;
    if (auto at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

// Strict: optional sign, decimal digits, nothing else, within 32 bits.
bool ParseInt32(const QString& text, std::int32_t& out)
{
    QByteArray bytes = text.toUtf8();
    const char* first = bytes.constData();
    const char* last = first + bytes.size();
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-')
            return false;
    }
    auto [end, error] = std::from_chars(first, last, out, 10);
    return error == std::errc() && end == last;
}

bool ValidSegment(const QString& segment)
{
    return !segment.isEmpty() && segment != "." && segment != ".." && !segment.contains(u'/');
}

// "Software\<Organisation>\<Application>" split into its organisation and
// application; false for a path of another form.
bool SplitKeyPath(const std::string& path, QString& organisation, QString& application)
{
    const QStringList parts = QString::fromStdString(path).split(u'\\');
    if (parts.size() < 3 || parts.front().compare("Software", Qt::CaseInsensitive) != 0)
        return false;
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (!ValidSegment(parts[i]))
            return false;
    // Deeper paths become sub-folders below the organisation's folder.
    organisation = parts[1];
    application = parts.mid(2).join(u'/');
    return true;
}

// A settings file of this program is a few hundred bytes; one larger than
// this is not one, and is neither read into memory nor replaced.
constexpr qint64 LargestSettingsFile = 1024 * 1024;

// Where the settings file of `organisation` / `application` lies, found
// without opening it. Qt reads a settings file the moment a QSettings is
// made for it, and something in its place that is no file (a named pipe
// would hold the start up for ever, a link to a device fill the memory)
// must be seen before that. The location comes from a second format, kept
// in the same folders as the settings format, whose files never exist.
QString SettingsFileName(const QString& organisation, const QString& application)
{
    static const char* const Extension = "ini-location";
    static const QSettings::Format locationOnly = QSettings::registerFormat(
        Extension, [](QIODevice&, QSettings::SettingsMap&) { return true; },
        [](QIODevice&, const QSettings::SettingsMap&) { return false; }, Qt::CaseSensitive);
    const QSettings locator(locationOnly, QSettings::UserScope, organisation, application);
    QString name = locator.fileName();
    name.chop(qstrlen(Extension));
    return name + "ini";
}

// The name a write of this program gives its new copy of the settings
// file before it renames it over the file: "<file>.saving-" and six
// letters or digits. Nothing else the program writes, and no file a player
// is likely to keep, has a name of that form.
const QString SavingInfix = QStringLiteral(".saving-");
constexpr int SavingRandomLength = 6;

bool IsSavingName(const QString& name, const QString& prefix)
{
    if (!name.startsWith(prefix) || name.size() != prefix.size() + SavingRandomLength)
        return false;
    const QStringView random = QStringView(name).mid(prefix.size());
    return std::all_of(random.begin(), random.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
    });
}

// Opens `path` without ever waiting: a named pipe or a device would hold
// a plain open() until someone opens its other end. Links are not
// followed. -1 for anything that is not a regular file.
int OpenRegularFile(const QString& path, int flags)
{
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return -1;
    struct stat st { };
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Whether `path` is free for a lock file: nothing there, or a regular file.
// A named pipe, a folder, a device or a link in its place is refused; the
// lock files are opened by name, and a pipe there would block the open.
bool FreeForLockFile(const QString& path)
{
    struct stat st { };
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

// What a write killed half-way leaves behind beside the settings file:
//  - its new copy of the file, "<file>.saving-XXXXXX", when the kill came
//    before the copy was renamed over the file. A write holds an flock()
//    on its copy from its creation to its rename, so a copy of that name
//    that no one holds is a leftover and goes.
//  - "<file>.lock", the lock file that earlier versions of the program
//    took (through Qt) for each write. Qt's writer holds it with flock();
//    one that no process holds is a leftover. Left alone it would hold up
//    such a version's next write for half a minute.
// Only regular files of exactly these names are removed; anything else
// beside the settings file is the player's and stays.
// False when something that is not a regular file stands in the place of
// "<file>.lock": the write is then refused.
bool ClearAbandonedWrite(const QString& fileName)
{
    const QString lockPath = fileName + ".lock";
    if (!FreeForLockFile(lockPath))
        return false;
    const int lockFd = OpenRegularFile(lockPath, O_RDONLY);
    if (lockFd >= 0) {
        if (::flock(lockFd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(QFile::encodeName(lockPath).constData());
        ::close(lockFd);
    }

    const QFileInfo file(fileName);
    const QDir folder = file.dir();
    const QString prefix = file.fileName() + SavingInfix;
    const QStringList names =
        folder.entryList({prefix + '*'}, QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QString& name : names) {
        if (!IsSavingName(name, prefix))
            continue;
        const QString path = folder.filePath(name);
        const int fd = OpenRegularFile(path, O_RDONLY);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(QFile::encodeName(path).constData());
        ::close(fd);
    }
    return true;
}

// The settings file's values as it holds them now, read without waiting on
// anything; no file gives none. False when the file cannot be read as
// settings, which is then never replaced.
bool ReadCurrentValues(const QString& fileName, QSettings::SettingsMap& values)
{
    values.clear();
    const QByteArray name = QFile::encodeName(fileName);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT;
    struct stat st { };
    QFile file;
    const bool readable = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size <= LargestSettingsFile &&
        file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    if (!readable) {
        ::close(fd);
        return false;
    }
    QByteArray text = file.readAll();
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    return IsEmptySettingsText(text) || ReadSettingsIni(buffer, values);
}

bool WriteAll(int fd, const QByteArray& bytes)
{
    const char* data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        left -= n;
    }
    return true;
}

// Replaces the settings file by one that holds `values`: written into a
// new copy beside it, flushed to the disk and renamed over it, so that the
// file is always either the old one or the new one. A file the player has
// made read-only is not replaced. Nothing of a write that fails is kept.
bool ReplaceSettingsFile(const QString& fileName, const QSettings::SettingsMap& values)
{
    const QFileInfo file(fileName);
    // A link to the settings file stays a link: its target is replaced.
    const QString target = file.isSymLink() && file.exists() ? file.canonicalFilePath() : fileName;
    const QFileInfo targetInfo(target);
    if (targetInfo.exists() && !targetInfo.isWritable())
        return false;
    // The first write of a first run makes the folder.
    if (!QDir().mkpath(targetInfo.absolutePath()))
        return false;

    QByteArray text;
    QBuffer buffer(&text);
    buffer.open(QIODevice::WriteOnly);
    if (!WriteSettingsIni(buffer, values))
        return false;

    static const char Letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    int fd = -1;
    QByteArray copyName;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        QString name = target + SavingInfix;
        for (int i = 0; i < SavingRandomLength; ++i)
            name += QChar(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)]);
        copyName = QFile::encodeName(name);
        fd = ::open(copyName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            return false;
    }
    if (fd < 0)
        return false;
    // Held until the rename, so that no other write takes the copy for
    // the leftover of a killed one.
    ::flock(fd, LOCK_EX | LOCK_NB);
    struct stat old { };
    if (::stat(QFile::encodeName(target).constData(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);
    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0 &&
        ::rename(copyName.constData(), QFile::encodeName(target).constData()) == 0;
    if (!written)
        ::unlink(copyName.constData());
    ::close(fd);
    return written;
}

// Qt keeps what it read of a settings file and reads the file again only
// when its size or its modification time, to the millisecond, has changed.
// A write of another copy that kept the size and came within the same
// millisecond would go unseen, and this copy would then count on values
// that are no longer there and write back the old ones around its own. So
// each write leaves the file with a later time than it found: when the
// clock has not moved on, the time is set one millisecond past the old one.
void MoveModificationTimeOn(const QString& fileName, const QDateTime& before)
{
    if (!before.isValid() || QFileInfo(fileName).lastModified() > before)
        return;
    const qint64 ms = before.toMSecsSinceEpoch() + 1;
    timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = static_cast<time_t>(ms / 1000);
    times[1].tv_nsec = static_cast<long>(ms % 1000) * 1000000;
    ::utimensat(AT_FDCWD, QFile::encodeName(fileName).constData(), times, 0);
}

int longestLockWait = 5000;

} // namespace

SettingsError::SettingsError(const std::string& pattern, const std::string& valueName)
    : std::runtime_error(FillIn(pattern, valueName)), valueName_(valueName)
{
}

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() { Close(); }

QString SettingsStore::FileName(const std::string& path)
{
    QString organisation;
    QString application;
    if (!SplitKeyPath(path, organisation, application))
        return {};
    return SettingsFileName(organisation, application);
}

bool SettingsStore::Open(const std::string& path, bool mayCreate)
{
    Close();
    const QString fileName = FileName(path);
    if (fileName.isEmpty())
        return false;
    const QFileInfo file(fileName);
    if (!file.exists() && !mayCreate)
        return false;
    // Something in the file's place that is no regular file (a folder, a
    // pipe, a device), or a file far too large to be settings, counts as a
    // key that is there but cannot be read: it is never opened, every read
    // fails with a message naming the value and every write is refused, so
    // it is never overwritten with first-run defaults.
    if (file.exists() && (!file.isFile() || file.size() > LargestSettingsFile))
        return true;

    // The user's file alone holds the settings: a value missing there is
    // missing, never looked up in the organisation's file or a system-wide
    // file. Made for the file by its name, the QSettings reads no other.
    auto settings = std::make_unique<QSettings>(fileName, SettingsFormat());
    settings->setFallbacksEnabled(false);
    if (file.exists() && settings->status() == QSettings::NoError && settings->allKeys().isEmpty()) {
        // No values. A file with nothing in it (what a first run killed
        // before its first write leaves, or a file emptied by hand) is no
        // key yet: a first run. One that holds text yet no value (a file
        // of NUL bytes, a damaged file) is there but cannot be read, like
        // a file that cannot be opened.
        QFile raw(fileName);
        const bool empty = raw.open(QIODevice::ReadOnly) && IsEmptySettingsText(raw.readAll());
        if (!empty)
            return true;
        if (!mayCreate)
            return false;
    }
    settings_ = std::move(settings);
    return true;
}

std::int32_t SettingsStore::GetInt(const std::string& name) const
{
    const QString key = QString::fromStdString(name);
    if (!settings_ || settings_->status() != QSettings::NoError || !settings_->contains(key))
        throw SettingsError(GetFailed, name);
    const QVariant value = settings_->value(key);
    std::int32_t result = 0;
    if (value.typeId() != QMetaType::QString || !ParseInt32(value.toString(), result))
        throw SettingsError(WrongType, name);
    return result;
}

bool SettingsStore::Has(const std::string& name) const
{
    return settings_ && settings_->status() == QSettings::NoError && settings_->contains(QString::fromStdString(name));
}

std::string SettingsStore::GetText(const std::string& name) const
{
    const QString key = QString::fromStdString(name);
    if (!settings_ || settings_->status() != QSettings::NoError)
        throw SettingsError(GetFailed, name);
    if (!settings_->contains(key))
        return {};
    const QVariant value = settings_->value(key);
    if (value.typeId() != QMetaType::QString)
        throw SettingsError(WrongType, name);
    return value.toString().toStdString();
}

void SettingsStore::PutInt(const std::string& name, std::int32_t value)
{
    // Kept as text, the way it is read back from the file.
    Put(name, QString::number(value));
}

void SettingsStore::PutText(const std::string& name, const std::string& value)
{
    Put(name, QString::fromStdString(value));
}

void SettingsStore::Put(const std::string& name, const QString& text)
{
    // An earlier failure (e.g. a file that could not be read) stops every
    // write, so an unreadable file is never replaced by a partial one.
    if (!settings_ || settings_->status() != QSettings::NoError)
        throw SettingsError(SetFailed, name);
    pending_.emplace_back(name, text);
    if (!grouping_)
        WritePending();
}

void SettingsStore::StartGroup()
{
    grouping_ = true;
    pending_.clear();
}

void SettingsStore::CommitGroup()
{
    grouping_ = false;
    WritePending();
}

// All pending values in one replacement of the file, on top of the values
// the file holds at this moment. The file is written here and not through
// QSettings::sync(): Qt keeps the values of a sync that failed as pending
// in a cache shared by every QSettings of the file, and the next QSettings
// made for it would write them out later, over whatever another copy wrote
// meanwhile. Here a refused write leaves nothing behind.
void SettingsStore::WritePending()
{
    if (pending_.empty())
        return;
    const std::vector<std::pair<std::string, QString>> values = std::move(pending_);
    pending_.clear();
    const std::string& first = values.front().first;
    if (!settings_ || settings_->status() != QSettings::NoError)
        throw SettingsError(SetFailed, first);
    const QString fileName = settings_->fileName();
    if (!ClearAbandonedWrite(fileName))
        throw SettingsError(SetFailed, first);
    const QDateTime before = QFileInfo(fileName).lastModified();
    QSettings::SettingsMap current;
    if (!ReadCurrentValues(fileName, current))
        throw SettingsError(SetFailed, first);
    for (const auto& [name, text] : values)
        current.insert(QString::fromStdString(name), text);
    if (!ReplaceSettingsFile(fileName, current))
        throw SettingsError(SetFailed, first);
    MoveModificationTimeOn(fileName, before);
    // Read again, so that what this store gets from now on is the new file.
    settings_.reset();
    settings_ = std::make_unique<QSettings>(fileName, SettingsFormat());
    settings_->setFallbacksEnabled(false);
    for (const auto& [name, text] : values)
        Log().push_back({name, text.toStdString()});
}

void SettingsStore::Close()
{
    grouping_ = false;
    pending_.clear();
    settings_.reset();
}

const std::vector<SettingsWrite>& SettingsStore::WriteLog() { return Log(); }

void SettingsStore::ClearWriteLog() { Log().clear(); }

SettingsLock::SettingsLock(const std::string& path)
{
    const QString fileName = SettingsStore::FileName(path);
    if (fileName.isEmpty())
        return;
    // On a first run the folder does not exist yet; the lock file needs it.
    if (!QDir().mkpath(QFileInfo(fileName).absolutePath()))
        return;
    // Qt's QLockFile holds an flock() on its file for as long as it is
    // locked and takes a lock file over only when it can get that flock
    // itself: a lock that merely looks stale by its age is never taken
    // from a copy that is alive.
    // QLockFile opens a lock file it finds there to read its owner; a named
    // pipe in its place would block that open for good.
    const QString lockName = fileName + ".update-lock";
    if (!FreeForLockFile(lockName))
        return;
    auto lock = std::make_unique<QLockFile>(lockName);
    lock->setStaleLockTime(StaleAfter);
    if (lock->tryLock(longestLockWait))
        lock_ = std::move(lock);
}

// QLockFile lets go by removing its file.
SettingsLock::~SettingsLock() = default;

int SettingsLock::LongestWait() { return longestLockWait; }

void SettingsLock::SetLongestWait(int milliseconds) { longestLockWait = milliseconds; }

} // namespace game2
