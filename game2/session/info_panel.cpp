// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/session/info_panel.h"

#include "game2/core/cards.h"
#include "game2/session/info_panel_style.h"

#include <QFontMetrics>
#include <QPainter>

#include <utility>

namespace {

constexpr int TextLeft = 6;     // left text column
constexpr int SearchLeft = 320; // search column
constexpr int FirstLineY = 26;  // first line under the headings
constexpr int LineStep = 16;
constexpr int ResultY = 110;
constexpr int FontPixels = 11; // 8 points on a 96 dpi display

using namespace info_panel_style;

const char* const DottedLeader = " . . . . . . . . . . . . . . . . . . . . . . . . . ";

QString CardText(int card) { return QString::fromStdString(game2::CardText(card)); }

} // namespace

// Writes the measuring's reasoning into the panel image.
class InfoPanel::Writer : public game2::TransferTrace {
public:
    explicit Writer(InfoPanel& panel) : panel_(panel) { }

    void Header(int targetCard, int column) override
    {
        InfoPanel& p = panel_;
        // Each measure writes its search lines from the top again.
        p.lineY_ = FirstLineY;
        // The header stays while the pointer stays over the same target; a
        // different card or a different Column (two empty Columns have the
        // same "no card") gets a new one.
        const bool sameTarget = targetCard == p.targetCard_ && column == p.targetColumn_;
        if (!p.detailsShown_ || (!p.infoShown_ && sameTarget))
            return;
        p.targetCard_ = targetCard;
        p.targetColumn_ = column;
        p.Clear(false);

        p.Write(TextLeft, 4, "Card Tranfer Info", Courier, Cyan, true);
        p.Write(SearchLeft, 4, "Search Details", Courier, Cyan, true);
        p.Write(TextLeft, 88, "Result returned", Courier, Cyan, true);

        p.Write(TextLeft, 26, "Selected origin:  " + CardText(p.table_.SelectedCard), Courier, White, false);
        if (targetCard == game2::NoCard)
            p.Write(TextLeft, 46, "Selected target:  none, empty column", Courier, White, false);
        else
            p.Write(TextLeft, 46, "Selected target:  " + CardText(targetCard), Courier, White, false);
        p.Write(TextLeft, 66, QString("Destination:  Column number %1").arg(column + 1), Courier, White, false);

        p.Show();
        font_ = Times;
    }

    void SearchLine(const std::string& text) override
    {
        InfoPanel& p = panel_;
        if (!p.detailsShown_)
            return;
        p.Write(SearchLeft, p.lineY_, QString::fromStdString(text), font_, White, false);
        p.lineY_ += LineStep;
    }

    void CardLine(int number, int card) override
    {
        InfoPanel& p = panel_;
        if (!p.detailsShown_)
            return;
        const int y = p.lineY_;
        // The text goes over the leader on an opaque background, so the
        // dots stay visible after its end.
        p.Write(SearchLeft, y, DottedLeader, font_, White, false);
        p.Write(SearchLeft, y, QString("Card number %1 is ").arg(number) + CardText(card), font_, White, false);
        // Past the panel's row limit further cards share one line.
        if (number <= p.rows_ + 1)
            p.lineY_ += LineStep;
        p.Show();
    }

    void Result(const std::string& text, int value) override
    {
        InfoPanel& p = panel_;
        if (!p.detailsShown_)
            return;
        p.Write(TextLeft, ResultY, QString::fromStdString(text), Courier, value == 0 ? Yellow : Green, false);
        p.Show();
        font_ = Times;
    }

private:
    InfoPanel& panel_;
    QString font_ = Times;
};

InfoPanel::InfoPanel(const game2::Table& table, Host host) : table_(table), host_(std::move(host)) { }

InfoPanel::~InfoPanel() = default;

void InfoPanel::Place(QPoint at, int rows, QRgb background)
{
    at_ = at;
    rows_ = rows;
    background_ = background;
}

void InfoPanel::Create(QSize size, qreal ratio)
{
    if (size.isEmpty()) {
        image_ = QImage();
        return;
    }
    image_ = QImage(ratio == 1 ? size : (QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    // A new image holds nothing drawn: the next findings are drawn whole,
    // even when they are the same as before.
    Fill();
}

void InfoPanel::Release() { image_ = QImage(); }

void InfoPanel::ForgetTarget()
{
    targetCard_ = -1;
    targetColumn_ = -1;
}

void InfoPanel::Fill()
{
    image_.fill(QColor(background_));
    lines_.clear();
    movesDrawn_ = false;
    for (int& count : shownCounts_)
        count = 0;
    for (QString& line : shownRemark_)
        line.clear();
}

void InfoPanel::Clear(bool show)
{
    if (!detailsShown_ || image_.isNull())
        return;
    Fill();
    infoShown_ = false;
    if (show)
        Show();
}

void InfoPanel::Reset()
{
    if (image_.isNull())
        return;
    Fill();
    host_.drawIntoTable(image_, at_);
    host_.showOnWindow(image_, at_);
}

void InfoPanel::Show()
{
    if (!image_.isNull())
        host_.showOnWindow(image_, at_);
}

game2::TransferTrace* InfoPanel::Trace()
{
    if (!detailsShown_)
        return nullptr;
    if (!writer_)
        writer_ = std::make_unique<Writer>(*this);
    return writer_.get();
}

void InfoPanel::Write(int x, int y, const QString& text, const QString& fontName, QRgb colour, bool underline)
{
    if (image_.isNull())
        return;
    QFont font(fontName);
    font.setPixelSize(FontPixels);
    font.setUnderline(underline);
    // Crisp text in exactly the colour asked for, as on the table.
    font.setStyleStrategy(QFont::NoAntialias);
    {
        QPainter painter(&image_);
        painter.setFont(font);
        painter.setPen(QColor(colour));
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(QColor(background_));
        painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), text);
    }
    Line line{x, y, text, colour, fontName, underline};
    for (Line& old : lines_)
        if (old.x == x && old.y == y) {
            old = line;
            return;
        }
    lines_.push_back(line);
}
