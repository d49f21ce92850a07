// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/solver/solver.h"

#include "game2/solver/line_shortener.h"
#include "game2/solver/packed_state.h"
#include "game2/solver/position_set.h"
#include "game2/solver/search_state.h"

#include <deque>
#include <memory>
#include <new>
#include <optional>
#include <queue>

namespace game2::solver {

namespace {

// A position reached, with the move that reached it from its parent.
struct Node {
    PackedState state;
    std::uint32_t parent;
    std::uint32_t move;
};

constexpr std::uint32_t NoParent = 0xFFFFFFFF;

// Positions waiting to be expanded, the most promising first; among equals
// the one reached last, so that a promising line is followed to its end.
struct Waiting {
    int promise;
    std::uint32_t node;
    bool operator<(const Waiting& other) const
    {
        return promise != other.promise ? promise < other.promise : node < other.node;
    }
};

// How a search orders the positions it waits to expand: by their promise,
// less a cost for each move of the line that reached them, so that a short
// line to a promising position comes before a long one. A move to a Pile
// costs more than the card's place there is worth: the automatic transfer
// sends cards up for nothing, and a line that leaves the cards to it
// instead of sending them up one by one is the shorter.
struct Weighing {
    PromiseWeights promise;
    int perMove;     // each move to a Column or a Room
    int perPileMove; // each move to a Pile
    // The search takes its first turn once all have reached this many
    // positions together.
    std::uint64_t joinsAfter;
};

// Searches that weigh positions differently get stuck on different deals:
// they take turns, and the first to decide answers. Every one of them
// searches all moves, so any of them that runs out of positions has
// searched the whole reachable space. The last three weigh as the first
// three but count no cost for the line: their lines are longer, but on
// some deals they decide far sooner. They join late, so that the many
// deals the first three decide quickly keep their short lines.
constexpr Weighing Portfolio[] = {
    {{40, 40, 80, 4, 1, 10}, 5, 50, 0},    // free places weigh as much as cards up
    {{40, 12, 25, 4, 1, 6}, 5, 50, 0},     // cards up first
    {{80, 30, 60, 8, 2, 12}, 10, 100, 0},  // cards up first, order in the Columns more
    {{40, 40, 80, 4, 1, 10}, 0, 0, 20000}, // the same three without costs, late
    {{40, 12, 25, 4, 1, 6}, 0, 0, 20000},  {{80, 30, 60, 8, 2, 12}, 0, 0, 20000},
};
constexpr int PortfolioSize = sizeof Portfolio / sizeof Portfolio[0];

// Positions one search expands before the next takes its turn.
constexpr int Turn = 64;

// Best-first search: every position reached is kept once (by fingerprint),
// and the most promising one not yet expanded is expanded next. When no
// position is left to expand, every reachable position was searched.
class Search {
public:
    Search(const SearchState& start, const Weighing& weights, std::size_t memoryBytes)
        : weights_(weights), memoryBytes_(memoryBytes), seen_(memoryBytes), start_(start)
    {
        seen_.Add(FingerprintOf(start));
        Keep(start, NoParent, 0, 0);
    }

    // Expands up to `count` positions; a verdict when the search is over
    // (Won with its line, Lost, or Unknown when its memory is full).
    std::optional<SolveResult> Expand(int count)
    {
        SolverMove moves[MaxMovesPerPosition];
        for (int n = 0; n < count; ++n) {
            if (waiting_.empty()) {
                SolveResult lost;
                lost.verdict = Verdict::Lost;
                return lost;
            }
            const Waiting top = waiting_.top();
            const std::uint32_t index = top.node;
            waiting_.pop();
            const SearchState here = Unpack(nodes_[index].state, start_);
            // The cost of the line to here, from its place in the queue:
            // kept there rather than beside each position.
            const int cost = Promise(here, weights_.promise) - top.promise;
            const int moveCount = ListMoves(here, moves);
            for (int i = 0; i < moveCount; ++i) {
                SearchState next = here;
                PlayMove(next, moves[i]);
                ++positions_;
                if (next.Won()) {
                    SolveResult won;
                    won.verdict = Verdict::Won;
                    won.line = LineTo(index);
                    won.line.push_back(moves[i]);
                    return won;
                }
                const PositionSet::Insert added = seen_.Add(FingerprintOf(next));
                if (added == PositionSet::Insert::Known)
                    continue;
                if (added == PositionSet::Insert::Full || Bytes() > memoryBytes_) {
                    SolveResult full;
                    full.outOfMemory = true;
                    return full;
                }
                Keep(next, index, PackMove(moves[i]),
                     cost + (moves[i].toKind == PlaceKind::Pile ? weights_.perPileMove : weights_.perMove));
            }
        }
        return std::nullopt;
    }

    std::uint64_t Positions() const { return positions_; }

private:
    // `cost`: of the line from the start to `state`.
    void Keep(const SearchState& state, std::uint32_t parent, std::uint32_t move, int cost)
    {
        nodes_.push_back({Pack(state), parent, move});
        waiting_.push({Promise(state, weights_.promise) - cost, static_cast<std::uint32_t>(nodes_.size() - 1)});
    }

    std::vector<SolverMove> LineTo(std::uint32_t index) const
    {
        std::vector<SolverMove> line;
        for (; nodes_[index].parent != NoParent; index = nodes_[index].parent)
            line.push_back(UnpackMove(nodes_[index].move));
        return {line.rbegin(), line.rend()};
    }

    std::size_t Bytes() const
    {
        // The queue's vector may hold twice what it uses.
        return nodes_.size() * sizeof(Node) + waiting_.size() * sizeof(Waiting) * 2 + seen_.Bytes();
    }

    const Weighing weights_;
    const std::size_t memoryBytes_;
    PositionSet seen_;
    const SearchState start_;
    std::deque<Node> nodes_;
    std::priority_queue<Waiting> waiting_;
    std::uint64_t positions_ = 0; // positions reached, the start not counted
};

int CardsInColumns(const SearchState& s)
{
    int n = 0;
    for (std::uint8_t length : s.length)
        n += length;
    return n;
}

SolveResult SearchAll(const SearchState& start, const SolveLimits& limits, const std::atomic<bool>* cancel,
                      std::chrono::steady_clock::time_point deadline)
{
    SolveResult result;
    if (start.Won()) {
        result.verdict = Verdict::Won;
        result.positions = 1;
        return result;
    }
    std::unique_ptr<Search> searches[PortfolioSize];
    for (int i = 0; i < PortfolioSize; ++i)
        searches[i] = std::make_unique<Search>(start, Portfolio[i], limits.memoryBytes / PortfolioSize);
    auto positions = [&] {
        std::uint64_t sum = 1; // the start
        for (const auto& s : searches)
            if (s)
                sum += s->Positions();
        return sum;
    };
    // A late search joins early when those before it have all run out of
    // memory.
    auto earlierRunning = [&](int late) {
        for (int i = 0; i < PortfolioSize; ++i)
            if (searches[i] && Portfolio[i].joinsAfter < Portfolio[late].joinsAfter)
                return true;
        return false;
    };
    std::uint64_t dropped = 0; // positions of searches whose memory ran out
    int running = PortfolioSize;
    for (;;) {
        for (int i = 0; i < PortfolioSize; ++i) {
            std::unique_ptr<Search>& search = searches[i];
            if (!search || (positions() + dropped < Portfolio[i].joinsAfter && earlierRunning(i)))
                continue;
            std::optional<SolveResult> done;
            try {
                done = search->Expand(Turn);
            } catch (const std::bad_alloc&) {
                // A container that could not grow: the same as a full
                // budget, for this search only.
                done.emplace();
                done->outOfMemory = true;
            }
            if (!done)
                continue;
            if (done->outOfMemory) {
                // The others go on in the memory they have.
                dropped += search->Positions();
                search.reset();
                if (--running > 0)
                    continue;
            }
            done->positions = positions() + dropped;
            return *done;
        }
        if (cancel && cancel->load(std::memory_order_relaxed)) {
            result.cancelled = true;
            break;
        }
        if (std::chrono::steady_clock::now() >= deadline)
            break;
        if (limits.positions != 0 && positions() + dropped >= limits.positions)
            break;
    }
    result.positions = positions() + dropped;
    return result;
}

} // namespace

SolveResult Solve(Table table, const SolveLimits& limits, const std::atomic<bool>* cancel)
{
    const auto started = std::chrono::steady_clock::now();
    // The game loop runs the automatic transfer before the player's next
    // move, unless it is held.
    SearchState start = ToSearchState(table);
    RunAutoTransfer(start);
    SolveResult result;
    if (CardsInColumns(start) <= MaxPackedCards) {
        try {
            result = SearchAll(start, limits, cancel, started + limits.time);
            result.foundLength = result.line.size();
            if (result.verdict == Verdict::Won && limits.shortenLine) {
                try {
                    result.line = ShortenLine(start, result.line);
                } catch (const std::bad_alloc&) {
                    // The line as found wins all the same.
                }
            }
        } catch (const std::bad_alloc&) {
            // Not even the searches' first tables could be had.
            result = SolveResult{};
            result.outOfMemory = true;
        }
    }
    result.elapsed = std::chrono::steady_clock::now() - started;
    return result;
}

const char* VerdictName(Verdict verdict)
{
    switch (verdict) {
    case Verdict::Won: return "won";
    case Verdict::Lost: return "lost";
    case Verdict::Unknown: return "unknown";
    }
    return "unknown";
}

} // namespace game2::solver
