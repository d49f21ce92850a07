// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/message_box.h"

#include <QMessageBox>

namespace platform {

namespace {
MessageResponder& Responder()
{
    // A function-local static, so the responder exists before anything sets or reads it, whatever
    // the order of static initialisation.
    static MessageResponder responder;
    return responder;
}
} // namespace

void SetMessageResponder(MessageResponder responder) { Responder() = std::move(responder); }

MsgAnswer ShowMessage(const QString& text, const QString& caption, MsgIcon icon, MsgButtons buttons, QWidget* owner)
{
    const MessageRecord message{text, caption, icon, buttons, owner};
    // A set responder answers in place of the dialog, and no QMessageBox is created at all.
    if (Responder())
        return Responder()(message);

    QMessageBox box(owner);
    return RunMessageBox(box, message);
}

MsgAnswer RunMessageBox(QMessageBox& box, const MessageRecord& message)
{
    box.setWindowTitle(message.caption);
    box.setText(message.text);
    // Plain text, so characters that look like markup in a message are shown as written.
    box.setTextFormat(Qt::PlainText);
    switch (message.icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Error: box.setIcon(QMessageBox::Critical); break;
    }
    if (message.buttons == MsgButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        // Closing the box counts as the escape button, which is why a Yes/No box closed without an
        // answer gives No.
        box.setEscapeButton(QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
    }
    box.setStandardButtons(QMessageBox::Ok);
    // An Ok box can only answer Ok, so its result is not examined.
    box.exec();
    return MsgAnswer::Ok;
}

} // namespace platform
