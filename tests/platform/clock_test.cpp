// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/clock.h"
#include "tests/support/qt_printers.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Turns a clock time into the fraction of a day that LongTimeText takes: 10:00:00 gives 36000 /
// 86400, about 0.41667.
double TimeOfDay(int hours, int minutes, int seconds) { return (hours * 3600 + minutes * 60 + seconds) / 86400.0; }

} // namespace

TEST(LongTimeText, HoursMinutesAndSecondsInTheLocalesOwnFormat)
{
    struct Case {
        const char* locale;
        int hours, minutes, seconds;
        const char* text;
    };
    const Case cases[] = {
        {"C", 10, 0, 0, "10:00:00"},
        {"C", 23, 59, 59, "23:59:59"},
        {"C", 0, 0, 0, "00:00:00"},
        {"C", 9, 5, 7, "09:05:07"},
        {"en_US", 10, 0, 0, "10:00:00 AM"},
        {"en_US", 23, 59, 59, "11:59:59 PM"},
        {"en_US", 0, 0, 1, "12:00:01 AM"},
        {"de_DE", 10, 0, 0, "10:00:00"},
        {"de_DE", 23, 59, 59, "23:59:59"},
        // The zone stands before the time in this locale ...
        {"zh_HK", 10, 0, 0, "上午10:00:00"},
        {"zh_HK", 23, 59, 59, "下午11:59:59"},
        // ... and in brackets in this one.
        {"eu_ES", 23, 59, 59, "23:59:59"},
        // Quoted literal text around the fields is kept.
        {"fr_CA", 23, 59, 59, "23 h 59 min 59 s"},
        {"nn_NO", 10, 0, 0, "kl. 10:00:00"},
    };
    for (const Case& c : cases) {
        // The trace shows the fields unpadded, so the case 9:05:07 reads "C 9:5:7" in a failure
        // report.
        SCOPED_TRACE(std::string(c.locale) + " " + std::to_string(c.hours) + ":" + std::to_string(c.minutes) + ":" +
                     std::to_string(c.seconds));
        EXPECT_EQ(platform::LongTimeText(TimeOfDay(c.hours, c.minutes, c.seconds), QLocale(c.locale)), c.text);
    }
}

TEST(LongTimeText, NamesNoTimeZoneInAnyLocale)
{
    // The system zone's abbreviation and long name depend on the machine running the test and may
    // come back empty.
    const QString zoneNames[] = {
        "UTC",
        "GMT",
        QTimeZone::systemTimeZone().abbreviation(QDateTime::currentDateTime()),
        QTimeZone::systemTimeZone().displayName(QTimeZone::StandardTime, QTimeZone::LongName),
    };
    // Every locale Qt knows is checked, so a pattern placing its zone anywhere is caught.
    for (const QLocale& locale :
         QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
        const QString text = platform::LongTimeText(TimeOfDay(10, 59, 59), locale);
        SCOPED_TRACE(locale.name().toStdString() + ": " + text.toStdString());
        EXPECT_FALSE(text.isEmpty());
        // Leading or trailing blanks would be left over from a zone field removed at either end.
        EXPECT_EQ(text, text.trimmed());
        // Nothing left over from a zone in brackets or after a comma.
        EXPECT_FALSE(text.contains("()") || text.contains("[]") || text.endsWith(u','));
        for (const QString& zone : zoneNames) {
            // An empty name would be contained in any text, so it is skipped rather than failing
            // every locale.
            if (!zone.isEmpty()) {
                EXPECT_FALSE(text.contains(zone));
            }
        }
    }
}

TEST(LongTimeText, ShowsTheSecondAClockShowsAndWrapsAtMidnight)
{
    const QLocale c = QLocale::c();
    // Fractions of a second do not round up: 10:00:00.4 and 10:00:00.9 both show 10:00:00.
    EXPECT_EQ(platform::LongTimeText(TimeOfDay(10, 0, 0) + 0.4 / 86400, c), "10:00:00");
    EXPECT_EQ(platform::LongTimeText(TimeOfDay(10, 0, 0) + 0.9 / 86400, c), "10:00:00");
    // A value a tenth of a millisecond short of 10:00:01 still shows 10:00:01.
    EXPECT_EQ(platform::LongTimeText(TimeOfDay(10, 0, 1) - 0.0001 / 86400, c), "10:00:01");
    // At 23:59:59.9 the time stays on the last second of the day rather than wrapping early.
    EXPECT_EQ(platform::LongTimeText(TimeOfDay(23, 59, 59) + 0.9 / 86400, c), "23:59:59");
    // Whole days are dropped, so one day plus ten hours shows 10:00:00, and exactly 1.0 shows
    // midnight.
    EXPECT_EQ(platform::LongTimeText(1.0 + TimeOfDay(10, 0, 0), c), "10:00:00");
    EXPECT_EQ(platform::LongTimeText(1.0, c), "00:00:00");
}

TEST(WithoutTimeZone, DropsTheZoneFieldAndItsBlanksButNotQuotedText)
{
    struct Case {
        const char* pattern;
        const char* stripped;
    };
    // In the o''clock case the doubled quote stands for a quote inside the literal, so the t
    // inside it stays and only the t field after mm goes.
    const Case cases[] = {
        {"HH:mm:ss t", "HH:mm:ss"},
        {"h:mm:ss AP t", "h:mm:ss AP"},
        {"t HH:mm:ss", "HH:mm:ss"},
        {"AP h:mm:ss t", "AP h:mm:ss"},
        {"h:mm:ss t AP", "h:mm:ss AP"},
        {"HH:mm:ss tttt", "HH:mm:ss"},
        {"HH 'h' mm 'min' ss 's' t", "HH 'h' mm 'min' ss 's'"},
        {"'at' HH:mm:ss t", "'at' HH:mm:ss"},
        {"HH 'o''clock t' mm t", "HH 'o''clock t' mm"},
        {"HH:mm:ss (t)", "HH:mm:ss"},
        {"APh:mm:ss [t]", "APh:mm:ss"},
        {"'Klock' H.mm:ss (t)", "'Klock' H.mm:ss"},
        {"h:mm:ss AP, t", "h:mm:ss AP"},
        {"t, HH:mm:ss", "HH:mm:ss"},
        {"t APh:mm:ss", "APh:mm:ss"},
        // The dot belongs to the abbreviated hour word, not to the zone.
        {"H:mm:ss 'ч'. t", "H:mm:ss 'ч'."},
        {"HH:mm:ss", "HH:mm:ss"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(platform::WithoutTimeZone(c.pattern), c.stripped);
    }
}
