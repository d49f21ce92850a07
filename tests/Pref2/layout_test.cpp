// SPDX-License-Identifier: GPL-3.0-or-later
// The dialog's window, its four tabs and every control on them: places,
// sizes, fonts, texts and colours, and the pictures on the suit buttons.
#include "Pref2/suit_pictures.h"
#include "tests/Pref2/pref_dlg1_fixture.h"

#include <QFontMetricsF>
#include <QGroupBox>
#include <QIcon>
#include <QStyle>

#include <cmath>
#include <set>

namespace {

using LayoutTest = PrefDlgTest;

TEST_F(LayoutTest, WindowPagesOkButtonAndStatusLine)
{
    EXPECT_EQ(dlg->objectName(), "PrefDlg1");
    EXPECT_EQ(dlg->windowTitle(), "Environment Preferences");
    EXPECT_FALSE(dlg->isModal());
    // Size, minimum and maximum are all 434 x 287, so the window cannot be resized in either
    // direction.
    EXPECT_EQ(dlg->size(), QSize(434, 287));
    EXPECT_EQ(dlg->minimumSize(), QSize(434, 287));
    EXPECT_EQ(dlg->maximumSize(), QSize(434, 287));
    EXPECT_EQ(dlg->font().family(), "MS Sans Serif");
    EXPECT_EQ(dlg->font().pixelSize(), 13);

    QTabWidget* pages = Pages();
    // The page area ends at y = 265, where the status bar begins; 265 plus the bar's 22 fills the
    // 287-high window exactly.
    EXPECT_EQ(pages->geometry(), QRect(0, 0, 433, 265));
    EXPECT_EQ(pages->font().pixelSize(), 10);
    const char* const titles[] = {"Display Options", "Bitmap Path Info", "Suit Selection", "Speed Control"};
    const char* const sheets[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4"};
    ASSERT_EQ(pages->count(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(titles[i]);
        EXPECT_EQ(pages->tabText(i), titles[i]);
        EXPECT_EQ(pages->widget(i)->objectName(), sheets[i]);
        // Only the suit page uses the 13-pixel font of the dialog; the other three pages keep the
        // 10-pixel font of the page control.
        EXPECT_EQ(pages->widget(i)->font().pixelSize(), i == SuitTab ? 13 : 10);
        // The whole title shows on its tab.
        const QTabBar* bar = pages->tabBar();
        // The title is measured in the tab bar's own font; a title wider than its tab rectangle
        // would be cut short.
        EXPECT_LE(bar->fontMetrics().horizontalAdvance(titles[i]), bar->tabRect(i).width());
    }

    QPushButton* ok = Ok();
    EXPECT_EQ(ok->parentWidget(), dlg.get());
    EXPECT_EQ(ok->geometry(), QRect(181, 217, 61, 24));
    EXPECT_EQ(ok->text(), "OK");
    // As the default button, OK is pressed by Enter from controls that do not use the key
    // themselves.
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->font().pixelSize(), 10);
    EXPECT_EQ(ok->palette().color(QPalette::ButtonText), QColor(Qt::black));
    // It lies over the page area and is not hidden by it, on every tab.
    for (int i = 0; i < 4; ++i) {
        // Each page is raised in turn; childAt at the centre of OK must still return OK, so no
        // page covers it.
        pages->setCurrentIndex(i);
        EXPECT_EQ(dlg->childAt(ok->geometry().center()), ok) << titles[i];
    }

    auto* status = Get<QStatusBar>("StatusBar1");
    EXPECT_EQ(status->geometry(), QRect(0, 265, 434, 22));
    EXPECT_EQ(status->font().pixelSize(), 10);
    // No size grip is shown on the status bar, since the window has a fixed size.
    EXPECT_FALSE(status->isSizeGripEnabled());

    EXPECT_EQ(dlg->Timer1()->objectName(), "Timer1");
    // Looking the timer up by name returns the same object as the accessor, so it is a named child
    // of the dialog.
    EXPECT_EQ(dlg->findChild<QTimer*>("Timer1"), dlg->Timer1());
}

TEST_F(LayoutTest, TimerIsStoppedAndTheOwnFieldsStartAsCreated)
{
    EXPECT_FALSE(dlg->Timer1()->isActive());
    EXPECT_EQ(dlg->StatusDelay(), 500);
    EXPECT_FALSE(dlg->AdvancePage());
    EXPECT_EQ(dlg->OrderCount(), 0);
    // The path text stays empty and the box keeps its created text until the path tab is first
    // opened. Opening that tab loads the stored path into both.
    EXPECT_TRUE(dlg->PathText().isEmpty());
    EXPECT_EQ(PathBox()->text(), "undefined");
}

// Every control on its tab, where the layout puts it, with its first text
// whole and inside the visible page. (No tab but the first has been shown
// yet, so every text is still the one the dialog was created with.)
TEST_F(LayoutTest, EveryControlOnItsTabWithItsText)
{
    struct Control {
        const char* name;
        int tab;
        QPoint pos;
        // A default, empty size means the size is not checked, as for the labels that take their
        // text's size.
        QSize size; // empty: as wide and high as the text
        const char* text;
    };
    const Control controls[] = {
        {"RadioButton1", DisplayTab, {48, 24}, {161, 17}, "Display Playing Time"},
        {"RadioButton2", DisplayTab, {48, 48}, {169, 17}, "Display Transfer Info"},
        {"CheckBox1", DisplayTab, {48, 104}, {321, 17}, "Show Transfer Details ( as long as space permits )"},
        {"CheckBox2", DisplayTab, {48, 152}, {265, 17}, "Show picture in side window"},
        {"Label1", PathTab, {64, 16}, {}, "Bitmap Path and File Name Info:      "},
        {"Edit1", PathTab, {64, 40}, {281, 24}, "undefined"},
        {"Label2", PathTab, {64, 72}, {}, "Example: D:\\Images\\bmp\\sw.bmp"},
        {"Label3", PathTab, {64, 112}, {}, "Picture  Dimension required for side window:"},
        {"Label4", PathTab, {64, 136}, {}, " Picture Width = ......,   Height = .....  pixels        "},
        {"Label5", SuitTab, {32, 16}, {}, "Press buttons in the order desired ..."},
        {"BitBtn1", SuitTab, {32, 48}, {44, 33}, "1"},
        {"BitBtn2", SuitTab, {99, 48}, {44, 33}, "2"},
        {"BitBtn3", SuitTab, {165, 48}, {44, 33}, "3"},
        {"BitBtn4", SuitTab, {232, 48}, {44, 33}, "4"},
        {"Label6", SuitTab, {32, 96}, {}, " Current order in piles:: 1234    "},
        {"Label7", SuitTab, {32, 128}, {}, "       New order:"},
        {"Label8", SpeedTab, {40, 16}, {}, "Speed Adjustment for Automatic Card Moves"},
        {"Label9", SpeedTab, {40, 48}, {}, "slow"},
        {"Label10", SpeedTab, {152, 48}, {}, "fast"},
        {"TrackBar1", SpeedTab, {32, 72}, {150, 45}, nullptr},
        {"Label11", SpeedTab, {40, 120}, {}, "Move Slider into desired position, then press OK Button."},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        auto* widget = Get<QWidget>(c.name);
        ASSERT_NE(widget, nullptr);
        QWidget* page = Pages()->widget(c.tab);
        EXPECT_EQ(widget->parentWidget(), page);
        EXPECT_EQ(widget->pos(), c.pos);
        // Labels sized to their text skip this check; only their position and their fit inside the
        // page are tested.
        if (!c.size.isEmpty()) {
            EXPECT_EQ(widget->size(), c.size);
        }
        // The whole control must lie within the page's rectangle, or part of it would be clipped.
        EXPECT_TRUE(page->rect().contains(widget->geometry())) << "page " << page->width() << " x " << page->height();

        QString text;
        // By default the caption may use the whole width; push buttons reduce this room below.
        int room = widget->width();
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            text = edit->text();
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            text = button->text();
            // Picture, gap and caption fit between the button's margins.
            room = widget->width() - 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin) -
                button->iconSize().width() - 4;
        } else if (auto* box = qobject_cast<QAbstractButton*>(widget)) {
            text = box->text();
            // Indicator and caption together fit the control.
            EXPECT_LE(box->sizeHint().width(), widget->width());
        }
        // TrackBar1 has no text, so only its place, its size and its fit inside the page are
        // checked.
        if (c.text) {
            EXPECT_EQ(text, c.text);
            // QFontMetricsF measures fractional widths, so rounding cannot hide a caption that
            // overflows by a fraction of a pixel.
            EXPECT_LE(QFontMetricsF(widget->font()).horizontalAdvance(text), room);
            EXPECT_LE(widget->fontMetrics().height(), widget->height());
        }
    }
    // Label4 is the white band of the fitting picture size, 276 wide.
    EXPECT_EQ(Label("Label4")->width(), 276);
}

TEST_F(LayoutTest, GroupFramesAndTheirControls)
{
    // The three frames all sit on the Display Options page, and none of them has a title.
    const std::pair<const char*, QRect> frames[] = {
        {"GroupBox1", {32, 8, 353, 65}},
        {"GroupBox2", {32, 84, 353, 46}},
        {"GroupBox3", {32, 136, 353, 46}},
    };
    for (const auto& [name, rect] : frames) {
        SCOPED_TRACE(name);
        auto* frame = Get<QGroupBox>(name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->parentWidget(), Pages()->widget(DisplayTab));
        EXPECT_EQ(frame->geometry(), rect);
        EXPECT_TRUE(frame->title().isEmpty());
    }
    // Each control lies inside its frame and in front of it.
    const std::pair<const char*, const char*> inside[] = {{"RadioButton1", "GroupBox1"},
                                                          {"RadioButton2", "GroupBox1"},
                                                          {"CheckBox1", "GroupBox2"},
                                                          {"CheckBox2", "GroupBox3"}};
    QWidget* page = Pages()->widget(DisplayTab);
    for (const auto& [control, frame] : inside) {
        SCOPED_TRACE(control);
        QWidget* w = Get<QWidget>(control);
        EXPECT_TRUE(Get<QWidget>(frame)->geometry().contains(w->geometry()));
        // childAt at the control's centre must return the control itself, not its frame. This
        // shows the control is stacked in front of the frame.
        EXPECT_EQ(page->childAt(w->geometry().center()), w);
    }
    // The two radio buttons are one group.
    EXPECT_TRUE(Get<QRadioButton>("RadioButton1")->autoExclusive());
    // With auto-exclusion, checking one radio button unchecks the other. This is how the dialog
    // offers playing time or transfer info, never both.
    EXPECT_TRUE(Get<QRadioButton>("RadioButton2")->autoExclusive());
}

TEST_F(LayoutTest, LabelFontsAndColours)
{
    for (const char* name : {"Label6", "Label7"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Label(name)->font().family(), "Arial");
        EXPECT_EQ(Label(name)->font().pixelSize(), 15);
    }
    EXPECT_EQ(Label("Label5")->font().pixelSize(), 13);
    EXPECT_EQ(Label("Label1")->font().pixelSize(), 10);
    // Only the horizontal-centre bit is tested, so any vertical alignment is accepted.
    EXPECT_TRUE(Label("Label6")->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(Background("Label4"), QColor(Qt::white));
    EXPECT_EQ(Background("Label6"), QColor(Qt::white));
    EXPECT_EQ(Background("Label7"), QColor(Qt::white));
    // The other labels stand on the page's own colour.
    for (const char* name : {"Label1", "Label2", "Label3", "Label5", "Label8", "Label9", "Label10", "Label11"})
        EXPECT_FALSE(Label(name)->autoFillBackground()) << name;
}

TEST_F(LayoutTest, SliderRunsFromSlowToFastWithATickPerStep)
{
    QSlider* slider = Slider();
    EXPECT_EQ(slider->orientation(), Qt::Horizontal);
    EXPECT_EQ(slider->minimum(), 1);
    EXPECT_EQ(slider->maximum(), 10);
    EXPECT_EQ(slider->tickPosition(), QSlider::TicksBelow);
    // A range of 1 to 10 with a tick interval of 1 puts a tick at every one of the ten positions.
    EXPECT_EQ(slider->tickInterval(), 1);
    EXPECT_FALSE(slider->invertedAppearance()); // slow at the left
    // Placed at the stored speed when the dialog was created.
    EXPECT_EQ(slider->value(), 3);
    EXPECT_LT(Label("Label9")->x(), Label("Label10")->x());
}

// Each suit picture is the suit's symbol in one colour on a transparent
// ground, 17 x 18, symmetric about its middle column.
TEST(SuitPictures, TwoColoursSymmetricAndDistinct)
{
    // The inks are red for suits 0 and 1 and black for 2 and 3. Button k shows suit k - 1, so the
    // suits run Hearts, Diamonds, Spades, Clubs.
    const QRgb inks[4] = {qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(0, 0, 0), qRgb(0, 0, 0)};
    std::set<QByteArray> shapes;
    for (int suit = 0; suit < 4; ++suit) {
        SCOPED_TRACE(suit);
        // Converting to ARGB32 makes pixel() return a colour with alpha, whatever the format the
        // picture was made in.
        const QImage picture = pref2::SuitPicture(suit).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(picture.size(), QSize(17, 18));
        QByteArray shape;
        int inked = 0;
        for (int y = 0; y < 18; ++y) {
            for (int x = 0; x < 17; ++x) {
                const QRgb px = picture.pixel(x, y);
                // Any nonzero alpha counts as ink. The next check then requires the exact opaque
                // suit colour, so a half-transparent edge pixel fails.
                const bool ink = qAlpha(px) != 0;
                if (ink) {
                    EXPECT_EQ(px, inks[suit]) << x << "," << y; // fully opaque, the suit colour
                    ++inked;
                }
                // Pixel x is compared with its mirror 16 - x. For example, x = 0 pairs with 16,
                // and the middle column 8 pairs with itself.
                EXPECT_EQ(ink, qAlpha(picture.pixel(16 - x, y)) != 0) << x << "," << y;
                // Each picture becomes a 306-character string of '#' and '.'. The set then holds
                // four strings only if all four shapes differ.
                shape += ink ? '#' : '.';
            }
        }
        // A symbol, not a blot or a speck.
        EXPECT_GT(inked, 17 * 18 / 4);
        // With 17 * 18 = 306 pixels, integer division gives the bounds 76 and 229, so ink must
        // cover between these counts.
        EXPECT_LT(inked, 17 * 18 * 3 / 4);
        shapes.insert(shape);
    }
    EXPECT_EQ(shapes.size(), 4u);
    // A suit outside 0 to 3 yields a null image rather than a picture.
    EXPECT_TRUE(pref2::SuitPicture(-1).isNull());
    EXPECT_TRUE(pref2::SuitPicture(4).isNull());
}

TEST_F(LayoutTest, SuitButtonsShowTheirPicturesPixelForPixel)
{
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        QPushButton* button = SuitButton(k);
        EXPECT_EQ(button->font().pixelSize(), 13);
        EXPECT_EQ(button->iconSize(), QSize(17, 18));
        // The icon is drawn at exactly 17 x 18 and compared pixel for pixel, so any scaling or
        // recolouring of the picture would fail.
        const QImage shown = button->icon().pixmap(QSize(17, 18)).toImage().convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(shown, pref2::SuitPicture(k - 1).convertToFormat(QImage::Format_ARGB32));
    }
}

TEST_F(LayoutTest, EscapeLeavesTheDialogOpen)
{
    // The Escape key is sent to the dialog itself; the dialog must still be visible afterwards.
    QTest::keyClick(dlg.get(), Qt::Key_Escape);
    EXPECT_TRUE(dlg->isVisible());
}

} // namespace
