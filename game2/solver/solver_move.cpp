// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/solver/solver_move.h"

#include "game2/core/place.h"

namespace game2::solver {

namespace {

game2::PlaceKind CoreKind(PlaceKind kind)
{
    switch (kind) {
    case PlaceKind::Column: return game2::PlaceKind::Column;
    case PlaceKind::Room: return game2::PlaceKind::Room;
    case PlaceKind::Pile: return game2::PlaceKind::Pile;
    }
    return game2::PlaceKind::None;
}

// A place's letter is its quick key on the table.
char PlaceLetter(PlaceKind kind, int index) { return game2::QuickKey({CoreKind(kind), index}); }

bool ReadPlace(char c, PlaceKind& kind, int& index)
{
    const std::optional<game2::Place> place = game2::PlaceOfQuickKey(c);
    if (!place)
        return false;
    switch (place->kind) {
    case game2::PlaceKind::Column: kind = PlaceKind::Column; break;
    case game2::PlaceKind::Room: kind = PlaceKind::Room; break;
    case game2::PlaceKind::Pile: kind = PlaceKind::Pile; break;
    case game2::PlaceKind::None: return false;
    }
    index = place->kind == game2::PlaceKind::Pile ? AnyPile : place->index;
    return true;
}

} // namespace

std::string FormatMove(const SolverMove& move)
{
    std::string token{PlaceLetter(move.fromKind, move.from), PlaceLetter(move.toKind, move.to)};
    // Only a move of more than one card into an empty Column gets the `/n` suffix, so four cards
    // give `/4`. A single card, or the answer No, stays a bare two-letter token.
    if (move.toKind == PlaceKind::Column && move.toEmptyColumn && move.cards > 1)
        token += '/' + std::to_string(move.cards);
    return token;
}

std::string FormatLine(const std::vector<SolverMove>& line)
{
    std::string text;
    for (const SolverMove& move : line) {
        if (!text.empty())
            text += ' ';
        text += FormatMove(move);
    }
    return text;
}

std::optional<SolverMove> ParseMove(std::string_view token)
{
    if (token.size() < 2)
        return std::nullopt;
    SolverMove move;
    // A Pile is never a source: a card that went up does not come back, so a token starting with
    // the Pile key is rejected.
    if (!ReadPlace(token[0], move.fromKind, move.from) || move.fromKind == PlaceKind::Pile)
        return std::nullopt;
    if (!ReadPlace(token[1], move.toKind, move.to))
        return std::nullopt;
    if (token.size() == 2)
        return move;
    // "/n": n > 1 cards into an empty Column; a Column holds at most 18.
    if (move.toKind != PlaceKind::Column || token[2] != '/' || token.size() > 5)
        return std::nullopt;
    int n = 0;
    for (char c : token.substr(3)) {
        if (c < '0' || c > '9')
            return std::nullopt;
        n = n * 10 + (c - '0');
    }
    // A size of 3 is a bare `/` with no digits. A leading zero is refused, so "05" is not
    // accepted. The count must lie in 2..18.
    if (token.size() == 3 || n < 2 || n > 18 || token[3] == '0')
        return std::nullopt;
    move.cards = n;
    // The suffix is only written for an empty target Column, so reading it marks the target as
    // empty.
    move.toEmptyColumn = true;
    return move;
}

std::optional<std::vector<SolverMove>> ParseLine(std::string_view text)
{
    std::vector<SolverMove> line;
    std::size_t i = 0;
    // Runs of spaces or tabs separate tokens. Empty or all-blank text gives an empty line, not
    // nullopt.
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t')
            ++end;
        const std::optional<SolverMove> move = ParseMove(text.substr(i, end - i));
        // One bad token rejects the whole line; no partial line is returned.
        if (!move)
            return std::nullopt;
        line.push_back(*move);
        i = end;
    }
    return line;
}

} // namespace game2::solver
