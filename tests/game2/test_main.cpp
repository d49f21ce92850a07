// Runs the window tests on Qt's offscreen platform with a 1280 x 1024 screen.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

// The window tests run on the offscreen platform, with its one 1280 x 1024 screen described in a
// JSON file in the temporary folder.
int main(int argc, char** argv)
{
    const QString config = QDir::temp().filePath("tarvola_test_screen.json");
    {
        QFile file(config);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(R"({"screens":[{"name":"test","x":0,"y":0,"width":1280,"height":1024,"logicalDpi":96}]})");
    }
    // This must be set before QApplication is built, because the platform is chosen then.
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    // Keeps QStandardPaths away from the user's own folders.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
