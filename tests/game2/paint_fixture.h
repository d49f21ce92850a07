// SPDX-License-Identifier: GPL-3.0-or-later
// A main window whose card library can be pointed elsewhere before it loads,
// with small or large cards, and helpers to compare drawn pixels with the
// library's own pictures.
#pragma once

#include "game2/window/table_area.h"
#include "platform/card_module.h"
#include "tests/game2/window_fixture.h"

#include <functional>

class PaintWindowTest : public WindowTest {
protected:
    // Builds and shows the window; `beforeShow` runs between construction
    // and show, i.e. before the first idle moment loads the library. Returns
    // once the load has succeeded or failed and what it asked for has run.
    void OpenConfigured(const std::function<void(TForm1&)>& beforeShow)
    {
        form = std::make_unique<TForm1>();
        if (beforeShow)
            beforeShow(*form);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        ASSERT_TRUE(tests::SpinUntil([this] {
            return form->TableArea()->CardLibraryLoaded() || form->TableArea()->CardLibraryFailed();
        })) << "the library load was never tried";
        RunIdle();
    }

    // The library's picture `number`, straight from the module the window
    // loaded (so asking does not count as the window's own drawing).
    QImage Picture(int number)
    {
        QImage picture;
        const CardModule* module = form->TableArea()->Pictures().Module();
        EXPECT_TRUE(module && module->IsLoaded());
        if (module && module->IsLoaded()) {
            EXPECT_TRUE(module->Fetch(number, picture)) << number;
        }
        return picture.convertToFormat(QImage::Format_RGB32);
    }

    static QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffffu; }
    static QRgb Rgb(unsigned rgb) { return rgb & 0xffffffu; }
};
