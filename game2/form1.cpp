// Start-up of the main window, its menu and status bar, the idle and hint
// handlers, and closing.
#include "game2/form1.h"

#include "platform/card_module.h"
#include "platform/current_dir.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "settings/settings_ops.h"
#include "game2/table_area.h"
#include "game2/core/table_state.h"
#include "ui_form1.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>

using game2::G;
using platform::MsgAnswer;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

constexpr int StatusBarFixedHeight = 19;
constexpr int PanelWidths[4] = {260, 250, 240, 40};

QColor Rgb(unsigned rgb) { return QColor(QRgb(0xff000000u | rgb)); }

// The square end-game button's picture: a small fanned card stack.
QPixmap EndGamePicture()
{
    QPixmap pixmap(36, 36);
    pixmap.fill(Qt::transparent);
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
QPixmap ArrowPicture(bool back)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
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

TForm1::TForm1(QWidget* owner) : QMainWindow(owner), ui_(std::make_unique<Ui::TForm1>())
{
    Q_INIT_RESOURCE(resources);
    ui_->setupUi(this);
    setObjectName("Form1");
    TableArea = ui_->TableArea;
    TableArea->SetForm(this);
    setCentralWidget(TableArea);
    BitBtn1 = ui_->BitBtn1;
    UndoBtn1 = ui_->UndoBtn1;
    ShowBtn1 = ui_->ShowBtn1;
    NewGame1 = ui_->NewGame1;
    FinishGame1 = ui_->FinishGame1;
    GameStats1 = ui_->GameStats1;
    GamePref1 = ui_->GamePref1;
    GameExit1 = ui_->GameExit1;
    MoveUndo1 = ui_->MoveUndo1;
    MoveShow1 = ui_->MoveShow1;
    HelpAbout1 = ui_->HelpAbout1;
    HelpDate = ui_->HelpDate;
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
    for (QPushButton* button : {UndoBtn1, ShowBtn1}) {
        button->setFont(buttonFont);
        QPalette buttonPalette = button->palette();
        buttonPalette.setColor(QPalette::ButtonText, Qt::black);
        button->setPalette(buttonPalette);
    }
    BitBtn1->setIcon(EndGamePicture());
    UndoBtn1->setIcon(ArrowPicture(true));
    ShowBtn1->setIcon(ArrowPicture(false));

    Timer1 = new QTimer(this);
    Timer2 = new QTimer(this);
    Timer3 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer2->setObjectName("Timer2");
    Timer3->setObjectName("Timer3");

    // 1. Nothing loaded yet; the first paint draws everything.
    CardLibraryFailed = false;
    G.FullRepaint = true;
    LockRequester = 0;
    LockHolder = 0;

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
    G.ScreenClass = 0;
    G.ScreenHeight = platform::ScreenHeight();
    if (G.ScreenHeight >= 768)
        G.ScreenClass = 2;
    else if (G.ScreenHeight >= 600)
        G.ScreenClass = 1;
    BackgroundColor = G.ScreenClass > 0 ? 0x009900u : 0u;
    G.TableColor = BackgroundColor;
    palette = this->palette();
    palette.setColor(QPalette::Window, Rgb(BackgroundColor));
    setPalette(palette);
    TableArea->setAutoFillBackground(false);

    // 4. Where the program was started from.
    LocalDir = platform::CurrentDirectory();
    SetStatusText(0, "Local Dir: " + LocalDir);

    // 5. Settings and totals (a failure ends start-up with its message).
    game2::LoadSettings(G);

    // 6.-8. Table geometry.
    ComputeGeometry();

    ConnectCommands();
    FormCreate();
}

TForm1::~TForm1() = default;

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

void TForm1::SetStatusText(int panel, const QString& text) { statusPanels_[panel]->setText(text); }

QString TForm1::StatusText(int panel) const { return statusPanels_[panel]->text(); }

int TForm1::StatusBarHeight() const { return StatusBarFixedHeight; }

int TForm1::ClientWidth() const { return width(); }

int TForm1::ClientHeight() const
{
    // The client area is the window less its menu bar; the status bar lies
    // inside it at the bottom.
    return TableArea->height() + StatusBarHeight();
}

void TForm1::ComputeGeometry()
{
    G.CardWidth = G.OrigCardSize ? 72 : 142;
    G.CardHeight = G.OrigCardSize ? 96 : 192;
    G.RowWidth = 4 * G.CardWidth + 4;
    G.ButtonGap = 17;
    G.TopMargin = 8;
    G.LeftMargin = 8;
    G.TableHeight = ClientHeight() - StatusBarHeight();
    G.TopBandHeight = 2 * G.TopMargin + G.CardHeight;
    G.TableWidth = 2 * G.LeftMargin + 2 * G.RowWidth + BitBtn1->width() + 2 * G.ButtonGap;
    G.SideAreaWidth = ClientWidth() - G.TableWidth;
    G.SideAreaHeight = ClientHeight() - G.TopBandHeight;
    if (width() < G.TableWidth + G.LeftMargin)
        resize(G.TableWidth + G.LeftMargin, height());
    BitBtn1->move(G.LeftMargin + G.RowWidth + G.ButtonGap, G.ButtonGap);
    G.PilesLeft = BitBtn1->x() + BitBtn1->width() + G.ButtonGap;
}

void TForm1::ConnectCommands()
{
    connect(NewGame1, &QAction::triggered, this, [this] { NewGame1Click(); });
    connect(GameExit1, &QAction::triggered, this, [this] { GameExitClick(); });
    connect(HelpAbout1, &QAction::triggered, this, [this] { HelpAboutClick(); });
    connect(HelpDate, &QAction::triggered, this, [this] { ShowDateClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    connect(Timer3, &QTimer::timeout, this, [this] { Timer3Timer(); });
}

void TForm1::FormCreate()
{
    // 1. Idle and hint handlers. The idle hook runs whenever the event
    // queue has been emptied; hints arrive as status-tip events (event()).
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { IdleHandler(); });

    // 2. No game yet.
    G.GameDealt = false;
    G.GameRunning = false;
    PrefsChanged = false;
    CheckActive = false;
    ShowMoves = false;
    ShowEnabled = false;
    FinishEnabled = false;
    DetailsShown = false;
    InfoShown = false;
    G.AutoTransferHeld = true;

    // 3. An empty table.
    game2::ClearTable();

    // 4. Session counts and fixed geometry.
    SessionWon = 0;
    SessionLost = 0;
    G.ColumnGap = 12;
    G.CardOverlap = 18;
    for (int i = 0; i < game2::PileCount; ++i)
        G.EmptyPilePicture[i] = game2::EmptyPilePictureFor(G.PileSuit[i]);

    // 5. Off-screen images.
    TopBandBitmap = QImage(G.TableWidth, G.TopBandHeight, QImage::Format_RGB32);
    TopBandBitmap.fill(Rgb(BackgroundColor));
    TableBitmap = QImage(G.TableWidth, std::max(1, G.TableHeight), QImage::Format_RGB32);
    TableBitmap.fill(Rgb(BackgroundColor));
    RedBitmap = QImage(G.CardWidth, G.CardHeight, QImage::Format_RGB32);
    RedBitmap.fill(QColor(255, 0, 0));
    BlankBitmap = QImage(G.CardWidth, G.CardHeight, QImage::Format_RGB32);
    BlankBitmap.fill(Rgb(BackgroundColor));
    WindowImage = QImage(std::max(1, ClientWidth()), std::max(1, G.TableHeight), QImage::Format_RGB32);
    WindowImage.fill(Rgb(BackgroundColor));

    // 6. Timers: playing time, panel refresh, lock time-out; all stopped.
    Timer1->setInterval(1000);
    Timer2->setInterval(2000);
    Timer3->setInterval(100);
    for (QTimer* timer : {Timer1, Timer2, Timer3}) {
        timer->setSingleShot(false);
        timer->stop();
    }
    LockTimedOut = false;

    // 7. Pause factor of the card flight.
    G.MoveDelay = 11 - G.SpeedSlider;

    // 8. The two drag pointers, hot spot at the top left.
    CursorLargeUp = QCursor(QPixmap(":/cursors/CRLARGEUP.xpm"), 0, 0);
    CursorLargeDown = QCursor(QPixmap(":/cursors/CRLARGEDOWN.xpm"), 0, 0);

    // 9. The normal arrow everywhere.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    setCursor(Qt::ArrowCursor);
    TableArea->setCursor(Qt::ArrowCursor);

    // 10. No drag feedback shown.
    DragRect = QRect();
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TForm1::FollowClientSize()
{
    // The table's height and the side area follow the client area as the
    // window system finally lays it out (and as it changes later).
    if (ImagesReleased)
        return;
    const int tableHeight = ClientHeight() - StatusBarHeight();
    G.SideAreaWidth = ClientWidth() - G.TableWidth;
    G.SideAreaHeight = ClientHeight() - G.TopBandHeight;
    if (tableHeight == G.TableHeight && !TableBitmap.isNull())
        return;
    G.TableHeight = tableHeight;
    TableBitmap = QImage(G.TableWidth, std::max(1, G.TableHeight), QImage::Format_RGB32);
    TableBitmap.fill(Rgb(BackgroundColor));
    if (!InfoPanelBitmap.isNull()) {
        const int panelHeight = ClientHeight() - G.InfoPanelTop - StatusBarHeight();
        InfoPanelBitmap = QImage(InfoPanelBitmap.width(), std::max(1, panelHeight), QImage::Format_RGB32);
        InfoPanelBitmap.fill(Rgb(BackgroundColor));
    }
    G.FullRepaint = true;
    for (int& changed : G.ColumnChanged)
        changed = 1;
}

void TForm1::FormShow()
{
    FollowClientSize();

    // 1. The Undo and Show buttons appear when a game starts.
    UndoBtn1->hide();
    ShowBtn1->hide();

    // 2. Where the information panel and the buttons go.
    G.InfoPanelLeft = 6;
    int buttonLeft;
    if (G.ScreenClass == 1) {
        G.InfoPanelTop = 367;
        G.InfoPanelRows = 5;
        buttonLeft = G.TableWidth + 21;
    } else {
        G.InfoPanelTop = 535;
        G.InfoPanelRows = 168 / G.CardOverlap + 5;
        buttonLeft = G.TableWidth + 42;
    }
    UndoBtn1->move(buttonLeft, 24);
    ShowBtn1->move(buttonLeft, 62);

    // 3. The panel image, from its top to the status bar.
    const int panelWidth = G.TableWidth - (G.LeftMargin + 6);
    const int panelHeight = ClientHeight() - G.InfoPanelTop - StatusBarHeight();
    InfoPanelBitmap = QImage(std::max(1, panelWidth), std::max(1, panelHeight), QImage::Format_RGB32);

    // 4. Empty and shown.
    ResetInfoPanel(G.InfoPanelLeft, G.InfoPanelTop);
}

void TForm1::ResetInfoPanel(int x, int y)
{
    if (ImagesReleased || InfoPanelBitmap.isNull())
        return;
    InfoPanelBitmap.fill(Rgb(BackgroundColor));
    {
        QPainter table(&TableBitmap);
        table.drawImage(x, y, InfoPanelBitmap);
    }
    {
        QPainter window(&WindowImage);
        window.drawImage(x, y, InfoPanelBitmap);
    }
    ShowWindowRect(QRect(QPoint(x, y), InfoPanelBitmap.size()));
    PanelRedraw = true;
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
    if (PrefsWindow && PrefsWindow->isVisible())
        PrefsWindow->hide();
    if (G.ScreenClass == 0 && !screenRefused_) {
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
    if (!CardLibraryLoaded() && !CardLibraryFailed && !libraryLoadQueued_) {
        libraryLoadQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            libraryLoadQueued_ = false;
            if (!CardLibraryLoaded() && !CardLibraryFailed)
                LoadCardLibrary();
        });
    }
    ApplyCommandStates();
}

void TForm1::ApplyCommandStates()
{
    MoveUndo1->setEnabled(G.UndoEnabled);
    UndoBtn1->setEnabled(G.UndoEnabled);
    MoveShow1->setEnabled(ShowEnabled);
    ShowBtn1->setEnabled(ShowEnabled);
    FinishGame1->setEnabled(FinishEnabled);
}

bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        HintHandler(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

void TForm1::HintHandler(const QString& hint) { SetStatusText(0, hint); }

void TForm1::HelpAboutClick()
{
    if (AboutBoxWindow) {
        AboutBoxWindow->move(130, 200);
        AboutBoxWindow->exec();
    }
}

void TForm1::ShowDateClick()
{
    if (CalendarWindow)
        CalendarWindow->exec();
}

bool TForm1::FormClose()
{
    if (G.GameRunning) {
        if (platform::ShowMessage("Quit game and exit ?", " Closing Event", MsgIcon::None, MsgButtons::YesNo,
                                  this) != MsgAnswer::Yes)
            return false;
        RecordLoss();
    }
    return true;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (!FormClose()) {
        event->ignore();
        return;
    }
    event->accept();
}

void TForm1::GameExitClick()
{
    // 1. Ask while a game runs; the game counts as lost on Yes.
    if (G.GameRunning) {
        if (platform::ShowMessage("Quit game and exit ?", " Closing Event", MsgIcon::None, MsgButtons::YesNo,
                                  this) != MsgAnswer::Yes)
            return;
        RecordLoss();
    }
    // 2. The clock stops.
    Timer1->stop();
    G.GameRunning = false;
    // 3. The off-screen images go; painting leaves them alone from now on.
    ImagesReleased = true;
    InfoPanelBitmap = QImage();
    BlankBitmap = QImage();
    RedBitmap = QImage();
    TableBitmap = QImage();
    TopBandBitmap = QImage();
    PictureBitmap = QImage();
    // 4. The picture library.
    ReleaseCardLibrary();
    // 5. Close; the close handler finds no game and does not ask again.
    close();
}
