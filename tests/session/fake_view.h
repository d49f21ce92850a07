// SPDX-License-Identifier: GPL-3.0-or-later
// A view for the game session that draws nothing: it records what the
// session asks of it, answers its questions as the test says, and can
// pretend that a box is open over the table.
#pragma once

#include "game2/session/game_view.h"

#include <QString>
#include <QStringList>

#include <map>

// A panel picture that keeps the texts written in it, last on top.
class FakeCanvas : public PanelCanvas {
public:
    QStringList texts;
    int shown = 0;

    bool Ready() const override { return true; }
    void Fill(QRgb) override { texts.clear(); }
    void Write(const PanelLine& line, QRgb) override { texts << line.text; }
    void DrawRoomBox(int, int, bool, QRgb) override { }
    void DrawLight(int, int, game2::MoveLight, QRgb) override { }
    void ShowOnWindow() override { ++shown; }
    void DrawIntoTable() override { }
};

class FakeView : public GameView, public TableDrawing {
public:
    // ---- what the test sets ----
    bool answer = true;  // the answer to every question
    bool modal = false;  // a box or dialog is open
    bool surface = true; // the view can draw

    // ---- what the session asked for ----
    std::map<StatusPanel, QString> status;
    QStringList questions;
    QStringList boxes;
    int paints = 0;
    int flights = 0;
    int commandStates = 0; // passes that reached the commands' states
    int settled = 0;
    int statistics = 0;
    std::optional<std::uint32_t> dealShown;
    FakeCanvas panel;

    void PaintTable() override { ++paints; }
    void DrawPlaceOnWindow(game2::DrawMode, int, int, int) override { }
    void FlyCard(int, game2::Position, game2::Position) override { ++flights; }
    void FlashHint(game2::Place, int, game2::Place) override { }
    void ResetInfoPanel() override { }
    PanelCanvas& PanelPicture() override { return panel; }
    void DrawSidePicture() override { }
    bool HasSurface() const override { return surface; }
    void SetStatusText(StatusPanel panel, const QString& text) override { status[panel] = text; }
    bool Ask(const QString& text, const QString&) override
    {
        questions << text;
        return answer;
    }
    void ShowBox(const QString& text, const QString&, platform::MsgIcon) override { boxes << text; }
    void ShowStatistics() override { ++statistics; }
    bool ModalOpen() const override { return modal; }
    void ShowButton(GameButton, bool) override { }
    void ShowDealNumber(std::optional<std::uint32_t> number) override { dealShown = number; }
    void ApplyCommandStates() override { ++commandStates; }
    void ShowHourglass() override { }
    void ShowArrow() override { }
    void HoldPointer() override { }
    void FreePointer() override { }
    void SelectionEnded() override { }
    void SelectionSettled() override { }
    void GameSettled() override { ++settled; }
};
