// SPDX-License-Identifier: GPL-3.0-or-later
// Message boxes answered from a test's script: every box is recorded, and
// answered with the next answer of the script. A box the script has no
// answer left for fails the test and is answered No (a Yes/No question) or
// OK, the answers that change nothing.
#pragma once

#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace tests {

inline platform::MessageResponder ScriptedAnswers(std::vector<platform::MessageRecord>& messages,
                                                  std::deque<platform::MsgAnswer>& answers,
                                                  std::function<void(const platform::MessageRecord&)> onMessage = {})
{
    return [&messages, &answers, onMessage = std::move(onMessage)](const platform::MessageRecord& box) {
        messages.push_back(box);
        if (onMessage)
            onMessage(box);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected message box: " << box.caption.toStdString() << " / " << box.text.toStdString();
            return box.buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::No : platform::MsgAnswer::Ok;
        }
        const platform::MsgAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    };
}

} // namespace tests
