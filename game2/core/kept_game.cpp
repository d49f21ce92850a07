// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/core/kept_game.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>

namespace game2 {

namespace {

// A rank is its index in RankLetters and a suit is its index in SuitLetters, so PutCard writes a
// card as two letters and ParseCard reads them back with find.
constexpr std::string_view RankLetters = "A23456789TJQK";
constexpr std::string_view SuitLetters = "HDSC";
// Written in place of NoPositionCard, an empty Room, Pile or Column slot.
constexpr std::string_view NoCardText = "--";
// The position of a letter here is the kind index that ParsePlace maps to a PlaceKind and to the
// count of places it checks.
constexpr std::string_view PlaceLetters = "CRP"; // Column, Room, Pile
// Longer than any game is played: a kept time beyond it is no time.
constexpr double LongestPlayingSeconds = 1e9;

// ---- writing ----

void PutCard(std::string& out, int card)
{
    if (card == NoPositionCard) {
        out += NoCardText;
        return;
    }
    // Example: card 45 (rank 11, suit 1) is written as "QD".
    out += RankLetters[static_cast<std::size_t>(CardRank(card))];
    out += SuitLetters[static_cast<std::size_t>(CardSuit(card))];
}

std::string PositionText(const TablePosition& p)
{
    // Builds the seven blank-separated parts that ParsePosition reads back: the Columns joined by
    // '/', the Rooms, the Piles, the thirteen marks, then NextRank, CardsLeft and the hold flag.
    std::string out;
    for (int k = 0; k < ColumnCount; ++k) {
        if (k > 0)
            out += '/';
        // A Column's cards end at its first NoPositionCard or after ColumnSlots. An empty Column
        // writes nothing, so two slashes meet.
        for (int s = 0; s < ColumnSlots && p.columns[k][s] != NoPositionCard; ++s)
            PutCard(out, p.columns[k][s]);
    }
    out += ' ';
    // Every Room and Pile is written, empty ones as "--", so these parts have a fixed length,
    // which ParseCards checks with exact.
    for (std::int8_t card : p.rooms)
        PutCard(out, card);
    out += ' ';
    for (std::int8_t card : p.piles)
        PutCard(out, card);
    out += ' ';
    for (std::uint8_t mark : p.rankComplete)
        out += mark ? '1' : '0';
    // Example: NextRank 2, 40 cards left and no hold write " 2 40 0".
    out +=
        ' ' + std::to_string(p.nextRank) + ' ' + std::to_string(p.cardsLeft) + ' ' + (p.autoTransferHeld ? '1' : '0');
    return out;
}

char PlaceLetter(PlaceKind kind)
{
    switch (kind) {
    case PlaceKind::Column: return 'C';
    case PlaceKind::Room: return 'R';
    case PlaceKind::Pile: return 'P';
    case PlaceKind::None: break;
    }
    // Written for no place, which ParsePlace refuses when the text is read back.
    return '?';
}

std::string MoveText(const HistoryMove& move)
{
    // Places are counted from 1: one card from Column index 2 to Room index 0 writes "C3-R1/1".
    return PlaceLetter(move.from.kind) + std::to_string(move.from.index + 1) + '-' + PlaceLetter(move.to.kind) +
        std::to_string(move.to.index + 1) + '/' + std::to_string(move.cards);
}

void PutSteps(std::string& out, const char* name, const std::vector<HistoryStep>& steps, bool lastFirst)
{
    // The count line comes first. ParseSteps reads it and then requires each numbered line up to
    // that count.
    out += std::string(name) + "Steps=" + std::to_string(steps.size()) + '\n';
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // With lastFirst the vector is written back to front, still numbered from 1. Redo uses
        // this, so Redo1 is the step the vector holds last, and ParseGame reverses the steps again
        // on reading.
        const HistoryStep& step = lastFirst ? steps[steps.size() - 1 - i] : steps[i];
        out += name + std::to_string(i + 1) + '=' + MoveText(step.move) + ' ' + PositionText(step.before) + '\n';
    }
}

// ---- reading ----

// A fault found while reading; the reading stops at the first.
struct Fault {
    std::string text;
};

template <typename Number> Number ParseNumber(std::string_view text, const std::string& what)
{
    Number value{};
    // The whole text must be one number: empty text, a failed conversion or characters after the
    // number each raise a Fault naming `what`. For example, "12a" stops at 'a' and fails. For
    // double, from_chars reads a point whatever the locale, matching how KeptGameText writes the
    // time.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw Fault{what + " is not a number"};
    return value;
}

int ParseCard(std::string_view text, const std::string& where)
{
    if (text == NoCardText)
        return NoPositionCard;
    // ParseCards always passes exactly two characters. The result inverts PutCard: "TS" gives 9 *
    // 4 + 2 = 38.
    const std::size_t rank = RankLetters.find(text[0]);
    const std::size_t suit = SuitLetters.find(text[1]);
    if (rank == std::string_view::npos || suit == std::string_view::npos)
        throw Fault{where + " holds '" + std::string(text) + "', which is no card"};
    return static_cast<int>(rank * 4 + suit);
}

// The cards of `text`, two characters each, into `places`.
template <std::size_t N>
void ParseCards(std::string_view text, std::int8_t (&places)[N], const std::string& where, bool exact)
{
    // An odd length or more than N cards fails. With exact the text must fill all N places (Rooms
    // and Piles); without it a Column may be shorter, and the places past the text are left
    // untouched.
    if (text.size() % 2 != 0 || text.size() > 2 * N || (exact && text.size() != 2 * N))
        throw Fault{where + " is not " + (exact ? std::to_string(N) : "up to " + std::to_string(N)) + " cards"};
    for (std::size_t i = 0; i < text.size() / 2; ++i)
        places[i] = static_cast<std::int8_t>(ParseCard(text.substr(2 * i, 2), where));
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    // Empty parts are kept: "a//b" split on '/' gives "a", "", "b", and empty text gives one empty
    // part, so an empty Column stays a part of its own.
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

TablePosition ParsePosition(std::string_view text, const std::string& where)
{
    // Splitting on single blanks means a doubled blank yields an empty part and so a count other
    // than seven.
    const std::vector<std::string_view> parts = Split(text, ' ');
    if (parts.size() != 7)
        throw Fault{where + " does not have the seven parts of a table"};
    const std::vector<std::string_view> columns = Split(parts[0], '/');
    if (columns.size() != ColumnCount)
        throw Fault{where + " does not have eight Columns"};
    TablePosition p;
    for (int k = 0; k < ColumnCount; ++k)
        ParseCards(columns[static_cast<std::size_t>(k)], p.columns[k], where + ", Column " + std::to_string(k + 1),
                   false);
    ParseCards(parts[1], p.rooms, where + ", the Rooms", true);
    ParseCards(parts[2], p.piles, where + ", the Piles", true);
    // Exactly thirteen characters, each '0' or '1'.
    if (parts[3].size() != RankCount || parts[3].find_first_not_of("01") != std::string_view::npos)
        throw Fault{where + ", the complete ranks, is not thirteen 0 or 1"};
    for (int r = 0; r < RankCount; ++r)
        p.rankComplete[r] = parts[3][static_cast<std::size_t>(r)] == '1' ? 1 : 0;
    // These two are checked here only for being numbers; their values are left to PositionFault.
    p.nextRank = ParseNumber<int>(parts[4], where + ", the next rank,");
    p.cardsLeft = ParseNumber<int>(parts[5], where + ", the cards left,");
    if (parts[6] != "0" && parts[6] != "1")
        throw Fault{where + ", the hold, is not 0 or 1"};
    p.autoTransferHeld = parts[6] == "1";
    return p;
}

Place ParsePlace(std::string_view text, const std::string& where)
{
    // Empty text finds no letter instead of reading text[0]. The letter's index chooses both the
    // kind and the count of such places.
    const std::size_t kind = text.empty() ? std::string_view::npos : PlaceLetters.find(text[0]);
    if (kind == std::string_view::npos)
        throw Fault{where + " names no place"};
    const int number = ParseNumber<int>(text.substr(1), where + "'s place");
    const int count = kind == 0 ? ColumnCount : kind == 1 ? RoomCount : PileCount;
    if (number < 1 || number > count)
        throw Fault{where + " names no place"};
    const PlaceKind kinds[3] = {PlaceKind::Column, PlaceKind::Room, PlaceKind::Pile};
    // The number is counted from 1: "R4" gives kind 1 and Room index 3.
    return {kinds[kind], number - 1};
}

HistoryStep ParseStep(std::string_view text, const std::string& where)
{
    // The move is everything before the first blank, and the position is everything after it.
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos)
        throw Fault{where + " has no move and table"};
    const std::string_view move = text.substr(0, blank);
    const std::size_t dash = move.find('-');
    const std::size_t slash = move.find('/');
    // A move needs a '-' before a '/', as MoveText writes it. The source lies before the dash, the
    // target between the dash and the slash, and the count after the slash.
    if (dash == std::string_view::npos || slash == std::string_view::npos || slash < dash)
        throw Fault{where + "'s move is not written as a move"};
    HistoryStep step;
    step.move.from = ParsePlace(move.substr(0, dash), where);
    step.move.to = ParsePlace(move.substr(dash + 1, slash - dash - 1), where);
    step.move.cards = ParseNumber<int>(move.substr(slash + 1), where + "'s count of cards");
    step.before = ParsePosition(text.substr(blank + 1), where);
    return step;
}

// Holds name to value views into the text passed to the constructor, so that text must outlive the
// Fields. Fields that are never asked for by name are never looked at, which is how unknown fields
// are skipped.
class Fields {
public:
    explicit Fields(std::string_view text)
    {
        std::size_t lineNumber = 0;
        for (std::string_view line : Split(text, '\n')) {
            ++lineNumber;
            // A trailing '\r' is dropped, so a file with CRLF line ends reads the same.
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            // The first line must equal KeptGameTitle exactly. Blank lines after it are skipped,
            // so a final newline does no harm.
            if (lineNumber == 1) {
                if (line != KeptGameTitle)
                    throw Fault{"it is not a game kept by this program"};
                continue;
            }
            if (line.empty())
                continue;
            const std::size_t equals = line.find('=');
            // A line without '=' or with an empty name is refused. The value runs to the end of
            // the line and may itself contain '='.
            if (equals == std::string_view::npos || equals == 0)
                throw Fault{"line " + std::to_string(lineNumber) + " is not a named value"};
            const std::string name(line.substr(0, equals));
            // emplace does not replace an existing name, so a repeated name is reported instead of
            // one of its values silently winning.
            if (!values_.emplace(name, line.substr(equals + 1)).second)
                throw Fault{"'" + name + "' is there twice"};
        }
    }

    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    std::string_view Get(const std::string& name) const
    {
        const auto found = values_.find(name);
        if (found == values_.end())
            throw Fault{"'" + name + "' is missing"};
        return found->second;
    }

private:
    std::map<std::string, std::string_view> values_;
};

std::vector<HistoryStep> ParseSteps(const Fields& fields, const std::string& name, std::size_t most)
{
    const std::string countName = name + "Steps";
    // A missing count field means no steps at all.
    if (!fields.Has(countName))
        return {};
    const auto count = ParseNumber<std::size_t>(fields.Get(countName), "'" + countName + "'");
    // The count is capped before any step is read or any memory is reserved. Each of name1 to
    // nameCount must then exist; lines numbered past the count are ignored.
    if (count > most)
        throw Fault{"'" + countName + "' is more than " + std::to_string(MoveHistory::MostSteps) + " moves"};
    std::vector<HistoryStep> steps;
    steps.reserve(count);
    for (std::size_t i = 1; i <= count; ++i) {
        const std::string stepName = name + std::to_string(i);
        steps.push_back(ParseStep(fields.Get(stepName), "'" + stepName + "'"));
    }
    return steps;
}

void ParsePileSuits(std::string_view text, int (&suits)[PileCount])
{
    if (text.size() != PileCount)
        throw Fault{"'PileSuits' does not name four suits"};
    // Each of the four letters must be a suit letter, so "HDSC" gives 0, 1, 2, 3. IsSuitOrder must
    // then accept the result.
    for (int i = 0; i < PileCount; ++i) {
        const std::size_t suit = SuitLetters.find(text[static_cast<std::size_t>(i)]);
        if (suit == std::string_view::npos)
            throw Fault{"'PileSuits' does not name four suits"};
        suits[i] = static_cast<int>(suit);
    }
    if (!IsSuitOrder(suits))
        throw Fault{"'PileSuits' does not name each suit once"};
}

KeptGame ParseGame(std::string_view text, const CardLayout& layout)
{
    // Parsing stops at the first Fault, so the order of the checks below decides which fault the
    // player sees.
    const Fields fields(text);
    const int format = ParseNumber<int>(fields.Get("Format"), "'Format'");
    // A higher format is refused as newer and one below 1 as unknown. Every format from 1 to
    // KeptGameFormat is read the same way.
    if (format > KeptGameFormat)
        throw Fault{"it was kept by a newer version of the game (format " + std::to_string(format) + ")"};
    if (format < 1)
        throw Fault{"its format " + std::to_string(format) + " is unknown"};

    KeptGame game;
    game.deal = ParseNumber<std::uint32_t>(fields.Get("Deal"), "'Deal'");
    game.playingSeconds = ParseNumber<double>(fields.Get("PlayingTime"), "'PlayingTime'");
    // isfinite is tested first because NaN fails every comparison and would otherwise pass.
    if (!std::isfinite(game.playingSeconds) || game.playingSeconds < 0 || game.playingSeconds > LongestPlayingSeconds)
        throw Fault{"'PlayingTime' is not a playing time"};
    // MovesMade and DeepestSlot are optional and stay 0 when absent.
    if (fields.Has("MovesMade")) {
        game.movesMade = ParseNumber<int>(fields.Get("MovesMade"), "'MovesMade'");
        if (game.movesMade < 0)
            throw Fault{"'MovesMade' is below 0"};
    }
    ParsePileSuits(fields.Get("PileSuits"), game.pileSuits);
    if (fields.Has("DeepestSlot")) {
        game.deepestSlot = ParseNumber<int>(fields.Get("DeepestSlot"), "'DeepestSlot'");
        if (game.deepestSlot < 0 || game.deepestSlot >= ColumnSlots)
            throw Fault{"'DeepestSlot' is not a slot of a Column"};
    }
    game.table = ParsePosition(fields.Get("Table"), "'Table'");
    // The table is judged after PileSuits has been read, because PositionFault checks it against
    // those suits.
    if (std::string fault = PositionFault(game.table, game.pileSuits); !fault.empty())
        throw Fault{"its table is not one the game can come to: " + fault};

    game.undo = ParseSteps(fields, "Undo", MoveHistory::MostSteps);
    // Redo may take only what Undo leaves of MostSteps, so the two together never exceed it.
    game.redo = ParseSteps(fields, "Redo", MoveHistory::MostSteps - game.undo.size());
    // Redo1 is the next to play again: the history keeps it last.
    std::reverse(game.redo.begin(), game.redo.end());
    const auto check = [&](const std::vector<HistoryStep>& steps, const char* name) {
        for (std::size_t i = 0; i < steps.size(); ++i)
            if (std::string fault = StepFault(steps[i], game.pileSuits, layout); !fault.empty())
                throw Fault{std::string("a move of its history ('") + name +
                            "') is not one the game can make: " + fault};
    };
    // Undo is checked before Redo, so a fault in Undo is the one reported.
    check(game.undo, "Undo");
    check(game.redo, "Redo");
    return game;
}

} // namespace

std::string KeptGameText(const KeptGame& game)
{
    // Fields are written in the order the header shows, though the reader does not rely on that
    // order.
    std::string out = std::string(KeptGameTitle) + '\n';
    out += "Format=" + std::to_string(KeptGameFormat) + '\n';
    out += "Deal=" + std::to_string(game.deal) + '\n';
    // Written with a point whatever the locale: the file goes between
    // programs of any language.
    char seconds[64];
    const auto written =
        std::to_chars(seconds, seconds + sizeof seconds, game.playingSeconds, std::chars_format::fixed, 3);
    out += "PlayingTime=" + std::string(seconds, written.ptr) + '\n';
    out += "MovesMade=" + std::to_string(game.movesMade) + '\n';
    out += "PileSuits=";
    // Each suit 0..3 becomes its letter, the form ParsePileSuits reads back.
    for (int suit : game.pileSuits)
        out += SuitLetters[static_cast<std::size_t>(suit)];
    out += '\n';
    out += "DeepestSlot=" + std::to_string(game.deepestSlot) + '\n';
    out += "Table=" + PositionText(game.table) + '\n';
    PutSteps(out, "Undo", game.undo, false);
    PutSteps(out, "Redo", game.redo, true);
    return out;
}

KeptGameReading ReadKeptGame(std::string_view text, const CardLayout& layout)
{
    // Only a Fault becomes the fault text with no game; any other exception, such as a failed
    // allocation, passes through to the caller.
    try {
        return {ParseGame(text, layout), {}};
    } catch (const Fault& fault) {
        return {std::nullopt, fault.text};
    }
}

} // namespace game2
