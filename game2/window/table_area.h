// SPDX-License-Identifier: GPL-3.0-or-later
// The table view: the client area of the main window below the menu bar,
// and everything drawn on it. It owns the window surface (window_surface.h)
// that holds its pixels, the off-screen images the table is drawn into,
// the card pictures and the card renderer, the flight of a card, the side
// picture, the pointers over the table and the keyboard's focus frame. It
// paints only in its paint events.
//
// Mouse and key input on the table become places handed to the game
// session; it draws for the session (TableDrawing) and is the table a
// screen reader reads (AccessibleTableSource).
#pragma once

#include "game2/accessibility/table_accessible.h"
#include "game2/core/place.h"
#include "game2/core/settings_fields.h"
#include "game2/session/game_view.h"
#include "game2/session/table_geometry.h"
#include "game2/window/card_flight.h"
#include "game2/window/card_picture_source.h"
#include "game2/window/held_input.h"
#include "game2/window/info_panel_picture.h"
#include "game2/window/window_surface.h"

#include <QCursor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <memory>

class GameSession;
class QPainter;
class TableAnnouncer;

// The pointer shown over the table.
enum class TableCursorKind : int { Arrow = 0, LargeUp = 1, LargeDown = 2 };

// TTableArea: the table view, named as in the window layout (form1.ui).
class TTableArea : public QWidget, public TableDrawing, public AccessibleTableSource {
    Q_OBJECT
public:
    explicit TTableArea(QWidget* parent = nullptr);
    ~TTableArea() override;

    // The game shown, the settings it is drawn by and where everything lies,
    // all held by the main window; `statusBarHeight` is the height of the
    // status bar below the view, inside the client area the table is laid
    // out in.
    void Attach(GameSession& session, const game2::SettingsFields& settings, TableGeometry& geometry,
                int statusBarHeight);
    // The session goes: nothing the view hears from now on reaches it, and
    // a card in the air stops where it is.
    void Detach();

    // ---- start-up and the end ----
    // The images at the screen's ratio, the flight's pause and the pointers.
    void PrepareDrawing();
    // The images follow the client area's size as the window system lays it
    // out, and the information panel is placed, made and shown empty.
    void PrepareInfoPanel();
    // "E&xit": the images and the card pictures go (a card in the air lands
    // first); nothing is drawn again.
    void ReleaseDrawing();
    // The window moved to another screen: the images follow its ratio.
    void ScreenChanged();
    bool ImagesReleased() const { return imagesReleased_; }

    // ---- settings the view draws by ----
    unsigned BackgroundColor() const { return backgroundColor_; } // 0xRRGGBB
    void SetBackgroundColor(unsigned rgb) { backgroundColor_ = rgb; }
    int MoveDelay() const { return moveDelay_; }
    void SetMoveDelay(int delay) { moveDelay_ = delay; }

    // ---- card pictures ----
    CardPictureSource& Pictures() { return pictures_; }
    bool CardLibraryLoaded() const { return pictures_.Loaded(); }
    bool CardLibraryFailed() const { return pictures_.Failed(); }
    // Loads picture `number` into `out`; a missing picture stops all
    // further card drawing.
    bool FetchPicture(int number, QImage& out) { return pictures_.Fetch(number, out); }
    // The same picture at `pixels`, the size the screen needs.
    bool FetchPicture(int number, const QSize& pixels, QImage& out) { return pictures_.Fetch(number, pixels, out); }

    // ---- off-screen images and painting ----
    // What the view shows on the screen now: its part of the window's
    // backing store (a null image before the window first shows).
    QImage WindowImage() const { return surface_.Image(); }
    const QImage& TopBandBitmap() const { return topBandBitmap_; }
    const QImage& TableBitmap() const { return tableBitmap_; }
    const QImage& BlankBitmap() const { return blankBitmap_; }
    const QImage& InfoPanelBitmap() const { return panelPicture_.Image(); }
    const QImage& PictureBitmap() const { return pictureBitmap_; }
    QRect PictureRect() const { return pictureRect_; }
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
    // AnimateCard: the flight of a card from (fromX, fromY) to (toX, toY),
    // in steps drawn on the window from the flight's timer while ordinary
    // paints wait; `landed` runs from the timer once the card is drawn at
    // its target (at the first tick, with no frame, when nothing can be
    // drawn).
    void AnimateCard(int card, int fromX, int fromY, int toX, int toY, std::function<void()> landed = nullptr);
    // A card is in the air: its flight has not landed yet.
    bool CardInAir() const { return flight_.InAir(); }
    // The hint's flash: the card or run to move and its target, as
    // rectangles on the table area, each inverted on the window.
    QRect CardRectAt(int x, int y) const;
    QRect HintCardRect(game2::Place from, int cards) const;
    QRect HintTargetRect(game2::Place to) const;
    void InvertOnWindow(const QRect& rect);
    // Draws on the window at once (see WindowSurface::Draw).
    void DrawOnWindow(const QRect& rect, const WindowSurface::Drawing& draw) { surface_.Draw(rect, draw); }
    // The panel's image drawn into the table image (the panel's host).
    void DrawIntoTable(const QImage& image, QPoint at);
    // Counts of work done, for tests and benchmarks.
    int DrawPlaceCount() const { return drawPlaceCount_; }

    // ---- mouse ----
    // FormMouseDown, FormMouseMove, FormMouseUp: the mouse on the table, in
    // the view's coordinates, once HeldInput lets it through.
    void FormMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void FormMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void FormMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    QRect DragRect() const { return dragRect_; }
    const QCursor& CursorLargeUp() const { return cursorLargeUp_; }     // pointer 1, "CRLARGEUP"
    const QCursor& CursorLargeDown() const { return cursorLargeDown_; } // pointer 2, "CRLARGEDOWN"

    // ---- keyboard ----
    // FormKeyDown: a key pressed on the table. The focus moves along the
    // places, Enter or Space presses the focused place as a click does,
    // Escape puts the card held back, 1-8 and a-d press a Column or a Room,
    // p drops the card held on the Pile that takes it. True when the table
    // used the key.
    bool FormKeyDown(int key, Qt::KeyboardModifiers shift, const QString& text);
    // A key on the table as it comes from the system (also the arrow keys a
    // button on the table passes on): while the game still moves cards of
    // its own after the player's last move, it waits (HeldInput) and goes on
    // once they are made and shown. True when the table takes the key.
    bool TableKeyPress(int key, Qt::KeyboardModifiers shift, const QString& text);
    bool KeyFrameShown() const { return keyFrameShown_; }
    // The focus frame's colour and width.
    static constexpr QRgb KeyFrameColour = 0xffff00ff;
    static constexpr int KeyFrameWidth = 2;

    // ---- the screen reader's questions ----
    bool Answers() const override { return session_ != nullptr; }
    const game2::Table& ShownTable() const override;
    // The place with the keyboard focus; its frame is shown only once the
    // keyboard has been used on the table, until the next mouse press.
    game2::Place KeyFocus() const override { return keyFocus_; }
    bool MovesPanelShown() const override;
    QString PanelSpeech() const override;
    // A place's rectangle on the view: a Room's or a Pile's card, a
    // Column's cards from the first to the last, an empty Column's first
    // place.
    QRect PlaceBounds(game2::Place place) const override;
    QRect PanelBounds() const override;
    // Focuses `place` and presses it, as the keyboard's Enter does there:
    // also the screen reader's action on a place.
    void PressPlace(game2::Place place) override;

    // ---- what the session draws through the view (TableDrawing) ----
    void PaintTable() override { FormPaint(); }
    void DrawPlaceOnWindow(game2::DrawMode drawMode, int card, int x, int y) override;
    void FlyCard(int card, game2::Position from, game2::Position to, std::function<void()> landed) override
    {
        AnimateCard(card, from.x, from.y, to.x, to.y, std::move(landed));
    }
    void LandCard() override;
    void FlashHint(game2::Place from, int cards, game2::Place to) override;
    void ResetInfoPanel() override;
    PanelCanvas& PanelPicture() override { return panelPicture_; }
    // The picture right of the table, from the file the settings name.
    void DrawSidePicture() override;
    bool HasSurface() const override { return !imagesReleased_ && !tableBitmap_.isNull(); }
    void HoldPointer() override;
    void FreePointer() override;
    void SelectionEnded() override;
    void SelectionSettled() override { AnnounceTable(); }
    void GameSettled() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // The client area the table is laid out in: the window's width, and
    // the view's height with the status bar below it.
    int ClientWidth() const;
    int ClientHeight() const;

    // ---- images ----
    // An image of `logical` size in screen points, kept at the ratio.
    QImage MakeImage(const QSize& logical) const;
    // A rectangle in screen points as the image pixels it covers.
    QRect PixelRect(const QRect& logical) const;
    // The band, table, red and blank images made anew at the ratio; the
    // band and the table filled with the table colour when `filled`.
    void MakeImages(bool filled);
    // The images follow the screen's device pixel ratio: on a change they
    // are made anew at the new ratio and the table is drawn again.
    void FollowScreenRatio();
    // The images follow the view's size.
    void FollowClientSize();
    // The panel's image made anew at `size` when it has one.
    void RemakePanel(QSize size);

    // ---- drawing a place (DrawPlace) ----
    // A card's face: on an image, clipped to its rows shown, or on the
    // window through the card's outline.
    void DrawFace(QImage* image, const QRect& cardRect, int card, bool selected, int rowsShown);
    void DrawFaceOnWindow(const QRect& cardRect, const QImage& fetched, bool selected, bool overlay);
    // An empty Pile's picture, as it is.
    void DrawRawPicture(QImage* image, const QRect& cardRect, int card);
    // The pixel rows of the card in `slot` of a Column that the card below
    // it leaves showing, when the slots before `drawn` are drawn in turn;
    // -1 for all of them.
    int RowsShownInColumn(const game2::ColumnRec& column, int slot, int drawn);
    // One frame of a flight: the card's `face` at (x, y) on the window.
    void ShowFlightFrame(const QImage& face, int x, int y);
    // The flight has ended: the card at its target, ordinary paints again.
    void ShowLanding(int card, int x, int y);
    // A selected black pip card (Two to Ten) gets RedBitmap merged over it.
    static bool NeedsRedOverlay(int card);
    void MergeRedOverlay(QPainter& painter, QPoint at) const;

    // ---- drawing the table (FormPaint) ----
    // Draws what the repaint marks ask for into the band and table images;
    // the program's own repaint clears the transfer details as it goes.
    void DrawMarkedPlaces();
    // The band with its row frames, Rooms and Piles.
    void DrawTopBand(const game2::Table& table);
    // The Columns changed since the last repaint.
    void DrawChangedColumns(const game2::Table& table);
    void DrawColumn(const game2::Table& table, int index);
    // The information panel into the table image, when it is in use.
    void DrawInfoPanel();
    // The band and the table area from their images to the window.
    void ShowTableImages(QPainter& window, bool suspended, bool fullRepaint) const;
    // The table as its images hold it, for the system's paint requests
    // (shown, uncovered, resized): the table colour, the side picture, the
    // band and the table area, and the frame.
    void RepaintForSystem(QPainter& painter);
    // The images catch up with the places marked since they were drawn;
    // nothing of the game changes (the transfer details stay).
    void CatchUpImages();
    // Shows the images again within `rects`, once they have caught up with
    // the places marked since they were drawn; nothing of the game changes.
    void ShowImagesIn(std::initializer_list<QRect> rects);

    // ---- input ----
    // Hands input HeldInput let through to the keyboard's and the mouse's
    // handlers.
    void DeliverInput(const TableInput& input);
    // The mouse on the table as it comes from the system, held as keys are.
    void TableMouse(const TableInput& input);
    void SetTableCursor(TableCursorKind kind);
    // The pointers made for a screen of `ratio` pixels to the point.
    void LoadPointers(qreal ratio);
    // Moves the keyboard focus to `place`, with its frame shown.
    void SetKeyFocus(game2::Place place);
    // Enter on the focused place: picks its card up, or drops the card held
    // there.
    void PressKeyFocus();
    void ShowKeyFrame();
    void HideKeyFrame();
    // The view gained or lost the keyboard focus: the frame shows only
    // while the table has it.
    void TableFocusChanged();
    // Draws the focus frame over whatever the window shows, when it is shown.
    void DrawKeyFrame(QPainter& window);
    // The screen reader hears of what changed on the table.
    void AnnounceTable();

    // What the main window holds and the view draws.
    GameSession* session_ = nullptr;
    const game2::SettingsFields* settings_ = nullptr;
    TableGeometry* geometry_ = nullptr;
    int statusBarHeight_ = 0;
    unsigned backgroundColor_ = TableColour; // 0xRRGGBB
    int moveDelay_ = 3;                      // pause factor of the card flight, from the speed setting

    CardPictureSource pictures_;
    WindowSurface surface_;

    // Off-screen images. The window itself keeps what it shows in its
    // backing store; there is no image of it here.
    QImage topBandBitmap_;
    QImage tableBitmap_;
    QImage redBitmap_;
    QImage blankBitmap_;
    QImage pictureBitmap_;
    // The information panel's picture, which the session's panel writes in.
    InfoPanelPicture panelPicture_;
    QRect pictureRect_;
    qreal ratio_ = 1;
    bool imagesReleased_ = false;
    int drawPlaceCount_ = 0;

    // The card in the air, and whom its landing is told to.
    CardFlight flight_;
    std::function<void()> flightLanded_;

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

    // The hint's flash: how long it stays, and the count of flashes, so that
    // only the last one puts the table back.
    static constexpr int HintFlashMs = 1000;
    int hintFlashes_ = 0;
};
