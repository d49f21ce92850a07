// SPDX-License-Identifier: GPL-3.0-or-later
// The table view's set-up, its events, and its off-screen images as they
// follow the screen's ratio and the view's size.
#include "game2/window/table_area.h"

#include "game2/accessibility/table_accessible.h"
#include "game2/session/game_session.h"
#include "game2/window/pointer_pictures.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

QColor Rgb(unsigned rgb) { return QColor(QRgb(0xff000000u | rgb)); }

TableInput MouseInput(TableInput::Kind kind, const QMouseEvent& event)
{
    TableInput input;
    input.kind = kind;
    input.modifiers = event.modifiers();
    input.button = event.button();
    input.x = event.position().toPoint().x();
    input.y = event.position().toPoint().y();
    return input;
}

} // namespace

// The card library's messages belong to the main window, the view's parent.
TTableArea::TTableArea(QWidget* parent)
    : QWidget(parent), pictures_(parent ? parent : this), surface_([this](QPainter& painter) {
          if (session_)
              RepaintForSystem(painter);
      }),
      panelPicture_(InfoPanelPicture::Host{[this](const QImage& image, QPoint at) {
                                               DrawOnWindow(QRect(at, image.size()),
                                                            [&](QPainter& window) { window.drawImage(at, image); });
                                           },
                                           [this](const QImage& image, QPoint at) { DrawIntoTable(image, at); }})
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    table_access::InstallFactory();
    surface_.Attach(this);
    surface_.SetOverlay([this](QPainter& window) { DrawKeyFrame(window); });
    announcer_ = std::make_unique<TableAnnouncer>(this);
}

TTableArea::~TTableArea() = default;

void TTableArea::Attach(GameSession& session, const game2::SettingsFields& settings, TableGeometry& geometry,
                        int statusBarHeight)
{
    session_ = &session;
    settings_ = &settings;
    geometry_ = &geometry;
    statusBarHeight_ = statusBarHeight;
}

void TTableArea::Detach()
{
    // A card in the air stops where it is: nobody is left to hear it land.
    flightLanded_ = nullptr;
    flight_.Cancel();
    session_ = nullptr;
}

const game2::Table& TTableArea::ShownTable() const { return session_->Table(); }

int TTableArea::ClientWidth() const { return window()->width(); }

int TTableArea::ClientHeight() const { return height() + statusBarHeight_; }

// ---- events ----

void TTableArea::keyPressEvent(QKeyEvent* event)
{
    // A key a button on the table passed on brings the focus back here.
    if (session_ && TableKeyPress(event->key(), event->modifiers(), event->text())) {
        if (!hasFocus())
            setFocus(Qt::OtherFocusReason);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TTableArea::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    if (session_)
        TableFocusChanged();
}

void TTableArea::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    if (session_)
        TableFocusChanged();
}

void TTableArea::paintEvent(QPaintEvent* event)
{
    if (!session_)
        return;
    QPainter painter(this);
    surface_.Paint(painter, event->region());
}

void TTableArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (session_)
        FollowClientSize();
}

void TTableArea::mousePressEvent(QMouseEvent* event)
{
    if (session_)
        TableMouse(MouseInput(TableInput::Kind::Press, *event));
}

void TTableArea::mouseMoveEvent(QMouseEvent* event)
{
    if (session_)
        TableMouse(MouseInput(TableInput::Kind::Move, *event));
}

void TTableArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (session_)
        TableMouse(MouseInput(TableInput::Kind::Release, *event));
}

// ---- start-up and the end ----

void TTableArea::PrepareDrawing()
{
    // The top band and the table are filled by the first paint, a full
    // repaint; left unfilled until then, the table image costs nothing when
    // the window system's final size replaces it first. They are kept at
    // the screen's device pixel ratio.
    ratio_ = devicePixelRatioF();
    MakeImages(false);
    // The pause factor of the card flight.
    moveDelay_ = game2::FlightDelay(settings_->SpeedSlider);
    // The two drag pointers, hot spot at the top left.
    LoadPointers(devicePixelRatioF());
    // No drag feedback shown.
    dragRect_ = QRect();
}

void TTableArea::PrepareInfoPanel()
{
    FollowClientSize();
    const TableGeometry& g = *geometry_;
    InfoPanel& panel = session_->Panel();
    panel.Place(g.InfoPanelRows, Rgb(backgroundColor_).rgb());
    // The panel's picture, from its top to the status bar.
    const int panelWidth = g.TableWidth - (g.Cards.LeftMargin + 6);
    const int panelHeight = ClientHeight() - g.InfoPanelTop - statusBarHeight_;
    panelPicture_.Create(QPoint(g.InfoPanelLeft, g.InfoPanelTop),
                         QSize(std::max(1, panelWidth), std::max(1, panelHeight)), ratio_);
    panel.PictureRemade();
    // Empty and shown.
    ResetInfoPanel();
}

void TTableArea::ResetInfoPanel()
{
    if (imagesReleased_ || !panelPicture_.Ready())
        return;
    panelPicture_.MoveTo(QPoint(geometry_->InfoPanelLeft, geometry_->InfoPanelTop));
    InfoPanel& panel = session_->Panel();
    panel.Place(geometry_->InfoPanelRows, Rgb(backgroundColor_).rgb());
    panel.Reset();
    session_->SetPanelRedraw();
}

void TTableArea::ReleaseDrawing()
{
    // A card in the air lands while its images are still there.
    flight_.LandNow();
    // Painting leaves the images alone from now on.
    imagesReleased_ = true;
    surface_.Close();
    panelPicture_.Release();
    blankBitmap_ = QImage();
    redBitmap_ = QImage();
    tableBitmap_ = QImage();
    topBandBitmap_ = QImage();
    pictureBitmap_ = QImage();
    pictures_.Release();
}

void TTableArea::ScreenChanged()
{
    FollowScreenRatio();
    update();
}

void TTableArea::DrawIntoTable(const QImage& image, QPoint at)
{
    if (tableBitmap_.isNull())
        return;
    QPainter table(&tableBitmap_);
    table.drawImage(at, image);
}

// ---- images ----

QImage TTableArea::MakeImage(const QSize& logical) const
{
    QImage image(PixelRect(QRect(QPoint(0, 0), logical)).size(), QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio_);
    return image;
}

QRect TTableArea::PixelRect(const QRect& logical) const
{
    if (ratio_ == 1)
        return logical;
    // The size is the same wherever the rectangle lies, so that every card
    // of a size takes the same picture.
    return QRect(QPoint(qRound(logical.x() * ratio_), qRound(logical.y() * ratio_)),
                 QSize(qRound(logical.width() * ratio_), qRound(logical.height() * ratio_)));
}

void TTableArea::MakeImages(bool filled)
{
    const TableGeometry& g = *geometry_;
    // The old images go first, so that the new ones can take their memory.
    topBandBitmap_ = QImage();
    tableBitmap_ = QImage();
    topBandBitmap_ = MakeImage(QSize(g.TableWidth, g.TopBandHeight));
    if (filled)
        topBandBitmap_.fill(Rgb(backgroundColor_));
    tableBitmap_ = MakeImage(QSize(g.TableWidth, std::max(1, g.TableHeight)));
    if (filled)
        tableBitmap_.fill(Rgb(backgroundColor_));
    redBitmap_ = MakeImage(QSize(g.Cards.CardWidth, g.Cards.CardHeight));
    redBitmap_.fill(QColor(255, 0, 0));
    blankBitmap_ = MakeImage(QSize(g.Cards.CardWidth, g.Cards.CardHeight));
    blankBitmap_.fill(Rgb(backgroundColor_));
}

void TTableArea::LoadPointers(qreal ratio)
{
    // The hot spot is given in points: the top left at either size.
    cursorLargeUp_ = QCursor(game2::PointerPicture(game2::PointerLargeUp, ratio), 0, 0);
    cursorLargeDown_ = QCursor(game2::PointerPicture(game2::PointerLargeDown, ratio), 0, 0);
    pointerRatio_ = ratio;
}

void TTableArea::FollowScreenRatio()
{
    const qreal ratio = devicePixelRatioF();
    if (ratio != pointerRatio_)
        LoadPointers(ratio);
    if (imagesReleased_ || ratio == ratio_ || tableBitmap_.isNull())
        return;
    ratio_ = ratio;
    MakeImages(true);
    if (panelPicture_.Ready())
        RemakePanel(panelPicture_.Size());
    session_->MarkAllForRepaint();
}

void TTableArea::FollowClientSize()
{
    // The table's height and the side area follow the client area as the
    // window system finally lays it out (and as it changes later).
    if (imagesReleased_)
        return;
    TableGeometry& g = *geometry_;
    const int tableHeight = ClientHeight() - statusBarHeight_;
    g.SideAreaWidth = ClientWidth() - g.TableWidth;
    g.SideAreaHeight = ClientHeight() - g.TopBandHeight;
    FollowScreenRatio();
    if (tableHeight == g.TableHeight && !tableBitmap_.isNull())
        return;
    // The images and the panel start afresh and forget what they showed.
    g.TableHeight = tableHeight;
    // The old image goes first, so that the new one can take its memory.
    tableBitmap_ = QImage();
    tableBitmap_ = MakeImage(QSize(g.TableWidth, std::max(1, g.TableHeight)));
    tableBitmap_.fill(Rgb(backgroundColor_));
    if (panelPicture_.Ready()) {
        const int panelWidth = panelPicture_.Size().width();
        const int panelHeight = ClientHeight() - g.InfoPanelTop - statusBarHeight_;
        RemakePanel(QSize(panelWidth, std::max(1, panelHeight)));
    }
    session_->MarkAllForRepaint();
}

void TTableArea::RemakePanel(QSize size)
{
    panelPicture_.Create(panelPicture_.Origin(), size, ratio_);
    session_->Panel().PictureRemade();
}
