// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_ops.h"

#include <QString>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace game2 {
namespace {

const char* const WinnableOnlyName = "WinnableOnly";
const char* const UndoAllName = "UndoAll";
const char* const KeepGameName = "KeepGame";
const char* const PileSuitName[4] = {"PileSuit 0", "PileSuit 1", "PileSuit 2", "PileSuit 3"};

const char* const SetFailed = "Failed to set data for '%s'";

// Opens the key for writing, with its lock held; `firstName` is the value
// the failure names.
void OpenForWriting(SettingsStore& store, const SettingsLock& lock, const char* firstName)
{
    if (!lock.Locked() || !store.Open(SettingsKeyPath, true))
        throw SettingsError(SetFailed, firstName);
}

// The result changes this process has counted that have not reached the
// settings file yet, because their write failed, for each settings file.
std::vector<ResultsChange>& Unrecorded()
{
    static std::map<QString, std::vector<ResultsChange>> changes;
    return changes[SettingsStore::FileName(SettingsKeyPath)];
}

// The five counters of the file into `f`; false, and `f` unchanged, when
// one of them cannot be read.
bool ReadCounters(const SettingsStore& store, SettingsFields& f)
{
    try {
        SettingsFields read = f;
        read.GamesWon = store.GetInt("Games Won");
        read.GamesLost = store.GetInt("Games Lost");
        read.StreakType = store.GetInt("Streak Type");
        read.StreakWins = store.GetInt("Streak Wins");
        read.StreakLosses = store.GetInt("Streak Losses");
        f = read;
        return true;
    } catch (const SettingsError&) {
        return false;
    }
}

void CopyCounters(const SettingsFields& from, SettingsFields& to)
{
    to.GamesWon = from.GamesWon;
    to.GamesLost = from.GamesLost;
    to.StreakType = from.StreakType;
    to.StreakWins = from.StreakWins;
    to.StreakLosses = from.StreakLosses;
}

void PutFlag(SettingsStore& store, const char* name, bool flag) { store.PutInt(name, flag ? 1 : 0); }

bool OptionalFlag(const SettingsStore& store, const char* name) { return store.Has(name) && store.GetInt(name) != 0; }

// An option that is a value of its own, written alone.
void SaveOptionFlag(const char* name, bool flag)
{
    const SettingsLock lock(SettingsKeyPath);
    SettingsStore store;
    OpenForWriting(store, lock, name);
    PutFlag(store, name, flag);
}

void PutDisplayOptions(SettingsStore& store, const SettingsFields& f)
{
    PutFlag(store, "TimeDisplay", f.TimeDisplay);
    PutFlag(store, "TransferInfo", f.TransferInfo);
    PutFlag(store, "TransferDetails", f.TransferDetails);
    PutFlag(store, "ShowPicture", f.ShowPicture);
}

void PutPileSuits(SettingsStore& store, const SettingsFields& f)
{
    for (int i = 0; i < 4; ++i)
        store.PutInt(PileSuitName[i], f.PileSuit[i]);
}

void PutResults(SettingsStore& store, const SettingsFields& f)
{
    store.PutInt("Games Won", f.GamesWon);
    store.PutInt("Games Lost", f.GamesLost);
    store.PutInt("Streak Type", f.StreakType);
    store.PutInt("Streak Wins", f.StreakWins);
    store.PutInt("Streak Losses", f.StreakLosses);
}

void ReadAll(const SettingsStore& store, SettingsFields& f)
{
    f.OrigCardSize = store.GetInt("OrigCardSize") != 0;
    f.TimeDisplay = store.GetInt("TimeDisplay") != 0;
    f.TransferInfo = store.GetInt("TransferInfo") != 0;
    f.TransferDetails = store.GetInt("TransferDetails") != 0;
    f.ShowPicture = store.GetInt("ShowPicture") != 0;
    f.SpeedSlider = store.GetInt("SpeedSlider");
    for (int i = 0; i < 4; ++i)
        f.PileSuit[i] = store.GetInt(PileSuitName[i]);
    f.GamesWon = store.GetInt("Games Won");
    f.GamesLost = store.GetInt("Games Lost");
    f.StreakType = store.GetInt("Streak Type");
    f.StreakWins = store.GetInt("Streak Wins");
    f.StreakLosses = store.GetInt("Streak Losses");
    f.SWBmpPath = store.GetText("SWBmpPath");
    // Optional: files from before the options hold no such values.
    f.WinnableOnly = OptionalFlag(store, WinnableOnlyName);
    f.UndoAll = OptionalFlag(store, UndoAllName);
    f.KeepGame = OptionalFlag(store, KeepGameName);
}

// A speed outside 1..10 would make the animation pause zero or a negative
// time per step; a suit order that is not a permutation leaves a suit
// without a Pile and the game unwinnable. Such values can only come from
// editing the file by hand; they are corrected in memory and the file is
// left as it is.
void MakeSafe(SettingsFields& f)
{
    f.SpeedSlider = std::clamp(f.SpeedSlider, game2::SlowestSpeed, game2::FastestSpeed);
    if (!IsSuitOrder(f.PileSuit)) {
        for (int i = 0; i < 4; ++i)
            f.PileSuit[i] = i;
    }
}

} // namespace

void LoadSettings(SettingsFields& fields)
{
    SettingsFields loaded;
    SettingsStore store;
    bool exists = store.Open(SettingsKeyPath, false);
    std::unique_ptr<SettingsLock> lock;
    if (!exists) {
        // Another copy starting at the same moment may write the defaults
        // and record its first game meanwhile: under the lock, look again.
        lock = std::make_unique<SettingsLock>(SettingsKeyPath);
        if (!lock->Locked())
            throw SettingsError(SetFailed, "OrigCardSize");
        exists = store.Open(SettingsKeyPath, false);
    }
    if (exists) {
        ReadAll(store, loaded);
        MakeSafe(loaded);
    } else {
        // First run: the defaults a new SettingsFields holds, then all
        // sixteen values in read order.

        OpenForWriting(store, *lock, "OrigCardSize");
        store.StartGroup();
        PutFlag(store, "OrigCardSize", loaded.OrigCardSize);
        PutDisplayOptions(store, loaded);
        store.PutInt("SpeedSlider", loaded.SpeedSlider);
        PutPileSuits(store, loaded);
        PutResults(store, loaded);
        store.PutText("SWBmpPath", loaded.SWBmpPath);
        store.CommitGroup();
    }
    store.Close();
    fields = loaded;
}

void SaveDisplayOptions(const SettingsFields& fields)
{
    const SettingsLock lock(SettingsKeyPath);
    SettingsStore store;
    OpenForWriting(store, lock, "TimeDisplay");
    store.StartGroup();
    PutDisplayOptions(store, fields);
    store.CommitGroup();
}

void SaveBitmapPath(const SettingsFields& fields)
{
    const SettingsLock lock(SettingsKeyPath);
    SettingsStore store;
    OpenForWriting(store, lock, "SWBmpPath");
    store.PutText("SWBmpPath", fields.SWBmpPath);
}

void SavePileSuits(const SettingsFields& fields)
{
    const SettingsLock lock(SettingsKeyPath);
    SettingsStore store;
    OpenForWriting(store, lock, PileSuitName[0]);
    store.StartGroup();
    PutPileSuits(store, fields);
    store.CommitGroup();
}

void SaveWinnableOnly(const SettingsFields& fields) { SaveOptionFlag(WinnableOnlyName, fields.WinnableOnly); }

void SaveUndoAll(const SettingsFields& fields) { SaveOptionFlag(UndoAllName, fields.UndoAll); }

void SaveKeepGame(const SettingsFields& fields) { SaveOptionFlag(KeepGameName, fields.KeepGame); }

void SaveSpeed(const SettingsFields& fields)
{
    const SettingsLock lock(SettingsKeyPath);
    SettingsStore store;
    OpenForWriting(store, lock, "SpeedSlider");
    store.PutInt("SpeedSlider", fields.SpeedSlider);
}

void SaveResults(const SettingsFields& fields)
{
    const SettingsLock lock(SettingsKeyPath);
    SettingsStore store;
    OpenForWriting(store, lock, "Games Won");
    store.StartGroup();
    PutResults(store, fields);
    store.CommitGroup();
    // The file now holds these counters outright; changes that had not
    // reached it are in them or overruled by them.
    Unrecorded().clear();
}

void RecordResults(SettingsFields& fields, ResultsChange change)
{
    const SettingsLock lock(SettingsKeyPath);
    SettingsStore store;
    const bool open = lock.Locked() && store.Open(SettingsKeyPath, true);
    std::vector<ResultsChange>& unrecorded = Unrecorded();
    unrecorded.push_back(change);
    SettingsFields counters = fields;
    if (open && ReadCounters(store, counters)) {
        for (ResultsChange earlier : unrecorded)
            earlier(counters);
    } else {
        // This copy's own counters already hold the earlier changes.
        change(counters);
    }
    CopyCounters(counters, fields);
    if (!open)
        throw SettingsError(SetFailed, "Games Won");
    store.StartGroup();
    PutResults(store, fields);
    store.CommitGroup();
    unrecorded.clear();
}

bool ReadResults(SettingsFields& fields)
{
    SettingsStore store;
    SettingsFields counters = fields;
    if (!store.Open(SettingsKeyPath, false) || !ReadCounters(store, counters))
        return false;
    for (ResultsChange unrecorded : Unrecorded())
        unrecorded(counters);
    CopyCounters(counters, fields);
    return true;
}

} // namespace game2
