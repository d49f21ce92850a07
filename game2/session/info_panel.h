// SPDX-License-Identifier: GPL-3.0-or-later
// The information panel under the table. While the transfer details are
// on, it explains each transfer being judged: the selected card, the
// target, the walk up the origin Column card by card and the result.
//
// It decides what the panel says and writes it through a PanelCanvas: the
// picture itself is the table view's.
#pragma once

#include "game2/core/next_moves.h"
#include "game2/core/table.h"
#include "game2/core/transfer_trace.h"
#include "game2/session/panel_canvas.h"
#include "game2/session/table_geometry.h"

#include <QRgb>
#include <QString>

#include <memory>
#include <vector>

class InfoPanel {
public:
    InfoPanel(const game2::Table& table, PanelCanvas& canvas);
    ~InfoPanel();
    InfoPanel(const InfoPanel&) = delete;
    InfoPanel& operator=(const InfoPanel&) = delete;

    // How many card lines advance, and the panel's colour.
    void Place(int rows, QRgb background);
    // The view made a new picture: it holds nothing drawn, so the next
    // findings are drawn whole, even when they are the same as before.
    void PictureRemade();

    // The transfer details are active.
    bool DetailsShown() const { return detailsShown_; }
    void SetDetailsShown(bool shown) { detailsShown_ = shown; }
    // "Card selected: %s of %s" was shown since the panel was last cleared.
    bool InfoShown() const { return infoShown_; }
    void SetInfoShown(bool shown) { infoShown_ = shown; }
    // A new selection gets a fresh header.
    void ForgetTarget();

    // Fills the panel with the table colour while the details are active;
    // shows the cleared panel at once when `show` is set.
    void Clear(bool show);
    // Fills it whether or not the details are active, and draws it into the
    // table image and onto the window.
    void Reset();
    // Shows the panel's picture on the window.
    void Show();

    // The panel's view of the measuring; null while the details are off.
    game2::TransferTrace* Trace();

    // ---- the next-move panel ----

    // Clears the panel image and draws the fixed texts of the next-move
    // panel (titles and zero counters).
    void DrawMovesFrame();
    // Draws one check's findings over what is there: the Room boxes, the
    // counters of the categories that found moves, the lights and the
    // remark. Returns false, drawing nothing, when the panel already shows
    // exactly these findings since it was last framed.
    bool DrawMoves(const game2::NextMoveCheck& check);
    // What the next-move panel shows, in words for a screen reader: its
    // counters kind by kind, then its comments. A counter or a remark stays
    // on the panel until it is framed again, and so in the reading.
    QString MovesSpeech() const;

    // The lines written since the panel was last cleared, one entry per
    // position (a line written over another replaces it), so that what the
    // panel says can be read back.
    using Line = PanelLine;
    const std::vector<Line>& Lines() const { return lines_; }

private:
    class Writer;
    friend class Writer;

    void Write(int x, int y, const QString& text, const QString& fontName, QRgb colour, bool underline);
    void Fill();

    // The findings last drawn on the next-move panel since it was framed,
    // and what stays shown of them: each kind's last count above zero and
    // the remark lines last written on each of the two rows.
    bool movesDrawn_ = false;
    game2::NextMoveCheck lastMoves_;
    int shownCounts_[game2::MoveCategoryCount] = {};
    QString shownRemark_[2];

    const game2::Table& table_;
    PanelCanvas& canvas_;
    int rows_ = 14;
    QRgb background_ = 0xff000000u | TableColour;
    bool detailsShown_ = false;
    bool infoShown_ = false;
    // The target the header names: a card (NoCard for an empty Column) and
    // its Column; -1 when no header is up.
    int targetCard_ = -1;
    int targetColumn_ = -1;
    int lineY_ = 26;
    std::vector<Line> lines_;
    std::unique_ptr<Writer> writer_;
};
