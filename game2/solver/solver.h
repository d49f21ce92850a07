// SPDX-License-Identifier: GPL-3.0-or-later
// The solver: from a table, searches the player's moves under the game's
// rules for a line that wins, and answers one of three ways.
//
// It works on its own copy of the table and touches nothing shared, so it
// may run in a worker thread; a flag set from another thread cancels it.
// Each move of the search is followed by the automatic transfer run to its
// end as the game loop runs it, the hold included.
#pragma once

#include "game2/core/table.h"
#include "game2/solver/solver_move.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace game2::solver {

enum class Verdict {
    Won,     // `line` wins the game
    Lost,    // every position reachable was searched: no line wins
    Unknown, // the time or memory limit, or a cancel, ended the search first
};

struct SolveLimits {
    std::chrono::milliseconds time{1000};
    std::size_t memoryBytes = std::size_t{192} << 20; // the positions kept and their fingerprints
    // At most this many positions, all searches together (0: no bound). A
    // budget of positions answers the same on any machine, however busy,
    // where a time does not: what tests give.
    std::uint64_t positions = 0;
    // A won line is shortened once found (line_shortener.h); off, the line
    // is the search's own.
    bool shortenLine = true;
};

struct SolveResult {
    Verdict verdict = Verdict::Unknown;
    std::vector<SolverMove> line; // with Won: the player's moves, in order
    std::size_t foundLength = 0;  // with Won: the moves of the line as the search found it
    std::uint64_t positions = 0;  // positions searched
    std::chrono::nanoseconds elapsed{0};
    bool cancelled = false;
    // With Unknown: the memory ran out (the limit, or an allocation that
    // failed) in every search before the time did.
    bool outOfMemory = false;
};

// `cancel` may be null; when it turns true the search ends with Unknown.
SolveResult Solve(Table table, const SolveLimits& limits = {}, const std::atomic<bool>* cancel = nullptr);

const char* VerdictName(Verdict verdict); // "won", "lost", "unknown"

} // namespace game2::solver
