// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics' summary page: a raised panel with the rounded outline
// round its numbers (left 15, top 12, 336 x 393, a 3-pixel pen in the
// colour of a scroll bar's track, no fill).
#pragma once

#include <QFrame>

class OutlinedPanel : public QFrame {
    Q_OBJECT

public:
    explicit OutlinedPanel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
