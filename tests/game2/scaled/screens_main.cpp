// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the window tests headless on four screens side by side, of 1, 1.25,
// 1.5 and 2 device pixels to the point, each 1280 x 1024 points: a test
// opens the window on the screen it needs, or moves it from one to another.
#include "tests/support/test_process.h"

#include <QApplication>
#include <QFile>

int main(int argc, char** argv)
{
    tests::ProcessFolder folder;
    if (!folder.isValid())
        return 1;
    const QString config = folder.filePath("screens.json");
    QFile file(config);
    // Each screen is as many device pixels larger as its ratio; the scale
    // of each is Qt's own screen scaling, as a desktop sets it per screen.
    const QByteArray screens = R"({"screens":[)"
                               R"({"name":"s100","x":0,"y":0,"width":1280,"height":1024,"logicalDpi":96},)"
                               R"({"name":"s125","x":1280,"y":0,"width":1600,"height":1280,"logicalDpi":96},)"
                               R"({"name":"s150","x":2880,"y":0,"width":1920,"height":1536,"logicalDpi":96},)"
                               R"({"name":"s200","x":4800,"y":0,"width":2560,"height":2048,"logicalDpi":96}]})";
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(screens) != screens.size() ||
        !file.flush()) {
        std::fprintf(stderr, "cannot write the screen configuration %s\n", qPrintable(config));
        return 1;
    }
    file.close();
    qputenv("QT_SCREEN_SCALE_FACTORS", "s100=1;s125=1.25;s150=1.5;s200=2");
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
