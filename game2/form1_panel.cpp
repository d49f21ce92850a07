// The transfer information panel under the table: while a card is dragged
// over a Column it shows the selected card, the target, the walk up the
// origin Column card by card and the result of the search.
#include "game2/form1.h"

#include "game2/core/cards.h"
#include "game2/core/table_state.h"

#include <QFontMetrics>
#include <QPainter>

using game2::G;

namespace {

constexpr int TextLeft = 6;      // left text column
constexpr int SearchLeft = 320;  // search column
constexpr int FirstLineY = 26;   // first line under the headings
constexpr int LineStep = 16;
constexpr int ResultY = 110;
constexpr int FontPixels = 11;   // 8 points on a 96 dpi display

const QRgb Cyan = qRgb(0, 255, 255);
const QRgb White = qRgb(255, 255, 255);
const QRgb Yellow = qRgb(255, 255, 0);
const QRgb Green = qRgb(0, 255, 0);

const char* const Courier = "Courier New";
const char* const Times = "Times New Roman";

const char* const DottedLeader = " . . . . . . . . . . . . . . . . . . . . . . . . . ";

QString NamedCard(const char* pattern, int card)
{
    const game2::CardNamePair name = game2::CardName(card);
    return QString::asprintf(pattern, name.rank, name.suit);
}

// Writes MeasureTransfer's reasoning into the panel bitmap.
class PanelWriter : public game2::TransferTrace {
public:
    explicit PanelWriter(TForm1& form) : form_(form) {}

    void Header(int targetCard, int column) override
    {
        // Each measure writes its search lines from the top again.
        form_.PanelLineY = FirstLineY;
        if (!form_.DetailsShown || (!form_.InfoShown && targetCard == form_.PanelTarget))
            return;
        form_.PanelTarget = targetCard;
        form_.ClearInfoPanel(false);

        Write(TextLeft, 4, "Card Tranfer Info", Courier, Cyan, true);
        Write(SearchLeft, 4, "Search Details", Courier, Cyan, true);
        Write(TextLeft, 88, "Result returned", Courier, Cyan, true);

        Write(TextLeft, 26, NamedCard("Selected origin:  %s of %s", G.SelectedCard), Courier, White, false);
        if (targetCard == game2::NoCard)
            Write(TextLeft, 46, "Selected target:  none, empty column", Courier, White, false);
        else
            Write(TextLeft, 46, NamedCard("Selected target:  %s of %s", targetCard), Courier, White, false);
        Write(TextLeft, 66, QString("Destination:  Column number %1").arg(column + 1), Courier, White, false);

        form_.ShowInfoPanel();
        font_ = Times;
    }

    void SearchLine(const std::string& text) override
    {
        if (!form_.DetailsShown)
            return;
        Write(SearchLeft, form_.PanelLineY, QString::fromStdString(text), font_, White, false);
        form_.PanelLineY += LineStep;
    }

    void CardLine(int number, int card) override
    {
        if (!form_.DetailsShown)
            return;
        const int y = form_.PanelLineY;
        // The text goes over the leader on an opaque background, so the
        // dots stay visible after its end.
        Write(SearchLeft, y, DottedLeader, font_, White, false);
        const game2::CardNamePair name = game2::CardName(card);
        Write(SearchLeft, y,
              QString::asprintf("Card number %d is %s of %s", number, name.rank, name.suit), font_, White, false);
        // Past the panel's row limit further cards share one line.
        if (number <= G.InfoPanelRows + 1)
            form_.PanelLineY += LineStep;
        form_.ShowInfoPanel();
    }

    void Result(const std::string& text, int value) override
    {
        if (!form_.DetailsShown)
            return;
        Write(TextLeft, ResultY, QString::fromStdString(text), Courier, value == 0 ? Yellow : Green, false);
        form_.ShowInfoPanel();
        font_ = Times;
    }

private:
    void Write(int x, int y, const QString& text, const QString& fontName, QRgb colour, bool underline)
    {
        QImage& bitmap = form_.InfoPanelBitmap;
        if (bitmap.isNull())
            return;
        QFont font(fontName);
        font.setPixelSize(FontPixels);
        font.setUnderline(underline);
        // Crisp text in exactly the colour asked for, as on the table.
        font.setStyleStrategy(QFont::NoAntialias);
        {
            QPainter painter(&bitmap);
            painter.setFont(font);
            painter.setPen(QColor(colour));
            painter.setBackgroundMode(Qt::OpaqueMode);
            painter.setBackground(QColor(QRgb(0xff000000u | form_.BackgroundColor)));
            painter.drawText(QPoint(x, y + QFontMetrics(font).ascent()), text);
        }
        std::vector<TForm1::PanelLine>& lines = form_.InfoPanelLines;
        TForm1::PanelLine line{x, y, text, colour, fontName, underline};
        for (TForm1::PanelLine& old : lines)
            if (old.x == x && old.y == y) {
                old = line;
                return;
            }
        lines.push_back(line);
    }

    TForm1& form_;
    QString font_ = Times;
};

} // namespace

void TForm1::ClearInfoPanel(bool show)
{
    if (!DetailsShown || InfoPanelBitmap.isNull())
        return;
    InfoPanelBitmap.fill(QColor(QRgb(0xff000000u | BackgroundColor)));
    InfoPanelLines.clear();
    InfoShown = false;
    if (show)
        ShowInfoPanel();
}

void TForm1::ShowInfoPanel()
{
    if (InfoPanelBitmap.isNull() || WindowImage.isNull() || ImagesReleased)
        return;
    const QRect where(QPoint(G.InfoPanelLeft, G.InfoPanelTop), InfoPanelBitmap.size());
    {
        QPainter window(&WindowImage);
        window.drawImage(where.topLeft(), InfoPanelBitmap);
    }
    ShowWindowRect(where.intersected(WindowImage.rect()), true);
}

game2::TransferTrace* TForm1::PanelTrace()
{
    if (!DetailsShown)
        return nullptr;
    if (!panelTrace_)
        panelTrace_ = std::make_unique<PanelWriter>(*this);
    return panelTrace_.get();
}
