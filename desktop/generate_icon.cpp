// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time generator of the program's icon: draws it once as an SVG
// picture and at each requested size as a PNG picture, laid out as an icon
// theme folder (scalable/apps/NAME.svg, NxN/apps/NAME.png) ready to install.
//
// Usage: icongen <icon-name> <theme-folder> <size>...

#include "desktop/program_icon.h"
#include "platform/application.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

bool WritePng(const QString& path, const QImage& picture)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile out(path);
    return out.open(QIODevice::WriteOnly) && picture.save(&out, "PNG") && out.commit();
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv); // the card indices are drawn from a font
    if (argc < 4) {
        std::fprintf(stderr, "usage: icongen <icon-name> <theme-folder> <size>...\n");
        return 2;
    }
    const QString name = QString::fromLocal8Bit(argv[1]);
    const QDir theme(QString::fromLocal8Bit(argv[2]));
    const std::vector<icongen::IconShape> shapes = icongen::ProgramIconShapes();

    const QString svgPath = theme.filePath("scalable/apps/" + name + ".svg");
    if (!WriteFile(svgPath, icongen::IconSvg(shapes, QString::fromLatin1(platform::ApplicationTitle)))) {
        std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(svgPath));
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size < 16 || size > 1024) {
            std::fprintf(stderr, "icongen: not an icon size: %s\n", argv[i]);
            return 2;
        }
        const QString folder = QString::number(size) + 'x' + QString::number(size);
        const QString pngPath = theme.filePath(folder + "/apps/" + name + ".png");
        if (!WritePng(pngPath, icongen::PaintIcon(shapes, size))) {
            std::fprintf(stderr, "icongen: cannot write %s\n", qPrintable(pngPath));
            return 1;
        }
    }
    return 0;
}
