// SPDX-License-Identifier: GPL-3.0-or-later
// The information panel under the table. While the transfer details are
// on, it explains each transfer being judged: the selected card, the
// target, the walk up the origin Column card by card and the result.
//
// It draws into its own image and shows that image on the window through
// the host's callback; it touches nothing else of the window.
#pragma once

#include "game2/core/next_moves.h"
#include "game2/core/table.h"
#include "game2/core/transfer_trace.h"
#include "game2/session/table_geometry.h"

#include <QImage>
#include <QPoint>
#include <QRgb>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class InfoPanel {
public:
    // `showOnWindow` draws the panel image on the window at the panel's
    // place and shows it at once; `drawIntoTable` draws it into the table
    // image only.
    struct Host {
        std::function<void(const QImage& image, QPoint at)> showOnWindow;
        std::function<void(const QImage& image, QPoint at)> drawIntoTable;
    };

    InfoPanel(const game2::Table& table, Host host);
    ~InfoPanel();
    InfoPanel(const InfoPanel&) = delete;
    InfoPanel& operator=(const InfoPanel&) = delete;

    // Where the panel lies, how many card lines advance, and its colour.
    void Place(QPoint at, int rows, QRgb background);
    // A new image of `size` in the table colour (empty size: none).
    // An image of `size` in screen points, kept at `ratio` pixels to the point.
    void Create(QSize size, qreal ratio = 1);
    void Release();
    const QImage& Image() const { return image_; }
    QPoint Origin() const { return at_; }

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
    // Draws the panel image on the window.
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
    struct Line {
        int x = 0;
        int y = 0;
        QString text;
        QRgb colour = 0;
        QString font;
        bool underline = false;
    };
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
    Host host_;
    QImage image_;
    QPoint at_;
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
