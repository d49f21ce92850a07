// SPDX-License-Identifier: GPL-3.0-or-later
// A player's move as the solver names it, and its written form.
//
// A token is `<from><to>`: 1-8 for a Column, a-d for a Room, p for the
// Pile that takes the card. A move of n > 1 cards into an empty Column
// adds `/n` (the answer Yes to "Move more than one card ?"; the bare token
// into an empty Column is the answer No, or a single card). The automatic
// transfers are not written: they follow from the rules.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game2::solver {

enum class PlaceKind : std::uint8_t { Column, Room, Pile };

// Pile index of a parsed token: the token names no Pile, only "the Pile
// that takes the card".
constexpr int AnyPile = -1;

struct SolverMove {
    PlaceKind fromKind = PlaceKind::Column;
    int from = 0; // 0-based Column or Room
    PlaceKind toKind = PlaceKind::Column;
    int to = 0; // 0-based Column, Room or Pile (AnyPile from a token)
    int cards = 1;
    bool toEmptyColumn = false; // the target Column was empty before the move

    bool operator==(const SolverMove&) const = default;
};

std::string FormatMove(const SolverMove& move);

// Tokens separated by single spaces.
std::string FormatLine(const std::vector<SolverMove>& line);

// One token back into a move; nullopt for anything that is not a token.
// The written form does not tell whether a Column target was empty, except
// through `/n`: a bare Column target reads as an occupied Column, and the
// replay looks at the table.
std::optional<SolverMove> ParseMove(std::string_view token);

// Tokens separated by blanks; nullopt when any of them is not a token.
std::optional<std::vector<SolverMove>> ParseLine(std::string_view text);

} // namespace game2::solver
