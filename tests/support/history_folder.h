// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh data folder for the history of finished games, for as long as a
// test lives: XDG_DATA_HOME points into it and is put back afterwards.
#pragma once

#include "Stats1/history_file.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QTemporaryDir>

namespace tests {

class HistoryFolder {
public:
    HistoryFolder() : before_(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.path())); }
    ~HistoryFolder()
    {
        if (QFileInfo(dir_.path()).isFile())
            Unblock();
        qputenv("XDG_DATA_HOME", before_);
    }
    HistoryFolder(const HistoryFolder&) = delete;
    HistoryFolder& operator=(const HistoryFolder&) = delete;

    bool isValid() const { return dir_.isValid(); }
    QString DataHome() const { return dir_.path(); }
    QString FilePath() const { return stats1::HistoryFilePath(); }

    QByteArray Read() const
    {
        QFile file(FilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The file's lines, without their newlines.
    QList<QByteArray> Lines() const
    {
        QList<QByteArray> lines = Read().split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    // Writes the file as it should stand, bytes and all.
    bool Write(const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(FilePath()).absolutePath());
        QFile file(FilePath());
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    }

    // Takes the history's folder away for good: a regular file has its
    // name, and no one (root neither) makes a folder below a regular file.
    bool Block() const
    {
        QDir(dir_.path()).removeRecursively();
        QDir().mkpath(QFileInfo(dir_.path()).absolutePath());
        QFile blocker(dir_.path());
        return blocker.open(QIODevice::WriteOnly);
    }

    // Gives it back, empty.
    bool Unblock() const { return QFile::remove(dir_.path()) && QDir().mkpath(dir_.path()); }

private:
    QTemporaryDir dir_{QDir::temp().filePath("tarvola-history-XXXXXX")};
    QByteArray before_;
};

} // namespace tests
