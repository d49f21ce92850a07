// SPDX-License-Identifier: GPL-3.0-or-later
// Input on the table that comes while the game is still moving cards of
// its own (the automatic transfers after a move, with their flights) waits
// here in the order it came, and goes on once the table stands still. A
// key typed ahead thus never acts on a table the player has not yet seen
// change, and none is lost.
#pragma once

#include <QString>
#include <Qt>

#include <deque>
#include <functional>

// One key press or mouse event on the table, as its handler takes it.
struct TableInput {
    enum class Kind { Key, Press, Move, Release };
    Kind kind = Kind::Key;
    int key = 0;
    QString text;
    Qt::KeyboardModifiers modifiers;
    Qt::MouseButton button = Qt::NoButton;
    int x = 0;
    int y = 0;
};

class HeldInput {
public:
    // Keeps `input` when the game is busy or earlier input still waits:
    // true when it was kept. A pointer that only passes over the table
    // while nothing waits goes on at once: it moves no card.
    bool Hold(const TableInput& input, bool gameBusy);
    // Hands the waiting input to `deliver`, oldest first, for as long as
    // the game stands still; what remains waits for the next call.
    void Release(const std::function<bool()>& gameBusy, const std::function<void(const TableInput&)>& deliver);
    bool Empty() const { return waiting_.empty(); }

private:
    std::deque<TableInput> waiting_;
    bool releasing_ = false;
};
