// SPDX-License-Identifier: GPL-3.0-or-later
// The table as a screen reader finds it through Qt's accessibility: sixteen
// places named and described by their cards, the selected place and the
// keyboard focus, the events after each change, the next-move panel's
// reading and the buttons' names.
#include "tests/game2/game_fixture.h"
#include "tests/game2/heard_events.h"
#include "tests/support/form_controls.h"

#include "game2/accessibility/table_accessible.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <vector>

using namespace gametest;
using game2::ColumnPlace;
using game2::PilePlace;
using game2::RoomPlace;

namespace {

std::size_t Count(const std::multiset<std::string>& events, const std::string& event) { return events.count(event); }

// The places the table's focus events name, in order, while it lives.
class HeardFocus {
public:
    HeardFocus()
    {
        table_access::SetEventListener([this](QAccessibleEvent& event) {
            if (event.type() == QAccessible::Focus)
                focus_.push_back(event.accessibleInterface());
        });
    }
    ~HeardFocus() { table_access::SetEventListener({}); }
    HeardFocus(const HeardFocus&) = delete;
    HeardFocus& operator=(const HeardFocus&) = delete;

    std::vector<QAccessibleInterface*> Take()
    {
        std::vector<QAccessibleInterface*> taken;
        taken.swap(focus_);
        return taken;
    }

private:
    std::vector<QAccessibleInterface*> focus_;
};

} // namespace

class AccessibleTableTest : public GameTest {
protected:
    QAccessibleInterface* TableAccess() const { return QAccessible::queryAccessibleInterface(form->TableArea()); }

    // Every place's name and description, "Column 1: empty" and so on.
    std::vector<std::string> Read() const
    {
        std::vector<std::string> read;
        QAccessibleInterface* area = TableAccess();
        for (int i = 0; i < 16; ++i) {
            QAccessibleInterface* child = area->child(i);
            read.push_back(child->text(QAccessible::Name).toStdString() + ": " +
                           child->text(QAccessible::Description).toStdString());
        }
        return read;
    }
    std::string Read(int child) const { return Read().at(child); }

    void Keys(std::initializer_list<char> keys)
    {
        for (char key : keys)
            QTest::keyClick(form->TableArea(), key);
    }
};

// The sixteen children in order, each describing its cards: a Column from
// the first card dealt to the last, a Pile by its top card, an empty place
// as "empty"; after a deal every Column holds its cards.
TEST_F(AccessibleTableTest, SixteenPlacesNamedAndDescribed)
{
    OpenTable();
    LayColumn(2, {Card(12, Hearts), Card(11, Spades), Card(10, Hearts)});
    PutRoom(1, Card(13, Clubs));
    ChangeTable([](game2::Table& t) { game2::layout::BuildPile(t, 0, 3); });
    Show();
    QAccessibleInterface* area = TableAccess();
    ASSERT_NE(area, nullptr);
    // The places first, then the widgets on the table, which stay readable.
    const int places = area->childCount() -
        static_cast<int>(form->TableArea()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size());
    EXPECT_EQ(places, 16);
    const std::vector<std::string> expected = {"Column 1: empty",
                                               "Column 2: empty",
                                               "Column 3: Queen of Hearts, Jack of Spades, 10 of Hearts",
                                               "Column 4: empty",
                                               "Column 5: empty",
                                               "Column 6: empty",
                                               "Column 7: empty",
                                               "Column 8: empty",
                                               "Room 1: empty",
                                               "Room 2: King of Clubs",
                                               "Room 3: empty",
                                               "Room 4: empty",
                                               "Pile 1: 3 of " + std::string(game2::SuitName[table().PileSuit[0]]),
                                               "Pile 2: empty",
                                               "Pile 3: empty",
                                               "Pile 4: empty"};
    EXPECT_EQ(Read(), expected);
    for (int i = 0; i < 16; ++i) {
        QAccessibleInterface* child = area->child(i);
        EXPECT_EQ(child->parent(), area);
        EXPECT_EQ(area->indexOfChild(child), i);
        EXPECT_EQ(child->role(), QAccessible::ListItem);
        EXPECT_TRUE(child->state().focusable);
        // Where the place lies on the screen, for the reader's pointer.
        const QRect bounds = form->TableArea()->PlaceBounds(i < 8        ? ColumnPlace(i)
                                                                : i < 12 ? RoomPlace(i - 8)
                                                                         : PilePlace(i - 12));
        EXPECT_EQ(child->rect(), QRect(form->TableArea()->mapToGlobal(bounds.topLeft()), bounds.size()));
        EXPECT_EQ(area->childAt(child->rect().center().x(), child->rect().center().y()), child);
    }
}

// The place of the card picked up is "selected"; the keyboard focus is the
// accessible focus; the press action presses the place.
TEST_F(AccessibleTableTest, SelectedPlaceAndFocus)
{
    OpenTable();
    LayColumn(0, {Card(6, Hearts)});
    LayColumn(1, {Card(7, Spades)});
    Show();
    QAccessibleInterface* area = TableAccess();
    ASSERT_TRUE(form->TableArea()->hasFocus());
    EXPECT_EQ(area->focusChild(), area->child(0));
    EXPECT_TRUE(area->child(0)->state().focused);

    Keys({'1'});
    EXPECT_TRUE(area->child(0)->state().selected);
    EXPECT_FALSE(area->child(1)->state().selected);
    QTest::keyClick(form->TableArea(), Qt::Key_Right);
    EXPECT_EQ(area->focusChild(), area->child(1));
    EXPECT_FALSE(area->child(0)->state().focused);
    EXPECT_TRUE(area->child(1)->state().focused);

    // The screen reader's press on Column 2 drops the card there.
    QAccessibleActionInterface* action = area->child(1)->actionInterface();
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->actionNames(), QStringList{QAccessibleActionInterface::pressAction()});
    action->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(Read(1), "Column 2: 7 of Spades, 6 of Hearts");
    EXPECT_FALSE(area->child(0)->state().selected);
}

// A move sends its events: the focus where it moved, the selection coming
// and going, the descriptions of the places that changed, those of the
// automatic transfer that follows too; an undo and the end of the game
// tell theirs.
TEST_F(AccessibleTableTest, EventsForAMoveItsTransfersAnUndoAndTheEnd)
{
    OpenGameWindow();
    HeardEvents heard;
    const std::string hearts = game2::SuitName[0];
    int pile = -1;
    platform::SetCalendarSecondsOverride(1765500000);
    PlaySteps({[&] {
                   // The deal told every Column it filled.
                   const auto dealt = heard.Take();
                   for (int k = 1; k <= game2::ColumnCount; ++k)
                       EXPECT_GE(Count(dealt, "description: Column " + std::to_string(k)), 1u) << k;
                   // and each reads the cards dealt to it, the first dealt first.
                   const game2::Table deal = DealtTable(1765500000, Cards());
                   for (int k = 0; k < game2::ColumnCount; ++k) {
                       std::string cards;
                       for (int slot = 0; slot <= game2::LastSlot(deal, k); ++slot)
                           cards += (slot ? ", " : "") + game2::CardText(deal.Columns[k].card[slot]);
                       EXPECT_EQ(Read(k), "Column " + std::to_string(k + 1) + ": " + cards);
                   }
                   for (int p = 0; p < game2::PileCount; ++p)
                       if (form->Settings().PileSuit[p] == Hearts)
                           pile = p;
                   ASSERT_GE(pile, 0);
                   Lay(Builder()
                           .Column(0, {Card(1, Hearts), Card(6, Hearts)})
                           .Column(1, {Card(7, Spades)})
                           .Column(2, {Card(13, Clubs), Card(12, Diamonds)})
                           .Column(3, {Card(9, Diamonds)}));
                   heard.Take();
                   Keys({'1'});
                   auto events = heard.Take();
                   EXPECT_EQ(Count(events, "selected: Column 1"), 1u);
                   Keys({'2'});
                   events = heard.Take();
                   EXPECT_EQ(Count(events, "focus: Column 2"), 1u);
                   EXPECT_EQ(Count(events, "selected: Column 1"), 1u);
                   EXPECT_GE(Count(events, "description: Column 1"), 1u);
                   EXPECT_GE(Count(events, "description: Column 2"), 1u);
                   EXPECT_EQ(Count(events, "description: Column 3"), 0u);
               },
               [&] {
                   // The Ace the move uncovered went up by itself.
                   EXPECT_EQ(Read(0), "Column 1: empty");
                   EXPECT_EQ(Read(1), "Column 2: 7 of Spades, 6 of Hearts");
                   EXPECT_EQ(Read(8 + 4 + pile), "Pile " + std::to_string(pile + 1) + ": Ace of " + hearts);
                   const auto events = heard.Take();
                   EXPECT_GE(Count(events, "description: Column 1"), 1u);
                   EXPECT_GE(Count(events, "description: Pile " + std::to_string(pile + 1)), 1u);
                   tests::Control<QAction>(*form, "MoveUndo1")->trigger();
               },
               [&] {
                   EXPECT_EQ(Read(0), "Column 1: Ace of Hearts, 6 of Hearts");
                   EXPECT_EQ(Read(1), "Column 2: 7 of Spades");
                   EXPECT_EQ(Read(8 + 4 + pile), "Pile " + std::to_string(pile + 1) + ": empty");
                   const auto events = heard.Take();
                   EXPECT_GE(Count(events, "description: Column 1"), 1u);
                   EXPECT_GE(Count(events, "description: Column 2"), 1u);
                   EXPECT_GE(Count(events, "description: Pile " + std::to_string(pile + 1)), 1u);
                   EXPECT_EQ(Count(events, "description: Column 4"), 0u);
                   platform::SetMessageResponder({});
               }});
    // The game given up clears the table: every place that held cards says so.
    form->Session().EndGameByButton();
    const auto events = heard.Take();
    EXPECT_GE(Count(events, "description: Column 3"), 1u);
    EXPECT_GE(Count(events, "description: Column 4"), 1u);
    EXPECT_EQ(Read(2), "Column 3: empty");
}

// The next-move panel has a reading of its own while it is shown; the
// buttons on the table have names that say what they do.
TEST_F(AccessibleTableTest, ThePanelsReadingAndTheButtonsNames)
{
    OpenGameWindow();
    platform::SetCalendarSecondsOverride(1765500000);
    PlaySteps({[&] {
        QAccessibleInterface* area = TableAccess();
        const int children = area->childCount();
        EXPECT_EQ(area->child(16)->role(), QAccessible::PushButton) << "a button follows the places";
        tests::Control<QAction>(*form, "MoveShow1")->trigger();
        ASSERT_TRUE(form->Session().Flags().ShowMoves);
        ASSERT_EQ(area->childCount(), children + 1);
        QAccessibleInterface* panel = area->child(16);
        EXPECT_EQ(panel->text(QAccessible::Name), "Automatic Move Detection");
        const QString reading = panel->text(QAccessible::Description);
        for (const char* part :
             {"Free Rooms", "Room to Pile", "Room to Deck", "Deck to Pile", "Column to Column", "Comments & Hints"})
            EXPECT_TRUE(reading.contains(part)) << reading.toStdString() << " lacks " << part;
        EXPECT_LT(reading.indexOf("Free Rooms"), reading.indexOf("Comments & Hints"));
        tests::Control<QAction>(*form, "MoveShow1")->trigger();
        EXPECT_EQ(area->childCount(), children);

        const struct {
            QPushButton* button;
            const char* name;
        } buttons[] = {{tests::Control<QPushButton>(*form, "UndoBtn1"), "Undo Move"},
                       {tests::Control<QPushButton>(*form, "ShowBtn1"), "Show Moves"},
                       {tests::Control<QPushButton>(*form, "BitBtn1"), "End the game and clear the table"}};
        for (const auto& b : buttons) {
            QAccessibleInterface* button = QAccessible::queryAccessibleInterface(b.button);
            EXPECT_EQ(button->text(QAccessible::Name), b.name);
            EXPECT_GE(area->indexOfChild(button), 16);
        }
        // The deal's label reads as it shows, among the table's children.
        QAccessibleInterface* label = QAccessible::queryAccessibleInterface(tests::Control<QLabel>(*form, "DealLabel"));
        EXPECT_EQ(label->text(QAccessible::Name), tests::Control<QLabel>(*form, "DealLabel")->text());
        EXPECT_TRUE(tests::Control<QLabel>(*form, "DealLabel")->text().startsWith("Deal "));
        EXPECT_EQ(area->child(area->indexOfChild(label)), label);
    }});
}

// The desktop's bridge knows a place by its interface's id and asks it
// again and again: each place keeps one interface and one id while the table
// changes under it (a move, the next-move panel coming and going), the id
// finds the interface, and every event about a place names that interface.
TEST_F(AccessibleTableTest, EachPlaceKeepsOneInterfaceThatItsEventsName)
{
    OpenTable();
    LayColumn(0, {Card(6, Hearts)});
    LayColumn(1, {Card(7, Spades)});
    Show();
    QAccessibleInterface* area = TableAccess();
    std::vector<QAccessibleInterface*> places;
    std::vector<QAccessible::Id> ids;
    for (int i = 0; i < 16; ++i) {
        places.push_back(area->child(i));
        ids.push_back(QAccessible::uniqueId(places.back()));
    }
    EXPECT_EQ(std::set<QAccessible::Id>(ids.begin(), ids.end()).size(), 16u);
    const auto samePlaces = [&](const char* after) {
        for (int i = 0; i < 16; ++i) {
            QAccessibleInterface* place = area->child(i);
            EXPECT_EQ(place, places[i]) << i << " after " << after;
            EXPECT_EQ(QAccessible::uniqueId(place), ids[i]) << i << " after " << after;
            EXPECT_EQ(QAccessible::accessibleInterface(ids[i]), places[i]) << i << " after " << after;
            EXPECT_TRUE(places[i]->isValid()) << i << " after " << after;
            EXPECT_EQ(places[i]->parent(), area) << i << " after " << after;
        }
    };
    samePlaces("the deal");

    // What each event names: the interface, and its id.
    std::vector<std::pair<QAccessible::Event, QAccessibleInterface*>> events;
    std::vector<QAccessible::Id> eventIds;
    table_access::SetEventListener([&](QAccessibleEvent& event) {
        events.emplace_back(event.type(), event.accessibleInterface());
        eventIds.push_back(event.uniqueId());
    });
    const auto named = [&](QAccessible::Event type, int place) {
        for (std::size_t k = 0; k < events.size(); ++k)
            if (events[k].first == type && events[k].second == places[place] && eventIds[k] == ids[place])
                return true;
        return false;
    };

    QTest::keyClick(form->TableArea(), Qt::Key_Right);
    EXPECT_TRUE(named(QAccessible::Focus, 1));
    EXPECT_EQ(area->focusChild(), places[1]);
    Keys({'1', '2'});
    EXPECT_TRUE(named(QAccessible::Focus, 0));
    EXPECT_TRUE(named(QAccessible::SelectionAdd, 0));
    EXPECT_TRUE(named(QAccessible::SelectionRemove, 0));
    EXPECT_TRUE(named(QAccessible::DescriptionChanged, 0));
    EXPECT_TRUE(named(QAccessible::DescriptionChanged, 1));
    EXPECT_EQ(Read(1), "Column 2: 7 of Spades, 6 of Hearts");
    EXPECT_EQ(area->focusChild(), places[1]);
    // Every event about a place named one of the sixteen.
    for (std::size_t k = 0; k < events.size(); ++k)
        if (events[k].second != area) {
            EXPECT_NE(std::find(ids.begin(), ids.end(), eventIds[k]), ids.end()) << "event " << events[k].first;
        }
    table_access::SetEventListener({});
    samePlaces("a move");

    tests::Control<QAction>(*form, "MoveShow1")->trigger();
    tests::Control<QAction>(*form, "MoveShow1")->trigger();
    samePlaces("the panel shown and hidden");
}

// Qt tells the desktop that the table area took the focus only after the
// area's own focus-in, where the place's focus is first told; so the place
// is told once more when the focus change is done, and a screen reader ends
// on the place rather than on the table as a whole: when Shift+Tab brings
// the focus back from a button, and when an arrow key does and moves it on.
// On the focused table an arrow key tells the new place once.
TEST_F(AccessibleTableTest, TheFocusComingToTheTableEndsOnItsPlace)
{
    OpenGameWindow();
    platform::SetCalendarSecondsOverride(1765500000);
    PlaySteps({[&] {
        QAccessibleInterface* area = TableAccess();
        ASSERT_TRUE(form->TableArea()->hasFocus());
        QTest::keyClick(form->TableArea(), Qt::Key_Right);
        QTest::keyClick(form->TableArea(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), tests::Control<QPushButton>(*form, "BitBtn1"));

        HeardFocus heard;
        QTest::keyClick(tests::Control<QPushButton>(*form, "BitBtn1"), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(form->TableArea()->hasFocus());
        EXPECT_EQ(heard.Take(), std::vector<QAccessibleInterface*>{area->child(1)});
        QCoreApplication::processEvents();
        EXPECT_EQ(heard.Take(), std::vector<QAccessibleInterface*>{area->child(1)}) << "after the focus change";

        QTest::keyClick(form->TableArea(), Qt::Key_Right);
        QCoreApplication::processEvents();
        EXPECT_EQ(heard.Take(), std::vector<QAccessibleInterface*>{area->child(2)});

        QTest::keyClick(form->TableArea(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), tests::Control<QPushButton>(*form, "BitBtn1"));
        heard.Take();
        QTest::keyClick(tests::Control<QPushButton>(*form, "BitBtn1"), Qt::Key_Right);
        ASSERT_TRUE(form->TableArea()->hasFocus());
        QCoreApplication::processEvents();
        const std::vector<QAccessibleInterface*> focus = heard.Take();
        ASSERT_FALSE(focus.empty());
        EXPECT_EQ(focus.back(), area->child(3));
    }});
}
