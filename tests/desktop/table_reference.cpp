// SPDX-License-Identifier: GPL-3.0-or-later
// What the table area should show: the real main window, off the screen, at
// the size the desktop gave the program's window, deals a numbered deal and
// plays a list of moves through the paths a player uses (the mouse's pick-up
// and drop, or the key handler). It writes the table area's pixels as a PNG
// and, for each move, the two points a mouse clicks for it, in table-area
// coordinates, so that the desktop harness can play the same game with the
// real pointer.
//
//   desktop_table_reference --deal N --size WxH --moves "16 2a ..."
//       [--keys] [--count K] [--redrawn] --png OUT.png [--clicks OUT.txt]
//
// With `--redrawn` the picture is the table drawn anew from what it holds,
// without the keyboard's frame, as a table taken back by undo or taken up
// after a restart is shown (the table drawn move by move can keep a pixel
// of an earlier drawing at a place's edge).
// Without `--deal` it writes the table as the window first shows it.
// `--size` is the window's client size (its width and the height of menu
// bar, table area and status bar together). Settings come from the
// environment's settings file, as the program's do. Runs on any Qt
// platform; the harness runs it offscreen.
#include "game2/core/rules.h"
#include "tests/support/form_controls.h"
#include "game2/window/form1.h"
#include "game2/window/table_area.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "platform/pause.h"
#include "platform/screen.h"
#include "tests/support/window_helpers.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMouseEvent>
#include <QFile>
#include <QLabel>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A right-button click beside the table takes the keyboard's frame away;
// then everything is drawn anew.
void RedrawWithoutFrame(TForm1& form)
{
    const QPointF beside(form.TableArea()->width() - 20, form.TableArea()->height() - 20);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, beside, form.TableArea()->mapToGlobal(beside), Qt::RightButton,
                          type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form.TableArea(), &event);
    }
    form.Session().MarkAllForRepaint();
    form.TableArea()->PaintTable();
    tests::RunIdle(5);
}

struct Options {
    std::optional<std::uint32_t> deal; // none: the table before any deal
    QSize size;
    QStringList moves;
    bool keys = false;
    bool redrawn = false;
    int count = -1; // all moves
    QString png;
    QString clicks;
};

bool ReadOptions(const QStringList& args, Options& o)
{
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const auto next = [&]() -> QString { return i + 1 < args.size() ? args[++i] : QString(); };
        if (a == "--deal")
            o.deal = next().toUInt();
        else if (a == "--size") {
            const QStringList wh = next().split('x');
            if (wh.size() != 2)
                return false;
            o.size = QSize(wh[0].toInt(), wh[1].toInt());
        } else if (a == "--moves")
            o.moves = next().split(' ', Qt::SkipEmptyParts);
        else if (a == "--keys")
            o.keys = true;
        else if (a == "--redrawn")
            o.redrawn = true;
        else if (a == "--count")
            o.count = next().toInt();
        else if (a == "--png")
            o.png = next();
        else if (a == "--clicks")
            o.clicks = next();
        else
            return false;
    }
    return !o.png.isEmpty() && o.size.isValid();
}

// A place named as a move names it: 1-8 a Column, a-d a Room, p the Pile
// that takes the card held.
game2::Place PlaceOf(QChar c, const game2::Table& table)
{
    if (c >= '1' && c <= '8')
        return game2::ColumnPlace(c.unicode() - '1');
    if (c >= 'a' && c <= 'd')
        return game2::RoomPlace(c.unicode() - 'a');
    if (c == 'p' && table.SelectState != game2::Selection::None) {
        const int pile = game2::PileTaking(table, table.SelectedCard);
        if (pile >= 0)
            return game2::PilePlace(pile);
    }
    return {};
}

// Where a click on `place` lands: the middle of its exposed card (a
// Column's last card), or of the place itself.
QPoint ClickPoint(const TForm1& form, game2::Place place)
{
    const game2::Table& table = form.Session().Table();
    const game2::CardLayout& cards = form.Geometry().Cards;
    if (place.kind == game2::PlaceKind::Column) {
        const int last = game2::LastSlot(table, place.index);
        if (last >= 0) {
            const game2::ColumnRec& c = table.Columns[place.index];
            return {c.x[last] + cards.CardWidth / 2, c.y[last] + cards.CardHeight / 2};
        }
    }
    return form.TableArea()->PlaceBounds(place).center();
}

int KeyOf(QChar c)
{
    if (c >= '1' && c <= '8')
        return Qt::Key_1 + (c.unicode() - '1');
    return Qt::Key_A + (c.toUpper().unicode() - 'A');
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    platform::SetUpApplication();
    Options o;
    if (!ReadOptions(QApplication::arguments(), o)) {
        std::fprintf(stderr,
                     "usage: desktop_table_reference [--deal N] --size WxH --moves \"...\" [--keys] "
                     "[--count K] --png OUT [--clicks OUT]\n");
        return 2;
    }
    // The desktop's screen is 1024 pixels high, which sets the card size
    // class; the window takes the size the desktop gave it there.
    platform::SetScreenHeightOverride(1024);
    // Card flights are drawn frame by frame, but without the waits between.
    platform::SetPauseRecorder([](int) {});
    // "Move more than one card ?" is answered Yes, as the move list asks.
    std::vector<QString> boxes;
    platform::SetMessageResponder([&boxes](const platform::MessageRecord& box) {
        boxes.push_back(box.caption + " / " + box.text);
        return box.buttons == platform::MsgButtons::YesNo ? platform::MsgAnswer::Yes : platform::MsgAnswer::Ok;
    });

    auto form = std::make_unique<TForm1>();
    form->setWindowState(Qt::WindowNoState);
    form->resize(o.size);
    form->show();
    form->activateWindow();
    if (!tests::SpinUntil(
            [&] { return form->TableArea()->CardLibraryLoaded() || form->TableArea()->CardLibraryFailed(); }) ||
        !form->TableArea()->CardLibraryLoaded()) {
        std::fprintf(stderr, "the card library did not load\n");
        return 1;
    }
    form->TableArea()->setFocus(Qt::OtherFocusReason);
    tests::RunIdle(5);

    const int count = o.count < 0 ? static_cast<int>(o.moves.size()) : std::min<int>(o.count, o.moves.size());
    QStringList clickLines;
    QString failure;
    int played = 0;
    bool finished = false;
    bool queued = false;

    // One move each time the dealt game waits for the player, so that the
    // game loop's passes (automatic transfers, the next-move check) run
    // between two moves as they do for a player.
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const auto playOne = [&] {
        const QString move = o.moves[played];
        const QChar from = move.at(0);
        const QChar to = move.at(1);
        TForm1& f = *form;
        const QPoint fromPoint = ClickPoint(f, PlaceOf(from, f.Session().Table()));
        if (o.keys) {
            f.TableArea()->FormKeyDown(KeyOf(from), Qt::NoModifier, QString(from));
            f.TableArea()->FormKeyDown(KeyOf(to), Qt::NoModifier, QString(to));
            clickLines << QString();
        } else {
            f.Session().PickUp(PlaceOf(from, f.Session().Table()));
            const game2::Place target = PlaceOf(to, f.Session().Table());
            const QPoint toPoint = ClickPoint(f, target);
            f.Session().Drop(target);
            clickLines
                << QString("%1 %2 %3 %4").arg(fromPoint.x()).arg(fromPoint.y()).arg(toPoint.x()).arg(toPoint.y());
        }
        if (f.Session().Table().SelectState != game2::Selection::None)
            failure = QString("move %1 (%2) left a card held").arg(played + 1).arg(move);
        ++played;
    };
    const QMetaObject::Connection waiting =
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, form.get(), [&] {
            if (queued || finished || !form->Session().Table().GameRunning || form->Session().PassPending() ||
                QApplication::activeModalWidget())
                return;
            queued = true;
            QTimer::singleShot(0, form.get(), [&] {
                if (played < count && failure.isEmpty())
                    playOne();
                else {
                    // Let the last move's passes settle, then keep the picture.
                    tests::RunIdle(10);
                    if (o.redrawn)
                        RedrawWithoutFrame(*form);
                    finished = true;
                    form->TableArea()->WindowImage().save(o.png);
                    form->Session().StopForExit();
                }
                queued = false;
            });
            dispatcher->wakeUp();
        });
    bool done = false;
    if (o.deal) {
        QTimer::singleShot(0, form.get(), [&] { form->DealStartNumber(*o.deal); });
        done = tests::SpinUntil([&] { return finished; }, 120000);
    } else {
        tests::RunIdle(10);
        done = form->TableArea()->WindowImage().save(o.png);
    }
    QObject::disconnect(waiting);

    if (!o.clicks.isEmpty()) {
        QFile file(o.clicks);
        if (file.open(QIODevice::WriteOnly | QIODevice::Text)) {
            QTextStream out(&file);
            for (const QString& line : clickLines)
                out << line << '\n';
        }
    }
    for (const QString& box : boxes)
        std::fprintf(stderr, "box: %s\n", qPrintable(box));
    const QRect area(form->TableArea()->mapTo(form.get(), QPoint(0, 0)), form->TableArea()->size());
    std::printf("table-area %d %d %d %d\n", area.x(), area.y(), area.width(), area.height());
    std::printf("deal-label %s\n", qPrintable(tests::Control<QLabel>(*form, "DealLabel")->text()));
    if (!done || !failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", failure.isEmpty() ? "the game never settled" : qPrintable(failure));
        return 1;
    }
    form->close();
    return 0;
}
