// SPDX-License-Identifier: GPL-3.0-or-later
#include "Stats1/history_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stats1 {
namespace {

QString Reason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The file opened without ever waiting (a pipe without a writer or a
// reader answers at once) and refused unless it is a regular file; closed
// when it goes.
class RegularFile {
public:
    RegularFile(const QString& path, int flags)
    {
        fd_ = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
        struct stat info { };
        if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
            errno_ = errno;
            error_ = Reason(errno_);
        } else if (!S_ISREG(info.st_mode)) {
            error_ = QStringLiteral("not a regular file");
        }
        size_ = info.st_size;
    }
    ~RegularFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    int Fd() const { return fd_; }
    qint64 Size() const { return size_; }
    const std::optional<QString>& Error() const { return error_; }
    bool Missing() const { return errno_ == ENOENT; }

private:
    int fd_ = -1;
    qint64 size_ = 0;
    int errno_ = 0;
    std::optional<QString> error_;
};

// Another copy of the game may be appending this moment: its look at the
// last byte and its write go before ours, or the torn-line check could
// see its line half there. Held only that long, so the wait is short; one
// that stays held (a copy stopped in a debugger) is given up after about a
// second, and the single write keeps the line whole all the same.
class AppendLock {
public:
    explicit AppendLock(int fd) : fd_(fd)
    {
        for (int tries = 0; tries < 200; ++tries) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
                held_ = true;
                return;
            }
            if (errno != EWOULDBLOCK && errno != EINTR)
                return;
            ::usleep(5000);
        }
    }
    ~AppendLock()
    {
        if (held_)
            ::flock(fd_, LOCK_UN);
    }
    AppendLock(const AppendLock&) = delete;
    AppendLock& operator=(const AppendLock&) = delete;

private:
    int fd_;
    bool held_ = false;
};

// One write() of the whole text: a line is never split between calls.
std::optional<QString> WriteWhole(int fd, const QByteArray& text)
{
    ssize_t written = 0;
    do {
        written = ::write(fd, text.constData(), size_t(text.size()));
    } while (written < 0 && errno == EINTR);
    if (written < 0)
        return Reason(errno);
    if (written != text.size())
        return Reason(ENOSPC); // a short write: the rest did not fit
    return std::nullopt;
}

} // namespace

QString HistoryFilePath()
{
    // The XDG rule: a relative XDG_DATA_HOME is ignored.
    QString dataHome = QFile::decodeName(qgetenv("XDG_DATA_HOME"));
    if (dataHome.isEmpty() || QDir::isRelativePath(dataHome))
        dataHome = QDir::homePath() + QStringLiteral("/.local/share");
    return dataHome + QStringLiteral("/tarvola/history.csv");
}

std::optional<QString> AppendToHistory(const QString& path, const FinishedGame& game)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("cannot make the folder %1").arg(folder);
    // Read too: the last byte tells whether the last line is whole.
    const RegularFile file(path, O_RDWR | O_APPEND | O_CREAT);
    if (file.Error())
        return file.Error();

    const AppendLock lock(file.Fd());
    struct stat now { };
    if (::fstat(file.Fd(), &now) != 0)
        return Reason(errno);
    QByteArray text;
    if (now.st_size == 0) {
        text = QByteArray(HistoryHeader) + '\n';
    } else {
        // A last line without its newline was torn by a crash or a full
        // disk: it is ended first, so that this game's line stays whole.
        char last = '\n';
        if (::pread(file.Fd(), &last, 1, now.st_size - 1) == 1 && last != '\n')
            text = "\n";
    }
    text += HistoryLine(game);
    return WriteWhole(file.Fd(), text);
}

std::optional<QString> ClearHistory(const QString& path)
{
    const RegularFile file(path, O_WRONLY);
    if (file.Missing())
        return std::nullopt;
    if (file.Error())
        return file.Error();
    if (::ftruncate(file.Fd(), 0) != 0)
        return Reason(errno);
    return std::nullopt;
}

HistoryReading ReadHistory(const QString& path, qint64 maxBytes)
{
    HistoryReading reading;
    const RegularFile file(path, O_RDONLY);
    if (file.Missing())
        return reading; // no game finished yet
    if (file.Error()) {
        reading.error = file.Error();
        return reading;
    }
    const qint64 size = file.Size();
    reading.empty = size == 0;
    const qint64 start = std::max<qint64>(0, size - maxBytes);
    reading.cut = start > 0;

    QByteArray bytes(size - start, '\0');
    qint64 got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(file.Fd(), bytes.data() + got, size_t(bytes.size() - got), start + got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            reading.error = Reason(errno);
            return reading;
        }
        if (n == 0)
            break; // the file got shorter meanwhile
        got += n;
    }
    bytes.truncate(got);

    // Read from the middle, the first line is only the end of one.
    qsizetype from = 0;
    if (reading.cut) {
        const qsizetype newline = bytes.indexOf('\n');
        from = newline < 0 ? bytes.size() : newline + 1;
    }
    while (from < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', from);
        if (end < 0)
            end = bytes.size();
        const ParsedLine line = ParseHistoryLine(QByteArrayView(bytes).sliced(from, end - from));
        if (line.kind == LineKind::Game)
            reading.games.push_back(line.game);
        else if (line.kind == LineKind::Damaged)
            ++reading.damaged;
        from = end + 1;
    }
    return reading;
}

std::map<std::uint32_t, int> BestWins(const std::vector<FinishedGame>& games)
{
    std::map<std::uint32_t, int> best;
    for (const FinishedGame& game : games) {
        if (!game.won)
            continue;
        const auto [it, added] = best.emplace(game.deal, game.seconds);
        if (!added)
            it->second = std::min(it->second, game.seconds);
    }
    return best;
}

} // namespace stats1
