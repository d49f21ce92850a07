// SPDX-License-Identifier: GPL-3.0-or-later
// The preferences dialog by keyboard alone: Tab and Shift+Tab reach every
// control of every tab, Ctrl+Tab turns the pages wherever the focus is,
// Space and Enter press, the arrows move the radio buttons, the suit
// buttons and the pages. The suit buttons tell a screen reader what they do.
#include "tests/Pref2/pref_dlg1_fixture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>

namespace {

using game2::SettingsStore;
using Names = std::vector<std::string>;

class PrefKeyboardTest : public PrefDlgTest {
protected:
    static std::string FocusName()
    {
        QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName().toStdString() : "(none)";
    }

    // A key pressed where the focus is, as the player presses it.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no keyboard focus";
        QTest::keyClick(focus, key, modifiers);
    }

    static QString AccessibleName(QWidget* widget)
    {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
        return face ? face->text(QAccessible::Name) : QString();
    }

    std::vector<QString> SuitButtonNames() const
    {
        std::vector<QString> names;
        for (int k = 1; k <= 4; ++k)
            names.push_back(AccessibleName(SuitButton(k)));
        return names;
    }
};

const std::string TabBar = "qt_tabwidget_tabbar";

// From the tabs, Tab walks through every control of the tab shown and on to
// OK and back to the tabs; Shift+Tab walks the same way back.
TEST_F(PrefKeyboardTest, TabReachesEveryControlOfEveryPage)
{
    struct Case {
        Tab tab;
        Names forward; // from the tabs round to the tabs
    };
    const Case cases[] = {
        {DisplayTab, {"RadioButton1", "CheckBox1", "CheckBox2", "Button1", TabBar}},
        {PathTab, {"Edit1", "Button1", TabBar}},
        {SuitTab, {"BitBtn1", "BitBtn2", "BitBtn3", "BitBtn4", "Button1", TabBar}},
        {SpeedTab, {"TrackBar1", "Button1", TabBar}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Pages()->tabText(c.tab).toStdString());
        ClickTab(c.tab);
        Pages()->tabBar()->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(FocusName(), TabBar);
        Names forward;
        for (std::size_t i = 0; i < c.forward.size(); ++i) {
            Press(Qt::Key_Tab);
            forward.push_back(FocusName());
        }
        EXPECT_EQ(forward, c.forward);
        Names back;
        for (std::size_t i = 0; i < c.forward.size(); ++i) {
            Press(Qt::Key_Tab, Qt::ShiftModifier);
            back.push_back(FocusName());
        }
        Names expectedBack(c.forward.rbegin() + 1, c.forward.rend());
        expectedBack.push_back(TabBar);
        EXPECT_EQ(back, expectedBack);
        EXPECT_EQ(CurrentTab(), c.tab) << "walking the controls keeps the page";
    }
}

// The pages turn by keys from any control, the OK button included, and
// each page then says what it shows, as it does when its tab is clicked.
TEST_F(PrefKeyboardTest, CtrlTabAndTheArrowsTurnThePages)
{
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        Tab tab;
        const char* focus; // where the focus is afterwards
        const char* status;
    };
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    const Step steps[] = {
        // From OK, outside the pages.
        {Qt::Key_Tab, ctrl, PathTab, "Edit1", "Edit or confirm side-window Bitmap location"},
        // From the path box, the suit buttons and the slider, inside them.
        {Qt::Key_Tab, ctrl, SuitTab, "BitBtn1", "Assignment of suits to piles."},
        {Qt::Key_Tab, ctrl, SpeedTab, "TrackBar1", "Current adjustment shown."},
        {Qt::Key_Tab, ctrl, DisplayTab, "RadioButton1", "Current setting of display options"},
        {Qt::Key_Tab, ctrlShift, SpeedTab, "TrackBar1", "Current adjustment shown."},
        {Qt::Key_Tab, Qt::ShiftModifier, SpeedTab, TabBar.c_str(), "Current adjustment shown."},
        // On the tabs themselves the arrows turn the pages.
        {Qt::Key_Left, Qt::NoModifier, SuitTab, TabBar.c_str(), "Assignment of suits to piles."},
        {Qt::Key_Left, Qt::NoModifier, PathTab, "Edit1", "Edit or confirm side-window Bitmap location"},
        {Qt::Key_Tab, Qt::NoModifier, PathTab, "Button1", "No modification recorded"},
        // From OK once more, backwards past the first page.
        {Qt::Key_Tab, ctrlShift, DisplayTab, "Button1", "Current setting of display options"},
        {Qt::Key_Tab, ctrlShift, SpeedTab, "Button1", "Current adjustment shown."},
        {Qt::Key_Backtab, ctrl, SuitTab, "Button1", "Assignment of suits to piles."},
    };
    Ok()->setFocus(Qt::TabFocusReason);
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << i++ << " from " << FocusName());
        Press(s.key, s.modifiers);
        EXPECT_EQ(CurrentTab(), s.tab);
        EXPECT_EQ(FocusName(), s.focus);
        EXPECT_EQ(Status(), s.status);
    }
    EXPECT_TRUE(SettingsStore::WriteLog().empty()) << "turning the pages records nothing";
    EXPECT_TRUE(dlg->isVisible());
}

// "Display Options" set and recorded without the mouse: the arrows move the
// radio buttons, Space toggles the check boxes, Enter presses OK.
TEST_F(PrefKeyboardTest, DisplayOptionsByKeyboard)
{
    struct Step {
        Qt::Key key;
        const char* focus;
        bool time, transfer, details, picture;
    };
    const Step steps[] = {
        {Qt::Key_Tab, "RadioButton1", true, false, true, true},
        {Qt::Key_Down, "RadioButton2", false, true, true, true},
        {Qt::Key_Up, "RadioButton1", true, false, true, true},
        {Qt::Key_Right, "RadioButton2", false, true, true, true},
        {Qt::Key_Tab, "CheckBox1", false, true, true, true},
        {Qt::Key_Space, "CheckBox1", false, true, false, true},
        {Qt::Key_Tab, "CheckBox2", false, true, false, true},
        {Qt::Key_Space, "CheckBox2", false, true, false, false},
        {Qt::Key_Space, "CheckBox2", false, true, false, true},
    };
    ASSERT_EQ(FocusName(), TabBar) << "the dialog opens with the focus on the tabs";
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << i++);
        Press(s.key);
        EXPECT_EQ(FocusName(), s.focus);
        const game2::SettingsFields& f = host.fields;
        EXPECT_EQ(f.TimeDisplay, s.time);
        EXPECT_EQ(f.TransferInfo, s.transfer);
        EXPECT_EQ(f.TransferDetails, s.details);
        EXPECT_EQ(f.ShowPicture, s.picture);
        EXPECT_EQ(Get<QRadioButton>("RadioButton1")->isChecked(), s.time);
        EXPECT_EQ(Get<QRadioButton>("RadioButton2")->isChecked(), s.transfer);
    }
    EXPECT_TRUE(SettingsStore::WriteLog().empty()) << "nothing recorded before OK";

    Press(Qt::Key_Return);
    EXPECT_EQ(Status(), "Display Options recorded in Registry");
    EXPECT_EQ(LoggedNames(), (Names{"TimeDisplay", "TransferInfo", "TransferDetails", "ShowPicture"}));
    EXPECT_EQ(RawValues().at("TransferInfo"), "1");
    EXPECT_EQ(RawValues().at("TransferDetails"), "0");
    EXPECT_EQ(FireTimer(), 2000);
    EXPECT_EQ(CurrentTab(), PathTab);
}

// A suit order chosen and recorded without the mouse: the arrows move
// between the suit buttons within one visit, Space and Enter press them.
TEST_F(PrefKeyboardTest, SuitOrderByKeyboard)
{
    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* focus;
        const char* newOrder;
    };
    const Step steps[] = {
        {Qt::Key_Tab, Qt::ControlModifier, "Edit1", nullptr},
        {Qt::Key_Tab, Qt::ControlModifier, "BitBtn1", " New order: 0000            "},
        {Qt::Key_Right, Qt::NoModifier, "BitBtn2", " New order: 0000            "},
        {Qt::Key_Right, Qt::NoModifier, "BitBtn3", " New order: 0000            "},
        {Qt::Key_Right, Qt::NoModifier, "BitBtn4", " New order: 0000            "},
        {Qt::Key_Space, Qt::NoModifier, "BitBtn4", " New order: 4000"},
        {Qt::Key_Left, Qt::NoModifier, "BitBtn3", " New order: 4000"},
        {Qt::Key_Return, Qt::NoModifier, "BitBtn3", " New order: 4300"},
        {Qt::Key_Up, Qt::NoModifier, "BitBtn2", " New order: 4300"},
        {Qt::Key_Tab, Qt::ShiftModifier, "BitBtn1", " New order: 4300"},
        {Qt::Key_Enter, Qt::NoModifier, "BitBtn1", " New order: 4310"},
        {Qt::Key_Down, Qt::NoModifier, "BitBtn2", " New order: 4310"},
        {Qt::Key_Space, Qt::NoModifier, "BitBtn2", " New order: 4312"},
        {Qt::Key_Space, Qt::NoModifier, "BitBtn2", " New order: 4312"}, // a fifth press is ignored
        {Qt::Key_Tab, Qt::NoModifier, "BitBtn3", " New order: 4312"},
        {Qt::Key_Tab, Qt::NoModifier, "BitBtn4", " New order: 4312"},
        {Qt::Key_Tab, Qt::NoModifier, "Button1", " New order: 4312"},
    };
    Ok()->setFocus(Qt::TabFocusReason);
    int i = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "step " << i++);
        Press(s.key, s.modifiers);
        EXPECT_EQ(FocusName(), s.focus);
        if (s.newOrder) {
            EXPECT_EQ(Label("Label7")->text(), s.newOrder);
        }
    }
    EXPECT_TRUE(SettingsStore::WriteLog().empty()) << "pressing records nothing";

    Press(Qt::Key_Space); // OK
    EXPECT_EQ(Status(), "New Order recorded in Registry");
    EXPECT_EQ(LoggedNames(), (Names{"PileSuit 0", "PileSuit 1", "PileSuit 2", "PileSuit 3"}));
    const int* suits = host.fields.PileSuit;
    EXPECT_EQ(std::vector<int>(suits, suits + 4), (std::vector<int>{3, 2, 0, 1}));
    EXPECT_EQ(FireTimer(), 2000);
    EXPECT_EQ(CurrentTab(), SpeedTab);
}

// Each suit button names its suit and the Pile the next press gives it to,
// and says when all four Piles have their suit; a refused order starts the
// names again at Pile 1.
TEST_F(PrefKeyboardTest, SuitButtonsSayWhichSuitGoesToWhichPile)
{
    ClickTab(SuitTab);
    auto forPile = [](int pile) {
        const QString p = QString::number(pile);
        return std::vector<QString>{"Hearts for Pile " + p, "Diamonds for Pile " + p, "Spades for Pile " + p,
                                    "Clubs for Pile " + p};
    };
    const std::vector<QString> full = {"Hearts, all four Piles chosen", "Diamonds, all four Piles chosen",
                                       "Spades, all four Piles chosen", "Clubs, all four Piles chosen"};
    struct Step {
        int press; // suit button pressed before looking, 0 for none
        std::vector<QString> names;
    };
    const Step steps[] = {
        {0, forPile(1)}, {3, forPile(2)}, {1, forPile(3)}, {3, forPile(4)}, {2, full}, {4, full},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press);
        if (s.press)
            Click(SuitButton(s.press));
        EXPECT_EQ(SuitButtonNames(), s.names);
    }
    // Spades twice: the order is refused, and a fresh entry begins.
    Click(Ok());
    EXPECT_EQ(pauses, std::vector<int>{4000});
    EXPECT_EQ(SuitButtonNames(), forPile(1));

    // The names are what a screen reader reads, on push buttons it can press.
    for (int k = 1; k <= 4; ++k) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(SuitButton(k));
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::Button);
    }
}

// A screen reader presses a suit button through its accessible action, as
// the player does with the mouse or Space.
TEST_F(PrefKeyboardTest, AScreenReaderPressesASuitButton)
{
    ClickTab(SuitTab);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(SuitButton(4));
    ASSERT_NE(face, nullptr);
    QAccessibleActionInterface* actions = face->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    // The press is shown as a short push of the button, then clicks it.
    EXPECT_TRUE(QTest::qWaitFor([this] { return dlg->OrderCount() == 1; }, 2000));
    EXPECT_EQ(Label("Label7")->text(), " New order: 4000");
    EXPECT_EQ(AccessibleName(SuitButton(1)), "Hearts for Pile 2");
}

// Every control the keyboard reaches has a name a screen reader reads: its
// own text, or for the path box and the slider the label that says what
// they hold.
TEST_F(PrefKeyboardTest, EveryControlTheKeyboardReachesHasAName)
{
    const std::pair<const char*, const char*> named[] = {
        {"Edit1", "Bitmap Path and File Name Info:      "},
        {"TrackBar1", "Speed Adjustment for Automatic Card Moves"},
        {"RadioButton1", "Display Playing Time"},
        {"Button1", "OK"},
    };
    for (const auto& [name, expected] : named)
        EXPECT_EQ(AccessibleName(Get<QWidget>(name)), expected) << name;

    int reachable = 0;
    for (QWidget* widget : dlg->findChildren<QWidget*>()) {
        // The page control hands its focus to the tabs; the tabs' scroll
        // buttons never show in a dialog this wide.
        if (!(widget->focusPolicy() & Qt::TabFocus) || widget->focusProxy() || widget->isHidden())
            continue;
        ++reachable;
        EXPECT_FALSE(AccessibleName(widget).trimmed().isEmpty()) << widget->objectName().toStdString();
    }
    EXPECT_EQ(reachable, 12) << "the tabs, four display options, the path box, four suit buttons, the slider, OK";
}

} // namespace
