// The main window: the card table, its menu, buttons, status bar and timers.
// The methods are spread over files by concern: form1.cpp (start-up, menu,
// closing), form1_cards.cpp (card picture library), form1_paint.cpp
// (drawing), form1_deal.cpp (new game, end-game button), form1_mouse.cpp,
// form1_panel.cpp (transfer information panel), form1_timers.cpp and
// form1_lock.cpp (table lock, side picture).
#pragma once

#include "platform/surface_lock.h"
#include "game2/core/transfer_trace.h"

#include <QCursor>
#include <QImage>
#include <QMainWindow>
#include <QRect>
#include <QRegion>
#include <QStringList>

#include <memory>
#include <vector>

class QAction;
class QDialog;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class TTableArea;
class CardModule;

namespace Ui {
class TForm1;
}

class TForm1 : public QMainWindow {
    Q_OBJECT
    friend class TTableArea;

public:
    explicit TForm1(QWidget* owner = nullptr);
    ~TForm1() override;

    // ---- window objects, named as in the window layout ----
    TTableArea* TableArea = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* UndoBtn1 = nullptr;
    QPushButton* ShowBtn1 = nullptr;
    QAction* NewGame1 = nullptr;
    QAction* FinishGame1 = nullptr;
    QAction* GameStats1 = nullptr;
    QAction* GamePref1 = nullptr;
    QAction* GameExit1 = nullptr;
    QAction* MoveUndo1 = nullptr;
    QAction* MoveShow1 = nullptr;
    QAction* HelpAbout1 = nullptr;
    QAction* HelpDate = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;
    QTimer* Timer3 = nullptr;

    // ---- status bar ----
    void SetStatusText(int panel, const QString& text);
    QString StatusText(int panel) const;
    QLabel* StatusPanel(int panel) const { return statusPanels_[panel]; }

    // ---- start-up and main window ----
    QString LocalDir;
    unsigned BackgroundColor = 0x009900; // 0xRRGGBB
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
    // The about box and the calendar window, created by the entry point.
    QDialog* AboutBoxWindow = nullptr;
    QDialog* CalendarWindow = nullptr;
    // The modeless preferences dialog, hidden whenever the table is activated.
    QWidget* PrefsWindow = nullptr;

    // Command flags copied to the menu items and buttons when idle.
    bool ShowEnabled = false;
    bool FinishEnabled = false;
    void ApplyCommandStates();

    // Flags shared by the game's handlers.
    bool PrefsChanged = false;
    bool CheckActive = false;
    bool ShowMoves = false;
    bool MovesLeft = false;
    bool PanelRedraw = false;
    bool DetailsShown = false;
    bool InfoShown = false;
    int SessionWon = 0;
    int SessionLost = 0;

    // ---- card picture library ----
    std::unique_ptr<CardModule> CardLibrary; // loaded module, or empty
    bool CardLibraryFailed = false;
    bool CardLibraryLoaded() const;
    void LoadCardLibrary();
    // Loads picture `number` into `out`; reports a missing picture once and
    // stops all further card drawing.
    bool FetchPicture(int number, QImage& out);
    void ReleaseCardLibrary();
    // painting: where the library is looked for. The file name, and the
    // folders searched before the system's search (empty: the program's own
    // folder and the current directory). Tests point these elsewhere.
    QString CardLibraryName = QStringLiteral("qivres1.dll");
    QStringList CardLibraryFolders;

    // ---- off-screen images and painting ----
    QImage WindowImage; // what the table area shows
    QImage TopBandBitmap;
    QImage TableBitmap;
    QImage RedBitmap;
    QImage BlankBitmap;
    QImage InfoPanelBitmap;
    QImage PictureBitmap;
    bool ImagesReleased = false;
    // Draws one place; `canvas` is one of the images above or WindowImage.
    void DrawPlace(QImage& canvas, unsigned colour, int drawMode, int card, int y, int x);
    void FormPaint();
    void AnimateCard(int card, int fromX, int fromY, int toX, int toY);
    // Shows a rectangle of WindowImage on the screen now (or soon, when
    // `immediately` is false).
    void ShowWindowRect(const QRect& rect, bool immediately = false);
    // The table area changed size: the surface follows and everything is
    // drawn again.
    void SurfaceResized();
    void FollowClientSize();
    // Counts of work done, for tests and benchmarks.
    int DrawPlaceCount = 0;

    // ---- dealing and ending a game ----
    void NewGame1Click();
    void BitBtn1Click();
    // The game ended from outside while dealt or running: counted as lost.
    void RecordLoss();
    // Hands over to the running game after a deal.
    void PlayGame();

    // ---- mouse ----
    void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void FormMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    QRect DragRect;
    int ReleaseCount = 0;
    int ShownCardsLeft = 0;
    QCursor CursorLargeUp;   // pointer 1, "CRLARGEUP"
    QCursor CursorLargeDown; // pointer 2, "CRLARGEDOWN"
    void SaveSnapshot();

    // ---- transfer information panel ----
    int PanelTarget = -1;
    int PanelLineY = 26;
    // Clears the panel while it is in use; shows the cleared panel at once
    // when `show` is set.
    void ClearInfoPanel(bool show);
    void ShowInfoPanel();
    // The panel's view of MeasureTransfer's reasoning; null while the
    // details are off.
    game2::TransferTrace* PanelTrace();

    // mouse/panel/timers/lock
    // The lines the transfer details wrote since the panel was last cleared,
    // one entry per position (a line written over another replaces it), so
    // that what the panel says can be read back.
    struct PanelLine {
        int x = 0;
        int y = 0;
        QString text;
        QRgb colour = 0;
        QString font;
        bool underline = false;
    };
    std::vector<PanelLine> InfoPanelLines;
    // The cursor shown over the table: 0 arrow, 1 CursorLargeUp, 2 CursorLargeDown.
    int TableCursor = 0;
    void SetTableCursor(int kind);

    // ---- timers ----
    double GameStartTime = 0.0;
    double TimeNow = 0.0;
    double PlayingTime = 0.0;
    void Timer1Timer();
    void Timer2Timer();
    void Timer3Timer();
    // "nn ':' ss" of the magnitude of a day fraction; whole hours dropped.
    static QString FormatPlayingTime(double dayFraction);

    // ---- table lock and side picture ----
    platform::SurfaceLock CanvasLock;
    int LockRequester = 0;
    int LockHolder = 0;
    bool LockTimedOut = false;
    QRect PictureRect;
    bool EnterTableLock(int code);
    void WaitTableLock();
    void ReportLockWait();
    void DrawSidePicture();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildStatusBar();
    void ComputeGeometry();
    void ConnectCommands();
    // The close request: asks while a game runs; false keeps the window.
    bool FormClose();

    std::unique_ptr<Ui::TForm1> ui_;
    QLabel* statusPanels_[4] = {};
    bool shown_ = false;
    bool inPaintEvent_ = false;
    QRegion ownUpdates_; // surface areas the program itself asked to show
    bool libraryLoadQueued_ = false;
    bool screenRefused_ = false;
    std::unique_ptr<game2::TransferTrace> panelTrace_;
};
