#include "game2/solver/solver.h"

#include "game2/solver/packed_state.h"
#include "game2/solver/position_set.h"
#include "game2/solver/search_state.h"

#include <deque>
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

// The time and the cancel flag are looked at once in this many positions.
constexpr std::uint64_t CheckEvery = 128;

// Best-first search: every position reached is kept once (by fingerprint),
// and the most promising one not yet expanded is expanded next. When no
// position is left to expand, every reachable position was searched.
class Search {
public:
    Search(const SolveLimits& limits, const std::atomic<bool>* cancel)
        : limits_(limits), cancel_(cancel), seen_(limits.memoryBytes),
          deadline_(std::chrono::steady_clock::now() + limits.time)
    {
    }

    SolveResult Run(const SearchState& start)
    {
        SolveResult result;
        result.positions = 1;
        if (start.Won()) {
            result.verdict = Verdict::Won;
            return result;
        }
        start_ = start;
        seen_.Add(FingerprintOf(start));
        Keep(start, NoParent, 0);
        SolverMove moves[MaxMovesPerPosition];
        while (!waiting_.empty()) {
            const std::uint32_t index = waiting_.top().node;
            waiting_.pop();
            const SearchState here = Unpack(nodes_[index].state, start_);
            const int count = ListMoves(here, moves);
            for (int i = 0; i < count; ++i) {
                SearchState next = here;
                PlayMove(next, moves[i]);
                ++result.positions;
                if (next.Won()) {
                    result.verdict = Verdict::Won;
                    result.line = LineTo(index);
                    result.line.push_back(moves[i]);
                    return result;
                }
                if (result.positions % CheckEvery == 0 && Stopped(result))
                    return result;
                const PositionSet::Insert added = seen_.Add(FingerprintOf(next));
                if (added == PositionSet::Insert::Known)
                    continue;
                if (added == PositionSet::Insert::Full || Bytes() > limits_.memoryBytes) {
                    result.outOfMemory = true;
                    return result;
                }
                Keep(next, index, PackMove(moves[i]));
            }
        }
        result.verdict = Verdict::Lost;
        return result;
    }

private:
    void Keep(const SearchState& state, std::uint32_t parent, std::uint32_t move)
    {
        nodes_.push_back({Pack(state), parent, move});
        waiting_.push({Promise(state), static_cast<std::uint32_t>(nodes_.size() - 1)});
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
        return nodes_.size() * sizeof(Node) + waiting_.size() * sizeof(Waiting) * 2 + seen_.Bytes();
    }

    bool Stopped(SolveResult& result) const
    {
        if (cancel_ && cancel_->load(std::memory_order_relaxed)) {
            result.cancelled = true;
            return true;
        }
        return std::chrono::steady_clock::now() >= deadline_;
    }

    const SolveLimits& limits_;
    const std::atomic<bool>* cancel_;
    PositionSet seen_;
    std::chrono::steady_clock::time_point deadline_;
    SearchState start_{};
    std::deque<Node> nodes_;
    std::priority_queue<Waiting> waiting_;
};

int CardsInColumns(const SearchState& s)
{
    int n = 0;
    for (std::uint8_t length : s.length)
        n += length;
    return n;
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
    if (CardsInColumns(start) <= MaxPackedCards)
        result = Search(limits, cancel).Run(start);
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
