// SPDX-License-Identifier: GPL-3.0-or-later
// The next-move panel's reading for a screen reader says what the panel
// shows: a counter or a remark stays on the panel, and so in the reading,
// until the panel is framed again.
#include "game2/core/next_moves.h"
#include "game2/core/table.h"
#include "game2/session/info_panel.h"
#include "tests/session/fake_view.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

using game2::MoveCategory;
using game2::MoveRemark;

// The panel's words as its written lines place them: the counters column by
// column, top to bottom, then the comments at the right; the title row is
// the panel's name. Independent of how the reading is made.
QString ReadLines(const InfoPanel& panel)
{
    std::vector<InfoPanel::Line> lines;
    for (const InfoPanel::Line& line : panel.Lines())
        if (line.y > 4 && !line.text.trimmed().isEmpty())
            lines.push_back(line);
    const int commentsLeft =
        std::max_element(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.x < b.x; })->x;
    std::stable_sort(lines.begin(), lines.end(), [&](const InfoPanel::Line& a, const InfoPanel::Line& b) {
        const bool aComment = a.x >= commentsLeft;
        const bool bComment = b.x >= commentsLeft;
        if (aComment != bComment)
            return bComment;
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    QStringList words;
    for (const InfoPanel::Line& line : lines)
        words << line.text.trimmed();
    return words.join(", ");
}

game2::NextMoveCheck Check(std::initializer_list<int> counts, MoveRemark remark)
{
    game2::NextMoveCheck check;
    int c = 0;
    for (int count : counts) {
        check.categories[c].count = count;
        check.categories[c].origins = count > 0 ? 1 : 0;
        ++c;
    }
    check.remark = remark;
    return check;
}

class PanelSpeechTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        panel.Place(14, 0xff008000u);
        panel.DrawMovesFrame();
    }
    game2::Table table;
    FakeCanvas canvas;
    InfoPanel panel{table, canvas};
};

} // namespace

TEST_F(PanelSpeechTest, CountersAndRemarksAsShownUntilTheFrameIsDrawnAgain)
{
    EXPECT_EQ(panel.MovesSpeech(),
              "Free Rooms, Room to Pile: 0, Room to Deck: 0, Deck to Pile: 0, "
              "Column to Column: 0, Comments & Hints");
    panel.DrawMoves(Check({3, 0, 1, 0}, MoveRemark::TakeYourPick));
    EXPECT_EQ(panel.MovesSpeech(),
              "Free Rooms, RoomToPile: 3, Room to Deck: 0, Deck to Pile: 1, "
              "Column to Column: 0, Comments & Hints, Nice day, to-day., Take your pick.");
    // Nothing found any more and a one-line remark: the counts found before
    // and the second line of the remark before stay on the panel.
    panel.DrawMoves(Check({0, 0, 0, 2}, MoveRemark::Pocket));
    EXPECT_EQ(panel.MovesSpeech(),
              "Free Rooms, RoomToPile: 3, Room to Deck: 0, Deck to Pile: 1, "
              "Column to Column: 2, Comments & Hints, Running into a pocket?, Take your pick.");
    panel.DrawMovesFrame();
    EXPECT_EQ(panel.MovesSpeech(),
              "Free Rooms, Room to Pile: 0, Room to Deck: 0, Deck to Pile: 0, "
              "Column to Column: 0, Comments & Hints");
}

// Whatever the findings, in whatever order, the reading is the panel's
// lines.
TEST_F(PanelSpeechTest, TheReadingIsWhatThePanelsLinesSay)
{
    std::mt19937 rng(20261213);
    const MoveRemark remarks[] = {MoveRemark::None, MoveRemark::Pocket, MoveRemark::TakeYourPick, MoveRemark::GameOver};
    for (int step = 0; step < 300; ++step) {
        if (step % 17 == 0)
            panel.DrawMovesFrame();
        std::uniform_int_distribution<int> count(0, 4);
        panel.DrawMoves(Check({count(rng), count(rng), count(rng), count(rng)},
                              remarks[std::uniform_int_distribution<int>(0, 3)(rng)]));
        ASSERT_EQ(panel.MovesSpeech(), ReadLines(panel)) << "step " << step;
    }
}
