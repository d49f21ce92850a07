// Moving cards with the left mouse button: a press on a card selects it,
// moving the mouse shows what would happen over the place under it, and a
// release over a place makes the move. A release that decides nothing keeps
// the selection, so a card can also be clicked and then its target clicked.
#include "game2/form1.h"

#include "platform/message_box.h"
#include "game2/core/moves.h"
#include "game2/core/rules.h"
#include "game2/table_area.h"
#include "game2/core/table_state.h"

#include <algorithm>
#include <iterator>

using game2::G;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

constexpr int OriginRoom = 1;
constexpr int OriginColumn = 2;

// Empty Columns are hit over 17 card steps while dragging, but a drop
// counts only over the upper 14.
constexpr int EmptyColumnDragSteps = 17;
constexpr int EmptyColumnDropSteps = 14;

const char* const ApplicationTitle = "Tarvola - Orvant Edition, V2.0";

bool IsAce(int card) { return game2::CardRank(card) == 0; }

QRect CardRect(int x, int y) { return QRect(x, y, G.CardWidth, G.CardHeight); }

QRect RoomRect(int room) { return CardRect(G.Rooms[room].x, G.Rooms[room].y); }
QRect PileRect(int pile) { return CardRect(G.Piles[pile].x, G.Piles[pile].y); }
QRect SlotRect(int column, int slot) { return CardRect(G.Columns[column].x[slot], G.Columns[column].y[slot]); }

// Where an empty Column begins: the position its slot 0 kept from the deal,
// or the table geometry for a Column that never held a card.
QRect EmptyColumnRect(int column, int steps)
{
    int x = G.Columns[column].x[0];
    int y = G.Columns[column].y[0];
    if (x == 0 && y == 0) {
        x = game2::ColumnX(column);
        y = game2::SlotY(0);
    }
    return QRect(x, y, G.CardWidth, steps * G.CardOverlap);
}

QString NamedCard(const char* pattern, int card)
{
    const game2::CardNamePair name = game2::CardName(card);
    return QString::asprintf(pattern, name.rank, name.suit);
}

// Holds the table lock for a mouse handler and gives it back at every exit
// if, and only if, the handler took it.
class HandlerLock {
public:
    HandlerLock(TForm1& form, int code) : form_(form), held_(form.EnterTableLock(code)) {}
    ~HandlerLock() { Release(); }
    HandlerLock(const HandlerLock&) = delete;
    HandlerLock& operator=(const HandlerLock&) = delete;
    void Release()
    {
        if (held_)
            form_.CanvasLock.Unlock();
        held_ = false;
    }

private:
    TForm1& form_;
    bool held_;
};

} // namespace

void TForm1::SetTableCursor(int kind)
{
    if (kind == TableCursor)
        return;
    TableCursor = kind;
    if (kind == 1)
        TableArea->setCursor(CursorLargeUp);
    else if (kind == 2)
        TableArea->setCursor(CursorLargeDown);
    else
        TableArea->setCursor(Qt::ArrowCursor);
}

void TForm1::SaveSnapshot()
{
    std::copy(std::begin(G.Rooms), std::end(G.Rooms), std::begin(G.SavedRooms));
    std::copy(std::begin(G.Piles), std::end(G.Piles), std::begin(G.SavedPiles));
    std::copy(std::begin(G.Columns), std::end(G.Columns), std::begin(G.SavedColumns));
    std::copy(&G.OnPile[0][0], &G.OnPile[0][0] + sizeof G.OnPile, &G.SavedOnPile[0][0]);
    G.SavedNextRank = G.NextRank;
    G.SavedCardsLeft = G.CardsLeft;
    G.UndoSaved = true;
}

void TForm1::FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    HandlerLock lock(*this, 1);
    if (button != Qt::LeftButton || !G.GameRunning || G.SelectState != 0)
        return;

    // Only the exposed last card of a Column and an occupied Room can be
    // picked up; a covered card is not hit.
    int kind = 0;
    int place = 0;
    int slot = 0;
    for (int k = 0; k < game2::ColumnCount && kind == 0; ++k) {
        const int last = game2::LastSlot(k);
        if (last >= 0 && SlotRect(k, last).contains(x, y)) {
            kind = OriginColumn;
            place = k;
            slot = last;
        }
    }
    for (int r = 0; r < game2::RoomCount && kind == 0; ++r)
        if (G.Rooms[r].occupied && RoomRect(r).contains(x, y)) {
            kind = OriginRoom;
            place = r;
        }
    if (kind == 0)
        return;

    // The snapshot is taken before the card is marked, so undo brings the
    // card back in its normal look.
    G.UndoEnabled = false;
    SaveSnapshot();

    int card;
    int cardX;
    int cardY;
    if (kind == OriginColumn) {
        game2::ColumnRec& column = G.Columns[place];
        column.drawMode[slot] = game2::DrawSelected;
        // Any repaint while the card is held draws it selected too.
        G.ColumnChanged[place] = 1;
        card = column.card[slot];
        cardX = column.x[slot];
        cardY = column.y[slot];
    } else {
        game2::PlaceRec& room = G.Rooms[place];
        room.drawMode = game2::DrawSelected;
        card = room.card;
        cardX = room.x;
        cardY = room.y;
    }
    // Drawn on the window at once; the drawing shows itself.
    DrawPlace(WindowImage, G.TableColor, game2::DrawSelected, card, cardY, cardX);

    G.SelectState = kind;
    G.SelectedPlace = place;
    G.SelectedSlot = slot;
    G.SelectedCard = card;
    // A new selection always gets a fresh panel header naming it.
    PanelTarget = -1;

    if (G.TransferInfo) {
        SetStatusText(0, NamedCard("Card selected: %s of %s", card));
        InfoShown = true;
    }

    // The mouse stays with the table for the whole life of the selection,
    // so a release outside the window is seen too.
    ReleaseCount = 0;
    TableArea->grabMouse();
}

void TForm1::FormMouseMove(Qt::KeyboardModifiers, int x, int y)
{
    if (!G.GameRunning || DragRect.contains(x, y))
        return;
    DragRect = QRect();

    if (G.SelectState == 0) {
        SetTableCursor(0);
        return;
    }
    const int card = G.SelectedCard;

    auto feedback = [this](int cursor, const QRect& rect, const QString& ready, const QString& target,
                           const QString& targetCard) {
        SetTableCursor(cursor);
        DragRect = rect;
        if (G.TransferInfo) {
            SetStatusText(0, ready);
            SetStatusText(1, target);
            SetStatusText(2, targetCard);
        }
    };

    // Free Rooms take any card but an Ace.
    if (!IsAce(card))
        for (int r = 0; r < game2::RoomCount; ++r) {
            if (G.Rooms[r].occupied)
                continue;
            if (RoomRect(r).contains(x, y)) {
                feedback(1, RoomRect(r), "Cards ready for transfer: 1", QString("Target is free Room number %1").arg(r + 1),
                         "Target card: none");
                return;
            }
            SetTableCursor(0);
        }

    for (int k = 0; k < game2::ColumnCount; ++k) {
        const int last = game2::LastSlot(k);
        if (last >= 0) {
            if (!SlotRect(k, last).contains(x, y)) {
                SetTableCursor(0);
                continue;
            }
            if (G.SelectState == OriginColumn && k == G.SelectedPlace && last == G.SelectedSlot)
                return;
            const int n = game2::MeasureTransfer(k, last, PanelTrace());
            if (n == 0)
                return;
            const int capacity = game2::TransferCapacity();
            const bool fits = G.SelectState == OriginRoom
                                  ? last <= game2::ColumnSlots - 2
                                  : last < game2::ColumnSlots - n && (n == 1 || n <= capacity);
            if (fits)
                feedback(2, SlotRect(k, last), QString("Cards ready for transfer: %1").arg(n),
                         QString("Target is Column number %1").arg(k + 1),
                         NamedCard("Target card is %s of %s", G.Columns[k].card[last]));
            else if (G.SelectState == OriginColumn && n > capacity)
                SetTableCursor(0);
            return;
        }
        const QRect area = EmptyColumnRect(k, EmptyColumnDragSteps);
        if (!area.contains(x, y)) {
            SetTableCursor(0);
            continue;
        }
        const int n = game2::MeasureTransfer(k, game2::EmptyColumnSlot, PanelTrace());
        if (n == 0)
            return;
        feedback(1, area, QString("Cards ready for transfer: %1").arg(n),
                 QString("Target is empty Column number %1").arg(k + 1), "Target card: none");
        return;
    }

    for (int p = 0; p < game2::PileCount; ++p) {
        if (!PileRect(p).contains(x, y))
            continue;
        if (game2::PileAccepts(p, card)) {
            // An empty Pile has no top card to name.
            const QString target = G.Piles[p].occupied ? NamedCard("Target card is %s of %s", G.Piles[p].card)
                                                       : QString("Target card: none");
            feedback(1, PileRect(p), "Cards ready for transfer: 1", QString("Target is Pile number %1").arg(p + 1),
                     target);
        }
        return;
    }
    SetTableCursor(0);
}

void TForm1::FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    HandlerLock lock(*this, 2);
    if (button != Qt::LeftButton || !G.GameRunning || G.SelectState == 0)
        return;
    const int card = G.SelectedCard;

    // Ends the selection: after a move, a refusal with a message, or a
    // second release on the selected card itself.
    auto finish = [this, &lock](const game2::MoveOutcome* outcome) {
        const bool moved = outcome && outcome->result == game2::MoveResult::Moved;
        if (moved) {
            if (G.TransferInfo && outcome->statusPanel >= 0)
                SetStatusText(outcome->statusPanel, QString::fromStdString(outcome->statusText));
            if (outcome->requestsAutoTransfer)
                G.AutoTransferHeld = false;
        }
        TableArea->releaseMouse();
        SetTableCursor(0);
        DragRect = QRect();
        FormPaint();
        lock.Release();
        ShownCardsLeft = 0;
        G.SelectState = 0;
        G.UndoEnabled = moved ? G.UndoSaved : false;
        PanelRedraw = true;
    };
    // A box needs the mouse: the capture goes before any box is shown (the
    // selection ends after it either way).
    auto refuseCapacity = [this](const game2::MoveOutcome& outcome) {
        TableArea->releaseMouse();
        platform::ShowMessage(QString("Number of cards permitted to move: only %1.").arg(outcome.capacity),
                              ApplicationTitle, MsgIcon::Information, MsgButtons::Ok, this);
    };

    // 1. Rooms, unless an Ace is held.
    if (!IsAce(card))
        for (int r = 0; r < game2::RoomCount; ++r) {
            if (!RoomRect(r).contains(x, y))
                continue;
            if (G.Rooms[r].occupied) {
                if (G.SelectState == OriginRoom && r == G.SelectedPlace && ++ReleaseCount >= 2) {
                    G.Rooms[r].drawMode = game2::DrawNormal;
                    G.RoomsChanged = true;
                    finish(nullptr);
                }
                return;
            }
            const game2::MoveOutcome outcome = game2::MoveToFreeRoom(r);
            if (outcome.result != game2::MoveResult::Moved)
                return;
            finish(&outcome);
            return;
        }

    // 2. Piles that take the card.
    for (int p = 0; p < game2::PileCount; ++p) {
        if (!PileRect(p).contains(x, y) || !game2::PileAccepts(p, card))
            continue;
        const game2::MoveOutcome outcome = game2::MoveToPile(p);
        if (outcome.result != game2::MoveResult::Moved)
            return;
        finish(&outcome);
        return;
    }

    // 3. Columns.
    for (int k = 0; k < game2::ColumnCount; ++k) {
        const int last = game2::LastSlot(k);
        if (last >= 0) {
            if (!SlotRect(k, last).contains(x, y))
                continue;
            if (G.SelectState == OriginColumn && k == G.SelectedPlace && last == G.SelectedSlot) {
                // The release of the selecting click keeps the card; the
                // next one on it puts it back.
                if (++ReleaseCount < 2)
                    return;
                G.Columns[k].drawMode[last] = game2::DrawNormal;
                G.ColumnChanged[k] = 1;
                finish(nullptr);
                return;
            }
            const int n = game2::MeasureTransfer(k, last, PanelTrace());
            if (n == 0)
                return;
            ClearInfoPanel(false);
            const game2::MoveOutcome outcome = game2::MoveToColumn(k, n);
            if (outcome.result == game2::MoveResult::NotAllowed)
                return;
            if (outcome.result == game2::MoveResult::RefusedCapacity)
                refuseCapacity(outcome);
            finish(&outcome);
            return;
        }
        if (!EmptyColumnRect(k, EmptyColumnDropSteps).contains(x, y))
            continue;
        if (game2::MeasureTransfer(k, game2::EmptyColumnSlot, PanelTrace()) == 0)
            continue;
        ClearInfoPanel(false);
        const game2::EmptyColumnPlan plan = game2::PlanEmptyColumnMove(k);
        int n = plan.n;
        if (plan.askMoreThanOne)
            TableArea->releaseMouse();
        if (plan.askMoreThanOne &&
            platform::ShowMessage("Move more than one card ?", " Transfer to empty Column", MsgIcon::None,
                                  MsgButtons::YesNo, this) != MsgAnswer::Yes)
            n = 1;
        const game2::MoveOutcome outcome = game2::MoveToEmptyColumn(k, n);
        if (outcome.result != game2::MoveResult::Moved)
            return;
        finish(&outcome);
        return;
    }

    // 4. Nothing decided: the card stays selected and the mouse captured.
}
