// SPDX-License-Identifier: GPL-3.0-or-later
// The client area of the main window below the menu bar. Its pixels are
// the window surface's (window_surface.h): its paint events go there, and
// its mouse and key events go to its client, the mouse's with client
// coordinates. It takes the keyboard focus for the table's places, and is
// the table a screen reader reads.
#pragma once

#include "game2/window/held_input.h"
#include "game2/accessibility/table_accessible.h"

#include <QWidget>

class QPainter;
class QRegion;

// What the table area hands its events to and asks for what it shows: the
// main window.
class TableAreaClient : public AccessibleTableSource {
public:
    // True when the table takes the key.
    virtual bool TableKeyPress(int key, Qt::KeyboardModifiers shift, const QString& text) = 0;
    virtual void TableMouse(const TableInput& input) = 0;
    // The area took or lost the keyboard focus.
    virtual void TableFocusChanged() = 0;
    // The area's pixels within `region`, from the window's image.
    virtual void PaintSurface(QPainter& painter, const QRegion& region) = 0;
    virtual void SurfaceResized() = 0;

protected:
    TableAreaClient() = default;
    TableAreaClient(const TableAreaClient&) = default;
    TableAreaClient& operator=(const TableAreaClient&) = default;
    ~TableAreaClient() = default;
};

class TTableArea : public QWidget, public AccessibleTableSource {
    Q_OBJECT
public:
    explicit TTableArea(QWidget* parent = nullptr);
    void SetClient(TableAreaClient* client) { client_ = client; }

    // ---- the screen reader's questions, answered by the client ----
    bool Answers() const override { return client_ != nullptr; }
    const game2::Table& ShownTable() const override { return client_->ShownTable(); }
    game2::Place KeyFocus() const override { return client_->KeyFocus(); }
    bool MovesPanelShown() const override { return client_->MovesPanelShown(); }
    QString PanelSpeech() const override { return client_->PanelSpeech(); }
    QRect PlaceBounds(game2::Place place) const override { return client_->PlaceBounds(place); }
    QRect PanelBounds() const override { return client_->PanelBounds(); }
    void PressPlace(game2::Place place) override { client_->PressPlace(place); }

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
    TableAreaClient* client_ = nullptr;
};
