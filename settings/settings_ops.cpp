#include "settings/settings_ops.h"

#include <algorithm>

namespace game2 {
namespace {


const char* const PileSuitName[4] = {"PileSuit 0", "PileSuit 1", "PileSuit 2", "PileSuit 3"};

// Opens the key for writing; `firstName` is the value the failure names.
void OpenForWriting(SettingsStore& store, const char* firstName)
{
    if (!store.Open(SettingsKeyPath, true))
        throw SettingsError("Failed to set data for '%s'", firstName);
}

void PutFlag(SettingsStore& store, const char* name, bool flag) { store.PutInt(name, flag ? 1 : 0); }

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
    if (store.Open(SettingsKeyPath, false)) {
        ReadAll(store, loaded);
        MakeSafe(loaded);
    } else {
        // First run: the defaults a new SettingsFields holds, then all
        // sixteen values in read order.

        OpenForWriting(store, "OrigCardSize");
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
    SettingsStore store;
    OpenForWriting(store, "TimeDisplay");
    store.StartGroup();
    PutDisplayOptions(store, fields);
    store.CommitGroup();
}

void SaveBitmapPath(const SettingsFields& fields)
{
    SettingsStore store;
    OpenForWriting(store, "SWBmpPath");
    store.PutText("SWBmpPath", fields.SWBmpPath);
}

void SavePileSuits(const SettingsFields& fields)
{
    SettingsStore store;
    OpenForWriting(store, PileSuitName[0]);
    store.StartGroup();
    PutPileSuits(store, fields);
    store.CommitGroup();
}

void SaveSpeed(const SettingsFields& fields)
{
    SettingsStore store;
    OpenForWriting(store, "SpeedSlider");
    store.PutInt("SpeedSlider", fields.SpeedSlider);
}

void SaveResults(const SettingsFields& fields)
{
    SettingsStore store;
    OpenForWriting(store, "Games Won");
    store.StartGroup();
    PutResults(store, fields);
    store.CommitGroup();
}

} // namespace game2
