// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/session/solver_help.h"

#include "game2/core/auto_transfer.h"
#include "game2/core/deal.h"
#include "game2/core/moves.h"
#include "game2/session/hint_line.h"

#include <QLoggingCategory>

#include <chrono>
#include <limits>

namespace {

// How long a hint may search before it says it has no answer in time.
constexpr std::chrono::milliseconds HintLimit{2000};

// How long the solver may take over one deal when "Winnable deals only"
// looks for a deal: a deal it cannot decide in that time is passed over.
constexpr std::chrono::milliseconds WinnableSearchLimit{1000};

// A winning line the game's own move path refuses is a fault of the
// solver's rules: said here, where the tests listen for it.
Q_LOGGING_CATEGORY(HintFaults, "tarvola.hint")

} // namespace

SolverHelp::SolverHelp(GameView& view, TableDrawing& drawing, const game2::CardLayout& layout,
                       std::function<bool()> playing)
    : view_(view), drawing_(drawing), layout_(layout), playing_(std::move(playing))
{
}

void SolverHelp::Cancel()
{
    seeking_ = false;
    found_ = nullptr;
    solver_.Cancel();
}

void SolverHelp::ForgetHint()
{
    hintLine_.clear();
    hintTables_.clear();
}

void SolverHelp::Hint(const game2::Table& table)
{
    // The search starts from the table as it lies, a card held put back.
    const bool holding = table.SelectState != game2::Selection::None;
    game2::Table copy = table;
    if (holding)
        game2::Deselect(copy);
    // The transfers the game loop has still to make come first: the line
    // starts from the table they leave.
    game2::TransferAll(copy);
    // A player who follows the last line gets its next move; anything else
    // (a card held, a table the line never led to, such as one an undo
    // brought back with its transfers held) is searched afresh.
    if (!holding)
        for (std::size_t step = 0; step < hintTables_.size() && step < hintLine_.size(); ++step)
            if (game2::SameHintStart(copy, hintTables_[step])) {
                ShowHintMove(step);
                return;
            }
    hintLine_.clear();
    hintTables_.assign(1, copy);
    solver_.Start(copy, HintLimit, [this](const game2::solver::SolveResult& result) { ShowHint(result); });
}

void SolverHelp::ShowHint(const game2::solver::SolveResult& result)
{
    using game2::solver::Verdict;
    if (!playing_())
        return;
    if (result.verdict == Verdict::Lost || (result.verdict == Verdict::Won && result.line.empty())) {
        view_.SetStatusText(StatusPanel::Right, "Hint: no winning line from here.");
        return;
    }
    // The tables the line leads to, move by move, as the game plays it. A
    // line the game refuses is no answer.
    std::optional<std::vector<game2::Table>> tables;
    if (result.verdict == Verdict::Won) {
        tables = game2::ReplayHintLine(hintTables_.front(), layout_, result.line);
        if (!tables)
            qCCritical(HintFaults, "the game refuses a move of the solver's winning line %s",
                       game2::solver::FormatLine(result.line).c_str());
    }
    if (!tables) {
        ForgetHint();
        view_.SetStatusText(StatusPanel::Right, "Hint: no answer in time.");
        return;
    }
    hintLine_ = result.line;
    hintTables_ = std::move(*tables);
    ShowHintMove(0);
}

void SolverHelp::ShowHintMove(std::size_t step)
{
    const game2::solver::SolverMove& move = hintLine_[step];
    const game2::Table& before = hintTables_[step];
    const game2::Place from = game2::HintPlace(move.fromKind, move.from);
    const game2::Place to = game2::HintTarget(before, move);
    QString text = QString::fromStdString("Hint: " + game2::PlaceName(from) + " -> " + game2::PlaceName(to));
    if (move.cards > 1)
        text += QString(" (%1 cards)").arg(move.cards);
    view_.SetStatusText(StatusPanel::Right, text);
    drawing_.FlashHint(from, move.cards, to);
}

void SolverHelp::SeekWinnableDeal(std::uint32_t first, const int (&pileSuits)[game2::PileCount],
                                  std::function<void(std::uint32_t)> found)
{
    seeking_ = true;
    found_ = std::move(found);
    for (int i = 0; i < game2::PileCount; ++i)
        seekSuits_[i] = pileSuits[i];
    SeekFrom(first);
}

void SolverHelp::SeekFrom(std::uint32_t number)
{
    // Each deal is laid out as the game lays it and searched on the worker
    // thread; each answer asks for the next number or hands on the one
    // found. Nothing waits for it, so Cancel simply ends the search.
    const game2::Table trial = game2::NumberedTable(number, layout_, seekSuits_);
    solver_.Start(trial, WinnableSearchLimit, [this, number](const game2::solver::SolveResult& result) {
        if (!seeking_)
            return;
        const bool won = result.verdict == game2::solver::Verdict::Won;
        if (!won && number != std::numeric_limits<std::uint32_t>::max()) {
            SeekFrom(number + 1);
            return;
        }
        seeking_ = false;
        const std::function<void(std::uint32_t)> found = std::move(found_);
        found_ = nullptr;
        if (found)
            found(number);
    });
}
