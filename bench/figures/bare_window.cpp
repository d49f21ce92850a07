// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up time and memory: a bare Qt main window with a
// menu bar of three menus and a status bar, maximised, and nothing else.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare main window");
    QMenu* game = window.menuBar()->addMenu("&Game");
    game->addAction("&New game");
    game->addSeparator();
    game->addAction("E&xit", &app, &QApplication::quit);
    window.menuBar()->addMenu("&Move")->addAction("&Undo Move");
    window.menuBar()->addMenu("&Help")->addAction("&About");
    window.statusBar()->showMessage("Ready");
    window.showMaximized();
    return app.exec();
}
