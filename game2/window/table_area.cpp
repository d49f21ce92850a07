// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/window/table_area.h"

#include "game2/accessibility/table_accessible.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace {

TableInput MouseInput(TableInput::Kind kind, const QMouseEvent& event)
{
    TableInput input;
    input.kind = kind;
    input.modifiers = event.modifiers();
    input.button = event.button();
    input.x = event.position().toPoint().x();
    input.y = event.position().toPoint().y();
    return input;
}

} // namespace

TTableArea::TTableArea(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    table_access::InstallFactory();
}

void TTableArea::keyPressEvent(QKeyEvent* event)
{
    // A key a button on the table passed on brings the focus back here.
    if (client_ && client_->TableKeyPress(event->key(), event->modifiers(), event->text())) {
        if (!hasFocus())
            setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TTableArea::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (client_)
        client_->TableFocusChanged();
}

void TTableArea::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (client_)
        client_->TableFocusChanged();
}

void TTableArea::paintEvent(QPaintEvent* event)
{
    if (!client_)
        return;
    QPainter painter(this);
    client_->PaintSurface(painter, event->region());
}

void TTableArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (client_) {
        client_->SurfaceResized();
    }
}

void TTableArea::mousePressEvent(QMouseEvent* event)
{
    if (client_)
        client_->TableMouse(MouseInput(TableInput::Kind::Press, *event));
}

void TTableArea::mouseMoveEvent(QMouseEvent* event)
{
    if (client_)
        client_->TableMouse(MouseInput(TableInput::Kind::Move, *event));
}

void TTableArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (client_)
        client_->TableMouse(MouseInput(TableInput::Kind::Release, *event));
}
