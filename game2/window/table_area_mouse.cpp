// SPDX-License-Identifier: GPL-3.0-or-later
// The mouse on the table: a press picks up the card under the pointer, a
// move shows what a drop on the place under it would do, a release drops
// the card held there. The place under the pointer comes from the core's
// hit test; the move itself is the session's, as for any other input.
#include "game2/window/table_area.h"

#include "game2/core/hit_test.h"
#include "game2/session/game_session.h"

#include <QWidget>

namespace {

QRect ToRect(const game2::HitRect& r) { return r.Empty() ? QRect() : QRect(r.x, r.y, r.width, r.height); }

} // namespace

void TTableArea::SetTableCursor(TableCursorKind kind)
{
    if (kind == tableCursor_)
        return;
    tableCursor_ = kind;
    switch (kind) {
    case TableCursorKind::LargeUp: setCursor(cursorLargeUp_); break;
    case TableCursorKind::LargeDown: setCursor(cursorLargeDown_); break;
    case TableCursorKind::Arrow: setCursor(Qt::ArrowCursor); break;
    }
}

void TTableArea::FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    HideKeyFrame();
    if (button != Qt::LeftButton) {
        session_->TouchLock(LockCode::MouseDown);
        return;
    }
    session_->PickUp([this, x, y](const game2::Table& table) {
        return game2::PlaceAt(table, geometry_->Cards, x, y, game2::HitUse::PickUp);
    });
}

void TTableArea::FormMouseMove(Qt::KeyboardModifiers, int x, int y)
{
    if (!session_->Table().GameRunning || dragRect_.contains(x, y))
        return;
    dragRect_ = QRect();
    const game2::Place place = game2::PlaceAt(session_->Table(), geometry_->Cards, x, y, game2::HitUse::Hover);
    const DropPreview preview = session_->Preview(place);
    switch (preview.pointer) {
    case PreviewPointer::Unchanged: break;
    case PreviewPointer::Arrow: SetTableCursor(TableCursorKind::Arrow); break;
    case PreviewPointer::LargeUp: SetTableCursor(TableCursorKind::LargeUp); break;
    case PreviewPointer::LargeDown: SetTableCursor(TableCursorKind::LargeDown); break;
    }
    if (preview.showsTarget)
        dragRect_ = ToRect(game2::PlaceRect(session_->Table(), geometry_->Cards, place, game2::HitUse::Hover));
}

void TTableArea::FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y)
{
    if (button != Qt::LeftButton) {
        session_->TouchLock(LockCode::MouseUp);
        return;
    }
    session_->Drop([this, x, y](const game2::Table& table) {
        return game2::PlaceAt(table, geometry_->Cards, x, y, game2::HitUse::Drop);
    });
}

void TTableArea::HoldPointer() { grabMouse(); }

void TTableArea::FreePointer()
{
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
}

void TTableArea::SelectionEnded()
{
    FreePointer();
    SetTableCursor(TableCursorKind::Arrow);
    dragRect_ = QRect();
}
