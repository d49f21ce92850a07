// SPDX-License-Identifier: GPL-3.0-or-later
#include "game2/app/command_line.h"

#include "game2/solver/census.h"
#include "platform/application.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <thread>

namespace {

// Exit status for every bad argument; RunCensusCommand also returns it when a census worker thread
// cannot be started.
constexpr int BadArgumentStatus = 2;
// --memory's highest value: 16 TiB.
constexpr long MaxMemoryMb = 16L << 20;

// Qt's own options of a GUI application: accepted here, read by the
// application object made later.
const char* const QtOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry", "qwindowicon", "qwindowtitle",
    "display",  "geometry",           "style",         "stylesheet", "session",         "title",       "name"};
// Qt's options that take no value; registered hidden so that the parser takes them instead of
// refusing them as unknown.
const char* const QtFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync", "qmljsdebugger"};

// Registers an option the parser must accept but --help must not list; giving it a value name
// makes the parser take the next argument as its value.
void AddHidden(QCommandLineParser& parser, const char* name, bool withValue)
{
    QCommandLineOption option(QString::fromLatin1(name));
    if (withValue)
        option.setValueName(QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
}

// Writes the message and a pointer to --help on standard error and returns status 2, so a caller
// can store or return the result directly.
int Fail(const QString& message)
{
    std::fprintf(stderr, "tarvola: %s\nTry 'tarvola --help' for the options.\n", qPrintable(message));
    return BadArgumentStatus;
}

// A deal number: decimal digits only, 0 to 4294967295.
std::optional<std::uint32_t> DealNumber(const QString& text)
{
    // More than ten digits cannot fit in 32 bits, and the length check also keeps toULongLong
    // within range; "4294967296" has ten digits, passes here and is refused by the comparison
    // below.
    if (text.isEmpty() || text.size() > 10)
        return std::nullopt;
    // Only ASCII digits count, so a sign or a space that toULongLong might read is refused here.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const qulonglong value = text.toULongLong();
    if (value > 4294967295ull)
        return std::nullopt;
    return static_cast<std::uint32_t>(value);
}

// Reads a plain decimal count between low and high inclusive; --limit, --jobs and --memory all go
// through it.
std::optional<long> Count(const QString& text, long low, long high)
{
    bool ok = false;
    const long value = text.toLong(&ok);
    // toLong reads a leading sign, so "+5" would give 5; this loop refuses any character that is
    // not a digit. Empty text fails through toLong's ok flag.
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            ok = false;
    if (!ok || value < low || value > high)
        return std::nullopt;
    return value;
}

int RunCensusCommand(const QCommandLineParser& parser)
{
    using game2::solver::CensusOptions;
    CensusOptions options;
    // "7" splits into one part, a one-deal range; "10-20" into two; "1-2-3" into three, which is
    // refused below.
    const QString range = parser.value(QStringLiteral("solve"));
    const QStringList ends = range.split(u'-');
    const auto first = DealNumber(ends.value(0));
    // With a single number the last deal is the first, so the census covers exactly that deal.
    const auto last = ends.size() == 2 ? DealNumber(ends.value(1)) : first;
    // An empty end, as in "5-" or "-5", gives DealNumber an empty string, which it refuses, so
    // such a range fails here too.
    if (ends.size() > 2 || !first || !last)
        return Fail(QStringLiteral("bad deal range \"%1\": give FIRST or FIRST-LAST, deal numbers from 0 to "
                                   "4294967295.")
                        .arg(range));
    if (*last < *first)
        return Fail(QStringLiteral("bad deal range \"%1\": LAST is below FIRST.").arg(range));
    options.first = *first;
    options.last = *last;
    if (parser.isSet(QStringLiteral("limit"))) {
        // 86400000 ms is one day. Without --limit, options.limits.time keeps the default
        // CensusOptions gives it.
        const auto ms = Count(parser.value(QStringLiteral("limit")), 1, 86400000);
        if (!ms)
            return Fail(QStringLiteral("bad time limit \"%1\": give milliseconds from 1 to 86400000.")
                            .arg(parser.value(QStringLiteral("limit"))));
        options.limits.time = std::chrono::milliseconds(*ms);
    }
    // hardware_concurrency may report 0 when it cannot tell; max keeps at least one worker.
    options.jobs = std::max(1u, std::thread::hardware_concurrency());
    if (parser.isSet(QStringLiteral("jobs"))) {
        const auto jobs = Count(parser.value(QStringLiteral("jobs")), 1, 1024);
        if (!jobs)
            return Fail(
                QStringLiteral("bad number of jobs \"%1\": give 1 to 1024.").arg(parser.value(QStringLiteral("jobs"))));
        options.jobs = static_cast<unsigned>(*jobs);
    }
    // The searches share one budget: each gets an equal part, and never
    // more than a search of its own would take.
    std::size_t total = game2::solver::DefaultCensusMemory();
    // When DefaultCensusMemory gives zero, the budget becomes MaxSearchMemory for each job; with 4
    // jobs that is 4 × MaxSearchMemory, so every search can have its full size.
    if (total == 0)
        total = game2::solver::MaxSearchMemory * options.jobs;
    if (parser.isSet(QStringLiteral("memory"))) {
        const auto mb = Count(parser.value(QStringLiteral("memory")), 1, MaxMemoryMb);
        if (!mb)
            return Fail(QStringLiteral("bad memory size \"%1\": give megabytes from 1 to %2.")
                            .arg(parser.value(QStringLiteral("memory")))
                            .arg(MaxMemoryMb));
        // Megabytes to bytes by a shift of 20: --memory 512 gives 536870912 bytes; the highest
        // value, 16L << 20 MB, becomes 2^44 bytes.
        total = static_cast<std::size_t>(*mb) << 20;
    }
    // Computed only after --jobs is settled, because each search's share depends on the number of
    // jobs.
    options.limits.memoryBytes = game2::solver::SearchMemory(total, options.jobs);
    // Lets std::cout buffer on its own for the many per-deal lines; the only C stdio write after
    // this goes to standard error.
    std::ios::sync_with_stdio(false);
    try {
        game2::solver::RunCensus(std::cout, options);
    } catch (const game2::solver::CensusThreadError& error) {
        std::fprintf(stderr, "tarvola: %s\n", error.what());
        return BadArgumentStatus;
    }
    // Status 1 when writing to standard output failed at some point, for example into a closed
    // pipe; 0 otherwise.
    return std::cout ? 0 : 1;
}

} // namespace

// Ends with exitStatus set when the program should stop here; otherwise exitStatus is empty and
// startDeal may hold the deal to open with.
CommandLineOutcome RunCommandLine(int argc, char* argv[])
{
    CommandLineOutcome outcome;
    // Supplies QCoreApplication::arguments() and the name and version --version prints; it is
    // destroyed on return, before main makes its QApplication.
    QCoreApplication reading(argc, argv);
    platform::SetUpApplication();
    QCoreApplication::setApplicationVersion(QStringLiteral(TARVOLA_VERSION));

    QCommandLineParser parser;
    // Makes single-dash words such as "-platform xcb" or "-style fusion" read as long options, the
    // form Qt's own options take.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QStringLiteral("A patience card game with eight Columns, four Rooms and four "
                                                    "suit Piles."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addOption(
        {QStringLiteral("deal"), QStringLiteral("Deal number <N> (0 to 4294967295) at start."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("solve"),
                      QStringLiteral("Solve the deals FIRST to LAST, print one line per deal and a summary, and "
                                     "end without opening a window."),
                      QStringLiteral("FIRST[-LAST]")});
    parser.addOption({QStringLiteral("limit"), QStringLiteral("With --solve: time limit per deal (default 1000)."),
                      QStringLiteral("MS")});
    parser.addOption({QStringLiteral("jobs"), QStringLiteral("With --solve: worker threads (default: all cores)."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("memory"),
                      QStringLiteral("With --solve: memory for all searches together (default: half the physical "
                                     "memory); each of the N jobs' searches takes at most MB/N, and at most 192 "
                                     "MiB."),
                      QStringLiteral("MB")});
    for (const char* name : QtOptionsWithValue)
        AddHidden(parser, name, true);
    for (const char* name : QtFlags)
        AddHidden(parser, name, false);

    // An unknown option or a missing value ends here with Qt's error text and status 2.
    if (!parser.parse(QCoreApplication::arguments())) {
        outcome.exitStatus = Fail(parser.errorText());
        return outcome;
    }
    // Help and version are answered before the combination checks below, so "--help --limit 5"
    // still prints the help.
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        outcome.exitStatus = 0;
        return outcome;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        outcome.exitStatus = 0;
        return outcome;
    }
    // The program takes no positional arguments; only the first one found is named in the message.
    if (!parser.positionalArguments().isEmpty()) {
        outcome.exitStatus =
            Fail(QStringLiteral("unexpected argument \"%1\".").arg(parser.positionalArguments().first()));
        return outcome;
    }
    const bool solve = parser.isSet(QStringLiteral("solve"));
    // The census options alone, without --solve, are an error rather than being ignored.
    if (!solve &&
        (parser.isSet(QStringLiteral("limit")) || parser.isSet(QStringLiteral("jobs")) ||
         parser.isSet(QStringLiteral("memory")))) {
        outcome.exitStatus = Fail(QStringLiteral("--limit, --jobs and --memory go with --solve."));
        return outcome;
    }
    if (solve && parser.isSet(QStringLiteral("deal"))) {
        outcome.exitStatus = Fail(QStringLiteral("--deal and --solve do not go together."));
        return outcome;
    }
    if (solve) {
        outcome.exitStatus = RunCensusCommand(parser);
        return outcome;
    }
    // Outside the census, a bad --deal sets exitStatus, so main ends without opening the window.
    if (parser.isSet(QStringLiteral("deal"))) {
        const QString text = parser.value(QStringLiteral("deal"));
        outcome.startDeal = DealNumber(text);
        if (!outcome.startDeal)
            outcome.exitStatus =
                Fail(QStringLiteral("bad deal number \"%1\": give a number from 0 to 4294967295.").arg(text));
    }
    return outcome;
}
