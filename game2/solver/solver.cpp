#include "game2/solver/solver.h"

#include "game2/solver/position_set.h"
#include "game2/solver/search_state.h"

namespace game2::solver {

namespace {

// One position on the search path and the moves still to try from it.
struct Frame {
    SearchState state;
    std::uint32_t firstMove; // into the shared move list
    std::uint32_t endMove;
    std::uint32_t nextMove;
};

// The time and the cancel flag are looked at once in this many positions.
constexpr std::uint64_t CheckEvery = 256;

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
        seen_.Add(FingerprintOf(start));
        Push(start);
        while (!path_.empty()) {
            Frame& top = path_.back();
            if (top.nextMove == top.endMove) {
                moves_.resize(top.firstMove);
                path_.pop_back();
                continue;
            }
            const SolverMove move = moves_[top.nextMove++];
            SearchState next = top.state;
            PlayMove(next, move);
            ++result.positions;
            if (next.Won()) {
                result.verdict = Verdict::Won;
                for (const Frame& f : path_)
                    result.line.push_back(moves_[f.nextMove - 1]);
                return result;
            }
            if (result.positions % CheckEvery == 0 && Stopped(result))
                return result;
            const PositionSet::Insert added = seen_.Add(FingerprintOf(next));
            if (added == PositionSet::Insert::Known)
                continue;
            if (added == PositionSet::Insert::Full || PathBytes() + seen_.Bytes() > limits_.memoryBytes) {
                result.outOfMemory = true;
                return result;
            }
            Push(next);
        }
        result.verdict = Verdict::Lost;
        return result;
    }

private:
    void Push(const SearchState& state)
    {
        const auto first = static_cast<std::uint32_t>(moves_.size());
        moves_.resize(first + MaxMovesPerPosition);
        const int count = ListMoves(state, moves_.data() + first);
        moves_.resize(first + count);
        path_.push_back({state, first, first + static_cast<std::uint32_t>(count), first});
    }

    std::size_t PathBytes() const
    {
        return path_.capacity() * sizeof(Frame) + moves_.capacity() * sizeof(SolverMove);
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
    std::vector<Frame> path_;
    std::vector<SolverMove> moves_;
};

} // namespace

SolveResult Solve(Table table, const SolveLimits& limits, const std::atomic<bool>* cancel)
{
    const auto started = std::chrono::steady_clock::now();
    // The game loop runs the automatic transfer before the player's next
    // move, unless it is held.
    SearchState start = ToSearchState(table);
    RunAutoTransfer(start);
    SolveResult result = Search(limits, cancel).Run(start);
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
