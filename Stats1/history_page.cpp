// SPDX-License-Identifier: GPL-3.0-or-later
#include "Stats1/history_page.h"

#include "Stats1/history_file.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>

namespace {

const char* const HistoryCaption = " Game History";

// Column indices, left to right as the header labels name them; ColumnCount comes last, so it
// equals the six columns the table is made with.
enum Column { When, Deal, Result, Time, Moves, BestWin, ColumnCount };

// Where the page's parts lie on its HistoryPageSize.
constexpr QRect TableBox(8, 8, 464, 318);
constexpr QRect NoteBox(8, 330, 464, 34);
constexpr QRect PlayAgainBox(8, 375, 100, 33);
constexpr QRect ClearBox(116, 375, 110, 33);
// Close's right edge, 397 + 75 = 472, lines up with the table's (8 + 464), which leaves 8 pixels
// to the page's width of 480.
constexpr QRect CloseBox(397, 375, 75, 33);

// A cell without ItemIsEditable, so its text cannot be changed in place; it is always centred
// vertically, whatever horizontal alignment is asked for.
QTableWidgetItem* Cell(const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return item;
}

// What the player is told under the table: lines skipped, the file read
// only in part or not at all, or that there is nothing yet.
QString NoteText(const stats1::HistoryReading& reading)
{
    if (reading.error)
        return QStringLiteral("The history file could not be read: %1.").arg(*reading.error);
    QStringList parts;
    if (reading.damaged == 1)
        parts << QStringLiteral("1 damaged line skipped.");
    else if (reading.damaged > 1)
        parts << QStringLiteral("%1 damaged lines skipped.").arg(reading.damaged);
    // The 1 MiB here is MaxHistoryRead, the limit Reload reads with.
    if (reading.cut)
        parts << QStringLiteral("Only the newest games are shown: the file is larger than 1 MiB.");
    // A file holding only damaged lines reports those lines instead of saying there are no games
    // yet.
    if (reading.games.empty() && parts.isEmpty())
        parts << QStringLiteral("No finished games yet.");
    // The sentences are joined with a blank, e.g. "2 damaged lines skipped. Only the newest
    // games…"; the text is empty when games were read and nothing went wrong.
    return parts.join(QLatin1Char(' '));
}

} // namespace

// 307 seconds give s = 7, m = 5, h = 0, so "5:07"; 3723 seconds give s = 3, m = 2, h = 1, so
// "1:02:03". Minutes get a leading zero only after hours.
QString HistoryDurationText(int seconds)
{
    const int s = seconds % 60;
    const int m = seconds / 60 % 60;
    const int h = seconds / 3600;
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

HistoryPage::HistoryPage(QWidget* parent) : QWidget(parent)
{
    setObjectName("HistoryPage");
    table_ = new QTableWidget(0, ColumnCount, this);
    table_->setObjectName("HistoryTable");
    table_->setGeometry(TableBox);
    table_->setHorizontalHeaderLabels({"Date", "Deal", "Result", "Time", "Moves", "Best win"});
    table_->verticalHeader()->hide();
    // Rows one line high, so that many games show at once.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 4);
    table_->horizontalHeader()->setMinimumSectionSize(24);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the buttons; the arrows walk the games.
    table_->setTabKeyNavigation(false);
    table_->setWordWrap(false);
    table_->setAccessibleName("Finished games");
    table_->setAccessibleDescription("Newest first: date and time, deal, result, playing time, moves and the best "
                                     "winning time of the deal");
    table_->installEventFilter(this);

    note_ = new QLabel(this);
    note_->setObjectName("HistoryNote");
    note_->setGeometry(NoteBox);
    note_->setWordWrap(true);
    // Plain text, so a system error reason in the note is shown as written and never read as
    // markup.
    note_->setTextFormat(Qt::PlainText);
    note_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    playAgain_ = new QPushButton("&Play Again", this);
    playAgain_->setObjectName("PlayAgainBtn");
    playAgain_->setGeometry(PlayAgainBox);
    clear_ = new QPushButton("&Clear History", this);
    clear_->setObjectName("ClearHistoryBtn");
    clear_->setGeometry(ClearBox);
    close_ = new QPushButton("Close", this);
    close_->setObjectName("CloseBtn");
    close_->setGeometry(CloseBox);
    setTabOrder(table_, playAgain_);
    setTabOrder(playAgain_, clear_);
    setTabOrder(clear_, close_);

    connect(playAgain_, &QPushButton::clicked, this, &HistoryPage::PlayAgainClick);
    connect(clear_, &QPushButton::clicked, this, &HistoryPage::ClearHistoryClick);
    connect(close_, &QPushButton::clicked, this, &HistoryPage::CloseRequested);
    // Play Again is enabled only while the selected row holds a deal.
    connect(table_, &QTableWidget::itemSelectionChanged, this, &HistoryPage::FollowSelection);
    connect(table_, &QTableWidget::cellDoubleClicked, this, &HistoryPage::PlayAgainClick);
}

void HistoryPage::Reload()
{
    // The path is worked out anew at each reload; games before the last MaxHistoryRead bytes are
    // neither listed nor counted in BestWins.
    const stats1::HistoryReading reading = stats1::ReadHistory(stats1::HistoryFilePath());
    const std::map<std::uint32_t, int> best = stats1::BestWins(reading.games);
    const Qt::Alignment right = Qt::AlignRight;
    table_->clearContents();
    table_->setRowCount(int(reading.games.size()));
    int row = 0;
    // The file is oldest first, so walking it backwards puts the newest game on row 0: games A, B,
    // C in the file show as C, B, A.
    for (auto game = reading.games.rbegin(); game != reading.games.rend(); ++game, ++row) {
        const auto found = best.find(game->deal);
        // Shown in this machine's local time to the minute, not with the offset stored in the
        // file.
        table_->setItem(row, When, Cell(game->when.toLocalTime().toString("yyyy-MM-dd hh:mm"), Qt::AlignLeft));
        table_->setItem(row, Deal, Cell(QString::number(game->deal), right));
        table_->setItem(row, Result, Cell(game->won ? "won" : "lost", Qt::AlignLeft));
        table_->setItem(row, Time, Cell(HistoryDurationText(game->seconds), right));
        table_->setItem(row, Moves, Cell(QString::number(game->moves), right));
        // Each row of a deal shows the same best, lost games included: deal 4242 won in 307 and
        // 250 seconds shows "4:10" on all its rows, and a deal never won shows a blank.
        table_->setItem(row, BestWin, Cell(found != best.end() ? HistoryDurationText(found->second) : "", right));
    }
    table_->resizeColumnsToContents();
    // FollowSelection is called at the end as well, so Play Again matches the selection whether or
    // not a selection signal came.
    if (row > 0)
        table_->selectRow(0);
    note_->setText(NoteText(reading));
    // Clear History stays enabled for a file that cannot be read, so emptying it can still be
    // tried; a missing or zero-byte file disables it.
    clear_->setEnabled(!reading.empty || reading.error);
    FollowSelection();
}

std::optional<std::uint32_t> HistoryPage::SelectedDeal() const
{
    const QList<QTableWidgetItem*> selected = table_->selectedItems();
    if (selected.isEmpty())
        return std::nullopt;
    // The deal is read back from its cell's text; a missing cell, or text that toUInt rejects,
    // gives nothing.
    const QTableWidgetItem* deal = table_->item(selected.first()->row(), Deal);
    bool ok = false;
    const std::uint32_t number = deal ? deal->text().toUInt(&ok) : 0;
    if (!ok)
        return std::nullopt;
    return number;
}

void HistoryPage::FollowSelection() { playAgain_->setEnabled(SelectedDeal().has_value()); }

void HistoryPage::PlayAgainClick()
{
    if (const std::optional<std::uint32_t> deal = SelectedDeal())
        emit PlayAgainRequested(*deal);
}

void HistoryPage::ClearHistoryClick()
{
    if (platform::ShowMessage("Clear the history of all finished games ?", HistoryCaption, platform::MsgIcon::None,
                              platform::MsgButtons::YesNo, window()) != platform::MsgAnswer::Yes)
        return;
    const QString path = stats1::HistoryFilePath();
    // A failure is told under the application's name; Reload runs either way, so the page shows
    // what the file holds afterwards.
    if (const std::optional<QString> error = stats1::ClearHistory(path))
        platform::ShowMessage(QStringLiteral("Failed to clear the history file '%1': %2.").arg(path, *error),
                              QApplication::applicationName(), platform::MsgIcon::Error, platform::MsgButtons::Ok,
                              window());
    Reload();
}

bool HistoryPage::eventFilter(QObject* watched, QEvent* event)
{
    // Enter on a selected game plays it again, and goes no further (the
    // dialog would take it for its default button).
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Only the keypad modifier may be held, so Shift+Enter or Ctrl+Enter go on as usual;
        // without a selected deal, Enter also passes on to the dialog.
        if (enter && !(key->modifiers() & ~Qt::KeypadModifier) && SelectedDeal()) {
            PlayAgainClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
