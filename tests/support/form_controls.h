// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's controls for tests, found by the objectName the window
// layout (form1.ui) or the window gives them: "BitBtn1", "NewGame1",
// "Timer1", "DealLabel"...
#pragma once

#include <QList>
#include <QObject>
#include <QString>

namespace tests {

// The one child of `form` of type T named `name`; null (and the test fails
// on it) when there is none or more than one.
template <typename T> T* Control(const QObject& form, const char* name)
{
    const QList<T*> found = form.findChildren<T*>(QString::fromLatin1(name));
    return found.size() == 1 ? found.front() : nullptr;
}

} // namespace tests
