// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/accessibility/table_accessible.h"

#include "game2/core/place_description.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <QWindow>

#include <vector>

using game2::Place;
using game2::PlaceKind;

namespace table_access {

// Child indexes list every column first, then the rooms, then the piles; index ColumnCount + 1 is
// room 1. Indexes outside 0..PlaceCount-1 give a default Place.
Place PlaceOfChild(int index)
{
    if (index < 0 || index >= PlaceCount)
        return {};
    if (index < game2::ColumnCount)
        return game2::ColumnPlace(index);
    if (index < game2::ColumnCount + game2::RoomCount)
        return game2::RoomPlace(index - game2::ColumnCount);
    return game2::PilePlace(index - game2::ColumnCount - game2::RoomCount);
}

// This reverses PlaceOfChild; a place of kind None gives -1, and the table's child() answers a
// negative index with nullptr.
int ChildOfPlace(Place place)
{
    switch (place.kind) {
    case PlaceKind::Column: return place.index;
    case PlaceKind::Room: return game2::ColumnCount + place.index;
    case PlaceKind::Pile: return game2::ColumnCount + game2::RoomCount + place.index;
    case PlaceKind::None: break;
    }
    return -1;
}

namespace {

EventListener& Listener()
{
    // Created on first use, so the listener exists whenever it is first set or read.
    static EventListener listener;
    return listener;
}

} // namespace

// Setting an empty listener turns the extra delivery off; Announce then runs only while Qt's
// accessibility is active.
void SetEventListener(EventListener listener) { Listener() = std::move(listener); }

} // namespace table_access

namespace {

void Send(QAccessibleEvent& event)
{
    // The listener sees each event first, even while no screen reader is active; Qt's own delivery
    // follows.
    if (const table_access::EventListener& listener = table_access::Listener())
        listener(event);
    QAccessible::updateAccessibility(&event);
}

using table_access::PlaceCount;

// The next-move panel's title, the name of its reading.
const char* const PanelName = "Automatic Move Detection";

// Declared ahead because each part holds a reference to its table and calls its methods.
class TableAccessible;

// One of the table's parts: a place, or the next-move panel's reading. It
// is no widget of its own; its table gives it everything it says.
class PartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Index 0..PlaceCount-1 shows the place PlaceOfChild gives for it; index PlaceCount is the
    // panel's reading.
    PartAccessible(TableAccessible& table, int index) : table_(table), index_(index) { }

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override;
    QAccessible::Role role() const override { return IsPanel() ? QAccessible::StaticText : QAccessible::ListItem; }
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only places offer the press action; the panel's reading is plain text.
        if (type == QAccessible::ActionInterface && !IsPanel())
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // A place is pressed as Enter presses it.
    QStringList actionNames() const override
    {
        return IsPanel() ? QStringList() : QStringList{QAccessibleActionInterface::pressAction()};
    }
    void doAction(const QString& name) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool IsPanel() const { return index_ == PlaceCount; }
    Place PlaceShown() const { return table_access::PlaceOfChild(index_); }

    TableAccessible& table_;
    int index_;
};

// The table area: its places, and the panel's reading while it is shown.
class TableAccessible : public QAccessibleWidget {
public:
    // PlaceCount + 1 parts are made at once, the panel's included, and registered so Qt gives each
    // an id; the panel part is reported as a child only while the panel is shown.
    explicit TableAccessible(QWidget* area) : QAccessibleWidget(area, QAccessible::List)
    {
        for (int i = 0; i <= PlaceCount; ++i) {
            parts_.push_back(new PartAccessible(*this, i));
            QAccessible::registerAccessibleInterface(parts_.back());
        }
    }
    ~TableAccessible() override
    {
        // After registration Qt holds the parts, so they are removed and deleted through their
        // ids.
        for (PartAccessible* part : parts_)
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(part));
    }

    QWidget* Area() const { return widget(); }
    AccessibleTableSource* Source() const
    {
        // A widget that is not a source, or that does not answer now, gives nullptr; every part
        // then says nothing and reports itself invalid.
        auto* source = dynamic_cast<AccessibleTableSource*>(widget());
        return source && source->Answers() ? source : nullptr;
    }
    bool PanelShown() const
    {
        const AccessibleTableSource* source = Source();
        return source && source->MovesPanelShown();
    }

    // The places first, then the panel's reading while it is shown, then
    // the widgets on the table (its buttons and the deal's label).
    int PartCount() const { return PlaceCount + (PanelShown() ? 1 : 0); }
    int childCount() const override { return PartCount() + QAccessibleWidget::childCount(); }
    QAccessibleInterface* child(int index) const override
    {
        const int parts = PartCount();
        if (index < 0)
            return nullptr;
        // Indexes past the parts go to the widget children: with the panel shown, index PlaceCount
        // + 1 is widget child 0.
        return index < parts ? parts_[index] : QAccessibleWidget::child(index - parts);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const int parts = PartCount();
        for (int i = 0; i < parts; ++i)
            if (parts_[i] == child)
                return i;
        const int widget = QAccessibleWidget::indexOfChild(child);
        // A widget's own index is shifted by the parts count, keeping the same numbering as
        // child().
        return widget < 0 ? -1 : parts + widget;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The widgets lie over the table.
        if (QAccessibleInterface* widget = QAccessibleWidget::childAt(x, y))
            return widget;
        for (int i = 0; i < PartCount(); ++i)
            if (parts_[i]->rect().contains(x, y))
                return parts_[i];
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        const AccessibleTableSource* source = Source();
        if (!source || !widget()->hasFocus())
            return nullptr;
        // A key focus of kind None gives -1, which yields no focus child.
        const int index = table_access::ChildOfPlace(source->KeyFocus());
        return index >= 0 ? parts_[index] : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        // An area without a name of its own is called "Card table".
        if (t == QAccessible::Name && text.isEmpty())
            text = "Card table";
        return text;
    }

private:
    std::vector<PartAccessible*> parts_;
};

// A part lives as long as its table interface and answers only while the source does.
bool PartAccessible::isValid() const { return table_.isValid() && table_.Source(); }

QWindow* PartAccessible::window() const { return table_.window(); }

QAccessibleInterface* PartAccessible::parent() const { return &table_; }

QString PartAccessible::text(QAccessible::Text t) const
{
    const AccessibleTableSource* source = table_.Source();
    if (!source)
        return {};
    if (IsPanel()) {
        if (t == QAccessible::Name)
            return PanelName;
        // The panel's spoken reading serves as both its description and its value.
        if (t == QAccessible::Description || t == QAccessible::Value)
            return source->PanelSpeech();
        return {};
    }
    if (t == QAccessible::Name)
        return QString::fromStdString(game2::PlaceName(PlaceShown()));
    if (t == QAccessible::Description)
        return QString::fromStdString(game2::PlaceCards(source->ShownTable(), PlaceShown()));
    return {};
}

QRect PartAccessible::rect() const
{
    const AccessibleTableSource* source = table_.Source();
    QWidget* area = table_.Area();
    if (!source || !area)
        return {};
    QRect local;
    if (IsPanel()) {
        local = source->PanelBounds();
    } else {
        local = source->PlaceBounds(PlaceShown());
    }
    // Place and panel bounds are in the area's own coordinates; they are mapped to screen
    // coordinates, keeping their size.
    return QRect(area->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::State PartAccessible::state() const
{
    QAccessible::State state;
    const AccessibleTableSource* source = table_.Source();
    // Without a source, and for the panel, the only state given is read-only.
    if (!source || IsPanel()) {
        state.readOnly = true;
        return state;
    }
    state.focusable = true;
    state.selectable = true;
    // A place counts as focused only while the area has keyboard focus and the source's key focus
    // is that place.
    state.focused = table_.Area()->hasFocus() && source->KeyFocus() == PlaceShown();
    state.selected = game2::HeldPlace(source->ShownTable()) == PlaceShown();
    return state;
}

void PartAccessible::doAction(const QString& name)
{
    if (name != QAccessibleActionInterface::pressAction() || IsPanel())
        return;
    // The press goes to the source exactly as pressing the place by key would.
    if (AccessibleTableSource* source = table_.Source())
        source->PressPlace(PlaceShown());
}

QAccessibleInterface* TableFactory(const QString&, QObject* object)
{
    // Every other object gets nullptr, so Qt falls back to its default interfaces.
    if (object && object->isWidgetType() && dynamic_cast<AccessibleTableSource*>(object))
        return new TableAccessible(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

void table_access::InstallFactory()
{
    // The lambda runs on the first call only, so the factory is installed once however often this
    // is called.
    static const bool installed = [] {
        QAccessible::installFactory(TableFactory);
        return true;
    }();
    (void)installed;
}

void TableAnnouncer::Announce(const game2::Table& table, Place focus, bool tableFocused, const QString& panelSpeech)
{
    // Nothing to tell while nobody listens; a screen reader that starts
    // listening later hears what changes from then on.
    if (!QAccessible::isActive() && !table_access::Listener()) {
        // Forgetting resets the remembered state, so once someone listens, each place whose cards
        // differ from "empty" is announced again.
        Forget();
        return;
    }
    QAccessibleInterface* area = QAccessible::queryAccessibleInterface(tableArea_);
    if (!area)
        return;
    const Place held = game2::HeldPlace(table);
    for (int i = 0; i < PlaceCount; ++i) {
        const Place place = table_access::PlaceOfChild(i);
        std::string cards = game2::PlaceCards(table, place);
        // Only places whose card text changed since the last call get a description-changed event.
        if (cards != cards_[i]) {
            QAccessibleEvent changed(area->child(i), QAccessible::DescriptionChanged);
            Send(changed);
        }
        cards_[i] = std::move(cards);
        // Only the old and the new held place differ here: when the held place moves from one
        // column to another, the old one gets SelectionRemove and the new one SelectionAdd.
        if ((place == held) != (place == held_)) {
            QAccessible::State selected;
            selected.selected = true;
            QAccessibleStateChangeEvent changed(area->child(i), selected);
            Send(changed);
            // The desktop's bridge tells a change of the list's selection,
            // where it may pass over the state change.
            QAccessibleEvent selection(area->child(i),
                                       place == held ? QAccessible::SelectionAdd : QAccessible::SelectionRemove);
            Send(selection);
        }
    }
    held_ = held;
    if (panelSpeech != panel_) {
        // The panel's reading appearing or vanishing changes the table's child count, so the
        // list's children are reported reordered.
        if (panel_.isEmpty() || panelSpeech.isEmpty()) {
            // The panel's reading comes or goes with the panel.
            QAccessibleEvent reordered(area, QAccessible::ObjectReorder);
            Send(reordered);
        }
        if (QAccessibleInterface* panel = area->child(PlaceCount)) {
            QAccessibleEvent changed(panel, QAccessible::DescriptionChanged);
            Send(changed);
        }
    }
    panel_ = panelSpeech;
    // The focused place is announced when the area has just gained focus or the key focus moved to
    // another place.
    if (tableFocused && (!focused_ || focus != focus_)) {
        if (QAccessibleInterface* place = area->child(table_access::ChildOfPlace(focus))) {
            QAccessibleEvent focused(place, QAccessible::Focus);
            Send(focused);
        }
    }
    if (tableFocused && !focused_) {
        // The table area has just taken the focus. Qt tells the desktop so
        // only after the area's focus-in, which is where this runs, and a
        // screen reader then reads the table as a whole and leaves unsaid
        // which place has the focus; so the place is told again once the
        // focus change is done.
        QWidget* tableArea = tableArea_;
        // Queued, so it runs after the focus change is finished; the place is looked up again
        // then, since the key focus may have moved by that time.
        QMetaObject::invokeMethod(
            tableArea,
            [tableArea] {
                QAccessibleInterface* table = QAccessible::queryAccessibleInterface(tableArea);
                QAccessibleInterface* place = table ? table->focusChild() : nullptr;
                if (!place)
                    return;
                QAccessibleEvent focused(place, QAccessible::Focus);
                Send(focused);
            },
            Qt::QueuedConnection);
    }
    // The state is stored only now, after every comparison above has used the previous values.
    focus_ = focus;
    focused_ = tableFocused;
}

void TableAnnouncer::Forget()
{
    // "empty" is the text compared against on the next announcement, as if every place had been
    // reported empty.
    cards_.fill("empty");
    held_ = {};
    focus_ = {};
    focused_ = false;
    panel_.clear();
}
