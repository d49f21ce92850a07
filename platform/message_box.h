// SPDX-License-Identifier: GPL-3.0-or-later
// Every message the program shows goes through ShowMessage, so that a test
// can answer the box and record what it said.
#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

namespace platform {

enum class MsgIcon { None, Information, Error };
enum class MsgButtons { Ok, YesNo };
enum class MsgAnswer { Ok, Yes, No };

struct MessageRecord {
    QString text;
    QString caption;
    MsgIcon icon = MsgIcon::None;
    MsgButtons buttons = MsgButtons::Ok;
    QWidget* owner = nullptr;
};

// Shows a modal box and returns the button pressed (No when a Yes/No box
// is closed without an answer). The caption is used exactly as given.
MsgAnswer ShowMessage(const QString& text, const QString& caption, MsgIcon icon = MsgIcon::None,
                      MsgButtons buttons = MsgButtons::Ok, QWidget* owner = nullptr);

// What ShowMessage does when no responder answers: sets `box` up with the
// message's text, caption, icon and buttons, runs it modally and returns the
// button pressed. Apart so that the real box can be driven by its keys.
MsgAnswer RunMessageBox(QMessageBox& box, const MessageRecord& message);

// In-process seam for tests: when set, the responder answers every box
// instead of a real dialog. Pass an empty function to restore real boxes.
using MessageResponder = std::function<MsgAnswer(const MessageRecord&)>;
void SetMessageResponder(MessageResponder responder);

} // namespace platform
