// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of the main window, its menu and status bar, the idle and hint
// handlers, and closing.
#include "game2/window/form1.h"

#include "game2/accessibility/table_accessible.h"

#include "platform/current_dir.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "settings/settings_ops.h"
#include "game2/window/pointer_pictures.h"
#include "game2/window/select_deal_dialog.h"
#include "game2/window/table_area.h"
#include "ui_form1.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QIcon>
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
      timer3_(new QTimer(this)),
      session_(*this, settings_, geometry_.Cards, {*timer1_, *timer2_, *timer3_},
               {[this](const QImage& image, QPoint at) {
                    DrawOnWindow(QRect(at, image.size()), [&](QPainter& window) { window.drawImage(at, image); });
                },
                [this](const QImage& image, QPoint at) {
                    if (tableBitmap_.isNull())
                        return;
                    QPainter table(&tableBitmap_);
                    table.drawImage(at, image);
                }}),
      pictures_(this), surface_([this](QPainter& painter) { RepaintForSystem(painter); })
{
    Q_INIT_RESOURCE(resources);
    ui_->setupUi(this);
    setObjectName("Form1");
    tableArea_ = ui_->TableArea;
    tableArea_->SetClient(this);
    surface_.Attach(tableArea_);
    surface_.SetOverlay([this](QPainter& window) { DrawKeyFrame(window); });
    announcer_ = std::make_unique<TableAnnouncer>(tableArea_);
    setCentralWidget(tableArea_);
    bitBtn1_ = ui_->BitBtn1;
    undoBtn1_ = ui_->UndoBtn1;
    showBtn1_ = ui_->ShowBtn1;
    newGame1_ = ui_->NewGame1;
    selectDeal1_ = ui_->SelectDeal1;
    replayDeal1_ = ui_->ReplayDeal1;
    winnableOnly1_ = ui_->WinnableOnly1;
    moveHint1_ = ui_->MoveHint1;
    finishGame1_ = ui_->FinishGame1;
    gameStats1_ = ui_->GameStats1;
    gamePref1_ = ui_->GamePref1;
    gameExit1_ = ui_->GameExit1;
    moveUndo1_ = ui_->MoveUndo1;
    moveShow1_ = ui_->MoveShow1;
    helpAbout1_ = ui_->HelpAbout1;
    helpDate_ = ui_->HelpDate;
    int separator = 0;
    for (QAction* action : ui_->GameMenu1->actions())
        if (action->isSeparator())
            action->setObjectName(separator++ == 0 ? "N1" : "N2");
    BuildStatusBar();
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
    for (QPushButton* button : {undoBtn1_, showBtn1_}) {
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
    bitBtn1_->setAccessibleName("End the game and clear the table");
    undoBtn1_->setAccessibleName("Undo Move");
    showBtn1_->setAccessibleName("Show Moves");
    for (QPushButton* button : {bitBtn1_, undoBtn1_, showBtn1_}) {
        button->setFocusPolicy(Qt::TabFocus);
        button->installEventFilter(this);
    }
    bitBtn1_->setIcon(SharpIcon([](qreal ratio) { return EndGamePicture(ratio); }));
    undoBtn1_->setIcon(SharpIcon([](qreal ratio) { return ArrowPicture(true, ratio); }));
    showBtn1_->setIcon(SharpIcon([](qreal ratio) { return ArrowPicture(false, ratio); }));

    timer1_->setObjectName("Timer1");
    timer2_->setObjectName("Timer2");
    timer3_->setObjectName("Timer3");

    // 1. Nothing loaded yet; the first paint draws everything (a new
    // table's marks ask for it).

    // 2. Top left, maximised: the layout below is computed for the
    // maximised client area.
    move(0, 0);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableGeometry().size());
    setWindowState(Qt::WindowMaximized);
    // Lay the window out now, so the client size is known before it is shown.
    ensurePolished();
    menuBar()->ensurePolished();
    layout()->setGeometry(QRect(QPoint(0, 0), size()));

    // 3. Screen class and the table colour.
    geometry_.ScreenClass = 0;
    geometry_.ScreenHeight = platform::ScreenHeight();
    if (geometry_.ScreenHeight >= 768)
        geometry_.ScreenClass = 2;
    else if (geometry_.ScreenHeight >= 600)
        geometry_.ScreenClass = 1;
    backgroundColor_ = geometry_.ScreenClass > 0 ? TableColour : 0u;
    palette = this->palette();
    palette.setColor(QPalette::Window, Rgb(backgroundColor_));
    setPalette(palette);
    tableArea_->setAutoFillBackground(false);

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
    // The table area outlives the window's own parts by a moment: nothing it
    // hears from now on reaches them.
    tableArea_->SetClient(nullptr);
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
    g.TableWidth = 2 * cards.LeftMargin + 2 * g.RowWidth + bitBtn1_->width() + 2 * g.ButtonGap;
    g.SideAreaWidth = ClientWidth() - g.TableWidth;
    g.SideAreaHeight = ClientHeight() - g.TopBandHeight;
    if (width() < g.TableWidth + cards.LeftMargin)
        resize(g.TableWidth + cards.LeftMargin, height());
    bitBtn1_->move(cards.LeftMargin + g.RowWidth + g.ButtonGap, g.ButtonGap);
    cards.PilesLeft = bitBtn1_->x() + bitBtn1_->width() + g.ButtonGap;
}

void TForm1::ConnectCommands()
{
    // The game's commands go straight to the session; the window keeps
    // those that open its dialogs or close it.
    connect(newGame1_, &QAction::triggered, &session_, &GameSession::NewGame);
    connect(replayDeal1_, &QAction::triggered, &session_, &GameSession::ReplayDeal);
    connect(moveHint1_, &QAction::triggered, &session_, &GameSession::Hint);
    connect(bitBtn1_, &QPushButton::clicked, &session_, &GameSession::EndGameByButton);
    connect(finishGame1_, &QAction::triggered, &session_, &GameSession::FinishGame);
    connect(moveUndo1_, &QAction::triggered, &session_, &GameSession::Undo);
    // The button acts only while the menu item does.
    connect(undoBtn1_, &QPushButton::clicked, &session_, [this] {
        if (moveUndo1_->isEnabled())
            session_.Undo();
    });
    connect(moveShow1_, &QAction::triggered, &session_, &GameSession::ToggleShowMoves);
    connect(showBtn1_, &QPushButton::clicked, &session_, &GameSession::ToggleShowMoves);
    connect(timer1_, &QTimer::timeout, &session_, &GameSession::PlayClockTick);
    connect(timer2_, &QTimer::timeout, &session_, &GameSession::PanelRefreshTick);
    connect(timer3_, &QTimer::timeout, &session_, &GameSession::LockTimeoutTick);

    connect(selectDeal1_, &QAction::triggered, this, [this] { SelectDeal1Click(); });
    connect(winnableOnly1_, &QAction::triggered, this, [this](bool checked) { WinnableOnly1Click(checked); });
    connect(gameExit1_, &QAction::triggered, this, [this] { GameExitClick(); });
    connect(helpAbout1_, &QAction::triggered, this, &TForm1::AboutRequested);
    connect(helpDate_, &QAction::triggered, this, &TForm1::CalendarRequested);
    connect(gameStats1_, &QAction::triggered, this, &TForm1::StatisticsRequested);
    connect(gamePref1_, &QAction::triggered, this, &TForm1::PreferencesRequested);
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
    session_.Reset();

    // 5. Off-screen images. The top band and the table are filled by the
    // first paint, a full repaint; left unfilled until then, the table image
    // costs nothing when the window system's final size replaces it first.
    // They are kept at the screen's device pixel ratio.
    const TableGeometry& g = geometry_;
    ratio_ = devicePixelRatioF();
    topBandBitmap_ = MakeImage(QSize(g.TableWidth, g.TopBandHeight));
    tableBitmap_ = MakeImage(QSize(g.TableWidth, std::max(1, g.TableHeight)));
    redBitmap_ = MakeImage(QSize(g.Cards.CardWidth, g.Cards.CardHeight));
    redBitmap_.fill(QColor(255, 0, 0));
    blankBitmap_ = MakeImage(QSize(g.Cards.CardWidth, g.Cards.CardHeight));
    blankBitmap_.fill(Rgb(backgroundColor_));

    // 6. Timers: playing time, panel refresh, lock time-out; all stopped.
    timer1_->setInterval(1000);
    timer2_->setInterval(2000);
    timer3_->setInterval(100);
    for (QTimer* timer : {timer1_, timer2_, timer3_}) {
        timer->setSingleShot(false);
        timer->stop();
    }

    // 7. Pause factor of the card flight.
    moveDelay_ = game2::FlightDelay(settings_.SpeedSlider);

    // 8. The two drag pointers, hot spot at the top left.
    LoadPointers(devicePixelRatioF());

    // 9. The normal arrow everywhere.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    setCursor(Qt::ArrowCursor);
    tableArea_->setCursor(Qt::ArrowCursor);

    // 10. No drag feedback shown.
    dragRect_ = QRect();

    // The commands of deal numbers: nothing to replay yet, no game to hint
    // at, "Winnable deals only" as recorded.
    replayDeal1_->setEnabled(false);
    moveHint1_->setEnabled(false);
    winnableOnly1_->setChecked(settings_.WinnableOnly);
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        // On another screen the images follow its ratio at once.
        if (QWindow* window = windowHandle())
            connect(window, &QWindow::screenChanged, this, [this] {
                FollowScreenRatio();
                if (tableArea_)
                    tableArea_->update();
            });
        FormShow();
    }
}

QImage TForm1::MakeImage(const QSize& logical) const
{
    QImage image(PixelRect(QRect(QPoint(0, 0), logical)).size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio_);
    return image;
}

QRect TForm1::PixelRect(const QRect& logical) const
{
    if (ratio_ == 1)
        return logical;
    // The size is the same wherever the rectangle lies, so that every card
    // of a size takes the same picture.
    return QRect(QPoint(qRound(logical.x() * ratio_), qRound(logical.y() * ratio_)),
                 QSize(qRound(logical.width() * ratio_), qRound(logical.height() * ratio_)));
}

void TForm1::LoadPointers(qreal ratio)
{
    // The hot spot is given in points: the top left at either size.
    cursorLargeUp_ = QCursor(game2::PointerPicture(game2::PointerLargeUp, ratio), 0, 0);
    cursorLargeDown_ = QCursor(game2::PointerPicture(game2::PointerLargeDown, ratio), 0, 0);
    pointerRatio_ = ratio;
}

void TForm1::FollowScreenRatio()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio != pointerRatio_)
        LoadPointers(ratio);
    if (imagesReleased_ || ratio == ratio_ || tableBitmap_.isNull())
        return;
    ratio_ = ratio;
    const TableGeometry& g = geometry_;
    topBandBitmap_ = QImage();
    tableBitmap_ = QImage();
    topBandBitmap_ = MakeImage(QSize(g.TableWidth, g.TopBandHeight));
    topBandBitmap_.fill(Rgb(backgroundColor_));
    tableBitmap_ = MakeImage(QSize(g.TableWidth, std::max(1, g.TableHeight)));
    tableBitmap_.fill(Rgb(backgroundColor_));
    redBitmap_ = MakeImage(QSize(g.Cards.CardWidth, g.Cards.CardHeight));
    redBitmap_.fill(QColor(255, 0, 0));
    blankBitmap_ = MakeImage(QSize(g.Cards.CardWidth, g.Cards.CardHeight));
    blankBitmap_.fill(Rgb(backgroundColor_));
    InfoPanel& panel = session_.Panel();
    if (!panel.Image().isNull()) {
        const QSize size = panel.Image().deviceIndependentSize().toSize();
        panel.Release();
        panel.Create(size, ratio_);
    }
    session_.MarkAllForRepaint();
}

void TForm1::FollowClientSize()
{
    // The table's height and the side area follow the client area as the
    // window system finally lays it out (and as it changes later).
    if (imagesReleased_)
        return;
    TableGeometry& g = geometry_;
    const int tableHeight = ClientHeight() - StatusBarHeight();
    g.SideAreaWidth = ClientWidth() - g.TableWidth;
    g.SideAreaHeight = ClientHeight() - g.TopBandHeight;
    FollowScreenRatio();
    if (tableHeight == g.TableHeight && !tableBitmap_.isNull())
        return;
    // The images and the panel start afresh and forget what they showed.
    g.TableHeight = tableHeight;
    // The old images go first, so that the new ones can take their memory.
    tableBitmap_ = QImage();
    tableBitmap_ = MakeImage(QSize(g.TableWidth, std::max(1, g.TableHeight)));
    tableBitmap_.fill(Rgb(backgroundColor_));
    InfoPanel& panel = session_.Panel();
    if (!panel.Image().isNull()) {
        const int panelWidth = panel.Image().deviceIndependentSize().toSize().width();
        const int panelHeight = ClientHeight() - g.InfoPanelTop - StatusBarHeight();
        panel.Release();
        panel.Create(QSize(panelWidth, std::max(1, panelHeight)), ratio_);
    }
    session_.MarkAllForRepaint();
}

void TForm1::FormShow()
{
    FollowClientSize();

    // 1. The Undo and Show buttons appear when a game starts.
    undoBtn1_->hide();
    showBtn1_->hide();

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
    undoBtn1_->move(buttonLeft, 24);
    showBtn1_->move(buttonLeft, 62);
    dealLabel_->setGeometry(buttonLeft + undoBtn1_->width() + 12, 24, 140, undoBtn1_->height());
    InfoPanel& panel = session_.Panel();
    panel.Place(QPoint(g.InfoPanelLeft, g.InfoPanelTop), g.InfoPanelRows, Rgb(backgroundColor_).rgb());

    // 3. The panel image, from its top to the status bar.
    const int panelWidth = g.TableWidth - (g.Cards.LeftMargin + 6);
    const int panelHeight = ClientHeight() - g.InfoPanelTop - StatusBarHeight();
    panel.Create(QSize(std::max(1, panelWidth), std::max(1, panelHeight)), ratio_);

    // 4. Empty and shown.
    ResetInfoPanel(g.InfoPanelLeft, g.InfoPanelTop);

    // The keys act on the table from the start.
    tableArea_->setFocus(Qt::OtherFocusReason);
}

void TForm1::ResetInfoPanel(int x, int y)
{
    InfoPanel& panel = session_.Panel();
    if (imagesReleased_ || panel.Image().isNull())
        return;
    panel.Place(QPoint(x, y), geometry_.InfoPanelRows, Rgb(backgroundColor_).rgb());
    panel.Reset();
    session_.SetPanelRedraw();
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
    if (!CardLibraryLoaded() && !CardLibraryFailed() && !libraryLoadQueued_) {
        libraryLoadQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            libraryLoadQueued_ = false;
            if (!CardLibraryLoaded() && !CardLibraryFailed())
                LoadCardLibrary();
        });
    }
    ApplyCommandStates();
}

void TForm1::ApplyCommandStates()
{
    const GameFlags& flags = session_.Flags();
    moveUndo1_->setEnabled(flags.UndoEnabled);
    undoBtn1_->setEnabled(flags.UndoEnabled);
    moveShow1_->setEnabled(flags.ShowEnabled);
    showBtn1_->setEnabled(flags.ShowEnabled);
    finishGame1_->setEnabled(flags.FinishEnabled);
    replayDeal1_->setEnabled(session_.LastDeal().has_value());
    moveHint1_->setEnabled(session_.Table().GameRunning);
}

void TForm1::WinnableOnly1Click(bool checked)
{
    settings_.WinnableOnly = checked;
    try {
        game2::SaveWinnableOnly(settings_);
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
    session_.SelectDeal([this] { return TSelectDealDlg::Ask(this); });
}

void TForm1::ShowButton(GameButton button, bool shown)
{
    QPushButton* pushButton = button == GameButton::Undo ? undoBtn1_ : showBtn1_;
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

bool TForm1::FormClose() { return session_.ConfirmQuit(); }

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!FormClose()) {
        event->ignore();
        return;
    }
    // Nothing of the game goes on without its window: the clock, a winnable
    // deal still looked for.
    session_.StopForExit();
    event->accept();
}

void TForm1::GameExitClick()
{
    // 1. Ask while a game runs; the game counts as lost on Yes.
    if (!session_.ConfirmQuit())
        return;
    // 2. The clock stops.
    session_.StopForExit();
    // 3. The off-screen images go; painting leaves them alone from now on.
    imagesReleased_ = true;
    surface_.Close();
    session_.Panel().Release();
    blankBitmap_ = QImage();
    redBitmap_ = QImage();
    tableBitmap_ = QImage();
    topBandBitmap_ = QImage();
    pictureBitmap_ = QImage();
    // 4. The picture library.
    ReleaseCardLibrary();
    // 5. Close; the close handler finds no game and does not ask again.
    close();
}
