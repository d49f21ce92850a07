// A main window whose card library can be pointed elsewhere before it loads,
// with small or large cards, and helpers to compare drawn pixels with the
// library's own pictures.
#pragma once

#include "platform/card_module.h"
#include "settings/settings_ops.h"
#include "game2/table_area.h"
#include "tests/game2/window_fixture.h"

#include <QEventLoop>
#include <QTimer>

#include <functional>

class PaintWindowTest : public WindowTest {
protected:
    // Builds and shows the window; `beforeShow` runs between construction
    // and show, i.e. before the first idle moment loads the library.
    void OpenConfigured(const std::function<void(TForm1&)>& beforeShow)
    {
        form = std::make_unique<TForm1>();
        if (beforeShow)
            beforeShow(*form);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        QApplication::processEvents();
        RunEventLoop();
    }

    // Runs a real event loop for a moment, so that it waits for events and
    // the idle handler runs (a bare processEvents never goes idle).
    static void RunEventLoop(int milliseconds = 30)
    {
        QEventLoop loop;
        QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
        loop.exec();
    }

    // Writes the settings file with "OrigCardSize" = 0 (large cards).
    static void UseLargeCards()
    {
        game2::SettingsFields fields;
        game2::LoadSettings(fields); // first run: writes the defaults
        game2::SettingsStore store;
        ASSERT_TRUE(store.Open(game2::SettingsKeyPath, true));
        store.PutInt("OrigCardSize", 0);
        store.Close();
    }

    // The library's picture `number`, as the program loads it.
    QImage Picture(int number)
    {
        QImage picture;
        EXPECT_TRUE(form->CardLibraryLoaded());
        if (form->CardLibraryLoaded()) {
            EXPECT_TRUE(form->CardLibrary->Fetch(number, picture)) << number;
        }
        return picture.convertToFormat(QImage::Format_RGB32);
    }

    static QRgb Pixel(const QImage& image, int x, int y) { return image.pixel(x, y) & 0xffffffu; }
    static QRgb Rgb(unsigned rgb) { return rgb & 0xffffffu; }
};
