// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/session/info_panel.h"

#include "game2/session/card_text.h"
#include "game2/session/info_panel_style.h"

namespace {

constexpr int TextLeft = 6;     // left text column
constexpr int SearchLeft = 320; // search column
constexpr int FirstLineY = 26;  // first line under the headings
constexpr int LineStep = 16;
constexpr int ResultY = 110;

using namespace info_panel_style;

const char* const DottedLeader = " . . . . . . . . . . . . . . . . . . . . . . . . . ";

} // namespace

// Writes the measuring's reasoning into the panel.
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

InfoPanel::InfoPanel(const game2::Table& table, PanelCanvas& canvas) : table_(table), canvas_(canvas) { }

InfoPanel::~InfoPanel() = default;

void InfoPanel::Place(int rows, QRgb background)
{
    rows_ = rows;
    background_ = background;
}

void InfoPanel::PictureRemade()
{
    if (canvas_.Ready())
        Fill();
}

void InfoPanel::ForgetTarget()
{
    targetCard_ = -1;
    targetColumn_ = -1;
}

void InfoPanel::Fill()
{
    canvas_.Fill(background_);
    lines_.clear();
    movesDrawn_ = false;
    for (int& count : shownCounts_)
        count = 0;
    for (QString& line : shownRemark_)
        line.clear();
}

void InfoPanel::Clear(bool show)
{
    if (!detailsShown_ || !canvas_.Ready())
        return;
    Fill();
    infoShown_ = false;
    if (show)
        Show();
}

void InfoPanel::Reset()
{
    if (!canvas_.Ready())
        return;
    Fill();
    canvas_.DrawIntoTable();
    canvas_.ShowOnWindow();
}

void InfoPanel::Show()
{
    if (canvas_.Ready())
        canvas_.ShowOnWindow();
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
    if (!canvas_.Ready())
        return;
    const Line line{x, y, text, colour, fontName, underline};
    canvas_.Write(line, background_);
    for (Line& old : lines_)
        if (old.x == x && old.y == y) {
            old = line;
            return;
        }
    lines_.push_back(line);
}
