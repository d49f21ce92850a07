// SPDX-License-Identifier: GPL-3.0-or-later
// A view for the game session that draws nothing: it records what the
// session asks of it, answers its questions as the test says, and can
// pretend that a box is open over the table. A card's flight lands from
// the event loop, or, while the test holds flights, when the test says.
#pragma once

#include "game2/session/game_view.h"

#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <map>
#include <utility>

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
    bool answer = true;       // the answer to every question
    bool modal = false;       // a box or dialog is open
    bool surface = true;      // the view can draw
    bool holdFlights = false; // a card stays in the air until Land()

    // ---- what the session asked for ----
    std::map<StatusPanel, QString> status;
    QStringList questions;
    QStringList boxes;
    int paints = 0;
    int flights = 0;
    int landedAtOnce = 0; // flights the session had landed at once
    int flyingCard = -1;  // the card of the last flight, and where it flew
    game2::Position flightFrom;
    game2::Position flightTo;
    std::function<void()> onPaint; // runs at each repaint the session asks for
    // What the session did, in order: "fly", "landed", "land at once",
    // "paint", "reset panel", "status <panel>: <text>", "box: <text>",
    // "ask: <text>", "commands", "settled".
    QStringList log;
    int commandStates = 0; // passes that reached the commands' states
    int settled = 0;
    int statistics = 0;
    std::optional<std::uint32_t> dealShown;
    FakeCanvas panel;

    FakeView()
    {
        flightTimer_.setSingleShot(true);
        QObject::connect(&flightTimer_, &QTimer::timeout, [this] { Land(); });
    }

    // A card is in the air.
    bool InAir() const { return static_cast<bool>(landed_); }
    // The card in the air lands, as its last frame would have it.
    void Land()
    {
        flightTimer_.stop();
        if (const std::function<void()> landed = std::exchange(landed_, nullptr)) {
            log << "landed";
            landed();
        }
    }

    void PaintTable() override
    {
        ++paints;
        log << "paint";
        if (onPaint)
            onPaint();
    }
    void DrawPlaceOnWindow(game2::DrawMode, int, int, int) override { }
    void FlyCard(int card, game2::Position from, game2::Position to, std::function<void()> landed) override
    {
        ++flights;
        log << "fly";
        flyingCard = card;
        flightFrom = from;
        flightTo = to;
        landed_ = std::move(landed);
        if (!holdFlights)
            flightTimer_.start(0);
    }
    void LandCard() override
    {
        if (!landed_)
            return;
        ++landedAtOnce;
        log << "land at once";
        flightTimer_.stop();
        landed_ = nullptr;
    }
    void FlashHint(game2::Place, int, game2::Place) override { }
    void ResetInfoPanel() override { log << "reset panel"; }
    PanelCanvas& PanelPicture() override { return panel; }
    void DrawSidePicture() override { }
    bool HasSurface() const override { return surface; }
    void SetStatusText(StatusPanel panel, const QString& text) override
    {
        status[panel] = text;
        log << QString("status %1: %2").arg(static_cast<int>(panel)).arg(text);
    }
    bool Ask(const QString& text, const QString&) override
    {
        questions << text;
        log << "ask: " + text;
        return answer;
    }
    void ShowBox(const QString& text, const QString&, platform::MsgIcon) override
    {
        boxes << text;
        log << "box: " + text;
    }
    void ShowStatistics() override { ++statistics; }
    bool ModalOpen() const override { return modal; }
    void ShowButton(GameButton, bool) override { }
    void ShowDealNumber(std::optional<std::uint32_t> number) override { dealShown = number; }
    void ApplyCommandStates() override
    {
        ++commandStates;
        log << "commands";
    }
    void ShowHourglass() override { }
    void ShowArrow() override { }
    void HoldPointer() override { }
    void FreePointer() override { }
    void SelectionEnded() override { }
    void SelectionSettled() override { }
    void GameSettled() override
    {
        ++settled;
        log << "settled";
    }

private:
    std::function<void()> landed_; // the card in the air hears of its landing
    QTimer flightTimer_;
};
