// SPDX-License-Identifier: GPL-3.0-or-later
// Where the information panel's writing goes. The session decides what the
// panel says (InfoPanel); the table view keeps the picture it is drawn in
// and puts that picture on the window and into the table image.
#pragma once

#include "game2/core/next_moves.h"

#include <QRgb>
#include <QString>

// One line of the panel's text, at its place in the panel.
struct PanelLine {
    int x = 0;
    int y = 0;
    QString text;
    QRgb colour = 0;
    QString font;
    bool underline = false;
};

class PanelCanvas {
public:
    // A picture exists to draw in (none before the table is made and after
    // "E&xit").
    virtual bool Ready() const = 0;
    // The whole picture in `background`.
    virtual void Fill(QRgb background) = 0;
    // One line of text over what is there, on an opaque `background`.
    virtual void Write(const PanelLine& line, QRgb background) = 0;
    // A Room's box of the next-move panel, its top left at (x, y): a red
    // disc in it for a Room that holds a card, an empty square otherwise.
    virtual void DrawRoomBox(int x, int y, bool occupied, QRgb background) = 0;
    // One light of a kind of move, its top left at (x, y).
    virtual void DrawLight(int x, int y, game2::MoveLight light, QRgb background) = 0;
    // The picture on the window at the panel's place, shown at once.
    virtual void ShowOnWindow() = 0;
    // The picture into the table image only.
    virtual void DrawIntoTable() = 0;

protected:
    PanelCanvas() = default;
    PanelCanvas(const PanelCanvas&) = default;
    PanelCanvas& operator=(const PanelCanvas&) = default;
    ~PanelCanvas() = default;
};
