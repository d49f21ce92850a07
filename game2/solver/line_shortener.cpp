// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/solver/line_shortener.h"

#include "game2/solver/card_move.h"

#include <cstddef>
#include <optional>
#include <unordered_map>

namespace game2::solver {

namespace {

constexpr std::size_t None = static_cast<std::size_t>(-1);

// How many later moves of the same card are tried together with a move
// left out: a card that went somewhere and moved on usually did so in one
// of its next few moves.
constexpr int SameCardPartners = 3;

// Moves of the rest of the line that may drop out of a replay because they
// can no longer be made (their card already lies elsewhere, or their target
// is gone), the replay still counting as a win. More than one costs much
// work for little.
constexpr int MovesDroppedPerReplay = 1;

struct FingerprintHash {
    std::size_t operator()(const Fingerprint& f) const { return static_cast<std::size_t>(f.a ^ (f.b << 1)); }
};
struct FingerprintEqual {
    bool operator()(const Fingerprint& x, const Fingerprint& y) const { return x.a == y.a && x.b == y.b; }
};

class Shortener {
public:
    Shortener(const SearchState& start, const std::vector<SolverMove>& line, std::uint64_t maxPlays) : plays_(maxPlays)
    {
        states_.push_back(start);
        for (const SolverMove& m : line) {
            steps_.push_back(DescribeMove(states_.back(), m));
            moves_.push_back(m);
            SearchState next = states_.back();
            PlayMove(next, m);
            states_.push_back(next);
        }
    }

    bool Wins() const { return states_.back().Won(); }

    void Run()
    {
        bool changed = true;
        while (changed && plays_ > 0) {
            changed = Shortcuts();
            changed = LeaveOut() || changed;
        }
    }

    const std::vector<SolverMove>& Line() const { return moves_; }

private:
    // Where one move from a position reaches a position further on the
    // line than the next (or wins), the moves between go.
    bool Shortcuts()
    {
        bool changed = false;
        IndexPositions();
        SolverMove moves[MaxMovesPerPosition];
        for (std::size_t i = 0; i + 1 < steps_.size() && plays_ > 0; ++i) {
            const int count = ListMoves(states_[i], moves);
            std::size_t reach = i + 1;
            std::optional<SolverMove> best;
            SearchState bestState{};
            for (int k = 0; k < count && plays_ > 0; ++k) {
                SearchState next = states_[i];
                PlayMove(next, moves[k]);
                --plays_;
                const std::size_t at = next.Won() ? steps_.size() : IndexOf(next);
                if (at != None && at > reach) {
                    reach = at;
                    best = moves[k];
                    bestState = next;
                }
            }
            // The position reached equals the one on the line up to which
            // Column or Room holds what: the rest of the line goes on from
            // it by its cards.
            if (!best || !PlayOn(bestState, reach, None, nullptr))
                continue;
            tail_.insert(tail_.begin(), {DescribeMove(states_[i], *best), *best, bestState});
            Splice(i);
            IndexPositions();
            changed = true;
        }
        return changed;
    }

    // Moves left out one at a time; or a move and one of the next moves of
    // the same card left out together, or the first carried out with the
    // later one's target, where the rest of the line still wins.
    bool LeaveOut()
    {
        bool changed = false;
        for (std::size_t i = 0; i < steps_.size() && plays_ > 0;) {
            bool cut = PlayOn(states_[i], i + 1, None, nullptr);
            int partners = 0;
            for (std::size_t j = i + 1; !cut && j < steps_.size() && partners < SameCardPartners && plays_ > 0; ++j) {
                if (steps_[j].card != steps_[i].card)
                    continue;
                ++partners;
                cut = PlayOn(states_[i], i + 1, j, nullptr) || PlayOn(states_[i], i + 1, j, &steps_[j]);
            }
            if (cut) {
                Splice(i);
                changed = true;
            } else {
                ++i;
            }
        }
        return changed;
    }

    // Plays the line's moves from `from` on by their cards, from `state`,
    // leaving out move `skip`, into tail_; `first`, when given, is played
    // before them. True when the moves win.
    bool PlayOn(SearchState state, std::size_t from, std::size_t skip, const CardMove* first)
    {
        tail_.clear();
        dropped_ = 0;
        if (first && !Play(state, *first))
            return false;
        for (std::size_t k = from; k < steps_.size() && !state.Won(); ++k)
            if (k != skip && !Play(state, steps_[k]))
                return false;
        return state.Won();
    }

    // False when the replay cannot go on.
    bool Play(SearchState& state, const CardMove& step)
    {
        // The automatic transfer sent the card up already.
        if (step.target == CardMove::Target::Pile && (state.up >> step.card & 1) != 0)
            return true;
        if (plays_ == 0)
            return false;
        const std::optional<SolverMove> move = FindMove(state, step);
        if (!move)
            return dropped_++ < MovesDroppedPerReplay;
        PlayMove(state, *move);
        --plays_;
        tail_.push_back({step, *move, state});
        return true;
    }

    // The line from move `at` on becomes tail_.
    void Splice(std::size_t at)
    {
        steps_.resize(at);
        moves_.resize(at);
        states_.resize(at + 1);
        for (const Played& p : tail_) {
            steps_.push_back(p.step);
            moves_.push_back(p.move);
            states_.push_back(p.after);
        }
    }

    void IndexPositions()
    {
        positions_.clear();
        for (std::size_t i = 0; i < states_.size(); ++i)
            positions_[FingerprintOf(states_[i])] = i;
    }

    std::size_t IndexOf(const SearchState& state) const
    {
        const auto found = positions_.find(FingerprintOf(state));
        return found == positions_.end() ? None : found->second;
    }

    struct Played {
        CardMove step;
        SolverMove move;
        SearchState after;
    };

    std::uint64_t plays_; // moves the shortening may still play
    int dropped_ = 0;     // moves the replay under way left out
    std::vector<CardMove> steps_;
    std::vector<SolverMove> moves_;
    std::vector<SearchState> states_; // before each move, and the won end
    std::vector<Played> tail_;
    std::unordered_map<Fingerprint, std::size_t, FingerprintHash, FingerprintEqual> positions_;
};

} // namespace

std::vector<SolverMove> ShortenLine(const SearchState& start, const std::vector<SolverMove>& line,
                                    std::uint64_t maxPlays)
{
    Shortener shortener(start, line, maxPlays);
    if (!shortener.Wins())
        return line;
    shortener.Run();
    return shortener.Line();
}

} // namespace game2::solver
