// SPDX-License-Identifier: GPL-3.0-or-later
#include "abt02/program_icon.h"

#include <QPainter>
#include <QPolygon>

namespace {

// The colours used come from the sixteen-colour VGA palette only.
const QColor Black(0, 0, 0);
const QColor Maroon(128, 0, 0);
const QColor Navy(0, 0, 128);
const QColor Grey(128, 128, 128);
const QColor Silver(192, 192, 192);
const QColor Red(255, 0, 0);
const QColor Blue(0, 0, 255);
const QColor White(255, 255, 255);

// A card outline with cut corners, one pixel wide, filled with `face`.
void DrawCardShape(QPainter& p, QRect r, const QColor& face)
{
    p.fillRect(r.adjusted(1, 1, -1, -1), face);
    p.setPen(Black);
    p.drawLine(r.left() + 1, r.top(), r.right() - 1, r.top());
    p.drawLine(r.left() + 1, r.bottom(), r.right() - 1, r.bottom());
    p.drawLine(r.left(), r.top() + 1, r.left(), r.bottom() - 1);
    p.drawLine(r.right(), r.top() + 1, r.right(), r.bottom() - 1);
}

// The back of a card: a white rim and a navy and blue lattice.
void DrawCardBack(QPainter& p, QRect r)
{
    DrawCardShape(p, r, White);
    const QRect inner = r.adjusted(2, 2, -2, -2);
    p.fillRect(inner, Navy);
    for (int y = inner.top(); y <= inner.bottom(); ++y)
        for (int x = inner.left(); x <= inner.right(); ++x)
            if ((x + y) % 4 == 0 || (x - y + 64) % 4 == 0)
                p.fillRect(x, y, 1, 1, Blue);
}

// A heart of about 9 x 8 pixels with its top-left at (x, y).
void DrawHeart(QPainter& p, int x, int y, const QColor& colour)
{
    static const char* const rows[] = {
        ".XX...XX.", "XXXX.XXXX", "XXXXXXXXX", "XXXXXXXXX", ".XXXXXXX.", "..XXXXX..", "...XXX...", "....X....",
    };
    for (int r = 0; r < 8; ++r)
        for (int c = 0; rows[r][c] != '\0'; ++c)
            if (rows[r][c] == 'X')
                p.fillRect(x + c, y + r, 1, 1, colour);
}

// A small "A" of 3 x 5 pixels, the corner index of the ace; the bottom
// corner shows it turned upside down, as on a real card.
void DrawLetterA(QPainter& p, int x, int y, const QColor& colour, bool upsideDown)
{
    static const char* const rows[] = {".X.", "X.X", "XXX", "X.X", "X.X"};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c)
            if (rows[upsideDown ? 4 - r : r][c] == 'X')
                p.fillRect(x + c, y + r, 1, 1, colour);
}

} // namespace

QImage ProgramIconImage()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, false);

    // A card back behind, an ace of hearts in front, both with a grey shadow.
    const QRect back(2, 1, 18, 25);
    const QRect front(12, 6, 18, 25);
    p.fillRect(back.translated(1, 1).adjusted(1, 1, 0, 0), Grey);
    DrawCardBack(p, back);
    p.fillRect(front.translated(1, 1).adjusted(1, 1, 0, 0), Grey);
    DrawCardShape(p, front, White);
    p.fillRect(front.adjusted(1, front.height() - 3, -1, -1), Silver);

    DrawLetterA(p, front.left() + 2, front.top() + 2, Red, false);
    DrawHeart(p, front.left() + 5, front.top() + 9, Red);
    DrawLetterA(p, front.right() - 4, front.bottom() - 6, Maroon, true);
    return image;
}
