// SPDX-License-Identifier: GPL-3.0-or-later
#include "Stats1/history_line.h"

#include <QList>

#include <limits>

namespace stats1 {
namespace {

const char* const Won = "won";
const char* const Lost = "lost";

// Decimal digits only (no sign, no blanks), at most `largest`.
std::optional<std::uint64_t> WholeNumber(QByteArrayView text, std::uint64_t largest)
{
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + std::uint64_t(c - '0');
    }
    if (value > largest)
        return std::nullopt;
    return value;
}

// A date and time as this program writes it: with its offset from UTC
// ("+02:00") or as UTC ("Z"); a time without either is no fixed moment.
QDateTime MomentWithOffset(QByteArrayView text)
{
    const qsizetype n = text.size();
    const bool utc = n > 0 && text[n - 1] == 'Z';
    const bool offset = n > 6 && (text[n - 6] == '+' || text[n - 6] == '-') && text[n - 3] == ':';
    if (!utc && !offset)
        return {};
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

} // namespace

QByteArray HistoryLine(const FinishedGame& game)
{
    // Written with the offset the time had where it was recorded.
    const QDateTime when = game.when.toOffsetFromUtc(game.when.offsetFromUtc());
    QByteArray line = when.toString(Qt::ISODate).toLatin1();
    line += ',' + QByteArray::number(game.deal);
    line += ',' + QByteArray(game.won ? Won : Lost);
    line += ',' + QByteArray::number(game.seconds);
    line += ',' + QByteArray::number(game.moves);
    line += '\n';
    return line;
}

ParsedLine ParseHistoryLine(QByteArrayView line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    if (line.trimmed().isEmpty())
        return {LineKind::Blank, {}};
    if (line == QByteArrayView(HistoryHeader))
        return {LineKind::Header, {}};
    if (line.size() > MaxHistoryLineLength)
        return {};
    const QList<QByteArray> fields = line.toByteArray().split(',');
    if (fields.size() != 5)
        return {};

    FinishedGame game;
    game.when = MomentWithOffset(fields[0]);
    if (!game.when.isValid())
        return {};
    const auto deal = WholeNumber(fields[1], std::numeric_limits<std::uint32_t>::max());
    const auto seconds = WholeNumber(fields[3], std::numeric_limits<int>::max());
    const auto moves = WholeNumber(fields[4], std::numeric_limits<int>::max());
    if (!deal || !seconds || !moves)
        return {};
    if (fields[2] == Won)
        game.won = true;
    else if (fields[2] != Lost)
        return {};
    game.deal = static_cast<std::uint32_t>(*deal);
    game.seconds = static_cast<int>(*seconds);
    game.moves = static_cast<int>(*moves);
    return {LineKind::Game, game};
}

} // namespace stats1
