// SPDX-License-Identifier: GPL-3.0-or-later
// The keyboard on the table. One of the sixteen places has the focus; the
// keys move it and press it, and a press is the mouse's click there: the
// session's pick-up and drop, with their rules, questions and reports.
//
// The focus frame is drawn over the window's pixels, never into the table's
// images, and only once the keyboard has been used on the table: a player
// who only uses the mouse never sees it.
#include "game2/window/table_area.h"

#include "game2/core/place_description.h"
#include "game2/core/rules.h"
#include "game2/core/table_focus.h"
#include "game2/accessibility/table_accessible.h"
#include "game2/session/game_session.h"

#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <optional>

using game2::Place;
using game2::PlaceKind;

namespace {

// What a key does on the table; nothing for a key the table leaves alone.
struct KeyCommand {
    enum class Kind { Step, PressFocus, PutBack, PressPlace, DropOnPile };
    Kind kind;
    game2::FocusStep step = game2::FocusStep::Left;
    Place place;
};

std::optional<KeyCommand> DecodeKey(int key, Qt::KeyboardModifiers shift, const QString& text)
{
    using Kind = KeyCommand::Kind;
    // Keys with Ctrl, Alt or Meta are the menus' and the shortcuts'.
    if (shift & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    switch (key) {
    case Qt::Key_Left: return KeyCommand{Kind::Step, game2::FocusStep::Left, {}};
    case Qt::Key_Right: return KeyCommand{Kind::Step, game2::FocusStep::Right, {}};
    case Qt::Key_Up: return KeyCommand{Kind::Step, game2::FocusStep::Up, {}};
    case Qt::Key_Down: return KeyCommand{Kind::Step, game2::FocusStep::Down, {}};
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: return KeyCommand{Kind::PressFocus, {}, {}};
    case Qt::Key_Escape: return KeyCommand{Kind::PutBack, {}, {}};
    default: break;
    }
    if (text.size() != 1)
        return std::nullopt;
    const std::optional<Place> place = game2::PlaceOfQuickKey(text.at(0).toLower().toLatin1());
    if (!place)
        return std::nullopt;
    if (place->kind == PlaceKind::Pile)
        return KeyCommand{Kind::DropOnPile, {}, {}};
    return KeyCommand{Kind::PressPlace, {}, *place};
}

} // namespace

bool TTableArea::FormKeyDown(int key, Qt::KeyboardModifiers shift, const QString& text)
{
    const std::optional<KeyCommand> command = DecodeKey(key, shift, text);
    if (!command)
        return false;
    switch (command->kind) {
    case KeyCommand::Kind::Step:
        SetKeyFocus(game2::StepFocus(geometry_->Cards, keyFocus_, command->step));
        // Over a place the card held could go to, the status bar says what a
        // drop there would do, as when the mouse passes over it.
        if (session_->Table().SelectState != game2::Selection::None)
            session_->Preview(keyFocus_);
        break;
    case KeyCommand::Kind::PressFocus:
        ShowKeyFrame();
        PressKeyFocus();
        break;
    case KeyCommand::Kind::PutBack:
        ShowKeyFrame();
        session_->PutBack();
        break;
    case KeyCommand::Kind::PressPlace: PressPlace(command->place); break;
    case KeyCommand::Kind::DropOnPile: {
        ShowKeyFrame();
        const game2::Table& table = session_->Table();
        if (table.SelectState != game2::Selection::None) {
            const int pile = game2::PileTaking(table, table.SelectedCard);
            if (pile >= 0)
                session_->Drop(game2::PilePlace(pile));
        }
        break;
    }
    }
    return true;
}

bool TTableArea::TableKeyPress(int key, Qt::KeyboardModifiers shift, const QString& text)
{
    if (!DecodeKey(key, shift, text))
        return false;
    if (heldInput_.Hold({TableInput::Kind::Key, key, text, shift}, session_->MovesPending()))
        return true;
    return FormKeyDown(key, shift, text);
}

void TTableArea::TableMouse(const TableInput& input)
{
    if (!heldInput_.Hold(input, session_->MovesPending()))
        DeliverInput(input);
}

void TTableArea::DeliverInput(const TableInput& input)
{
    switch (input.kind) {
    case TableInput::Kind::Key:
        // A key the table used brings the focus back to it.
        if (FormKeyDown(input.key, input.modifiers, input.text) && !hasFocus())
            setFocus(Qt::OtherFocusReason);
        break;
    case TableInput::Kind::Press: FormMouseDown(input.button, input.modifiers, input.x, input.y); break;
    case TableInput::Kind::Move: FormMouseMove(input.modifiers, input.x, input.y); break;
    case TableInput::Kind::Release: FormMouseUp(input.button, input.modifiers, input.x, input.y); break;
    }
}

void TTableArea::GameSettled()
{
    heldInput_.Release([this] { return session_->MovesPending(); },
                       [this](const TableInput& input) { DeliverInput(input); });
}

void TTableArea::TableFocusChanged()
{
    if (keyFrameShown_) {
        const QRect drawn = keyFrameDrawn_;
        keyFrameDrawn_ = QRect();
        ShowImagesIn({drawn});
        surface_.Refresh(PlaceBounds(keyFocus_));
    }
    AnnounceTable();
}

void TTableArea::PressPlace(Place place)
{
    SetKeyFocus(place);
    PressKeyFocus();
}

void TTableArea::PressKeyFocus()
{
    // A click: the press picks the card up, its release keeps it held; with
    // a card held the press does nothing and the release drops it.
    if (session_->Table().SelectState == game2::Selection::None) {
        session_->PickUp(keyFocus_);
        if (session_->Table().SelectState == game2::Selection::None)
            return;
    }
    session_->Drop(keyFocus_);
}

void TTableArea::SetKeyFocus(Place place)
{
    const QRect before = keyFrameDrawn_;
    const bool moved = place != keyFocus_;
    keyFocus_ = place;
    keyFrameShown_ = true;
    if (moved || before.isNull()) {
        ShowImagesIn({before});
        // The frame is drawn over the window wherever it paints.
        surface_.Refresh(PlaceBounds(keyFocus_));
    }
    AnnounceTable();
}

void TTableArea::ShowKeyFrame()
{
    if (keyFrameShown_)
        return;
    SetKeyFocus(keyFocus_);
}

void TTableArea::HideKeyFrame()
{
    if (!keyFrameShown_)
        return;
    keyFrameShown_ = false;
    const QRect drawn = keyFrameDrawn_;
    keyFrameDrawn_ = QRect();
    ShowImagesIn({drawn});
}

QRect TTableArea::PlaceBounds(Place place) const
{
    const game2::Table& table = session_->Table();
    const game2::CardLayout& layout = geometry_->Cards;
    const auto cardAt = [&](int x, int y) { return QRect(x, y, layout.CardWidth, layout.CardHeight); };
    switch (place.kind) {
    case PlaceKind::Room: return cardAt(table.Rooms[place.index].x, table.Rooms[place.index].y);
    case PlaceKind::Pile: return cardAt(table.Piles[place.index].x, table.Piles[place.index].y);
    case PlaceKind::Column: {
        const int last = game2::LastSlot(table, place.index);
        const game2::ColumnRec& column = table.Columns[place.index];
        if (last < 0) {
            const game2::Position at = game2::ColumnOrigin(table, layout, place.index);
            return cardAt(at.x, at.y);
        }
        return cardAt(column.x[0], column.y[0]).united(cardAt(column.x[last], column.y[last]));
    }
    case PlaceKind::None: break;
    }
    return {};
}

void TTableArea::DrawKeyFrame(QPainter& window)
{
    if (!keyFrameShown_ || !HasSurface() || !hasFocus())
        return;
    const QRect r = PlaceBounds(keyFocus_);
    if (r.isEmpty())
        return;
    // Two pixels wide, inside the place's own rectangle, so that it covers
    // nothing of the places beside it.
    const QColor colour = QColor::fromRgba(KeyFrameColour);
    const int w = KeyFrameWidth;
    window.fillRect(QRect(r.left(), r.top(), r.width(), w), colour);
    window.fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), colour);
    window.fillRect(QRect(r.left(), r.top(), w, r.height()), colour);
    window.fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), colour);
    keyFrameDrawn_ = r;
}

QRect TTableArea::PanelBounds() const
{
    return QRect(QPoint(geometry_->InfoPanelLeft, geometry_->InfoPanelTop), panelPicture_.Size());
}

bool TTableArea::MovesPanelShown() const
{
    return session_->Flags().ShowMoves && !session_->Panel().DetailsShown() && panelPicture_.Ready();
}

QString TTableArea::PanelSpeech() const { return MovesPanelShown() ? session_->Panel().MovesSpeech() : QString(); }

void TTableArea::AnnounceTable()
{
    if (announcer_)
        announcer_->Announce(session_->Table(), keyFocus_, hasFocus(), PanelSpeech());
}
