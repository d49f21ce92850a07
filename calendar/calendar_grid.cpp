// SPDX-License-Identifier: GPL-3.0-or-later
#include "calendar/calendar_grid.h"

#include "calendar/month_layout.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>

namespace {
constexpr int GridLine = 1;
}

TCalendarGrid::TCalendarGrid(QWidget* parent, QDate date)
    : QWidget(parent), m_date(date.isValid() ? date : QDate::currentDate())
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    nameAfterDate();
}

void TCalendarGrid::setDate(QDate date)
{
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    nameAfterDate();
    update();
    emit dateChanged(m_date);
}

// The grid is painted, so a screen reader finds no text in it; its name is
// the selected day, written out, and changes as the player picks another.
void TCalendarGrid::nameAfterDate() { setAccessibleName(QLocale::system().toString(m_date, QLocale::LongFormat)); }

int TCalendarGrid::dayAt(int col, int row) const
{
    return calendar::DayInCell(m_date.year(), m_date.month(), col, row);
}

QPoint TCalendarGrid::cellOfDay(int day) const
{
    for (int row = 1; row < calendar::GridRows; ++row)
        for (int col = 0; col < calendar::GridColumns; ++col)
            if (day != 0 && dayAt(col, row) == day)
                return {col, row};
    return {-1, -1};
}

// A one-pixel line runs round the grid and between the cells; the cells
// share the rest evenly, the remainder pixels spread across the grid
// instead of piling up in the last cell.
int TCalendarGrid::columnEdge(int col) const { return GridLine + col * (width() - GridLine) / calendar::GridColumns; }

int TCalendarGrid::rowEdge(int row) const { return GridLine + row * (height() - GridLine) / calendar::GridRows; }

QRect TCalendarGrid::cellRect(int col, int row) const
{
    const int left = columnEdge(col);
    const int top = rowEdge(row);
    return QRect(left, top, columnEdge(col + 1) - left - GridLine, rowEdge(row + 1) - top - GridLine);
}

QPoint TCalendarGrid::cellAt(QPoint pos) const
{
    for (int row = 0; row < calendar::GridRows; ++row)
        for (int col = 0; col < calendar::GridColumns; ++col)
            if (cellRect(col, row).contains(pos))
                return {col, row};
    return {-1, -1};
}

bool TCalendarGrid::selectCell(int col, int row)
{
    const int day = dayAt(col, row);
    if (day == 0)
        return false;
    setDate(QDate(m_date.year(), m_date.month(), day));
    return true;
}

void TCalendarGrid::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    p.fillRect(rect(), pal.color(QPalette::Mid)); // shows through as grid lines

    const QLocale locale = QLocale::system();
    const QPoint selected = selectedCell();
    for (int row = 0; row < calendar::GridRows; ++row) {
        for (int col = 0; col < calendar::GridColumns; ++col) {
            const QRect cell = cellRect(col, row);
            QString text;
            QColor background = pal.color(QPalette::Base);
            QColor ink = pal.color(QPalette::Text);
            if (row == 0) {
                text = locale.dayName(col + 1, QLocale::ShortFormat); // 1 = Monday
                background = pal.color(QPalette::Button);
                ink = pal.color(QPalette::ButtonText);
            } else if (const int day = dayAt(col, row); day != 0) {
                text = QString::number(day);
                if (QPoint(col, row) == selected) {
                    background = pal.color(QPalette::Highlight);
                    ink = pal.color(QPalette::HighlightedText);
                }
            }
            p.fillRect(cell, background);
            if (!text.isEmpty()) {
                p.setPen(ink);
                p.drawText(cell, Qt::AlignCenter, text);
            }
            if (row > 0 && hasFocus() && QPoint(col, row) == selected) {
                QPen focusPen(pal.color(QPalette::HighlightedText), 1, Qt::DotLine);
                p.setPen(focusPen);
                p.drawRect(cell.adjusted(0, 0, -1, -1));
            }
        }
    }
}

void TCalendarGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint cell = cellAt(event->position().toPoint());
    if (cell.x() >= 0)
        selectCell(cell.x(), cell.y());
}

void TCalendarGrid::keyPressEvent(QKeyEvent* event)
{
    int dc = 0;
    int dr = 0;
    switch (event->key()) {
    case Qt::Key_Left: dc = -1; break;
    case Qt::Key_Right: dc = 1; break;
    case Qt::Key_Up: dr = -1; break;
    case Qt::Key_Down: dr = 1; break;
    default: QWidget::keyPressEvent(event); return;
    }
    // A step onto an empty cell, the header or off the grid is refused,
    // so the selection stays within the shown month.
    const QPoint from = selectedCell();
    selectCell(from.x() + dc, from.y() + dr);
    event->accept();
}
