// Build-time generator of the card picture library's contents: draws the 56
// pictures and writes them as BMP bytes into a C++ source that the library
// compiles in, so the library itself needs no drawing code at run time.
//
// Usage: cardgen <output.cpp>

#include "cardlib/card_faces.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>

namespace {

QByteArray BmpBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "BMP"))
        return {};
    return bytes;
}

void AppendArray(QByteArray& out, int number, const QByteArray& bytes)
{
    out += "const unsigned char Picture" + QByteArray::number(number) + "[] = {";
    for (int i = 0; i < bytes.size(); ++i) {
        out += (i % 20 == 0) ? "\n    " : " ";
        out += QByteArray::number(static_cast<unsigned char>(bytes[i]));
        out += ',';
    }
    out += "\n};\n\n";
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv); // fonts need the GUI side of Qt
    if (argc != 2) {
        std::fprintf(stderr, "usage: cardgen <output.cpp>\n");
        return 2;
    }

    QByteArray source;
    source += "// Written by cardgen at build time: the card pictures as BMP bytes.\n";
    source += "#include \"cardlib/picture_table.h\"\n\nnamespace {\n\n";
    QByteArray table = "const qivres1::PictureBytes qivres1::Pictures[qivres1::PictureCount] = {\n";
    for (int number = 1; number <= 56; ++number) {
        const QByteArray bytes = BmpBytes(cardgen::DrawPicture(number));
        if (bytes.isEmpty()) {
            std::fprintf(stderr, "cardgen: could not encode picture %d\n", number);
            return 1;
        }
        AppendArray(source, number, bytes);
        table += "    {Picture" + QByteArray::number(number) + ", sizeof Picture" + QByteArray::number(number) +
                 "},\n";
    }
    source += "} // namespace\n\n" + table + "};\n";

    QSaveFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write(source) != source.size() || !out.commit()) {
        std::fprintf(stderr, "cardgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
