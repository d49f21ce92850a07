// SPDX-License-Identifier: GPL-3.0-or-later
// What the table tells a screen reader, heard by a test while it listens.
#pragma once

#include "game2/accessibility/table_accessible.h"

#include <QAccessible>

#include <set>
#include <string>

// The events the table sends the screen reader while it lives, as "kind:
// name".
class HeardEvents {
public:
    HeardEvents()
    {
        table_access::SetEventListener([this](QAccessibleEvent& event) { Hear(&event); });
    }
    ~HeardEvents() { table_access::SetEventListener({}); }
    HeardEvents(const HeardEvents&) = delete;
    HeardEvents& operator=(const HeardEvents&) = delete;

    std::multiset<std::string> Take()
    {
        std::multiset<std::string> taken;
        taken.swap(events_);
        return taken;
    }

private:
    void Hear(QAccessibleEvent* event)
    {
        QAccessibleInterface* about = event->accessibleInterface();
        if (!about)
            return;
        const std::string name = about->text(QAccessible::Name).toStdString();
        switch (event->type()) {
        case QAccessible::DescriptionChanged: events_.insert("description: " + name); break;
        case QAccessible::Focus: events_.insert("focus: " + name); break;
        case QAccessible::StateChanged:
            if (static_cast<QAccessibleStateChangeEvent*>(event)->changedStates().selected)
                events_.insert("selected: " + name);
            break;
        default: break;
        }
    }

    std::multiset<std::string> events_;
};
