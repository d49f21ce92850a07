// SPDX-License-Identifier: GPL-3.0-or-later
// The table for a screen reader: the table area's accessible object has a
// child for each of the sixteen places ("Column 1" ... "Pile 4"), whose
// description names its cards, and, while the next-move panel is shown, a
// seventeenth that reads the panel; the widgets on the table follow them. The keyboard's focus is the accessible
// focus; the place holding the card picked up is "selected".
//
// TableAnnouncer tells the screen reader what changed after each change of
// the table, so that it reads the new state without being asked.
#pragma once

#include "game2/core/place.h"
#include "game2/core/table.h"

#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <string>

class QWidget;
class QAccessibleEvent;
class QAccessibleInterface;

// What the table's accessible object reads and does: the widget that
// shows the table is one (the accessible object finds it there), and
// answers for the game it shows.
class AccessibleTableSource {
public:
    // There is a game to read (not while the window is being taken down).
    virtual bool Answers() const = 0;
    virtual const game2::Table& ShownTable() const = 0;
    // The place the keyboard's focus is on.
    virtual game2::Place KeyFocus() const = 0;
    // The next-move panel is on the table, with its reading.
    virtual bool MovesPanelShown() const = 0;
    virtual QString PanelSpeech() const = 0;
    // Where a place and the panel lie on the widget.
    virtual QRect PlaceBounds(game2::Place place) const = 0;
    virtual QRect PanelBounds() const = 0;
    // The place's press action: as Enter on it.
    virtual void PressPlace(game2::Place place) = 0;

protected:
    AccessibleTableSource() = default;
    AccessibleTableSource(const AccessibleTableSource&) = default;
    AccessibleTableSource& operator=(const AccessibleTableSource&) = default;
    ~AccessibleTableSource() = default;
};

namespace table_access {

// The places in the order of the table area's accessible children.
constexpr int PlaceCount = 16;
game2::Place PlaceOfChild(int index);
int ChildOfPlace(game2::Place place);

// Every event the table sends the screen reader also goes to the listener
// set here (none by default). Qt passes events on only while a screen
// reader is active, so a test listens here to hear what would be said.
using EventListener = std::function<void(QAccessibleEvent& event)>;
void SetEventListener(EventListener listener);

// Makes the accessible object of the widgets that are AccessibleTableSources
// known to Qt's accessibility (once per program).
void InstallFactory();

} // namespace table_access

class TableAnnouncer {
public:
    explicit TableAnnouncer(QWidget* tableArea) : tableArea_(tableArea) { Forget(); }

    // Sends, for what changed since the last call (or, for a listener that
    // has just started, since an empty table): a description change for each place whose cards changed, a
    // state change where the card held came or went, the panel's change,
    // and a focus event where the keyboard focus moved while the table has
    // the focus; when the table has just taken the focus, that event comes
    // once more from the event loop, after Qt has told of the table's own.
    void Announce(const game2::Table& table, game2::Place focus, bool tableFocused, const QString& panelSpeech);

private:
    // What a listener is taken to know when it starts: an empty table.
    void Forget();

    QWidget* tableArea_;
    std::array<std::string, table_access::PlaceCount> cards_;
    game2::Place held_;
    game2::Place focus_;
    bool focused_ = false;
    QString panel_;
};
