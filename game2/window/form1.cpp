// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the main window, its menu and status bar, the idle and hint
// handlers, and closing.
#include "game2/window/form1.h"

#include "platform/current_dir.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "settings/settings_ops.h"
#include "game2/window/select_deal_dialog.h"
#include "game2/window/table_area.h"
#include "ui_form1.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QWindow>

using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

constexpr int StatusBarFixedHeight = 19;
constexpr int PanelWidths[4] = {260, 250, 240, 40};

QColor Rgb(unsigned rgb) { return QColor(QRgb(0xff000000u | rgb)); }

// A button picture of `points` drawn at `ratio` pixels to the point.
QPixmap ButtonPixmap(int points, qreal ratio)
{
    QPixmap pixmap(QSize(points, points) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// The picture drawn at one and at two pixels to the point: the button takes
// the one its screen needs, so it stays sharp on a screen scaled by 2.
template <typename Draw> QIcon SharpIcon(Draw draw)
{
    QIcon icon;
    icon.addPixmap(draw(1.0));
    icon.addPixmap(draw(2.0));
    return icon;
}

// The square end-game button's picture: a small fanned card stack.
QPixmap EndGamePicture(qreal ratio)
{
    QPixmap pixmap = ButtonPixmap(36, ratio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor faces[3] = {QColor(230, 230, 220), QColor(245, 245, 240), Qt::white};
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(18, 30);
        p.rotate(-20 + i * 20);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(faces[i]);
        p.drawRoundedRect(QRectF(-8, -26, 16, 24), 2, 2);
        p.restore();
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 16, 46));
    p.drawEllipse(QPointF(18, 14), 3.5, 3.5);
    return pixmap;
}

// Small pictures for the Undo and Show buttons.
QPixmap ArrowPicture(bool back, qreal ratio)
{
    QPixmap pixmap = ButtonPixmap(16, ratio);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(back ? QColor(0, 90, 170) : QColor(0, 130, 0), 2));
    if (back) {
        p.drawArc(QRectF(3, 3, 10, 10), 90 * 16, -270 * 16);
        p.drawLine(QPointF(8, 3), QPointF(5, 1));
        p.drawLine(QPointF(8, 3), QPointF(5, 6));
    } else {
        p.drawEllipse(QRectF(2, 4, 12, 8));
        p.setBrush(Qt::black);
        p.drawEllipse(QPointF(8, 8), 1.5, 1.5);
    }
    return pixmap;
}

} // namespace

TForm1::TForm1(QWidget* owner)
    : QMainWindow(owner), ui_(std::make_unique<Ui::TForm1>()), timer1_(new QTimer(this)), timer2_(new QTimer(this)),
      timer3_(new QTimer(this))
{
    Q_INIT_RESOURCE(resources);
    ui_->setupUi(this);
    setObjectName("Form1");
    tableArea_ = ui_->TableArea;
    StartSession();
    setCentralWidget(tableArea_);
    int separator = 0;
    for (QAction* action : ui_->GameMenu1->actions())
        if (action->isSeparator())
            action->setObjectName(separator++ == 0 ? "N1" : "N2");
    BuildStatusBar();
    StyleControls();
    timer1_->setObjectName("Timer1");
    timer2_->setObjectName("Timer2");
    timer3_->setObjectName("Timer3");

    // 1. Nothing loaded yet; the first paint draws everything (a new
    // table's marks ask for it).
    // 2. Top left, maximised: the layout below is computed for the
    // maximised client area.
    LayOutMaximised();
    // 3. Screen class and the table colour.
    ClassifyScreen();

    // 4. Where the program was started from.
    localDir_ = platform::CurrentDirectory();
    SetStatusText(StatusPanel::Left, "Local Dir: " + localDir_);

    // 5. Settings and totals (a failure ends start-up with its message).
    game2::LoadSettings(settings_);

    // 6.-8. Table geometry.
    ComputeGeometry();

    ConnectCommands();
    FormCreate();
}

TForm1::~TForm1()
{
    // The table view outlives the window's own parts by a moment: nothing it
    // hears from now on reaches the session.
    tableArea_->Detach();
}

void TForm1::StartSession()
{
    TTableArea* view = tableArea_;
    GameView& shown = *this;
    session_ = std::make_unique<GameSession>(shown, *view, settings_, geometry_.Cards,
                                             GameSession::Timers{*timer1_, *timer2_, *timer3_});
    view->Attach(*session_, settings_, geometry_, StatusBarFixedHeight);
}

void TForm1::StyleControls()
{
    // The menu bar keeps the desktop's own colours, not the table green.
    QPalette menuPalette = QApplication::palette(menuBar());
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::WindowText, QPalette::Button, QPalette::ButtonText})
        menuPalette.setColor(role, menuPalette.color(role)); // held against the table's colours
    menuBar()->setPalette(menuPalette);
    menuBar()->setAutoFillBackground(true);

    QFont font("MS Sans Serif");
    font.setPixelSize(13);
    setFont(font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    QFont buttonFont = font;
    for (QPushButton* button : {ui_->UndoBtn1, ui_->ShowBtn1}) {
        button->setFont(buttonFont);
        QPalette buttonPalette = button->palette();
        buttonPalette.setColor(QPalette::ButtonText, Qt::black);
        button->setPalette(buttonPalette);
    }
    // The deal's number beside the Undo and Show buttons, in the table's
    // text colour; it shows while a game is dealt.
    dealLabel_ = new QLabel(tableArea_);
    dealLabel_->setObjectName("DealLabel");
    dealLabel_->setFont(font);
    dealLabel_->hide();
    // The buttons say what they do to a screen reader. The keyboard reaches
    // them with Tab; a click leaves the focus on the table.
    ui_->BitBtn1->setAccessibleName("End the game and clear the table");
    ui_->UndoBtn1->setAccessibleName("Undo Move");
    ui_->ShowBtn1->setAccessibleName("Show Moves");
    for (QPushButton* button : {ui_->BitBtn1, ui_->UndoBtn1, ui_->ShowBtn1}) {
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(this);
    }
    ui_->BitBtn1->setIcon(SharpIcon([](qreal ratio) { return EndGamePicture(ratio); }));
    ui_->UndoBtn1->setIcon(SharpIcon([](qreal ratio) { return ArrowPicture(true, ratio); }));
    ui_->ShowBtn1->setIcon(SharpIcon([](qreal ratio) { return ArrowPicture(false, ratio); }));
}

void TForm1::LayOutMaximised()
{
    move(0, 0);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());
    setWindowState(Qt::WindowMaximized);
    // Lay the window out now, so the client size is known before it is shown.
    ensurePolished();
    menuBar()->ensurePolished();
    layout()->setGeometry(QRect(QPoint(0, 0), size()));
}

void TForm1::ClassifyScreen()
{
    geometry_.ScreenClass = 0;
    geometry_.ScreenHeight = platform::ScreenHeight();
    if (geometry_.ScreenHeight >= 768)
        geometry_.ScreenClass = 2;
    else if (geometry_.ScreenHeight >= 600)
        geometry_.ScreenClass = 1;
    const unsigned colour = geometry_.ScreenClass > 0 ? TableColour : 0u;
    tableArea_->SetBackgroundColor(colour);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Rgb(colour));
    setPalette(palette);
    tableArea_->setAutoFillBackground(false);
}

void TForm1::BuildStatusBar()
{
    QStatusBar* bar = ui_->StatusBar1;
    bar->setFixedHeight(StatusBarFixedHeight);
    bar->setStyleSheet("QStatusBar::item { border: none; }");
    for (int i = 0; i < 4; ++i) {
        auto* label = new QLabel(bar);
        label->setObjectName(QString("StatusPanel%1").arg(i));
        label->setFixedWidth(PanelWidths[i]);
        label->setAlignment((i == 1 || i == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        QPalette labelPalette = label->palette();
        labelPalette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(labelPalette);
        bar->addWidget(label);
        statusPanels_[i] = label;
    }
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, QColor(212, 208, 200));
    bar->setPalette(barPalette);
    bar->setAutoFillBackground(true);
}

void TForm1::SetStatusText(StatusPanel panel, const QString& text) { statusPanels_[int(panel)]->setText(text); }

QString TForm1::StatusText(StatusPanel panel) const { return statusPanels_[int(panel)]->text(); }

int TForm1::StatusBarHeight() const { return StatusBarFixedHeight; }

int TForm1::ClientWidth() const { return width(); }

int TForm1::ClientHeight() const
{
    // The client area is the window less its menu bar; the status bar lies
    // inside it at the bottom.
    return tableArea_->height() + StatusBarHeight();
}

void TForm1::ComputeGeometry()
{
    TableGeometry& g = geometry_;
    game2::CardLayout& cards = g.Cards;
    cards.CardWidth = settings_.OrigCardSize ? 72 : 142;
    cards.CardHeight = settings_.OrigCardSize ? 96 : 192;
    g.RowWidth = 4 * cards.CardWidth + 4;
    g.ButtonGap = 17;
    cards.TopMargin = 8;
    cards.LeftMargin = 8;
    g.TableHeight = ClientHeight() - StatusBarHeight();
    g.TopBandHeight = 2 * cards.TopMargin + cards.CardHeight;
    g.TableWidth = 2 * cards.LeftMargin + 2 * g.RowWidth + ui_->BitBtn1->width() + 2 * g.ButtonGap;
    g.SideAreaWidth = ClientWidth() - g.TableWidth;
    g.SideAreaHeight = ClientHeight() - g.TopBandHeight;
    if (width() < g.TableWidth + cards.LeftMargin)
        resize(g.TableWidth + cards.LeftMargin, height());
    ui_->BitBtn1->move(cards.LeftMargin + g.RowWidth + g.ButtonGap, g.ButtonGap);
    cards.PilesLeft = ui_->BitBtn1->x() + ui_->BitBtn1->width() + g.ButtonGap;
}

void TForm1::ConnectCommands()
{
    // The game's commands go straight to the session; the window keeps
    // those that open its dialogs or close it.
    connect(ui_->NewGame1, &QAction::triggered, session_.get(), &GameSession::NewGame);
    connect(ui_->ReplayDeal1, &QAction::triggered, session_.get(), &GameSession::ReplayDeal);
    connect(ui_->MoveHint1, &QAction::triggered, session_.get(), &GameSession::Hint);
    connect(ui_->BitBtn1, &QPushButton::clicked, session_.get(), &GameSession::EndGameByButton);
    connect(ui_->FinishGame1, &QAction::triggered, session_.get(), &GameSession::FinishGame);
    connect(ui_->MoveUndo1, &QAction::triggered, session_.get(), &GameSession::Undo);
    // The button acts only while the menu item does.
    connect(ui_->UndoBtn1, &QPushButton::clicked, session_.get(), [this] {
        if (ui_->MoveUndo1->isEnabled())
            session_->Undo();
    });
    connect(ui_->MoveShow1, &QAction::triggered, session_.get(), &GameSession::ToggleShowMoves);
    connect(ui_->ShowBtn1, &QPushButton::clicked, session_.get(), &GameSession::ToggleShowMoves);
    connect(timer1_, &QTimer::timeout, session_.get(), &GameSession::PlayClockTick);
    connect(timer2_, &QTimer::timeout, session_.get(), &GameSession::PanelRefreshTick);
    connect(timer3_, &QTimer::timeout, session_.get(), &GameSession::LockTimeoutTick);

    connect(ui_->SelectDeal1, &QAction::triggered, this, [this] { SelectDeal1Click(); });
    using game2::SettingsFields;
    connect(ui_->WinnableOnly1, &QAction::triggered, this,
            [this](bool checked) { ChooseOption(&SettingsFields::WinnableOnly, game2::SaveWinnableOnly, checked); });
    connect(ui_->MoveRedo1, &QAction::triggered, session_.get(), &GameSession::Redo);
    connect(ui_->UndoAll1, &QAction::triggered, this, [this](bool checked) {
        ChooseOption(&SettingsFields::UndoAll, game2::SaveUndoAll, checked);
        session_->UndoAllChanged();
    });
    connect(ui_->KeepGame1, &QAction::triggered, this,
            [this](bool checked) { ChooseOption(&SettingsFields::KeepGame, game2::SaveKeepGame, checked); });
    connect(ui_->GameExit1, &QAction::triggered, this, [this] { GameExitClick(); });
    connect(ui_->HelpAbout1, &QAction::triggered, this, &TForm1::AboutRequested);
    connect(ui_->HelpDate, &QAction::triggered, this, &TForm1::CalendarRequested);
    connect(ui_->GameStats1, &QAction::triggered, this, &TForm1::StatisticsRequested);
    connect(ui_->GamePref1, &QAction::triggered, this, &TForm1::PreferencesRequested);
}

void TForm1::FormCreate()
{
    // 1. Idle and hint handlers. The idle hook runs whenever the event
    // queue has been emptied; hints arrive as status-tip events (event()).
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { IdleHandler(); });

    // 2.-4. No game yet, an empty table, no games counted in this run; the
    // fixed spacing of the Columns.
    geometry_.Cards.ColumnGap = 12;
    geometry_.Cards.CardOverlap = 18;
    session_->Reset();

    // 5. Off-screen images, at the screen's device pixel ratio; also the
    // flight's pause factor (7.) and the drag pointers (8.).
    tableArea_->PrepareDrawing();

    // 6. Timers: playing time, panel refresh, lock time-out; all stopped.
    timer1_->setInterval(1000);
    timer2_->setInterval(2000);
    timer3_->setInterval(100);
    for (QTimer* timer : {timer1_, timer2_, timer3_}) {
        timer->setSingleShot(false);
        timer->stop();
    }

    // 9. The normal arrow everywhere.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    setCursor(Qt::ArrowCursor);
    tableArea_->setCursor(Qt::ArrowCursor);

    // The commands of deal numbers: nothing to replay yet, no game to hint
    // at, "Winnable deals only" as recorded.
    ui_->ReplayDeal1->setEnabled(false);
    ui_->MoveHint1->setEnabled(false);
    ui_->WinnableOnly1->setChecked(settings_.WinnableOnly);
    ui_->UndoAll1->setChecked(settings_.UndoAll);
    ui_->KeepGame1->setChecked(settings_.KeepGame);
    ui_->MoveRedo1->setEnabled(false);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        // On another screen the images follow its ratio at once.
        if (QWindow* window = windowHandle())
            connect(window, &QWindow::screenChanged, tableArea_, &TTableArea::ScreenChanged);
        FormShow();
    }
}

void TForm1::FormShow()
{
    // 1. The Undo and Show buttons appear when a game starts.
    ui_->UndoBtn1->hide();
    ui_->ShowBtn1->hide();

    // 2. Where the information panel and the buttons go.
    TableGeometry& g = geometry_;
    g.InfoPanelLeft = 6;
    int buttonLeft;
    if (g.ScreenClass == 1) {
        g.InfoPanelTop = 367;
        g.InfoPanelRows = 5;
        buttonLeft = g.TableWidth + 21;
    } else {
        g.InfoPanelTop = 535;
        g.InfoPanelRows = 168 / g.Cards.CardOverlap + 5;
        buttonLeft = g.TableWidth + 42;
    }
    ui_->UndoBtn1->move(buttonLeft, 24);
    ui_->ShowBtn1->move(buttonLeft, 62);
    dealLabel_->setGeometry(buttonLeft + ui_->UndoBtn1->width() + 12, 24, 140, ui_->UndoBtn1->height());

    // 3.-4. The images follow the client area; the panel image, from its top
    // to the status bar, empty and shown.
    tableArea_->PrepareInfoPanel();

    // The keys act on the table from the start.
    tableArea_->setFocus(Qt::OtherFocusReason);
}

void TForm1::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TForm1::FormActivate()
{
    // The modeless preferences dialog goes away when the table is used.
    emit TableActivated();
    if (geometry_.ScreenClass == 0 && !screenRefused_) {
        screenRefused_ = true; // the window is on its way out; say it once
        platform::ShowMessage("This program requires screen resolution of \nat least 800 x 600, or 1024 x 768 pixels.",
                              " Card Table Control", MsgIcon::None, MsgButtons::Ok, this);
        close();
    }
}

void TForm1::IdleHandler()
{
    // The picture library is loaded at the first idle moment, outside the
    // dispatcher's own call so that its message boxes run normally.
    const CardPictureSource& pictures = tableArea_->Pictures();
    if (!pictures.Loaded() && !pictures.Failed() && !libraryLoadQueued_) {
        libraryLoadQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            libraryLoadQueued_ = false;
            if (!tableArea_->CardLibraryLoaded() && !tableArea_->CardLibraryFailed())
                LoadCardLibrary();
        });
    }
    ApplyCommandStates();
}

void TForm1::ApplyCommandStates()
{
    const GameFlags& flags = session_->Flags();
    ui_->MoveUndo1->setEnabled(flags.UndoEnabled);
    ui_->MoveRedo1->setEnabled(flags.RedoEnabled);
    ui_->UndoBtn1->setEnabled(flags.UndoEnabled);
    ui_->MoveShow1->setEnabled(flags.ShowEnabled);
    ui_->ShowBtn1->setEnabled(flags.ShowEnabled);
    ui_->FinishGame1->setEnabled(flags.FinishEnabled);
    ui_->ReplayDeal1->setEnabled(session_->LastDeal().has_value());
    ui_->MoveHint1->setEnabled(session_->Table().GameRunning);
}

void TForm1::ChooseOption(bool game2::SettingsFields::*option, void (*save)(const game2::SettingsFields&), bool checked)
{
    settings_.*option = checked;
    try {
        save(settings_);
    } catch (const std::exception& error) {
        // Told as any failed write is; the choice holds for this run.
        platform::ShowMessage(QString::fromStdString(error.what()), QApplication::applicationName(), MsgIcon::Error,
                              MsgButtons::Ok, this);
    }
}

void TForm1::ShowDealNumber(std::optional<std::uint32_t> number)
{
    dealLabel_->setText(number ? QString("Deal %1").arg(*number) : QString());
    dealLabel_->setVisible(number.has_value());
}

void TForm1::SelectDeal1Click()
{
    session_->SelectDeal([this] { return TSelectDealDlg::Ask(this); });
}

void TForm1::ShowButton(GameButton button, bool shown)
{
    QPushButton* pushButton = button == GameButton::Undo ? ui_->UndoBtn1 : ui_->ShowBtn1;
    pushButton->setVisible(shown);
}

bool TForm1::Ask(const QString& text, const QString& caption)
{
    return platform::ShowMessage(text, caption, MsgIcon::None, MsgButtons::YesNo, this) == MsgAnswer::Yes;
}

void TForm1::ShowBox(const QString& text, const QString& caption, MsgIcon icon)
{
    platform::ShowMessage(text, caption, icon, MsgButtons::Ok, this);
}

bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        HintHandler(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TForm1::HintHandler(const QString& hint) { SetStatusText(StatusPanel::Left, hint); }

bool TForm1::FormClose() { return session_->ConfirmQuit(); }

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!FormClose()) {
        event->ignore();
        return;
    }
    // Nothing of the game goes on without its window: the clock, a winnable
    // deal still looked for.
    session_->StopForExit();
    event->accept();
}

void TForm1::GameExitClick()
{
    // 1. Ask while a game runs; the game counts as lost on Yes.
    if (!session_->ConfirmQuit())
        return;
    // 2. The clock stops.
    session_->StopForExit();
    // 3.-4. The off-screen images and the picture library go; painting
    // leaves them alone from now on.
    tableArea_->ReleaseDrawing();
    // 5. Close; the close handler finds no game and does not ask again.
    close();
}

void TForm1::SetMoveDelay(int delay) { tableArea_->SetMoveDelay(delay); }

bool TForm1::ModalOpen() const { return QApplication::activeModalWidget() != nullptr; }

void TForm1::ShowHourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void TForm1::ShowArrow()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    tableArea_->setCursor(Qt::ArrowCursor);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && watched != tableArea_) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right || key->key() == Qt::Key_Up ||
            key->key() == Qt::Key_Down;
        if (arrow && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            tableArea_->setFocus(Qt::OtherFocusReason);
            tableArea_->TableKeyPress(key->key(), key->modifiers(), key->text());
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}
