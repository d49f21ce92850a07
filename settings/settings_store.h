// SPDX-License-Identifier: GPL-3.0-or-later
// SettingsStore: one access to the per-user settings key.
//
// A key path "Software\<Organisation>\<Application>" names the file
// <config dir>/<Organisation>/<Application>.ini (the "Software" root stands
// for the user's config directory). Integers and texts are kept as named
// values in its [General] section; a value missing there is missing (no
// other file is consulted). One instance is made for each access:
// Open, read or write, Close (the destructor closes too).
//
// Every put is written through to the file at once (the file is replaced
// atomically), and a put that did not reach the file is an error that
// leaves nothing behind: no later write carries it to the file. Puts
// between StartGroup and CommitGroup reach the file together instead.
//
// Several copies of the program may use one file at the same time. A copy
// that reads values in order to write them back holds a SettingsLock from
// the read to the end of the write, so that no other copy writes between.
#pragma once

#include <QSettings>
#include <QString>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class QLockFile;

namespace game2 {

// A failed access to one value; what() is the message shown to the player,
// e.g. "Failed to get data for 'Streak Losses'".
class SettingsError : public std::runtime_error {
public:
    SettingsError(const std::string& pattern, const std::string& valueName);
    const std::string& valueName() const { return valueName_; }

private:
    std::string valueName_;
};

// One value that reached the settings file, as the store wrote it.
struct SettingsWrite {
    std::string name;
    std::string value; // integers in decimal
    bool operator==(const SettingsWrite&) const = default;
};

class SettingsStore {
public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens the key. With mayCreate false it fails when the key does not
    // exist (no file, or a file with nothing in it but blank lines,
    // comments and section headers); with mayCreate true the key comes into
    // being with the first value put into it. Fails on a key path that does
    // not have the form "Software\<Organisation>\<Application>". A file
    // that cannot be read as settings (unreadable, no regular file, text
    // without values, larger than 1 MiB) opens, but every get and put on it
    // fails, so it is never replaced.
    bool Open(const std::string& path, bool mayCreate);

    // Throws SettingsError: "Failed to get data for '%s'" when the value is
    // missing, "Invalid data type for '%s'" when it is not a 32-bit signed
    // decimal integer.
    std::int32_t GetInt(const std::string& name) const;
    // Whether the key holds a value of that name (false when it cannot be read).
    bool Has(const std::string& name) const;
    // The empty text when the value is missing; "Invalid data type for '%s'"
    // when it is not text.
    std::string GetText(const std::string& name) const;

    // Throw SettingsError "Failed to set data for '%s'" when the value could
    // not be written to the file.
    void PutInt(const std::string& name, std::int32_t value);
    void PutText(const std::string& name, const std::string& value);

    // The puts that follow StartGroup are held back until CommitGroup, which
    // writes them in one replacement of the file: a program killed at any
    // moment leaves the file with all of them or with none. CommitGroup
    // throws "Failed to set data for '%s'" naming the group's first value
    // when the file could not be written. Close drops a group that was not
    // committed, so a group cut short by an error never reaches the file.
    void StartGroup();
    void CommitGroup();

    void Close();

    // The settings file of a key path, found without reading it; empty for
    // a path that does not have the form "Software\<Organisation>\<Application>".
    static QString FileName(const std::string& path);

    // Every value written in this process, in order. Lets the program's own
    // tests see which values an operation wrote; nothing outside the process
    // can reach it.
    static const std::vector<SettingsWrite>& WriteLog();
    static void ClearWriteLog();

private:
    void Put(const std::string& name, const QString& text);
    void WritePending();

    std::unique_ptr<QSettings> settings_;
    bool grouping_ = false;
    std::vector<std::pair<std::string, QString>> pending_;
};

// The lock that keeps every other copy of the program from writing the
// settings file while this one holds it: a lock file beside the settings
// file, "<file>.update-lock". Made, it waits for the lock (at most
// LongestWait); destroyed, it lets go. A lock left behind by a copy that
// was killed holds no one up: it is taken over at once when it names a
// process that no longer runs, and after StaleAfter when it names none
// (the copy was killed before it wrote its name). A copy that is alive
// keeps its lock however old it looks.
class SettingsLock {
public:
    explicit SettingsLock(const std::string& path);
    ~SettingsLock();
    SettingsLock(const SettingsLock&) = delete;
    SettingsLock& operator=(const SettingsLock&) = delete;

    // False when the lock could not be had in time, or the settings folder
    // cannot take its lock file (something other than a regular file, a
    // named pipe for one, stands in its place); the caller then must not
    // write.
    bool Locked() const { return lock_ != nullptr; }

    static constexpr int StaleAfter = 2000; // ms
    // How long a copy waits for another to finish its write, in ms. A write
    // takes milliseconds; a copy that holds the lock for longer is stuck.
    // Tests shorten it so that a lock they hold fails a write at once.
    static int LongestWait();
    static void SetLongestWait(int milliseconds);

private:
    std::unique_ptr<QLockFile> lock_;
};

} // namespace game2
