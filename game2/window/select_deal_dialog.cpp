// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/window/select_deal_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <limits>

// Builds a modal dialog with a prompt, a digits-only box and OK and Cancel. Number parses the box
// and rejects empty text or anything above the 32-bit maximum; it decides both whether OK is
// enabled after each edit and whether OK accepts. Ask runs the dialog and returns the number only
// when it was accepted.
TSelectDealDlg::TSelectDealDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName("SelectDealDlg");
    setWindowTitle(" Select Deal");
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel("Deal number (0 to 4294967295):", this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName("DealNumberEdit");
    // Digits only; the range is checked as a whole number below.
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]{1,10}"), edit_));
    prompt->setBuddy(edit_);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(prompt);
    layout->addWidget(edit_);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, [this] {
        if (Number())
            accept();
    });
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    const auto follow = [this] { buttons_->button(QDialogButtonBox::Ok)->setEnabled(Number().has_value()); };
    connect(edit_, &QLineEdit::textChanged, this, follow);
    // Run once at the start, so OK is off while the box is still empty.
    follow();
}

std::optional<std::uint32_t> TSelectDealDlg::Number() const
{
    bool ok = false;
    // Ten digits allow up to 9999999999, so the bound is checked on the 64-bit value: 4294967296
    // parses but is refused.
    const qulonglong value = edit_->text().toULongLong(&ok);
    if (!ok || value > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

std::optional<std::uint32_t> TSelectDealDlg::Ask(QWidget* parent)
{
    TSelectDealDlg dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Number();
}
