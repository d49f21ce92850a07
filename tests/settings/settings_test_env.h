// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh, empty settings location for each test, and raw access to the
// settings file so that tests see exactly what lands on disk.
#pragma once

#include "settings/settings_store.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <sstream>
#include <string>

namespace game2::test {

// The five counters: "Games Won", "Games Lost", "Streak Type", "Streak
// Wins", "Streak Losses"; printed as a copy of the game answers with them,
// "counters 12 7 2 0 4".
struct Counters {
    int won = 0;
    int lost = 0;
    int type = 0;
    int wins = 0;
    int losses = 0;
    bool operator==(const Counters&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Counters& c)
{
    return out << "counters " << c.won << ' ' << c.lost << ' ' << c.type << ' ' << c.wins << ' ' << c.losses;
}

inline std::string Text(const Counters& c)
{
    std::ostringstream out;
    out << c;
    return out.str();
}

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        UseConfigDir(dir_.path());
        SettingsStore::ClearWriteLog();
    }

    static void UseConfigDir(const QString& path)
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, path);
    }

    QString ConfigDir() const { return dir_.path(); }
    QString IniPath() const { return dir_.path() + "/Projects/Zuvuvoz2.0.ini"; }

    QByteArray ReadRaw() const
    {
        QFile file(IniPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll();
    }

    // Writes the file as a person editing it would. The modification time
    // is moved on each time so that a change is never mistaken for the
    // content already known to this process.
    void WriteRaw(const QByteArray& text)
    {
        QDir().mkpath(dir_.path() + "/Projects");
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(text), text.size());
        ASSERT_TRUE(file.flush());
        ++edits_;
        file.setFileTime(QDateTime::currentDateTime().addSecs(edits_), QFileDevice::FileModificationTime);
    }

    // The file's "name=value" lines of the [General] section, exactly as
    // they stand (names with their blanks, values unquoted text).
    std::map<std::string, std::string> RawValues() const
    {
        std::map<std::string, std::string> values;
        bool general = false;
        for (const QByteArray& line : ReadRaw().split('\n')) {
            if (line.startsWith('['))
                general = line == "[General]";
            else if (general && line.contains('='))
                values[line.left(line.indexOf('=')).toStdString()] = line.mid(line.indexOf('=') + 1).toStdString();
        }
        return values;
    }

    // The counters as the file holds them; -1 for one it lacks.
    Counters FileCounters() const
    {
        const auto values = RawValues();
        auto get = [&](const char* name) {
            const auto it = values.find(name);
            return it == values.end() ? -1 : std::stoi(it->second);
        };
        return {get("Games Won"), get("Games Lost"), get("Streak Type"), get("Streak Wins"), get("Streak Losses")};
    }

    static std::vector<std::string> LoggedNames()
    {
        std::vector<std::string> names;
        for (const SettingsWrite& write : SettingsStore::WriteLog())
            names.push_back(write.name);
        return names;
    }

private:
    QTemporaryDir dir_;
    int edits_ = 0;
};

// All sixteen values as a person would write them into the file.
inline QByteArray FullFile(const QByteArray& overrides = {})
{
    return "[General]\n"
           "OrigCardSize=1\n"
           "TimeDisplay=1\n"
           "TransferInfo=0\n"
           "TransferDetails=1\n"
           "ShowPicture=1\n"
           "SpeedSlider=3\n"
           "PileSuit 0=3\n"
           "PileSuit 1=1\n"
           "PileSuit 2=0\n"
           "PileSuit 3=2\n"
           "Games Won=12\n"
           "Games Lost=7\n"
           "Streak Type=2\n"
           "Streak Wins=0\n"
           "Streak Losses=4\n"
           "SWBmpPath=/home/player/Pictures/side picture.bmp\n" +
        overrides;
}

// `text` with the line of value `name` replaced by `line` (or removed when
// `line` is empty).
inline QByteArray ReplaceLine(QByteArray text, const QByteArray& name, const QByteArray& line)
{
    QList<QByteArray> lines = text.split('\n');
    QByteArray out;
    for (const QByteArray& l : lines) {
        if (l.startsWith(name + '=')) {
            if (!line.isEmpty())
                out += line + '\n';
        } else if (!l.isEmpty()) {
            out += l + '\n';
        }
    }
    return out;
}

} // namespace game2::test
