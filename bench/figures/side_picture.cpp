// SPDX-License-Identifier: GPL-3.0-or-later
// What a camera's photo as the side picture costs at the start of a game:
// the time from the start of drawing the side picture until it is on the
// window, and the resident memory it adds, at each of a few game starts.
//
// Makes a JPEG of WIDTH x HEIGHT pixels (default 6000 x 4000, 24 million)
// in a folder of its own, opens the card table window with a dealt table,
// and draws the side picture the way each game start does. Prints one line
// a game start:
//   start=<n> milliseconds=<t> rss_growth_kib=<kB since before the first> kept=<w>x<h>
// and, last, the peak resident memory (VmHWM) growth over the whole run.
//
// Usage: side_picture_figures [WIDTH HEIGHT [STARTS]]
// Runs on the platform QT_QPA_PLATFORM names (offscreen, or an X server).
#include "game2/core/deal.h"
#include "game2/window/form1.h"
#include "platform/application.h"
#include "platform/message_box.h"
#include "settings/settings_ops.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

// A field of /proc/self/status in kB ("VmRSS", "VmHWM").
long StatusKib(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::atol(line.c_str() + prefix.size());
    return -1;
}

// A photo-like JPEG: smooth gradients with some detail, written in bands so
// that making it costs no more memory than the picture itself.
bool WritePhoto(const QString& path, int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    if (photo.isNull())
        return false;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb((x * 255) / width, (y * 255) / height, ((x ^ y) & 0x3f) * 4);
    }
    return photo.save(path, "JPEG", 90);
}

} // namespace

int main(int argc, char* argv[])
{
    const int width = argc > 2 ? std::atoi(argv[1]) : 6000;
    const int height = argc > 2 ? std::atoi(argv[2]) : 4000;
    const int starts = argc > 3 ? std::atoi(argv[3]) : 3;
    if (width <= 0 || height <= 0 || starts <= 0) {
        std::fprintf(stderr, "usage: side_picture_figures [WIDTH HEIGHT [STARTS]]\n");
        return 2;
    }
    QApplication app(argc, argv);
    platform::SetUpApplication();
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    // The history of finished games goes there too, not to the user's.
    qputenv("XDG_DATA_HOME", folder.path().toLocal8Bit());
    {
        game2::SettingsFields fields;
        game2::LoadSettings(fields); // writes the defaults
    }
    const QString photo = QDir(folder.path()).filePath("photo.jpg");
    if (!WritePhoto(photo, width, height)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(photo));
        return 1;
    }
    platform::SetMessageResponder([](const platform::MessageRecord& box) {
        std::fprintf(stderr, "unexpected message box: %s / %s\n", qPrintable(box.caption), qPrintable(box.text));
        std::exit(1);
        return platform::MsgAnswer::Ok;
    });

    auto form = std::make_unique<TForm1>();
    form->resize(1280, 1000);
    form->show();
    QApplication::processEvents();
    form->LoadCardLibrary();
    form->Session().LayTable(game2::NumberedTable(12345, form->Geometry().Cards, form->Session().Table().PileSuit));
    form->TableArea()->FormPaint();
    QApplication::processEvents();
    form->Settings().ShowPicture = true;
    form->Settings().SWBmpPath = photo.toStdString();

    // The peak so far (making the photo) is forgotten: what counts is what
    // the game starts add.
    {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
    }
    const long rssBefore = StatusKib("VmRSS");
    const long peakBefore = StatusKib("VmHWM");
    for (int start = 1; start <= starts; ++start) {
        const auto t0 = std::chrono::steady_clock::now();
        form->TableArea()->DrawSidePicture();
        QApplication::processEvents();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("start=%d milliseconds=%.1f rss_growth_kib=%ld kept=%dx%d\n", start, ms,
                    StatusKib("VmRSS") - rssBefore, form->TableArea()->PictureBitmap().width(),
                    form->TableArea()->PictureBitmap().height());
    }
    std::printf("peak_growth_kib=%ld photo=%dx%d\n", StatusKib("VmHWM") - peakBefore, width, height);
    game2::Table table = form->Session().Table();
    table.GameRunning = false;
    table.GameDealt = false;
    form->Session().LayTable(table);
    form->close();
    return 0;
}
