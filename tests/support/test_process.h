// SPDX-License-Identifier: GPL-3.0-or-later
// Set-up shared by every test program: each process gets its own folder
// for everything it writes, so that any number of test programs can run
// side by side without meeting in a common file.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

namespace tests {

// A fresh folder that lives as long as the test run. Standard paths run in
// test mode, and the settings of both scopes, the runtime folder and the
// data folder (the history of finished games) point into this folder, so
// no test reads the machine's settings or a file another test program
// wrote.
// (In test mode Qt places the user's config folder at the fixed
// ~/.qttest/config, shared by every process; the settings paths set here
// keep each process out of it.)
class ProcessFolder {
public:
    ProcessFolder()
    {
        if (!dir_.isValid()) {
            std::fprintf(stderr, "cannot make a temporary folder: %s\n", qPrintable(dir_.errorString()));
            return;
        }
        QStandardPaths::setTestModeEnabled(true);
        const QDir root(dir_.path());
        for (const char* scope : {"user", "system"})
            root.mkpath(scope);
        // The runtime folder too: otherwise every process falls back to
        // the same /tmp/runtime-<user> and may race to create it.
        root.mkpath("runtime");
        root.mkpath("data");
        qputenv("XDG_DATA_HOME", QFile::encodeName(root.filePath("data")));
        QFile::setPermissions(root.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(root.filePath("runtime")));
        for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
            QSettings::setPath(format, QSettings::UserScope, root.filePath("user"));
            QSettings::setPath(format, QSettings::SystemScope, root.filePath("system"));
        }
    }

    bool isValid() const { return dir_.isValid(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    // Made before the application object exists, so it is named here.
    QTemporaryDir dir_{QDir::temp().filePath("tarvola-tests-XXXXXX")};
};

// Runs the tests of a unit that needs no windows inside a core application.
inline int RunCoreTests(int argc, char** argv)
{
    ProcessFolder folder;
    if (!folder.isValid())
        return 1;
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

} // namespace tests
