#include "game2/table_area.h"

#include "game2/form1.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

TTableArea::TTableArea(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void TTableArea::paintEvent(QPaintEvent* event)
{
    if (!form_)
        return;
    // A paint request from the system (uncovered, restored, resized) runs
    // the table's paint handler first, so the surface shows the table as it
    // is; the program's own calls have brought the surface up to date.
    const bool ownUpdate = event->region().subtracted(form_->ownUpdates_).isEmpty();
    form_->ownUpdates_ = QRegion();
    if (!ownUpdate && !form_->inPaintEvent_ && !form_->ImagesReleased) {
        form_->inPaintEvent_ = true;
        form_->FormPaint();
        form_->inPaintEvent_ = false;
    }
    QPainter painter(this);
    painter.fillRect(event->rect(), QColor(QRgb(0xff000000u | form_->BackgroundColor)));
    painter.drawImage(event->rect().topLeft(), form_->WindowImage, event->rect());
}

void TTableArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (form_) {
        form_->FollowClientSize();
        form_->SurfaceResized();
    }
}

void TTableArea::mousePressEvent(QMouseEvent* event)
{
    if (form_)
        form_->FormMouseDown(event->button(), event->modifiers(), event->position().toPoint().x(),
                             event->position().toPoint().y());
}

void TTableArea::mouseMoveEvent(QMouseEvent* event)
{
    if (form_)
        form_->FormMouseMove(event->modifiers(), event->position().toPoint().x(), event->position().toPoint().y());
}

void TTableArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (form_)
        form_->FormMouseUp(event->button(), event->modifiers(), event->position().toPoint().x(),
                           event->position().toPoint().y());
}
