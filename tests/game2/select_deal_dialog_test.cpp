// SPDX-License-Identifier: GPL-3.0-or-later
// " Select Deal" by keyboard alone: the number box has the focus when the
// dialog opens, Enter deals the number typed (and does nothing while OK is
// off), Tab reaches OK and Cancel, Escape cancels.
#include "game2/window/select_deal_dialog.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

// One step of a case: a key with its modifiers or, when text is set, a string typed character by
// character through QTest::keyClicks, in which case key and modifiers go unused.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    const char* text = nullptr; // typed instead of a key when set
};

// Each case opens the dialog through Ask, sends its keys to whatever widget holds the focus at
// that moment, and then compares where each key went, whether the dialog stayed open and what
// number Ask returned.
TEST(SelectDealDialog, KeysAgainstWhatTheyDo)
{
    // focusBefore has one entry per key, taken just before that key is sent. A widget with no
    // object name is named by its text, so the buttons appear as OK and Cancel.
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::vector<std::string> focusBefore; // where each key went
        bool open;                            // still open after the keys
        std::optional<std::uint32_t> number;  // what the dialog gives
    };
    const Key ret{Qt::Key_Return}, enter{Qt::Key_Enter}, escape{Qt::Key_Escape}, space{Qt::Key_Space};
    const Key tab{Qt::Key_Tab}, backtab{Qt::Key_Tab, Qt::ShiftModifier}, backspace{Qt::Key_Backspace};
    // For typed text only the string matters; Qt::Key_unknown is never sent.
    auto type = [](const char* text) { return Key{Qt::Key_unknown, Qt::NoModifier, text}; };
    const std::string box = "DealNumberEdit", okButton = "OK", cancelButton = "Cancel";
    // The limit cases sit at the 32-bit range: 4294967295 is dealt, 4294967296 leaves the dialog
    // open, and one Backspace then leaves 429496729, which Enter deals.
    const Case cases[] = {
        {"a number and Enter", {type("31337"), ret}, {box, box}, false, 31337u},
        {"a number and keypad Enter", {type("0"), enter}, {box, box}, false, 0u},
        {"the last deal", {type("4294967295"), ret}, {box, box}, false, 4294967295u},
        {"Enter on an empty box", {ret}, {box}, true, std::nullopt},
        {"Enter past the last deal", {type("4294967296"), ret}, {box, box}, true, std::nullopt},
        {"corrected, then Enter", {type("4294967296"), ret, backspace, ret}, {box, box, box, box}, false, 429496729u},
        {"Tab to OK, Space", {type("7"), tab, space}, {box, box, okButton}, false, 7u},
        {"Tab to OK, Enter", {type("7"), tab, ret}, {box, box, okButton}, false, 7u},
        {"Tab past OK to Cancel, Space",
         {type("7"), tab, tab, space},
         {box, box, okButton, cancelButton},
         false,
         std::nullopt},
        {"OK off: Tab goes to Cancel", {tab, ret}, {box, cancelButton}, false, std::nullopt},
        {"Shift+Tab to Cancel, Enter", {type("7"), backtab, ret}, {box, box, cancelButton}, false, std::nullopt},
        {"Escape", {type("7"), escape}, {box, box}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> focusBefore;
        bool openAfterKeys = false;
        bool asked = false;
        // Ask runs a modal loop and returns only once the dialog closes, so the keys are sent from
        // a zero-delay timer that fires inside that loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<TSelectDealDlg*>(QApplication::activeModalWidget());
            // Without an active Select Deal dialog no key is sent and asked stays false.
            if (!dialog || !QTest::qWaitForWindowActive(dialog))
                return;
            asked = true;
            for (const Key& k : c.keys) {
                // Keys go to the focus widget of the moment, so Tab and Shift+Tab change where the
                // next key lands.
                QWidget* focus = QApplication::focusWidget();
                if (!focus) {
                    ADD_FAILURE() << "no keyboard focus";
                    break;
                }
                const QString name = focus->objectName();
                focusBefore.push_back(name.isEmpty() ? focus->property("text").toString().toStdString()
                                                     : name.toStdString());
                if (k.text)
                    QTest::keyClicks(focus, k.text);
                else
                    QTest::keyClick(focus, k.key, k.modifiers);
            }
            // A case that leaves the dialog open closes it with reject, so that Ask returns and
            // the next case can run.
            openAfterKeys = dialog->isVisible();
            if (openAfterKeys)
                dialog->reject();
        });
        // Blocks here while the timer's lambda sends the keys.
        const std::optional<std::uint32_t> number = TSelectDealDlg::Ask(nullptr);
        EXPECT_TRUE(asked);
        EXPECT_EQ(focusBefore, c.focusBefore);
        EXPECT_EQ(openAfterKeys, c.open);
        EXPECT_EQ(number, c.number);
    }
}

} // namespace
