// SPDX-License-Identifier: GPL-3.0-or-later
#include "abt02/about_box.h"

#include "abt02/program_icon.h"
#include "platform/ok_glyph.h"
#include "ui_abt02.h"

#include <QFont>
#include <QPalette>
#include <QPixmap>

namespace {

// Builds the font from the family name with its size in pixels rather than points.
QFont SansSerif(int pixels)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(pixels);
    return font;
}

} // namespace

TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::AboutBox>())
{
    ui->setupUi(this);
    setFont(SansSerif(14));
    ui->ProductName->setFont(SansSerif(17));
    for (QLabel* line : {ui->Credits1, ui->Credits2, ui->Credits3, ui->Credits4})
        line->setFont(SansSerif(13));

    QPalette white = ui->Credits2->palette();
    white.setColor(QPalette::Window, Qt::white);
    ui->Credits2->setPalette(white);
    // Without autoFillBackground the label would not paint its Window colour, so the white set
    // above would not show behind this credit line.
    ui->Credits2->setAutoFillBackground(true);

    // The 32 x 32 picture is stretched to the label pixel by pixel, so it
    // keeps its crisp edges instead of being smoothed.
    const QSize iconSize = ui->ProgramIcon->size();
    ui->ProgramIcon->setPixmap(
        QPixmap::fromImage(ProgramIconImage().scaled(iconSize, Qt::IgnoreAspectRatio, Qt::FastTransformation)));

    ui->BitBtn1->setIcon(platform::OkGlyph());
    connect(ui->BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    // Moves the box to its fixed spot once, before it is first shown.
    FormCreate();
}

// Defined here, where ui_abt02.h makes Ui::AboutBox a complete type, because the unique_ptr needs
// the full type to delete it.
TAboutBox::~TAboutBox() = default;

void TAboutBox::FormCreate() { move(130, 200); }
