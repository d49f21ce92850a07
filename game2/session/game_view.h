// SPDX-License-Identifier: GPL-3.0-or-later
// What the game session needs of the widgets that show it, in two parts:
// TableDrawing, the table view's (drawing the table and a place, flying a
// card, the pointer over the table, input held back), and GameView, the
// main window's (the status bar, questions and boxes, and its controls).
// The session knows no widget.
#pragma once

#include "game2/core/place.h"
#include "game2/core/table.h"
#include "game2/session/panel_canvas.h"
#include "platform/message_box.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

// The four panels of the status bar, left to right.
enum class StatusPanel : int { Left = 0, Centre = 1, Right = 2, Small = 3 };

// The buttons beside the table that come and go with a game.
enum class GameButton { Undo, Show };

// What is drawn on the table and done with the pointer over it: the table
// view implements it.
class TableDrawing {
public:
    virtual ~TableDrawing() = default;

    // Draws the table from its repaint marks and shows it (the paint handler).
    virtual void PaintTable() = 0;
    // Draws one card place straight on the window (a card picked up).
    virtual void DrawPlaceOnWindow(game2::DrawMode drawMode, int card, int x, int y) = 0;
    // The short flight of a card from one place to another. It is shown
    // from the event loop, frame by frame; `landed` runs from there too,
    // never from inside this call, once the card is drawn at its target.
    virtual void FlyCard(int card, game2::Position from, game2::Position to, std::function<void()> landed) = 0;
    // A card still in the air is drawn at its target at once; its `landed`
    // does not run (the caller finishes what the landing would have).
    virtual void LandCard() = 0;
    // The hint's card (the top of a run of `cards`) and its target, drawn
    // inverted on the window for about a second.
    virtual void FlashHint(game2::Place from, int cards, game2::Place to) = 0;
    // The information panel empty, at its place, and shown.
    virtual void ResetInfoPanel() = 0;
    // The picture the information panel writes in.
    virtual PanelCanvas& PanelPicture() = 0;
    virtual void DrawSidePicture() = 0;
    // The view can still draw: its images exist (not after "E&xit").
    virtual bool HasSurface() const = 0;

    // A card is held: the table keeps the mouse until the selection ends.
    virtual void HoldPointer() = 0;
    // The mouse goes back to the desktop (before a box, which needs it).
    virtual void FreePointer() = 0;
    // A selection ended: the mouse goes, the arrow and no drag feedback.
    virtual void SelectionEnded() = 0;
    // The selection is over and the table stands as the move left it: a
    // screen reader hears what changed.
    virtual void SelectionSettled() = 0;
    // The game has made every move of its own that followed the player's
    // last one (or has ended): input that came meanwhile may go on.
    virtual void GameSettled() = 0;

protected:
    TableDrawing() = default;
    TableDrawing(const TableDrawing&) = default;
    TableDrawing& operator=(const TableDrawing&) = default;
};

// What the session tells and asks the player around the table: the main
// window implements it.
class GameView {
public:
    virtual ~GameView() = default;

    // ---- telling the player ----
    virtual void SetStatusText(StatusPanel panel, const QString& text) = 0;
    // A Yes/No question; true on Yes.
    virtual bool Ask(const QString& text, const QString& caption) = 0;
    virtual void ShowBox(const QString& text, const QString& caption, platform::MsgIcon icon) = 0;
    virtual void ShowStatistics() = 0;
    // A box or dialog is open over the window: the game stands still.
    virtual bool ModalOpen() const = 0;

    // ---- the window's controls ----
    virtual void ShowButton(GameButton button, bool shown) = 0;
    // "Deal N" beside the buttons while a game is dealt; nothing without one.
    virtual void ShowDealNumber(std::optional<std::uint32_t> number) = 0;
    // The command flags go to the menu items and buttons.
    virtual void ApplyCommandStates() = 0;
    // The pointer: the hourglass while a deal is made, the plain arrow.
    virtual void ShowHourglass() = 0;
    virtual void ShowArrow() = 0;

protected:
    GameView() = default;
    GameView(const GameView&) = default;
    GameView& operator=(const GameView&) = default;
};
