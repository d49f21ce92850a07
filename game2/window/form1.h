// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the card table view, its menu, buttons, status bar and
// timers.
//
// The window holds the game session (game_session.h), which owns the table,
// the game's flags and the steps of a game, and the table view
// (table_area.h), which draws the table and turns the mouse and the keys on
// it into the session's moves. The window keeps the settings in memory and
// the geometry, wires its commands to the session, and tells and asks the
// player for the session (GameView): the status bar, boxes, questions, its
// buttons and command states.
#pragma once

#include "Pref2/prefs_host.h"
#include "game2/core/settings_fields.h"
#include "game2/session/game_session.h"
#include "game2/session/game_view.h"
#include "game2/session/table_geometry.h"
#include "game2/window/table_area.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QTimer;

namespace Ui {
class TForm1;
}

// TForm1: the main window, named as in the window layout (form1.ui).
class TForm1 : public QMainWindow, public PrefsHost, private GameView {
    Q_OBJECT

public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // ---- what the window holds ----
    // The table view; its controls are found by their objectName.
    TTableArea* TableArea() const { return tableArea_; }
    // The game shown: its table and flags are read through the session.
    GameSession& Session() { return *session_; }
    const GameSession& Session() const { return *session_; }
    game2::SettingsFields& Settings() override { return settings_; }
    const game2::SettingsFields& Settings() const { return settings_; }
    const TableGeometry& Geometry() const { return geometry_; }

    // ---- status bar ----
    void SetStatusText(StatusPanel panel, const QString& text) override;
    QString StatusText(StatusPanel panel) const;
    QLabel* StatusLabel(int panel) const { return statusPanels_[panel]; }

    // ---- start-up and main window ----
    int ClientWidth() const;
    int ClientHeight() const; // table view plus status bar, as the table is laid out
    int StatusBarHeight() const;
    // FormCreate: the window's creation handler, once it is laid out: the
    // idle hook, an empty table, the view's images and pointers, the timers.
    void FormCreate();
    // FormShow: the first show places the buttons and the information panel.
    void FormShow();
    // FormActivate: the table was activated (the preferences dialog goes).
    void FormActivate();
    // IdleHandler: the event queue was emptied: the card pictures are
    // loaded once, and the command states follow the game.
    void IdleHandler();
    // HintHandler: a menu item's hint goes to the status bar's first panel.
    void HintHandler(const QString& hint);
    // GameExitClick: "E&xit", asking while a game runs.
    void GameExitClick();
    void ApplyCommandStates() override;
    // Loads the card pictures at the first idle moment.
    void LoadCardLibrary();

    // ---- the game's commands the window takes part in ----
    // SelectDeal1Click: "Select &Deal...", the number asked in its dialog.
    void SelectDeal1Click();
    // The deal `--deal N` asked for, dealt as soon as the card pictures are
    // loaded.
    void SetStartDeal(std::uint32_t number) { startDeal_ = number; }
    // Deals the start number once the window is on the screen.
    void DealStartNumber(std::uint32_t number);

    // What the preferences dialog changes in a running game; the game loop
    // picks the display options up through PrefsChanged.
    QSize SideArea() const override { return {geometry_.SideAreaWidth, geometry_.SideAreaHeight}; }
    void SetMoveDelay(int delay) override;
    void SetDetailsShown(bool shown) override { session_->Panel().SetDetailsShown(shown); }
    void ResetDeepestSlot() override { session_->ResetDeepestSlot(); }
    void SetPrefsChanged() override { session_->SetPrefsChanged(); }

signals:
    // The program's other windows, which the program wires to these: the
    // statistics (its menu item, and the end of a game), the preferences,
    // the about box, the calendar.
    void StatisticsRequested();
    void PreferencesRequested();
    void AboutRequested();
    void CalendarRequested();
    // The table was activated: the modeless preferences dialog goes.
    void TableActivated();

protected:
    bool event(QEvent* event) override;
    // The arrow keys on a button of the table go back to the table.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // The session made for the table view, which draws for it.
    void StartSession();
    // The menu bar in the desktop's colours, the window's font and text
    // colour, the buttons' looks and the deal's label.
    void StyleControls();
    // Top left, maximised, and laid out so that the client size is known
    // before the window shows.
    void LayOutMaximised();
    // The screen class from the screen's height, and the table colour.
    void ClassifyScreen();
    void BuildStatusBar();
    void ComputeGeometry();
    void ConnectCommands();
    // The close request: asks while a game runs; false keeps the window.
    bool FormClose();
    // An option the menu ticks ("Winnable deals only", "Undo &All the
    // Way", "&Keep Game on Exit") set to `checked` and recorded at once with
    // `save`; a failed write is told, and the choice holds for this run.
    void ChooseOption(bool game2::SettingsFields::*option, void (*save)(const game2::SettingsFields&), bool checked);
    // Runs `start` once the window is on the screen: what is drawn before
    // is lost, and the screen would show the table without its cards.
    void WhenExposed(const std::function<void()>& start);

    // ---- what the session asks of the window (GameView) ----
    bool Ask(const QString& text, const QString& caption) override;
    void ShowBox(const QString& text, const QString& caption, platform::MsgIcon icon) override;
    void ShowStatistics() override { emit StatisticsRequested(); }
    bool ModalOpen() const override;
    void ShowButton(GameButton button, bool shown) override;
    void ShowDealNumber(std::optional<std::uint32_t> number) override;
    void ShowHourglass() override;
    void ShowArrow() override;

    std::unique_ptr<Ui::TForm1> ui_;

    // The settings in memory and where everything lies.
    game2::SettingsFields settings_;
    TableGeometry geometry_;

    // Window objects the layout does not make.
    TTableArea* tableArea_ = nullptr;
    QLabel* dealLabel_ = nullptr; // "Deal N" while a game is dealt
    QTimer* timer1_ = nullptr;    // Timer1: the playing time
    QTimer* timer2_ = nullptr;    // Timer2: the next-move panel's refresh
    QTimer* timer3_ = nullptr;    // Timer3: the table lock's time-out
    QLabel* statusPanels_[4] = {};
    QString localDir_;

    // The game; made once the table view that draws it is there.
    std::unique_ptr<GameSession> session_;

    std::optional<std::uint32_t> startDeal_;
    static constexpr int StartDealRetryMs = 20;
    bool shown_ = false;
    bool libraryLoadQueued_ = false;
    bool screenRefused_ = false;
};
