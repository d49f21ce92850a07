// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clock.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace platform {

namespace {
std::optional<double> timeOverride;
std::optional<qint64> secondsOverride;
constexpr double MsecsPerDay = 86400000.0;
} // namespace

void SetTimeOfDayOverride(std::optional<double> timeOfDay) { timeOverride = timeOfDay; }
void SetCalendarSecondsOverride(std::optional<qint64> seconds) { secondsOverride = seconds; }

double TimeOfDay()
{
    if (timeOverride)
        return *timeOverride;
    return QTime::currentTime().msecsSinceStartOfDay() / MsecsPerDay;
}

qint64 CalendarSeconds()
{
    if (secondsOverride)
        return *secondsOverride;
    return QDateTime::currentSecsSinceEpoch();
}

namespace {

bool IsBlank(QChar c) { return c.isSpace(); }
bool IsBlankOrComma(QChar c) { return c.isSpace() || c == u','; }

// Removes the characters at the end of `text` that `drop` selects and
// returns them.
template <typename Pred> QString ChopWhile(QString& text, Pred drop)
{
    qsizetype keep = text.size();
    while (keep > 0 && drop(text[keep - 1]))
        --keep;
    QString chopped = text.mid(keep);
    text.truncate(keep);
    return chopped;
}

// The index of the first character from `at` on that `skip` does not select.
template <typename Pred> qsizetype SkipWhile(const QString& text, qsizetype at, Pred skip)
{
    while (at < text.size() && skip(text[at]))
        ++at;
    return at;
}

} // namespace

QString WithoutTimeZone(const QString& timePattern)
{
    QString pattern;
    bool quoted = false;
    qsizetype i = 0;
    while (i < timePattern.size()) {
        const QChar c = timePattern[i];
        if (c == u'\'') {
            // '' inside or outside quotes toggles twice: a literal quote.
            quoted = !quoted;
            pattern += c;
            ++i;
            continue;
        }
        if (quoted || c != u't') {
            pattern += c;
            ++i;
            continue;
        }
        // The zone field: the run of 't', the brackets that enclose it, and
        // the blanks (at either end of the pattern also the commas) that
        // join it to the other fields.
        qsizetype next = SkipWhile(timePattern, i, [](QChar z) { return z == u't'; });
        const QString blanksBefore = ChopWhile(pattern, IsBlank);
        const qsizetype close = SkipWhile(timePattern, next, IsBlank);
        if (close < timePattern.size() && !pattern.isEmpty() &&
            ((pattern.back() == u'(' && timePattern[close] == u')') ||
             (pattern.back() == u'[' && timePattern[close] == u']'))) {
            pattern.chop(1);
            ChopWhile(pattern, IsBlank);
            next = close + 1;
        }
        const qsizetype after = SkipWhile(timePattern, next, IsBlank);
        if (after == timePattern.size()) {
            ChopWhile(pattern, IsBlankOrComma);
        } else if (pattern.isEmpty()) {
            next = SkipWhile(timePattern, next, IsBlankOrComma);
        } else {
            // Between two fields: one separator stays.
            pattern += blanksBefore.isEmpty() ? timePattern.mid(next, after - next) : blanksBefore;
            next = after;
        }
        i = next;
    }
    return pattern;
}

QString LongTimeText(double timeOfDay, const QLocale& locale)
{
    double day = timeOfDay - std::floor(timeOfDay);
    const int msecs = static_cast<int>(std::lround(day * MsecsPerDay)) % 86400000;
    return locale.toString(QTime::fromMSecsSinceStartOfDay(msecs),
                           WithoutTimeZone(locale.timeFormat(QLocale::LongFormat)));
}

} // namespace platform
