// Moving cards with the left mouse button: a press on a card selects it,
// moving the mouse shows what would happen over the place under it, and a
// release over a place makes the move. A release that decides nothing keeps
// the selection, so a card can also be clicked and then its target clicked.
//
// The window finds the place under the pointer; whether and how a card may
// go there is the core's verdict (JudgeDrop), and the core carries the move
// out (CarryOutDrop). The window shows the verdict and reports the move.
#include "game2/form1.h"

#include "game2/core/moves.h"
#include "game2/table_area.h"
#include "platform/application.h"
#include "platform/message_box.h"

using game2::DropFit;
using game2::DropTarget;
using game2::MoveResult;
using game2::Selection;
using game2::TargetKind;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

// Empty Columns are hit over 17 card steps while dragging, but a drop
// counts only over the upper 14.
constexpr int EmptyColumnDragSteps = 17;
constexpr int EmptyColumnDropSteps = 14;

// The places of the table as rectangles on the window.
class PlaceRects {
public:
    PlaceRects(const game2::Table& table, const game2::CardLayout& layout) : table_(table), layout_(layout) {}

    QRect Card(int x, int y) const { return QRect(x, y, layout_.CardWidth, layout_.CardHeight); }
    QRect Room(int room) const { return Card(table_.Rooms[room].x, table_.Rooms[room].y); }
    QRect Pile(int pile) const { return Card(table_.Piles[pile].x, table_.Piles[pile].y); }
    QRect Slot(int column, int slot) const
    {
        return Card(table_.Columns[column].x[slot], table_.Columns[column].y[slot]);
    }
    // An empty Column, from where it begins, `steps` card overlaps deep.
    QRect EmptyColumn(int column, int steps) const
    {
        const game2::Position at = game2::ColumnOrigin(table_, layout_, column);
        return QRect(at.x, at.y, layout_.CardWidth, steps * layout_.CardOverlap);
    }

private:
    const game2::Table& table_;
    const game2::CardLayout& layout_;
};

QString NamedCard(const char* pattern, int card)
{
    const game2::CardNamePair name = game2::CardName(card);
    return QString::asprintf(pattern, name.rank, name.suit);
}

// The status panel a move report goes to: moves into a free Room in the
// centre panel, all others in the right-hand one.
int ReportPanel(game2::MoveKind kind)
{
    return kind == game2::MoveKind::RoomToFreeRoom || kind == game2::MoveKind::DeckToFreeRoom ? 1 : 2;
}

} // namespace

void TForm1::SetTableCursor(TableCursorKind kind)
{
    if (kind == tableCursor_)
        return;
    tableCursor_ = kind;
    switch (kind) {
    case TableCursorKind::LargeUp: tableArea_->setCursor(cursorLargeUp_); break;
    case TableCursorKind::LargeDown: tableArea_->setCursor(cursorLargeDown_); break;
    case TableCursorKind::Arrow: tableArea_->setCursor(Qt::ArrowCursor); break;
    }
}

void TForm1::FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    HeldTableLock lock(lock_, LockCode::MouseDown, TableLockApplies());
    if (button != Qt::LeftButton || !table_.GameRunning || table_.SelectState != Selection::None)
        return;

    // Only the exposed last card of a Column and an occupied Room can be
    // picked up; a covered card is not hit.
    const PlaceRects rects(table_, geometry_.Cards);
    Selection kind = Selection::None;
    int place = 0;
    for (int k = 0; k < game2::ColumnCount && kind == Selection::None; ++k) {
        const int last = game2::LastSlot(table_, k);
        if (last >= 0 && rects.Slot(k, last).contains(x, y)) {
            kind = Selection::Column;
            place = k;
        }
    }
    for (int r = 0; r < game2::RoomCount && kind == Selection::None; ++r)
        if (table_.Rooms[r].occupied && rects.Room(r).contains(x, y)) {
            kind = Selection::Room;
            place = r;
        }
    if (kind == Selection::None)
        return;

    // No undo while a card is held; the core takes the undo copy before it
    // marks the card.
    flags_.UndoEnabled = false;
    if (!game2::SelectCard(table_, kind, place))
        return;

    // Drawn on the window at once; the drawing shows itself.
    const int card = table_.SelectedCard;
    const QRect at = kind == Selection::Column ? rects.Slot(place, table_.SelectedSlot) : rects.Room(place);
    DrawPlaceOnWindow(backgroundColor_, game2::DrawMode::Selected, card, at.y(), at.x());

    // A new selection always gets a fresh panel header naming it.
    panel_.ForgetTarget();

    if (settings_.TransferInfo) {
        SetStatusText(0, NamedCard("Card selected: %s of %s", card));
        panel_.SetInfoShown(true);
    }

    // The mouse stays with the table for the whole life of the selection,
    // so a release outside the window is seen too.
    releaseCount_ = 0;
    tableArea_->grabMouse();
}

void TForm1::FormMouseMove(Qt::KeyboardModifiers, int x, int y)
{
    if (!table_.GameRunning || dragRect_.contains(x, y))
        return;
    dragRect_ = QRect();

    if (table_.SelectState == Selection::None) {
        SetTableCursor(TableCursorKind::Arrow);
        return;
    }
    const PlaceRects rects(table_, geometry_.Cards);

    auto feedback = [this](TableCursorKind cursor, const QRect& rect, int cards, const QString& target,
                           const QString& targetCard) {
        SetTableCursor(cursor);
        dragRect_ = rect;
        if (settings_.TransferInfo) {
            SetStatusText(0, QString("Cards ready for transfer: %1").arg(cards));
            SetStatusText(1, target);
            SetStatusText(2, targetCard);
        }
    };

    // Free Rooms take any card but an Ace.
    if (!game2::IsAce(table_.SelectedCard))
        for (int r = 0; r < game2::RoomCount; ++r) {
            if (table_.Rooms[r].occupied)
                continue;
            if (rects.Room(r).contains(x, y)) {
                const game2::DropVerdict v = game2::JudgeDrop(table_, {TargetKind::FreeRoom, r});
                if (v.fit == DropFit::Fits)
                    feedback(TableCursorKind::LargeUp, rects.Room(r), v.cards,
                             QString("Target is free Room number %1").arg(r + 1), "Target card: none");
                return;
            }
            SetTableCursor(TableCursorKind::Arrow);
        }

    for (int k = 0; k < game2::ColumnCount; ++k) {
        const int last = game2::LastSlot(table_, k);
        if (last >= 0) {
            if (!rects.Slot(k, last).contains(x, y)) {
                SetTableCursor(TableCursorKind::Arrow);
                continue;
            }
            if (table_.SelectState == Selection::Column && k == table_.SelectedPlace && last == table_.SelectedSlot)
                return;
            const game2::DropVerdict v = game2::JudgeDrop(table_, {TargetKind::Column, k}, panel_.Trace());
            if (v.cards == 0)
                return;
            if (v.fit == DropFit::Fits)
                feedback(TableCursorKind::LargeDown, rects.Slot(k, last), v.cards,
                         QString("Target is Column number %1").arg(k + 1),
                         NamedCard("Target card is %s of %s", table_.Columns[k].card[last]));
            else if (v.overCapacity)
                SetTableCursor(TableCursorKind::Arrow);
            return;
        }
        const QRect area = rects.EmptyColumn(k, EmptyColumnDragSteps);
        if (!area.contains(x, y)) {
            SetTableCursor(TableCursorKind::Arrow);
            continue;
        }
        const game2::DropVerdict v = game2::JudgeDrop(table_, {TargetKind::EmptyColumn, k}, panel_.Trace());
        if (v.cards == 0)
            return;
        // The feedback names the whole run the Column would take; the cut to
        // the free places comes with the drop.
        feedback(TableCursorKind::LargeUp, area, v.measured, QString("Target is empty Column number %1").arg(k + 1), "Target card: none");
        return;
    }

    for (int p = 0; p < game2::PileCount; ++p) {
        if (!rects.Pile(p).contains(x, y))
            continue;
        const game2::DropVerdict v = game2::JudgeDrop(table_, {TargetKind::Pile, p});
        if (v.fit == DropFit::Fits) {
            // An empty Pile has no top card to name.
            const QString target = table_.Piles[p].occupied ? NamedCard("Target card is %s of %s", table_.Piles[p].card)
                                                            : QString("Target card: none");
            feedback(TableCursorKind::LargeUp, rects.Pile(p), v.cards, QString("Target is Pile number %1").arg(p + 1),
                     target);
        }
        return;
    }
    SetTableCursor(TableCursorKind::Arrow);
}

void TForm1::FinishSelection(HeldTableLock& lock, bool moved)
{
    tableArea_->releaseMouse();
    SetTableCursor(TableCursorKind::Arrow);
    dragRect_ = QRect();
    FormPaint();
    lock.Release();
    shownCardsLeft_ = 0;
    table_.SelectState = Selection::None;
    flags_.UndoEnabled = moved ? table_.UndoSaved : false;
    flags_.PanelRedraw = true;
}

void TForm1::FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    HeldTableLock lock(lock_, LockCode::MouseUp, TableLockApplies());
    if (button != Qt::LeftButton || !table_.GameRunning || table_.SelectState == Selection::None)
        return;
    const PlaceRects rects(table_, geometry_.Cards);

    // Carries out a drop the core judged possible; the report goes to the
    // status bar while transfer information is on. A refusal with a message
    // ends the selection as well.
    auto carryOut = [this, &lock](DropTarget target, int cards) {
        const game2::MoveOutcome outcome = game2::CarryOutDrop(table_, geometry_.Cards, target, cards);
        if (outcome.result == MoveResult::NotAllowed)
            return;
        if (outcome.result == MoveResult::RefusedCapacity) {
            // A box needs the mouse: the capture goes before it is shown.
            tableArea_->releaseMouse();
            platform::ShowMessage(QString("Number of cards permitted to move: only %1.").arg(outcome.capacity),
                                  platform::ApplicationTitle, MsgIcon::Information, MsgButtons::Ok, this);
        } else if (settings_.TransferInfo) {
            SetStatusText(ReportPanel(outcome.kind), QString::fromStdString(outcome.statusText));
        }
        FinishSelection(lock, outcome.result == MoveResult::Moved);
    };
    // A second release on the card held puts it back.
    auto deselect = [this, &lock] {
        game2::Deselect(table_);
        FinishSelection(lock, false);
    };

    // 1. Rooms, unless an Ace is held.
    if (!game2::IsAce(table_.SelectedCard))
        for (int r = 0; r < game2::RoomCount; ++r) {
            if (!rects.Room(r).contains(x, y))
                continue;
            if (table_.Rooms[r].occupied) {
                if (table_.SelectState == Selection::Room && r == table_.SelectedPlace && ++releaseCount_ >= 2)
                    deselect();
                return;
            }
            const game2::DropVerdict v = game2::JudgeDrop(table_, {TargetKind::FreeRoom, r});
            if (v.fit == DropFit::Fits)
                carryOut({TargetKind::FreeRoom, r}, v.cards);
            return;
        }

    // 2. Piles that take the card.
    for (int p = 0; p < game2::PileCount; ++p) {
        if (!rects.Pile(p).contains(x, y))
            continue;
        const game2::DropVerdict v = game2::JudgeDrop(table_, {TargetKind::Pile, p});
        if (v.fit != DropFit::Fits)
            continue;
        carryOut({TargetKind::Pile, p}, v.cards);
        return;
    }

    // 3. Columns.
    for (int k = 0; k < game2::ColumnCount; ++k) {
        const int last = game2::LastSlot(table_, k);
        if (last >= 0) {
            if (!rects.Slot(k, last).contains(x, y))
                continue;
            if (table_.SelectState == Selection::Column && k == table_.SelectedPlace && last == table_.SelectedSlot) {
                // The release of the selecting click keeps the card; the
                // next one on it puts it back.
                if (++releaseCount_ >= 2)
                    deselect();
                return;
            }
            const game2::DropVerdict v = game2::JudgeDrop(table_, {TargetKind::Column, k}, panel_.Trace());
            if (v.cards == 0)
                return;
            panel_.Clear(false);
            carryOut({TargetKind::Column, k}, v.cards);
            return;
        }
        if (!rects.EmptyColumn(k, EmptyColumnDropSteps).contains(x, y))
            continue;
        const game2::DropVerdict v = game2::JudgeDrop(table_, {TargetKind::EmptyColumn, k}, panel_.Trace());
        if (v.cards == 0)
            continue;
        panel_.Clear(false);
        int cards = v.cards;
        if (v.askMoreThanOne) {
            tableArea_->releaseMouse();
            if (platform::ShowMessage("Move more than one card ?", " Transfer to empty Column", MsgIcon::None,
                                      MsgButtons::YesNo, this) != MsgAnswer::Yes)
                cards = 1;
        }
        carryOut({TargetKind::EmptyColumn, k}, cards);
        return;
    }

    // 4. Nothing decided: the card stays selected and the mouse captured.
}
