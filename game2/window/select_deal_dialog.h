// SPDX-License-Identifier: GPL-3.0-or-later
// "Select &Deal...": the small dialog that asks for a deal's number. It
// takes only the numbers a deal can have, 0 to 4294967295; OK stays off
// until the box holds one.
#pragma once

#include <QDialog>

#include <cstdint>
#include <optional>

class QDialogButtonBox;
class QLineEdit;

class TSelectDealDlg : public QDialog {
    Q_OBJECT

public:
    explicit TSelectDealDlg(QWidget* parent = nullptr);

    // The number in the box, when it is one a deal can have.
    std::optional<std::uint32_t> Number() const;
    QLineEdit* NumberEdit() const { return edit_; }

    // Shows the dialog modally; the number on OK, nothing on Cancel.
    static std::optional<std::uint32_t> Ask(QWidget* parent);

private:
    QLineEdit* edit_ = nullptr;
    QDialogButtonBox* buttons_ = nullptr;
};
