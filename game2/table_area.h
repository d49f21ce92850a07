// SPDX-License-Identifier: GPL-3.0-or-later
// The client area of the main window below the menu bar. Its pixels are
// the window surface's (window_surface.h): its paint events go there, and
// its mouse and key events go to the main window, the mouse's with client
// coordinates. It takes the keyboard focus for the table's places.
#pragma once

#include <QWidget>

class TForm1;

class TTableArea : public QWidget {
    Q_OBJECT
public:
    explicit TTableArea(QWidget* parent = nullptr);
    void SetForm(TForm1* form) { form_ = form; }
    TForm1* Form() const { return form_; }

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
    TForm1* form_ = nullptr;
};
