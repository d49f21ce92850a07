// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences dialog "Environment Preferences".
//
// A modeless window with four tabs: the display options, the path of the
// side-window picture, the order of the suits on the Piles and the speed of
// the card flights. Each tab is recorded on its own by pressing OK while it
// is shown, and each recording writes only that tab's values to the
// settings file. The status line says what is shown or what was just
// recorded; a moment after each OK the dialog moves on to the next tab by
// itself.
//
// The dialog is created once at start-up, after the settings have been
// loaded, and lives until the program ends. The card table window hides it
// whenever the table becomes the active window and brings it back from
// "&Preferences" with OpenFromMenu().
#pragma once

#include <QDialog>

#include <memory>

class PrefsHost;
class QLabel;
class QTimer;

namespace Ui {
class PrefDlg1;
}

class TPrefDlg1 : public QDialog {
    Q_OBJECT

public:
    // `host` must outlive the dialog; its settings must be loaded already.
    explicit TPrefDlg1(PrefsHost& host, QWidget* parent = nullptr);
    ~TPrefDlg1() override;

    // What "&Preferences" does: shows the dialog (modeless) and brings it to
    // the front when it is hidden, gives Label4 its width of 276 again and
    // places the dialog at left 130, top 200 on the screen.
    void OpenFromMenu();

    // ---- the dialog's own state ----
    // How long the status line stands after OK before the dialog moves on,
    // in milliseconds: 500 normally, 2000, 1600 or 1000 after an OK.
    int StatusDelay() const { return statusDelay_; }
    // Whether the timer, when it fires, moves on to the next tab.
    bool AdvancePage() const { return advancePage_; }
    // Suit buttons pressed so far for the new order (0..4), and the suit
    // numbers 1..4 pressed, 0 for a place not filled yet.
    int OrderCount() const { return orderCount_; }
    int NewOrder(int place) const { return newOrder_[place]; }
    // The picture path put into the path box when its tab was opened.
    const QString& PathText() const { return pathText_; }

    QTimer* Timer1() const { return timer1_; }

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    enum Page { DisplayOptions = 0, BitmapPathInfo = 1, SuitSelection = 2, SpeedControl = 3 };

    void FormCreate();
    void OnPrefAct();
    void OnPageChange(int page);
    void Timer1Timer();
    void OnBtn1Click();

    void RadioButton1Click();
    void RadioButton2Click();
    void CheckBox1Click();
    void CheckBox2Click();

    void Edit1Enter();
    void Edit1Exit();

    void BitBtnClick(int button);
    void NameSuitButtons();
    void TabSheet3Enter();
    void TabSheet3Exit();
    void TabSheet4Enter();
    void TabSheet4Exit();

    void SaveDisplayOptions();
    bool SavePileSuits();
    void SaveSpeed();

    void FocusMoved(QWidget* from, QWidget* to);
    void SetStatus(const QString& text);
    void SetLabelText(QLabel* label, const QString& text);
    void SetLabel7Colour(const QColor& colour);
    void ShowDisplayOptions();
    void ReportStoreError(const QString& text);

    PrefsHost& host_;
    std::unique_ptr<Ui::PrefDlg1> ui;
    QTimer* timer1_ = nullptr;

    QString pathText_;
    int statusDelay_ = 500;
    bool advancePage_ = false;
    int orderCount_ = 0;
    int newOrder_[4] = {0, 0, 0, 0};
};
