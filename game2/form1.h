// The main window: the card table, its menu, buttons, status bar and timers.
//
// The window owns the table (a game2::Table value), the settings in memory
// and the geometry, and keeps the routines the program's windows are
// defined with. The rules are the core's (game2/core): the window asks the
// core, then draws, reports and answers message boxes. Its larger concerns
// are classes of their own: the information panel (info_panel.h), the
// table lock (table_lock.h) and the card picture source
// (card_picture_source.h).
//
// The methods are spread over files by concern: form1.cpp (start-up, menu,
// closing), form1_cards.cpp (card pictures), form1_paint.cpp (drawing),
// form1_deal.cpp (new game, end-game button), form1_mouse.cpp,
// form1_panel.cpp (information panel), form1_timers.cpp and form1_lock.cpp
// (table lock, side picture).
#pragma once

#include "Pref2/prefs_host.h"
#include "game2/card_picture_source.h"
#include "game2/core/next_moves.h"
#include "game2/core/settings_fields.h"
#include "game2/core/table.h"
#include "game2/info_panel.h"
#include "game2/table_geometry.h"
#include "game2/table_lock.h"

#include <QCursor>
#include <QImage>
#include <QMainWindow>
#include <QRect>
#include <QRegion>

#include <functional>
#include <memory>

class QAction;
class QDialog;
class QLabel;
class QPainter;
class QPushButton;
class QTimer;
class TPrefDlg1;
class TStats1Dlg;
class TTableArea;

namespace Ui {
class TForm1;
}

// The pointer shown over the table.
enum class TableCursorKind : int { Arrow = 0, LargeUp = 1, LargeDown = 2 };

// Flags the window's handlers share between them and with the game loop.
struct WindowFlags {
    bool PrefsChanged = false;
    bool CheckActive = false;
    bool ShowMoves = false;
    bool MovesLeft = false;
    bool PanelRedraw = false;
    // Command flags copied to the menu items and buttons.
    bool UndoEnabled = false;
    bool ShowEnabled = false;
    bool FinishEnabled = false;
    int SessionWon = 0;
    int SessionLost = 0;
    // The last move found in each kind by the next-move check.
    game2::FoundMove FoundRoomToPile;
    game2::FoundMove FoundRoomToDeck;
    game2::FoundMove FoundDeckToPile;
    game2::FoundMove FoundColumnToColumn;
};

class TForm1 : public QMainWindow, public PrefsHost {
    Q_OBJECT

public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // ---- window objects, named as in the window layout ----
    TTableArea* TableArea() const { return tableArea_; }
    QPushButton* BitBtn1() const { return bitBtn1_; }
    QPushButton* UndoBtn1() const { return undoBtn1_; }
    QPushButton* ShowBtn1() const { return showBtn1_; }
    QAction* NewGame1() const { return newGame1_; }
    QAction* FinishGame1() const { return finishGame1_; }
    QAction* GameStats1() const { return gameStats1_; }
    QAction* GamePref1() const { return gamePref1_; }
    QAction* GameExit1() const { return gameExit1_; }
    QAction* MoveUndo1() const { return moveUndo1_; }
    QAction* MoveShow1() const { return moveShow1_; }
    QAction* HelpAbout1() const { return helpAbout1_; }
    QAction* HelpDate() const { return helpDate_; }
    QTimer* Timer1() const { return timer1_; }
    QTimer* Timer2() const { return timer2_; }
    QTimer* Timer3() const { return timer3_; }

    // The secondary windows, created by the entry point.
    void SetAboutBoxWindow(QDialog* window) { aboutBoxWindow_ = window; }
    void SetCalendarWindow(QDialog* window) { calendarWindow_ = window; }
    // The modeless preferences dialog, hidden whenever the table is activated.
    void SetPrefsWindow(TPrefDlg1* window) { prefsWindow_ = window; }
    // "&Preferences": brings the dialog back.
    void Pref1DlgClick();

    // ---- what the window holds ----
    game2::Table& Table() { return table_; }
    const game2::Table& Table() const { return table_; }
    game2::SettingsFields& Settings() override { return settings_; }
    const game2::SettingsFields& Settings() const { return settings_; }
    const TableGeometry& Geometry() const { return geometry_; }
    WindowFlags& Flags() { return flags_; }
    const WindowFlags& Flags() const { return flags_; }
    InfoPanel& Panel() { return panel_; }
    TableLock& Lock() { return lock_; }
    CardPictureSource& Pictures() { return pictures_; }
    unsigned BackgroundColor() const { return backgroundColor_; } // 0xRRGGBB
    QString LocalDir() const { return localDir_; }
    int MoveDelay() const { return moveDelay_; }

    // ---- status bar ----
    void SetStatusText(int panel, const QString& text);
    QString StatusText(int panel) const;
    QLabel* StatusPanel(int panel) const { return statusPanels_[panel]; }

    // ---- start-up and main window ----
    int ClientWidth() const;
    int ClientHeight() const; // table area plus status bar, as the table is laid out
    int StatusBarHeight() const;
    void FormCreate();
    void FormShow();
    void FormActivate();
    void IdleHandler();
    void HintHandler(const QString& hint);
    void ResetInfoPanel(int x, int y);
    void GameExitClick();
    void HelpAboutClick();
    void ShowDateClick();
    void ApplyCommandStates();

    // ---- card pictures ----
    bool CardLibraryLoaded() const { return pictures_.Loaded(); }
    bool CardLibraryFailed() const { return pictures_.Failed(); }
    void LoadCardLibrary();
    // Loads picture `number` into `out`; a missing picture stops all
    // further card drawing.
    bool FetchPicture(int number, QImage& out) { return pictures_.Fetch(number, out); }
    void ReleaseCardLibrary() { pictures_.Release(); }

    // ---- off-screen images and painting ----
    // What the table area shows on the screen now: its part of the
    // window's backing store (a null image before the window first shows).
    QImage WindowImage() const;
    const QImage& TopBandBitmap() const { return topBandBitmap_; }
    const QImage& TableBitmap() const { return tableBitmap_; }
    const QImage& BlankBitmap() const { return blankBitmap_; }
    const QImage& InfoPanelBitmap() const { return panel_.Image(); }
    const QImage& PictureBitmap() const { return pictureBitmap_; }
    bool ImagesReleased() const { return imagesReleased_; }
    // The images a place can be drawn on.
    enum class Canvas { Window, TopBand, Table, Blank };
    // Draws one place on a canvas.
    void DrawPlace(Canvas canvas, unsigned colour, game2::DrawMode drawMode, int card, int y, int x);
    void FormPaint();
    void AnimateCard(int card, int fromX, int fromY, int toX, int toY);
    // Draws on the window at once, within `rect` of the table area: inside
    // the table area's paint event straight onto its painter, otherwise
    // through an immediate repaint of that rectangle. What a hidden window
    // is sent is lost, as on any screen. The drawing goes round the buttons
    // on the table unless it paints everything under them anew
    // (`coversButtons`), as the whole table does.
    using WindowDrawing = std::function<void(QPainter& window)>;
    void DrawOnWindow(const QRect& rect, const WindowDrawing& draw, bool coversButtons = false);
    // The table area's paint request: the program's own drawing, or, for
    // the system's requests (shown, uncovered, resized), the whole table
    // again from its images.
    void PaintSurface(QPainter& painter, const QRegion& region);
    // The table area changed size: everything is drawn again.
    void SurfaceResized();
    // Counts of work done, for tests and benchmarks.
    int DrawPlaceCount() const { return drawPlaceCount_; }

    // ---- dealing and ending a game ----
    void NewGame1Click();
    void BitBtn1Click();
    // The game is won (all Kings up) or lost (no move left, or ended by the
    // player): the clocks stop, the times are shown, the game is counted
    // and the totals are written through at once.
    void RecordWin();
    void RecordLoss();
    // Shows the statistics dialog, modal.
    void GameStats1Click();
    void SetStats1Window(TStats1Dlg* window) { stats1Window_ = window; }
    // Runs a dealt game until it is won, lost or ended from outside.
    void PlayGame();
    // One pass of the game loop after the pending events: the preferences,
    // one automatic transfer, the next-move check, the commands, the
    // cards-left count and the lock report. True when the pass moved a card
    // or announced a rank, so that the next pass is due at once.
    bool RunGamePass();
    void FinishGame1Click();

    // ---- automatic transfer, next-move check, undo ----
    void TransferToPiles();
    void CheckNextMoves();
    void ToggleShowMoves();
    void MoveShow1Click() { ToggleShowMoves(); }
    void ShowBtn1Click() { ToggleShowMoves(); }
    void MoveUndo1Click();
    void UndoBtn1Click();

    // ---- mouse ----
    void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void FormMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    QRect DragRect() const { return dragRect_; }
    int ShownCardsLeft() const { return shownCardsLeft_; }
    TableCursorKind TableCursor() const { return tableCursor_; }
    const QCursor& CursorLargeUp() const { return cursorLargeUp_; }     // pointer 1, "CRLARGEUP"
    const QCursor& CursorLargeDown() const { return cursorLargeDown_; } // pointer 2, "CRLARGEDOWN"

    // ---- information panel ----
    // Clears the panel while it is in use; shows the cleared panel at once
    // when `show` is set.
    void ClearInfoPanel(bool show) { panel_.Clear(show); }
    void ShowInfoPanel() { panel_.Show(); }
    bool DetailsShown() const { return panel_.DetailsShown(); }
    bool InfoShown() const { return panel_.InfoShown(); }

    // ---- timers ----
    double GameStartTime() const { return gameStartTime_; }
    double PlayingTime() const { return playingTime_; }
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    // "nn ':' ss" of the magnitude of a day fraction; whole hours dropped.
    static QString FormatPlayingTime(double dayFraction);
    // GameStartTime - now as a day fraction, negative while a game runs,
    // also for a game that went on past midnight.
    static double PlayingTimeBetween(double startTime, double now);

    // ---- table lock and side picture ----
    // Takes the table lock for a drawing routine of a running game.
    bool EnterTableLock(LockCode code);
    void WaitTableLock() { lock_.Wait(); }
    void ReportLockWait();
    void DrawSidePicture();
    QRect PictureRect() const { return pictureRect_; }

    // What the preferences dialog changes in a running game; the game loop
    // picks the display options up through PrefsChanged.
    QSize SideArea() const override { return {geometry_.SideAreaWidth, geometry_.SideAreaHeight}; }
    void SetMoveDelay(int delay) override { moveDelay_ = delay; }
    void SetDetailsShown(bool shown) override { panel_.SetDetailsShown(shown); }
    void ResetDeepestSlot() override { table_.DeepestSlot = 0; }
    void SetPrefsChanged() override { flags_.PrefsChanged = true; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildStatusBar();
    void ComputeGeometry();
    void ConnectCommands();
    void FollowClientSize();
    void SetTableCursor(TableCursorKind kind);
    // The table lock takes part only in a running game on a window that
    // still has its surface.
    bool TableLockApplies() const { return table_.GameRunning && !imagesReleased_ && !tableBitmap_.isNull(); }
    QImage* CanvasImage(Canvas canvas);
    void DrawPlaceOn(QImage& canvas, unsigned colour, game2::DrawMode drawMode, int card, int y, int x);
    // The same, straight on the window: a card face keeps to its rounded
    // outline there too, so the window's own pixels stay at its corners.
    void DrawPlaceOnWindow(unsigned colour, game2::DrawMode drawMode, int card, int y, int x);
    // A selected black pip card (Two to Ten) gets RedBitmap merged over it.
    static bool NeedsRedOverlay(int card);
    void MergeRedOverlay(QPainter& painter, QPoint at) const;
    // The table as the system asks for it: the table colour, the side
    // picture, and the table's paint handler (while a flight holds that
    // off, the table's images as they are).
    void RepaintForSystem(QPainter& painter);
    // The close request: asks while a game runs; false keeps the window.
    bool FormClose();
    // Ends the selection after a move, a refusal or a deselection.
    void FinishSelection(HeldTableLock& lock, bool moved);
    // The start of play and the end of the game loop.
    void StartGamePlay();
    void EndGamePlay();
    // The transfer details or the next-move panel, as the settings choose.
    void ApplyPanelChoice();
    // Empties the table after a game and draws it afresh.
    void ClearTableAfterGame();
    // The first steps of recording a result: the times in the status bar.
    void ShowGameTimes(const char* endedAt);

    std::unique_ptr<Ui::TForm1> ui_;

    // The table, the settings in memory and where everything lies.
    game2::Table table_;
    game2::SettingsFields settings_;
    TableGeometry geometry_;
    WindowFlags flags_;
    unsigned backgroundColor_ = 0x009900; // 0xRRGGBB
    int moveDelay_ = 3; // 11 - SpeedSlider, pause factor of the card flight

    // Window objects.
    TTableArea* tableArea_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
    QPushButton* undoBtn1_ = nullptr;
    QPushButton* showBtn1_ = nullptr;
    QAction* newGame1_ = nullptr;
    QAction* finishGame1_ = nullptr;
    QAction* gameStats1_ = nullptr;
    QAction* gamePref1_ = nullptr;
    QAction* gameExit1_ = nullptr;
    QAction* moveUndo1_ = nullptr;
    QAction* moveShow1_ = nullptr;
    QAction* helpAbout1_ = nullptr;
    QAction* helpDate_ = nullptr;
    QTimer* timer1_ = nullptr;
    QTimer* timer2_ = nullptr;
    QTimer* timer3_ = nullptr;
    QLabel* statusPanels_[4] = {};
    QDialog* aboutBoxWindow_ = nullptr;
    QDialog* calendarWindow_ = nullptr;
    TStats1Dlg* stats1Window_ = nullptr;
    TPrefDlg1* prefsWindow_ = nullptr;
    QString localDir_;

    // The window's concerns of their own.
    CardPictureSource pictures_;
    TableLock lock_;
    InfoPanel panel_;

    // Off-screen images. The window itself keeps what it shows in its
    // backing store; there is no image of it here.
    QImage topBandBitmap_;
    QImage tableBitmap_;
    QImage redBitmap_;
    QImage blankBitmap_;
    QImage pictureBitmap_;
    bool imagesReleased_ = false;
    int drawPlaceCount_ = 0;

    // Mouse.
    QRect dragRect_;
    int releaseCount_ = 0;
    int shownCardsLeft_ = 0;
    TableCursorKind tableCursor_ = TableCursorKind::Arrow;
    QCursor cursorLargeUp_;
    QCursor cursorLargeDown_;

    // Timers.
    double gameStartTime_ = 0.0;
    double timeNow_ = 0.0;
    double playingTime_ = 0.0;

    QRect pictureRect_;
    // The last automatic transfer moved a card or announced a rank.
    bool transferActed_ = false;
    bool shown_ = false;
    // The painter of the table area's paint event while it runs, and the
    // program's own drawing that asked for that paint event.
    QPainter* windowPainter_ = nullptr;
    const WindowDrawing* pendingDrawing_ = nullptr;
    QRegion pendingArea_;
    bool libraryLoadQueued_ = false;
    bool screenRefused_ = false;
};
