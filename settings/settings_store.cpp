// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_store.h"

#include "settings/ini_codec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringList>

#include <algorithm>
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

// Qt guards each write of the settings file with a lock file beside it,
// "<file>.lock", which the writer holds with flock() while it writes. What
// a writer killed half-way leaves behind:
//  - the lock file. When the kill came before the writer had put its
//    process id into it, Qt cannot tell whose lock it is and waits until it
//    is 30 seconds old before taking it over: the next save would freeze
//    the game for that long.
//  - its finished copy of the file, "<file>.XXXXXX" (six letters or
//    digits), when the kill came between writing the copy and renaming it
//    over the file. It is never read, but nothing else would remove it.
// A lock file that no process holds is such a leftover. While holding its
// flock (as Qt does when it removes a stale lock itself), so that no other
// writer can start meanwhile, the copies of the killed write are removed
// and then the lock file. A copy is written while its lock is held, so it
// is never older than the lock file; an older file of a name like that is
// someone else's and stays.
void ClearAbandonedWrite(const QString& fileName)
{
    const QByteArray lockName = QFile::encodeName(fileName + ".lock");
    const int fd = ::open(lockName.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        const QDateTime locked = QFileInfo(fileName + ".lock").lastModified();
        const QFileInfo file(fileName);
        QDir folder = file.dir();
        const QString prefix = file.fileName() + '.';
        const QFileInfoList copies =
            folder.entryInfoList({prefix + "??????"}, QDir::Files | QDir::Hidden | QDir::System);
        for (const QFileInfo& copy : copies) {
            const QString suffix = copy.fileName().mid(prefix.size());
            const bool copyName = std::all_of(suffix.begin(), suffix.end(),
                                              [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
            if (copyName && !copy.isSymLink() && copy.lastModified() >= locked)
                folder.remove(copy.fileName());
        }
        ::unlink(lockName.constData());
    }
    ::close(fd);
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

// All pending values in one sync: Qt writes the whole file into a new copy
// and renames it over the old one.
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
    ClearAbandonedWrite(fileName);
    const QDateTime before = QFileInfo(fileName).lastModified();
    for (const auto& [name, text] : values)
        settings_->setValue(QString::fromStdString(name), text);
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        throw SettingsError(SetFailed, first);
    MoveModificationTimeOn(fileName, before);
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
    auto lock = std::make_unique<QLockFile>(fileName + ".update-lock");
    lock->setStaleLockTime(StaleAfter);
    if (lock->tryLock(longestLockWait))
        lock_ = std::move(lock);
}

// QLockFile lets go by removing its file.
SettingsLock::~SettingsLock() = default;

int SettingsLock::LongestWait() { return longestLockWait; }

void SettingsLock::SetLongestWait(int milliseconds) { longestLockWait = milliseconds; }

} // namespace game2
