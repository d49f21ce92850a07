// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AboutBox;
}

// The about box: program picture, product name, version and credits, and an
// OK button that closes it. Created once at start-up, shown modally.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(QWidget* parent = nullptr);
    ~TAboutBox() override;

    // Places the box at its usual spot, left 130 and top 200 on the screen.
    void FormCreate();

private:
    std::unique_ptr<Ui::AboutBox> ui;
};
