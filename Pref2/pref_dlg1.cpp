// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pref2/pref_dlg1.h"

#include "Pref2/prefs_host.h"
#include "Pref2/suit_button_names.h"
#include "Pref2/suit_pictures.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/pause.h"
#include "platform/pixel_art.h"
#include "settings/settings_ops.h"
#include "ui_pref2.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QIcon>
#include <QKeyEvent>
#include <QPalette>
#include <QPixmap>
#include <QTabBar>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

constexpr int NormalStatusDelay = 500;
constexpr int RecordedStatusDelay = 2000;
constexpr int UnmodifiedPathStatusDelay = 1600;
constexpr int SpeedStatusDelay = 1000;
constexpr int IncorrectOrderPause = 4000;
constexpr int Label4Width = 276;

const QColor Label7Empty(255, 255, 255);
const QColor Label7Pressed(0, 255, 0);
const QColor Label7Incorrect(255, 255, 0);

QFont Font(const char* family, int pixels)
{
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    return font;
}

QFont SansSerif(int pixels) { return Font("MS Sans Serif", pixels); }

void SetBackground(QLabel* label, const QColor& colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

// A label as wide as its text, blanks included, and as high as its font's
// line, so that a coloured background covers exactly the text.
void FitToText(QLabel* label)
{
    const QFontMetricsF metrics(label->font());
    const QString text = label->text();
    double width = metrics.horizontalAdvance(text);
    if (!text.isEmpty())
        width += std::max(0.0, -metrics.rightBearing(text.back()));
    label->resize(static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(metrics.height())));
}

QString FourDigits(const char* pattern, const int (&digits)[4])
{
    return QString::asprintf(pattern, digits[0], digits[1], digits[2], digits[3]);
}

} // namespace

TPrefDlg1::TPrefDlg1(PrefsHost& host, QWidget* parent)
    // A dialog frame: a title bar with a close button, no resizing.
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                  Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      host_(host), ui(std::make_unique<Ui::PrefDlg1>())
{
    ui->setupUi(this);
    setModal(false);

    setFont(SansSerif(13));
    ui->PageControl1->setFont(SansSerif(10));
    ui->TabSheet3->setFont(SansSerif(13));
    ui->Label6->setFont(Font("Arial", 15));
    ui->Label7->setFont(Font("Arial", 15));
    ui->Button1->setFont(SansSerif(10));
    QPalette black = ui->Button1->palette();
    black.setColor(QPalette::ButtonText, Qt::black);
    ui->Button1->setPalette(black);
    ui->StatusBar1->setFont(SansSerif(10));
    // OK lies over the lower part of the page area.
    ui->Button1->raise();

    // Clicking a tab takes the keyboard focus to the tabs, so the path box,
    // the suit buttons or the slider are left before the tab changes, and
    // act on that as on any other leaving.
    ui->PageControl1->tabBar()->setFocusPolicy(Qt::StrongFocus);

    SetBackground(ui->Label4, Qt::white);
    SetBackground(ui->Label6, Qt::white);
    SetBackground(ui->Label7, Label7Empty);
    ui->Label6->setAlignment(Qt::AlignCenter);
    for (QLabel* label : {ui->Label1, ui->Label2, ui->Label3, ui->Label5, ui->Label6, ui->Label7, ui->Label8,
                          ui->Label9, ui->Label10, ui->Label11})
        FitToText(label);
    ui->Label4->resize(Label4Width, static_cast<int>(std::ceil(QFontMetricsF(ui->Label4->font()).height())));
    // The path box and the slider have no text of their own; a screen reader
    // names them by the labels that say what they hold.
    ui->Label1->setBuddy(ui->Edit1);
    ui->Label8->setBuddy(ui->TrackBar1);

    QPushButton* const suitButtons[4] = {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4};
    for (int k = 1; k <= 4; ++k) {
        QPushButton* button = suitButtons[k - 1];
        // Shown at its own size, pixel for pixel; a screen scaled by 2 takes
        // the picture at twice its pixels.
        const QImage picture = pref2::SuitPicture(k - 1);
        QIcon icon(QPixmap::fromImage(picture));
        icon.addPixmap(QPixmap::fromImage(platform::DoublePixelArt(picture)));
        button->setIcon(icon);
        button->setIconSize(QSize(pref2::SuitPictureWidth, pref2::SuitPictureHeight));
        connect(button, &QPushButton::clicked, this, [this, k] { BitBtnClick(k); });
    }
    NameSuitButtons();

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    connect(timer1_, &QTimer::timeout, this, &TPrefDlg1::Timer1Timer);

    connect(ui->PageControl1, &QTabWidget::currentChanged, this, &TPrefDlg1::OnPageChange);
    connect(ui->Button1, &QPushButton::clicked, this, &TPrefDlg1::OnBtn1Click);
    connect(ui->RadioButton1, &QRadioButton::clicked, this, &TPrefDlg1::RadioButton1Click);
    connect(ui->RadioButton2, &QRadioButton::clicked, this, &TPrefDlg1::RadioButton2Click);
    connect(ui->CheckBox1, &QCheckBox::clicked, this, &TPrefDlg1::CheckBox1Click);
    connect(ui->CheckBox2, &QCheckBox::clicked, this, &TPrefDlg1::CheckBox2Click);
    ui->Edit1->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &TPrefDlg1::FocusMoved);

    FormCreate();
}

TPrefDlg1::~TPrefDlg1()
{
    // The focus moving while the controls are taken down reaches nothing
    // of the dialog.
    disconnect(qApp, nullptr, this, nullptr);
    ui->Edit1->removeEventFilter(this);
}

void TPrefDlg1::FormCreate()
{
    ui->TrackBar1->setRange(game2::SlowestSpeed, game2::FastestSpeed);
    ui->TrackBar1->setValue(host_.Settings().SpeedSlider);
}

void TPrefDlg1::OpenFromMenu()
{
    ui->Label4->resize(Label4Width, ui->Label4->height());
    move(130, 200);
    show();
    raise();
    activateWindow();
}

// ---- activation, tabs, timer, OK ----

bool TPrefDlg1::event(QEvent* e)
{
    const bool handled = QDialog::event(e);
    if (e->type() == QEvent::WindowActivate)
        OnPrefAct();
    return handled;
}

void TPrefDlg1::keyPressEvent(QKeyEvent* e)
{
    // There is no Cancel: Escape leaves the dialog open.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    // Ctrl+Tab and Ctrl+Shift+Tab turn the pages. The page control does so
    // itself while the focus is inside it; this also serves the OK button,
    // which lies outside it.
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && (e->modifiers() & Qt::ControlModifier)) {
        const bool back = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
        const int count = ui->PageControl1->count();
        ui->PageControl1->setCurrentIndex((ui->PageControl1->currentIndex() + (back ? count - 1 : 1)) % count);
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TPrefDlg1::OnPrefAct()
{
    ShowDisplayOptions();
    game2::SettingsFields& settings = host_.Settings();
    // The status bar reports either the playing time or the transfers.
    if (settings.TimeDisplay)
        settings.TransferInfo = false;
    // The two radio buttons may both be off; neither is forced on here.
    ui->RadioButton1->setAutoExclusive(false);
    ui->RadioButton2->setAutoExclusive(false);
    ui->RadioButton1->setChecked(settings.TimeDisplay);
    ui->RadioButton2->setChecked(settings.TransferInfo);
    ui->RadioButton1->setAutoExclusive(true);
    ui->RadioButton2->setAutoExclusive(true);
    ui->CheckBox1->setChecked(settings.TransferDetails);
    ui->CheckBox2->setChecked(settings.ShowPicture);
    SetStatus(QStringLiteral("Current setting of display options"));
}

void TPrefDlg1::ShowDisplayOptions()
{
    // The dialog becomes active before the keyboard focus returns to it, so
    // the path box cannot notice that it is left; it is told here.
    if (ui->PageControl1->currentIndex() == BitmapPathInfo && focusWidget() == ui->Edit1 &&
        QApplication::focusWidget() != ui->Edit1)
        Edit1Exit();
    ui->PageControl1->setCurrentIndex(DisplayOptions);
}

void TPrefDlg1::OnPageChange(int page)
{
    switch (page) {
    case DisplayOptions: SetStatus(QStringLiteral("Current setting of display options")); break;
    case BitmapPathInfo: {
        SetStatus(QStringLiteral("Defines location of side-window Bitmap"));
        const QSize area = host_.SideArea();
        ui->Label4->setText(
            QString::asprintf(" Picture Width = %d, Height = %d pixels      ", area.width(), area.height()));
        pathText_ = QString::fromStdString(host_.Settings().SWBmpPath);
        ui->Edit1->setText(pathText_);
        if (ui->Edit1->hasFocus()) {
            // The focus followed the tab into the box before the tab changed.
            Edit1Enter();
        } else {
            ui->Edit1->setFocus(Qt::OtherFocusReason); // runs Edit1Enter
            // In a dialog that is not the active window the box gets the
            // focus only when the dialog is activated.
            if (!ui->Edit1->hasFocus())
                Edit1Enter();
        }
        break;
    }
    case SuitSelection: TabSheet3Enter(); break;
    case SpeedControl: TabSheet4Enter(); break;
    default: break;
    }
}

void TPrefDlg1::Timer1Timer()
{
    if (advancePage_) {
        const int count = ui->PageControl1->count();
        ui->PageControl1->setCurrentIndex((ui->PageControl1->currentIndex() + 1) % count);
    }
    statusDelay_ = NormalStatusDelay;
    timer1_->stop();
}

void TPrefDlg1::OnBtn1Click()
{
    try {
        switch (ui->PageControl1->currentIndex()) {
        case DisplayOptions:
            SaveDisplayOptions();
            advancePage_ = true;
            break;
        case BitmapPathInfo:
            // The path itself is recorded when the focus leaves the box.
            advancePage_ = true;
            break;
        case SuitSelection: advancePage_ = SavePileSuits(); break;
        case SpeedControl:
            SaveSpeed();
            advancePage_ = true;
            break;
        default: break;
        }
        timer1_->setInterval(statusDelay_);
        timer1_->start();
    } catch (const std::exception& error) {
        // The rest of the recording is skipped; what was already assigned
        // in memory stays.
        ReportStoreError(QString::fromStdString(error.what()));
    }
}

void TPrefDlg1::ReportStoreError(const QString& text)
{
    platform::ShowMessage(text, QString::fromLatin1(platform::ApplicationTitle), platform::MsgIcon::Error,
                          platform::MsgButtons::Ok, this);
}

void TPrefDlg1::SetStatus(const QString& text) { ui->StatusBar1->showMessage(text); }

// ---- "Display Options" ----

void TPrefDlg1::RadioButton1Click()
{
    game2::SettingsFields& settings = host_.Settings();
    settings.TimeDisplay = true;
    settings.TransferInfo = false;
    ui->RadioButton1->setChecked(true);
}

void TPrefDlg1::RadioButton2Click()
{
    game2::SettingsFields& settings = host_.Settings();
    settings.TimeDisplay = false;
    settings.TransferInfo = true;
    ui->RadioButton2->setChecked(true);
}

void TPrefDlg1::CheckBox1Click() { host_.Settings().TransferDetails = ui->CheckBox1->isChecked(); }

void TPrefDlg1::CheckBox2Click() { host_.Settings().ShowPicture = ui->CheckBox2->isChecked(); }

void TPrefDlg1::SaveDisplayOptions()
{
    game2::SettingsFields& settings = host_.Settings();
    game2::SaveDisplayOptions(settings);
    host_.SetDetailsShown(settings.TransferDetails);
    host_.ResetDeepestSlot();
    host_.SetPrefsChanged();
    statusDelay_ = RecordedStatusDelay;
    SetStatus(QStringLiteral("Display Options recorded in Registry"));
}

// ---- "Bitmap Path Info" ----

bool TPrefDlg1::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ui->Edit1 && (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)) {
        // Switching to another window and back, or opening the box's own
        // menu, neither enters nor leaves the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            if (e->type() == QEvent::FocusIn)
                Edit1Enter();
            else
                Edit1Exit();
        }
    }
    return QDialog::eventFilter(watched, e);
}

void TPrefDlg1::Edit1Enter()
{
    SetStatus(QStringLiteral("Edit or confirm side-window Bitmap location"));
    // Putting the text in clears the box's modified mark.
    ui->Edit1->setText(QString::fromStdString(host_.Settings().SWBmpPath));
}

void TPrefDlg1::Edit1Exit()
{
    advancePage_ = true;
    if (!ui->Edit1->isModified()) {
        statusDelay_ = UnmodifiedPathStatusDelay;
        SetStatus(QStringLiteral("No modification recorded"));
        return;
    }
    statusDelay_ = RecordedStatusDelay;
    game2::SettingsFields& settings = host_.Settings();
    settings.SWBmpPath = ui->Edit1->text().toStdString();
    ui->Edit1->setModified(false);
    try {
        game2::SaveBitmapPath(settings);
    } catch (const std::exception& error) {
        // The focus is moving (often in the middle of a tab change); the
        // message waits until that is done.
        const QString text = QString::fromStdString(error.what());
        QTimer::singleShot(0, this, [this, text] { ReportStoreError(text); });
        return;
    }
    SetStatus(QStringLiteral("Modified text path stored in Registry"));
}

// ---- "Suit Selection" and "Speed Control": the focus entering or
// leaving a tab's controls ----

void TPrefDlg1::FocusMoved(QWidget* from, QWidget* to)
{
    // Only moves within this dialog; another window taking the focus or
    // giving it back does not count.
    if (!from || !to || from->window() != this || to->window() != this)
        return;
    const bool was3 = ui->TabSheet3->isAncestorOf(from);
    const bool is3 = ui->TabSheet3->isAncestorOf(to);
    const bool was4 = ui->TabSheet4->isAncestorOf(from);
    const bool is4 = ui->TabSheet4->isAncestorOf(to);
    if (was3 && !is3)
        TabSheet3Exit();
    if (was4 && !is4)
        TabSheet4Exit();
    if (is3 && !was3)
        TabSheet3Enter();
    if (is4 && !was4)
        TabSheet4Enter();
}

// ---- "Suit Selection" ----

void TPrefDlg1::SetLabelText(QLabel* label, const QString& text)
{
    label->setText(text);
    FitToText(label);
}

void TPrefDlg1::SetLabel7Colour(const QColor& colour) { SetBackground(ui->Label7, colour); }

void TPrefDlg1::TabSheet3Enter()
{
    SetStatus(QStringLiteral("Assignment of suits to piles."));
    SetLabel7Colour(Label7Empty);
    const int* suits = host_.Settings().PileSuit;
    const int current[4] = {suits[0] + 1, suits[1] + 1, suits[2] + 1, suits[3] + 1};
    SetLabelText(ui->Label6, FourDigits(" Current order: %d%d%d%d            ", current));
    for (int& entry : newOrder_)
        entry = 0;
    SetLabelText(ui->Label7, FourDigits(" New order: %d%d%d%d            ", newOrder_));
    orderCount_ = 0;
    NameSuitButtons();
    advancePage_ = false;
}

void TPrefDlg1::TabSheet3Exit() { advancePage_ = true; }

void TPrefDlg1::BitBtnClick(int button)
{
    // A fifth press is ignored; a suit pressed twice is caught on OK.
    if (orderCount_ >= 4)
        return;
    SetLabel7Colour(Label7Pressed);
    newOrder_[orderCount_] = button;
    ++orderCount_;
    SetLabelText(ui->Label7, FourDigits(" New order: %d%d%d%d", newOrder_));
    NameSuitButtons();
}

void TPrefDlg1::NameSuitButtons()
{
    // The pictures say the suit only to the eye; a screen reader hears which
    // suit the button gives and to which Pile the next press gives it.
    QPushButton* const suitButtons[4] = {ui->BitBtn1, ui->BitBtn2, ui->BitBtn3, ui->BitBtn4};
    for (int suit = 0; suit < 4; ++suit)
        suitButtons[suit]->setAccessibleName(pref2::SuitButtonName(suit, orderCount_));
}

bool TPrefDlg1::SavePileSuits()
{
    // Fewer than four presses record nothing, and the dialog moves on.
    if (orderCount_ != 4)
        return true;
    int order[4];
    for (int i = 0; i < 4; ++i)
        order[i] = newOrder_[i] >= 1 && newOrder_[i] <= 4 ? newOrder_[i] - 1 : newOrder_[i];
    if (!game2::IsSuitOrder(order)) {
        SetLabel7Colour(Label7Incorrect);
        SetStatus(QStringLiteral("Oh my God, try again. Incorrect selection."));
        // The message and the yellow label go on screen, then the dialog
        // stands still for the pause before a fresh entry.
        QCoreApplication::processEvents();
        platform::Pause(IncorrectOrderPause);
        TabSheet3Enter();
        return false;
    }

    game2::SettingsFields& settings = host_.Settings();
    for (int i = 0; i < 4; ++i)
        settings.PileSuit[i] = order[i];
    game2::SavePileSuits(settings);
    SetStatus(QStringLiteral("New Order recorded in Registry"));
    statusDelay_ = RecordedStatusDelay;
    SetLabel7Colour(Label7Empty);
    host_.SetPrefsChanged();
    return true;
}

// ---- "Speed Control" ----

void TPrefDlg1::TabSheet4Enter()
{
    SetStatus(QStringLiteral("Current adjustment shown."));
    ui->TrackBar1->setValue(host_.Settings().SpeedSlider);
    advancePage_ = false;
}

void TPrefDlg1::TabSheet4Exit() { advancePage_ = true; }

void TPrefDlg1::SaveSpeed()
{
    statusDelay_ = SpeedStatusDelay;
    game2::SettingsFields& settings = host_.Settings();
    const int position = ui->TrackBar1->value();
    if (position == settings.SpeedSlider) {
        SetStatus(QStringLiteral("Value left unchanged"));
        return;
    }
    settings.SpeedSlider = position;
    host_.SetMoveDelay(game2::FlightDelay(position));
    game2::SaveSpeed(settings);
    statusDelay_ = RecordedStatusDelay;
    SetStatus(QStringLiteral("New value recorded in Registry"));
    host_.SetPrefsChanged();
}
