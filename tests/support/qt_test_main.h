// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the window tests headless: Qt's offscreen platform with one
// 1280 x 1024 screen at 96 dots per inch, inside one QApplication.
#pragma once

#include "tests/support/test_process.h"

#include <QApplication>
#include <QFile>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace tests {

// The offscreen platform reads its screens from a file; it is written into
// this process's own folder, never to a name shared with another run.
inline bool WriteScreenConfig(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const QByteArray screens =
        R"({"screens":[{"name":"test","x":0,"y":0,"width":1280,"height":1024,"logicalDpi":96}]})";
    return file.write(screens) == screens.size() && file.flush();
}

// A message of the program's fault categories (a hint line the game
// refuses, "tarvola.hint") fails the test that caused it; everything else
// goes where Qt sends it.
inline QtMessageHandler& PreviousMessageHandler()
{
    static QtMessageHandler previous = nullptr;
    return previous;
}

inline void FailOnProgramFaults(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (context.category != nullptr && QByteArray(context.category) == "tarvola.hint") {
        ADD_FAILURE() << context.category << ": " << text.toStdString();
        return;
    }
    if (PreviousMessageHandler())
        PreviousMessageHandler()(type, context, text);
}

inline int RunWidgetTests(int argc, char** argv)
{
    ProcessFolder folder;
    if (!folder.isValid())
        return 1;
    const QString config = folder.filePath("screens.json");
    if (!WriteScreenConfig(config)) {
        std::fprintf(stderr, "cannot write the screen configuration %s\n", qPrintable(config));
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    QApplication app(argc, argv);
    PreviousMessageHandler() = qInstallMessageHandler(FailOnProgramFaults);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace tests
