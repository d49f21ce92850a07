// SPDX-License-Identifier: GPL-3.0-or-later
#include "Stats1/stats1_dlg.h"

#include "Stats1/history_page.h"
#include "Stats1/results.h"
#include "Stats1/save_reported.h"
#include "platform/ok_glyph.h"
#include "platform/message_box.h"
#include "platform/pause.h"
#include "settings/settings_ops.h"
#include "ui_stats1.h"

#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QPalette>
#include <QTabBar>
#include <QTableWidget>
#include <QTabWidget>

namespace {

const char* const DeleteCaption = " Statistics Delete Event";

// The summary page as it was laid out.
constexpr QSize SummarySize(365, 416);

void Show(QLabel* label, const std::string& text) { label->setText(QString::fromStdString(text)); }

} // namespace

TStats1Dlg::TStats1Dlg(stats1::StatsSource source, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint),
      source_(std::move(source)), ui(std::make_unique<Ui::Stats1Dlg>())
{
    ui->setupUi(this);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(13);
    setFont(font);

    QFont heading(QStringLiteral("Courier New"));
    heading.setPixelSize(20);
    heading.setItalic(true);
    heading.setUnderline(true);
    ui->Label1->setFont(heading);
    QPalette blue = ui->Label1->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    ui->Label1->setPalette(blue);

    ui->BitBtn1->setIcon(platform::OkGlyph());
    connect(ui->BitBtn1, &QPushButton::clicked, this, &TStats1Dlg::OKBtnClick);
    connect(ui->BitBtn2, &QPushButton::clicked, this, &TStats1Dlg::DelBtnClick);
    BuildPages();
}

void TStats1Dlg::BuildPages()
{
    pages_ = new QTabWidget(this);
    pages_->setObjectName("StatsPages");
    // No frame round the pages: the summary keeps its own panel edge.
    pages_->setDocumentMode(true);
    pages_->addTab(ui->Panel1, "&Summary");
    history_ = new HistoryPage(pages_);
    history_->setFixedSize(HistoryPageSize);
    pages_->addTab(history_, "&History");
    ui->Panel1->setFixedSize(SummarySize);
    // The pages are reached by their mnemonics and Ctrl+Tab; Tab stays
    // among the buttons (on the summary, OK and Delete).
    pages_->setFocusPolicy(Qt::NoFocus);
    pages_->tabBar()->setFocusPolicy(Qt::NoFocus);
    FitPage(ui->Panel1);

    connect(pages_, &QTabWidget::currentChanged, this, &TStats1Dlg::PageShown);
    connect(history_, &HistoryPage::CloseRequested, this, &TStats1Dlg::OKBtnClick);
    connect(history_, &HistoryPage::PlayAgainRequested, this, [this](quint32 deal) {
        emit PlayAgainRequested(deal);
        accept();
    });
}

void TStats1Dlg::FitPage(const QWidget* page)
{
    // Measured in the style and font the dialog is shown with.
    ensurePolished();
    const QSize size(page->width(), page->height() + pages_->tabBar()->sizeHint().height());
    pages_->setGeometry(QRect(QPoint(0, 0), size));
    setFixedSize(size);
}

void TStats1Dlg::PageShown(int index)
{
    // The dialog takes the size of the page shown: the summary its own as
    // laid out, the history the width its columns need.
    FitPage(pages_->widget(index));
    // The history as the file holds it now, with the keyboard on its games.
    if (pages_->widget(index) == history_) {
        history_->Reload();
        history_->Table()->setFocus(Qt::TabFocusReason);
    } else {
        ui->BitBtn1->setFocus(Qt::TabFocusReason);
    }
}

TStats1Dlg::~TStats1Dlg() = default;

int TStats1Dlg::ShowStats()
{
    ReadStoredCounters();
    pages_->setCurrentWidget(ui->Panel1);
    history_->Reload();
    move(152, 60);
    // Each opening starts on OK, wherever the focus was when the dialog
    // last closed: Enter closes it and never starts a Delete.
    ui->BitBtn1->setFocus(Qt::OtherFocusReason);
    return exec();
}

// Another copy of the game may have recorded games since this one last
// read or wrote the counters: the dialog shows what the file holds. A file
// that cannot be read leaves the counters as this copy knows them; the
// next recording tells the player if it cannot write either.
void TStats1Dlg::ReadStoredCounters() { game2::ReadResults(source_.Stored); }

bool TStats1Dlg::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QDialog::event(event);
}

void TStats1Dlg::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the focused button. OK takes it as the default button;
    // Delete is kept from becoming the default when it is clicked, so that
    // OK keeps its look, and is pressed here instead.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !(event->modifiers() & ~Qt::KeypadModifier) && ui->BitBtn2->hasFocus()) {
        event->accept();
        ui->BitBtn2->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TStats1Dlg::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    FormPaint();
}

void TStats1Dlg::FormActivate()
{
    ReadStoredCounters();
    repaint();
}

void TStats1Dlg::FormPaint()
{
    const stats1::StatsSummary s = stats1::Summarise(source_.Stored, source_.SessionWon(), source_.SessionLost());
    Show(ui->Label2, s.SessionPercentLine);
    Show(ui->Label3, s.SessionWonLine);
    Show(ui->Label4, s.SessionLostLine);
    Show(ui->Label5, s.TotalPercentLine);
    Show(ui->Label6, s.GamesWonLine);
    Show(ui->Label7, s.GamesLostLine);
    Show(ui->Label9, s.StreakWinsLine);
    Show(ui->Label10, s.StreakLossesLine);
    if (s.CurrentStreakLine)
        Show(ui->Label11, *s.CurrentStreakLine);
}

void TStats1Dlg::OKBtnClick()
{
    platform::Pause(10);
    accept();
}

void TStats1Dlg::DelBtnClick()
{
    if (source_.GameRunning && source_.GameRunning()) {
        platform::ShowMessage("Game should be finished first.", DeleteCaption, platform::MsgIcon::Information,
                              platform::MsgButtons::Ok, this);
        return;
    }
    if (platform::ShowMessage("Delete all statistics ?", DeleteCaption, platform::MsgIcon::None,
                              platform::MsgButtons::YesNo, this) != platform::MsgAnswer::Yes)
        return;

    // A failed write has been reported; the zeros stay in memory and show
    // the next time the dialog paints (at the latest when it is active
    // again after the message).
    source_.ClearSession();
    if (!stats1::ClearStoredReported(source_.Stored, this))
        return;
    repaint();
}
