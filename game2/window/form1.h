// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the card table, its menu, buttons, status bar and timers.
//
// The window shows the game session (game_session.h), which owns the table,
// the game's flags and the steps of a game. The window keeps the handler
// names the program's windows are defined with and forwards the game's to
// the session; it owns the settings in memory, the geometry, the off-screen
// images, the window surface (window_surface.h) and the card picture
// source, and it draws, reports and asks for the session (game_view.h).
#pragma once

#include "Pref2/prefs_host.h"
#include "game2/window/card_picture_source.h"
#include "game2/core/place.h"
#include "game2/core/settings_fields.h"
#include "game2/core/table.h"
#include "game2/session/game_session.h"
#include "game2/session/game_view.h"
#include "game2/window/held_input.h"
#include "game2/session/info_panel.h"
#include "game2/window/table_area.h"
#include "game2/session/table_geometry.h"
#include "game2/session/table_lock.h"
#include "game2/window/window_surface.h"

#include <QCursor>
#include <QImage>
#include <QMainWindow>
#include <QRect>
#include <QRegion>

#include <functional>
#include <initializer_list>
#include <memory>

class QAction;
class QDialog;
class QLabel;
class QPainter;
class QPushButton;
class QTimer;
class TTableArea;
class TableAnnouncer;

namespace Ui {
class TForm1;
}

// The pointer shown over the table.
enum class TableCursorKind : int { Arrow = 0, LargeUp = 1, LargeDown = 2 };

class TForm1 : public QMainWindow, public PrefsHost, private GameView, private TableAreaClient {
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
    QAction* SelectDeal1() const { return selectDeal1_; }
    QAction* ReplayDeal1() const { return replayDeal1_; }
    QAction* WinnableOnly1() const { return winnableOnly1_; }
    QAction* MoveHint1() const { return moveHint1_; }
    // "Deal N" while a game is dealt.
    QLabel* DealLabel() const { return dealLabel_; }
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

    // ---- what the window holds ----
    // The game shown: its table and flags are read through the session.
    GameSession& Session() { return session_; }
    const GameSession& Session() const { return session_; }
    game2::SettingsFields& Settings() override { return settings_; }
    const game2::SettingsFields& Settings() const { return settings_; }
    const TableGeometry& Geometry() const { return geometry_; }
    CardPictureSource& Pictures() { return pictures_; }
    unsigned BackgroundColor() const { return backgroundColor_; } // 0xRRGGBB
    int MoveDelay() const { return moveDelay_; }

    // ---- status bar ----
    void SetStatusText(StatusPanel panel, const QString& text) override;
    QString StatusText(StatusPanel panel) const;
    QLabel* StatusLabel(int panel) const { return statusPanels_[panel]; }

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
    void ApplyCommandStates();

    // ---- card pictures ----
    bool CardLibraryLoaded() const { return pictures_.Loaded(); }
    bool CardLibraryFailed() const { return pictures_.Failed(); }
    void LoadCardLibrary();
    // Loads picture `number` into `out`; a missing picture stops all
    // further card drawing.
    bool FetchPicture(int number, QImage& out) { return pictures_.Fetch(number, out); }
    // The same picture at `pixels`, the size the screen needs.
    bool FetchPicture(int number, const QSize& pixels, QImage& out) { return pictures_.Fetch(number, pixels, out); }
    void ReleaseCardLibrary() { pictures_.Release(); }

    // ---- off-screen images and painting ----
    // What the table area shows on the screen now: its part of the
    // window's backing store (a null image before the window first shows).
    QImage WindowImage() const;
    const QImage& TopBandBitmap() const { return topBandBitmap_; }
    const QImage& TableBitmap() const { return tableBitmap_; }
    const QImage& BlankBitmap() const { return blankBitmap_; }
    const QImage& InfoPanelBitmap() const { return session_.Panel().Image(); }
    const QImage& PictureBitmap() const { return pictureBitmap_; }
    bool ImagesReleased() const { return imagesReleased_; }
    // Image pixels per screen point: the screen's device pixel ratio, at
    // which the off-screen images are kept.
    qreal ImageRatio() const { return ratio_; }
    // The images a place can be drawn on.
    enum class Canvas { Window, TopBand, Table, Blank };
    // Draws one place on a canvas: the one routine for a card, a picture or
    // an empty place, on an image or straight on the window. A card's face
    // on an image may be drawn down to `rowsShown` of its pixel rows only,
    // where the next card of its Column covers the rest.
    void DrawPlace(Canvas canvas, unsigned colour, game2::DrawMode drawMode, int card, int y, int x,
                   int rowsShown = -1);
    // The paint handler: draws what the repaint marks ask for into the
    // images, and the images to the window.
    void FormPaint();
    void AnimateCard(int card, int fromX, int fromY, int toX, int toY);
    // Draws on the window at once (see WindowSurface::Draw).
    void DrawOnWindow(const QRect& rect, const WindowSurface::Drawing& draw) { surface_.Draw(rect, draw); }
    // The table area's paint event (see WindowSurface::Paint).
    void PaintSurface(QPainter& painter, const QRegion& region) override { surface_.Paint(painter, region); }
    // The table area changed size: the images follow it and are drawn again.
    void SurfaceResized() override;
    // Counts of work done, for tests and benchmarks.
    int DrawPlaceCount() const { return drawPlaceCount_; }

    // ---- the game's commands, forwarded to the session ----
    void SelectDeal1Click();
    // "Winnable deals only" was ticked or cleared: recorded at once.
    void WinnableOnly1Click(bool checked);
    // The deal `--deal N` asked for, dealt as soon as the card pictures are
    // loaded.
    void SetStartDeal(std::uint32_t number) { startDeal_ = number; }
    // Deals the start number once the window is on the screen.
    void DealStartNumber(std::uint32_t number);

    // ---- mouse ----
    void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void FormMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    QRect DragRect() const { return dragRect_; }
    const QCursor& CursorLargeUp() const { return cursorLargeUp_; }     // pointer 1, "CRLARGEUP"
    const QCursor& CursorLargeDown() const { return cursorLargeDown_; } // pointer 2, "CRLARGEDOWN"

    // ---- keyboard ----
    // A key pressed on the table: the focus moves along the places, Enter or
    // Space presses the focused place as a click does, Escape puts the card
    // held back, 1-8 and a-d press a Column or a Room, p drops the card held
    // on the Pile that takes it. True when the table used the key.
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift, const QString& text);
    // A key or a mouse event on the table as it comes from the system:
    // while the game still moves cards of its own after the player's last
    // move, it waits (HeldInput) and goes on once they are made and shown.
    // TableKeyPress is true when the table takes the key.
    bool TableKeyPress(int key, Qt::KeyboardModifiers shift, const QString& text) override;
    void TableMouse(const TableInput& input) override;
    // The place with the keyboard focus, and whether its frame is shown:
    // only once the keyboard has been used on the table, until the next
    // mouse press.
    game2::Place KeyFocus() const override { return keyFocus_; }
    bool KeyFrameShown() const { return keyFrameShown_; }
    // The focus frame's colour and width.
    static constexpr QRgb KeyFrameColour = 0xffff00ff;
    static constexpr int KeyFrameWidth = 2;
    // A place's rectangle on the table area: a Room's or a Pile's card, a
    // Column's cards from the first to the last, an empty Column's first
    // place.
    QRect PlaceBounds(game2::Place place) const override;
    // Focuses `place` and presses it, as the keyboard's Enter does there:
    // also the screen reader's action on a place.
    void PressPlace(game2::Place place) override;
    // The table area gained or lost the keyboard focus: the frame shows
    // only while the table has it.
    void TableFocusChanged() override;
    // The next-move panel is on the table, and what it says in words (empty
    // while it is not shown).
    bool MovesPanelShown() const override;
    QString PanelSpeech() const override;
    // Where the information panel lies on the table area.
    QRect PanelBounds() const override;
    const game2::Table& ShownTable() const override { return session_.Table(); }
    bool Answers() const override { return true; }

    // ---- information panel ----

    // ---- timers ----

    // ---- table lock and side picture ----
    // Takes the table lock for a drawing routine of a running game.
    void DrawSidePicture() override;
    QRect PictureRect() const { return pictureRect_; }

    // What the preferences dialog changes in a running game; the game loop
    // picks the display options up through PrefsChanged.
    QSize SideArea() const override { return {geometry_.SideAreaWidth, geometry_.SideAreaHeight}; }
    void SetMoveDelay(int delay) override { moveDelay_ = delay; }
    void SetDetailsShown(bool shown) override { session_.Panel().SetDetailsShown(shown); }
    void ResetDeepestSlot() override { session_.ResetDeepestSlot(); }
    void SetPrefsChanged() override { session_.SetPrefsChanged(); }

signals:
    // The program's other windows, which the program wires to these: the
    // statistics (its menu item, and the end of a game), the preferences,
    // the about box, the calendar.
    void StatisticsRequested();
    void PreferencesRequested();
    void AboutRequested();
    void CalendarRequested();
    // The table was activated: the modeless preferences dialog goes.
    void TableActivated();

protected:
    bool event(QEvent* event) override;
    // The arrow keys on a button of the table go back to the table.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildStatusBar();
    void ComputeGeometry();
    void ConnectCommands();
    void FollowClientSize();
    // The images follow the screen's device pixel ratio: on a change they
    // are made anew at the new ratio and the table is drawn again.
    void FollowScreenRatio();
    // The two drag pointers made for a screen of `ratio` pixels to the point.
    void LoadPointers(qreal ratio);
    // An image of `logical` size in screen points, kept at the ratio.
    QImage MakeImage(const QSize& logical) const;
    // A rectangle in screen points as the image pixels it covers.
    QRect PixelRect(const QRect& logical) const;
    void SetTableCursor(TableCursorKind kind);
    // The table lock takes part only in a running game on a window that
    // still has its surface.
    // The pixel rows of the card in `slot` of a Column that the card below
    // it leaves showing, when the slots before `drawn` are drawn in turn;
    // -1 for all of them.
    int RowsShownInColumn(const game2::ColumnRec& column, int slot, int drawn);
    // A selected black pip card (Two to Ten) gets RedBitmap merged over it.
    static bool NeedsRedOverlay(int card);
    void MergeRedOverlay(QPainter& painter, QPoint at) const;
    // Moves the keyboard focus to `place`, with its frame shown.
    void SetKeyFocus(game2::Place place);
    // Enter on the focused place: picks its card up, or drops the card held
    // there.
    void PressKeyFocus();
    void ShowKeyFrame();
    void HideKeyFrame();
    // Draws the focus frame over whatever the window shows, when it is shown.
    void DrawKeyFrame(QPainter& window);
    // The screen reader hears of what changed on the table.
    void AnnounceTable();
    // The images catch up with the places marked since they were drawn;
    // nothing of the game changes (the transfer details stay).
    void CatchUpImages();
    // Shows the images again within `rects`, once they have caught up with
    // the places marked since they were drawn; nothing of the game changes.
    void ShowImagesIn(std::initializer_list<QRect> rects);
    // The table as its images hold it, for the system's paint requests
    // (shown, uncovered, resized): the table colour, the side picture, the
    // band and the table area, and the frame.
    void RepaintForSystem(QPainter& painter);
    // Draws what the repaint marks ask for into the band and table images;
    // the program's own repaint clears the transfer details as it goes.
    void DrawMarkedPlaces(bool clearsDetails);
    // The band and the table area from their images to the window.
    void ShowTableImages(QPainter& window, bool suspended, bool fullRepaint) const;
    // The close request: asks while a game runs; false keeps the window.
    bool FormClose();

    // ---- what the session asks of the window (GameView) ----
    void PaintTable() override { FormPaint(); }
    void DrawPlaceOnWindow(game2::DrawMode drawMode, int card, int x, int y) override
    {
        DrawPlace(Canvas::Window, backgroundColor_, drawMode, card, y, x);
        AnnounceTable();
    }
    void FlyCard(int card, game2::Position from, game2::Position to) override
    {
        AnimateCard(card, from.x, from.y, to.x, to.y);
    }
    void ResetInfoPanel() override { ResetInfoPanel(geometry_.InfoPanelLeft, geometry_.InfoPanelTop); }
    bool HasSurface() const override { return !imagesReleased_ && !tableBitmap_.isNull(); }
    bool Ask(const QString& text, const QString& caption) override;
    void ShowBox(const QString& text, const QString& caption, platform::MsgIcon icon) override;
    void ShowStatistics() override { emit StatisticsRequested(); }
    bool ModalOpen() const override;
    void ShowButton(GameButton button, bool shown) override;
    void ShowDealNumber(std::optional<std::uint32_t> number) override;
    void FlashHint(game2::Place from, int cards, game2::Place to) override;
    void ShowHourglass() override;
    void ShowArrow() override;
    void HoldPointer() override;
    void FreePointer() override;
    void SelectionEnded() override;
    void GameSettled() override;
    void DeliverInput(const TableInput& input);
    void SelectionSettled() override { AnnounceTable(); }

    std::unique_ptr<Ui::TForm1> ui_;

    // The settings in memory and where everything lies.
    game2::SettingsFields settings_;
    TableGeometry geometry_;
    unsigned backgroundColor_ = TableColour; // 0xRRGGBB
    int moveDelay_ = 3;                      // pause factor of the card flight, from the speed setting

    // Window objects.
    TTableArea* tableArea_ = nullptr;
    QPushButton* bitBtn1_ = nullptr;
    QPushButton* undoBtn1_ = nullptr;
    QPushButton* showBtn1_ = nullptr;
    QAction* newGame1_ = nullptr;
    QAction* selectDeal1_ = nullptr;
    QAction* replayDeal1_ = nullptr;
    QAction* winnableOnly1_ = nullptr;
    QAction* moveHint1_ = nullptr;
    QLabel* dealLabel_ = nullptr;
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
    QString localDir_;

    // The game, and the window's concerns of their own.
    GameSession session_;
    CardPictureSource pictures_;
    WindowSurface surface_;

    // Off-screen images. The window itself keeps what it shows in its
    // backing store; there is no image of it here.
    QImage topBandBitmap_;
    QImage tableBitmap_;
    QImage redBitmap_;
    QImage blankBitmap_;
    QImage pictureBitmap_;
    qreal ratio_ = 1;
    bool imagesReleased_ = false;
    int drawPlaceCount_ = 0;

    // Mouse feedback.
    QRect dragRect_;
    TableCursorKind tableCursor_ = TableCursorKind::Arrow;
    QCursor cursorLargeUp_;
    QCursor cursorLargeDown_;
    qreal pointerRatio_ = 1; // the screen ratio the pointers were made for

    // The keyboard's focus and its frame; where the frame was last drawn.
    game2::Place keyFocus_ = game2::ColumnPlace(0);
    bool keyFrameShown_ = false;
    QRect keyFrameDrawn_;
    // Table input that waits for the game's own moves to be made.
    HeldInput heldInput_;
    std::unique_ptr<TableAnnouncer> announcer_;

    QRect pictureRect_;
    std::optional<std::uint32_t> startDeal_;
    static constexpr int StartDealRetryMs = 20;
    // The hint's flash: how long it stays, and the count of flashes, so that
    // only the last one puts the table back.
    static constexpr int HintFlashMs = 1000;
    int hintFlashes_ = 0;
    bool shown_ = false;
    bool libraryLoadQueued_ = false;
    bool screenRefused_ = false;
};
