// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/session/kept_game_file.h"

#include "settings/settings_ops.h"
#include "settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The folder's entry for the new name reaches the disk too, so a crash
// just after the rename finds the new file and not the old one.
void SyncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// "<path>.damaged", or with a number when that name is taken: an earlier
// damaged file is not overwritten either.
QString AsideName(const QString& path)
{
    QString aside = path + ".damaged";
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QString(".damaged-%1").arg(n);
    return aside;
}

KeptGameTaken Refuse(const QString& path, const QString& reason, bool canRename)
{
    QString where;
    const QString aside = canRename ? AsideName(path) : QString();
    if (canRename && QFile::rename(path, aside))
        where = QString("It was renamed to '%1'.").arg(aside);
    else
        where = QString("It was left where it is; move it away to be rid of this message.");
    return {std::nullopt,
            QString("The kept game '%1' could not be taken up: %2.\n%3\nThe game starts with an "
                    "empty table.")
                .arg(path, reason, where)};
}

} // namespace

QString KeptGameFilePath()
{
    const QFileInfo settings(game2::SettingsStore::FileName(game2::SettingsKeyPath));
    return settings.absolutePath() + '/' + settings.completeBaseName() + ".kept-game";
}

std::optional<QString> WriteKeptGameFile(const QString& path, const game2::KeptGame& game)
{
    const QFileInfo info(path);
    if (!QDir().mkpath(info.absolutePath()))
        return QString("the folder '%1' cannot be made").arg(info.absolutePath());
    QSaveFile file(path);
    const std::string text = game2::KeptGameText(game);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()))
        return file.errorString();
    // The new file reaches the disk before it takes the name.
    if (!file.flush() || ::fsync(file.handle()) != 0) {
        file.cancelWriting();
        return QString("it could not be written to the disk");
    }
    if (!file.commit())
        return file.errorString();
    SyncFolder(info.absolutePath());
    return std::nullopt;
}

KeptGameTaken TakeKeptGameFile(const QString& path, const game2::CardLayout& layout)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return {};
    // A folder, a named pipe or a device in its place is not read: a pipe
    // would wait for a writer for ever.
    if (!info.isFile())
        return Refuse(path, "it is not a file", false);
    if (info.size() > LargestKeptGameFile)
        return Refuse(path, "it is too large to be a kept game", true);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Refuse(path, "it cannot be read (" + file.errorString() + ")", false);
    const QByteArray bytes = file.read(LargestKeptGameFile + 1);
    file.close();
    const game2::KeptGameReading reading =
        game2::ReadKeptGame(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), layout);
    if (!reading.game)
        return Refuse(path, QString::fromStdString(reading.fault), true);
    // Taken up once: a game played on and lost to a crash does not come
    // back in the place it was kept.
    if (!QFile::remove(path))
        return {reading.game,
                QString("The kept game was taken up, but its file '%1' could not be removed: it will "
                        "come back at the next start.")
                    .arg(path)};
    SyncFolder(info.absolutePath());
    return {reading.game, {}};
}
