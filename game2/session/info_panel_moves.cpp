// SPDX-License-Identifier: GPL-3.0-or-later
// The next-move panel: counters per kind of move, a row of lights per
// kind, the occupation of the free Rooms and a short remark. It shares the
// information panel's picture with the transfer details; only one of the
// two is in use at a time.
#include "game2/session/info_panel.h"

#include "game2/session/info_panel_style.h"

#include <QStringList>

namespace {

using game2::MoveCategory;
using game2::MoveLight;
using game2::MoveRemark;

constexpr int Left = 6; // the table's left margin less two

using namespace info_panel_style;

const char* const MovesTitle = "Automatic Move Detection";
const char* const FreeRoomsTitle = "Free Rooms";
const char* const CommentsTitle = "Comments & Hints";
constexpr int CommentsLeft = 440;

// A remark's lines, top to bottom (none for no remark).
QStringList RemarkLines(MoveRemark remark)
{
    switch (remark) {
    case MoveRemark::GameOver: return {"See you later, alligator.", "Or try your luck in a new game."};
    case MoveRemark::Pocket: return {"Running into a pocket?"};
    case MoveRemark::TakeYourPick: return {"Nice day, to-day.", "Take your pick."};
    case MoveRemark::None: break;
    }
    return {};
}

// Where each kind's counter text and row of lights go, and its texts.
struct CategoryPlace {
    int x;
    int textY;
    int lightY;
    const char* fixedText; // drawn with the panel
    const char* countText; // drawn over it once moves are found
};

const CategoryPlace Places[game2::MoveCategoryCount] = {
    {130, 37, 59, "Room to Pile: 0", " RoomToPile: %1"},
    {130, 92, 114, "Room to Deck: 0", " RoomToDeck: %1"},
    {270, 37, 59, "Deck to Pile: 0", "Deck to Pile: %1"},
    {270, 92, 114, "Column to Column: 0", "Column to Column: %1"},
};

bool SameFindings(const game2::NextMoveCheck& a, const game2::NextMoveCheck& b)
{
    for (int c = 0; c < game2::MoveCategoryCount; ++c) {
        const game2::CategoryFindings& x = a.categories[c];
        const game2::CategoryFindings& y = b.categories[c];
        if (x.count != y.count || x.origins != y.origins)
            return false;
        for (int i = 0; i < x.origins; ++i)
            if (x.lights[i] != y.lights[i])
                return false;
    }
    for (int r = 0; r < game2::RoomCount; ++r)
        if (a.roomOccupied[r] != b.roomOccupied[r])
            return false;
    return a.remark == b.remark;
}

} // namespace

void InfoPanel::DrawMovesFrame()
{
    if (!canvas_.Ready())
        return;
    Fill();
    Write(Left, 4, MovesTitle, Courier, Green, true);
    Write(CommentsLeft, 37, CommentsTitle, Courier, Cyan, true);
    for (const CategoryPlace& place : Places)
        Write(place.x, place.textY, place.fixedText, Times, White, false);
    Write(Left, 37, FreeRoomsTitle, Courier, White, false);
}

bool InfoPanel::DrawMoves(const game2::NextMoveCheck& check)
{
    if (!canvas_.Ready())
        return false;
    // The same findings drawn again would change no pixel.
    if (movesDrawn_ && SameFindings(check, lastMoves_))
        return false;
    movesDrawn_ = true;
    lastMoves_ = check;

    // The Room boxes: a red disc for a Room that holds a card.
    for (int r = 0; r < game2::RoomCount; ++r)
        canvas_.DrawRoomBox(Left + 21 * r, 60, check.roomOccupied[r], background_);

    for (int c = 0; c < game2::MoveCategoryCount; ++c) {
        const CategoryPlace& place = Places[c];
        const game2::CategoryFindings& found = check.categories[c];
        if (found.count > 0) {
            shownCounts_[c] = found.count;
            Write(place.x, place.textY, QString(place.countText).arg(found.count), Times, White, false);
        }
        for (int i = 0; i < found.origins; ++i)
            canvas_.DrawLight(place.x + 16 * i, place.lightY, found.lights[i], background_);
    }

    // A remark's lines go over the ones before; no remark leaves them.
    const QStringList remark = RemarkLines(check.remark);
    const QRgb remarkColours[] = {check.remark == MoveRemark::Pocket ? Yellow : White, Green};
    for (int i = 0; i < remark.size(); ++i) {
        Write(CommentsLeft, 64 + 27 * i, remark[i], Times, remarkColours[i], false);
        shownRemark_[i] = remark[i];
    }
    return true;
}

QString InfoPanel::MovesSpeech() const
{
    QStringList words{FreeRoomsTitle};
    for (int c = 0; c < game2::MoveCategoryCount; ++c)
        words << (shownCounts_[c] > 0 ? QString(Places[c].countText).arg(shownCounts_[c]).trimmed()
                                      : QString(Places[c].fixedText));
    words << CommentsTitle;
    // A one-line remark leaves the second line of a remark before it.
    for (const QString& line : shownRemark_)
        if (!line.isEmpty())
            words << line;
    return words.join(", ");
}
