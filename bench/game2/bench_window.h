// SPDX-License-Identifier: GPL-3.0-or-later
// A shown main window with a dealt table, for the window benchmarks: small
// or large cards, the card picture library loaded, everything painted once.
#pragma once

#include "game2/core/deal.h"
#include "game2/core/table.h"
#include "game2/window/form1.h"
#include "settings/settings_ops.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace bench {

// Stores the card size as the setting OrigCardSize (1 for small, 0 for large) before the window is
// constructed. The inner block ends the settings objects' lifetimes before that. Returns null
// after marking the benchmark skipped when the picture library fails to load, so every caller must
// test the result.
inline std::unique_ptr<TForm1> OpenTable(bool smallCards, benchmark::State& state)
{
    {
        game2::SettingsFields fields;
        game2::LoadSettings(fields);
        game2::SettingsStore store;
        store.Open(game2::SettingsKeyPath, true);
        store.PutInt("OrigCardSize", smallCards ? 1 : 0);
    }
    auto form = std::make_unique<TForm1>();
    form->show();
    QApplication::processEvents();
    form->LoadCardLibrary();
    if (!form->TableArea()->CardLibraryLoaded()) {
        state.SkipWithError("the card picture library did not load");
        return nullptr;
    }
    // Lays the fixed numbered deal 12345 with the session's current Pile suits, so every run times
    // the same table. It then paints once and drains events before timing starts.
    form->Session().LayTable(game2::NumberedTable(12345, form->Geometry().Cards, form->Session().Table().PileSuit));
    form->TableArea()->FormPaint();
    QApplication::processEvents();
    return form;
}

// Clears GameRunning and GameDealt before closing, so the window closes with no game in play; the
// pointer is left null.
inline void CloseTable(std::unique_ptr<TForm1>& form)
{
    game2::Table table = form->Session().Table();
    table.GameRunning = false;
    table.GameDealt = false;
    form->Session().LayTable(table);
    form->close();
    form.reset();
    QApplication::processEvents();
}

// Gives the benchmark label for the card size that OpenTable was given.
inline const char* CardsLabel(bool smallCards) { return smallCards ? "small cards" : "large cards"; }

} // namespace bench
