// SPDX-License-Identifier: GPL-3.0-or-later
// Build-time generator of the card picture library's contents: draws the 56
// pictures and writes them as BMP bytes into a C++ source that the library
// compiles in, so the library itself needs no drawing library at run time.
// The shapes each picture was painted from go into a second source, from
// which the library paints the pictures again at other sizes.
//
// Usage: cardgen <pictures.cpp> <shapes.cpp>

#include "cardlib/card_canvas.h"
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

// One picture's shapes as arrays named after `number`, and its entry in
// the table.
void AppendShapes(QByteArray& out, QByteArray& table, int number, const std::vector<cardgen::RecordedShape>& shapes)
{
    const QByteArray name = QByteArray::number(number);
    QByteArray entries = "const qivres1::Shape Shapes" + name + "[] = {\n";
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const cardgen::RecordedShape& shape = shapes[i];
        const QByteArray id = name + "_" + QByteArray::number(qulonglong(i));
        QByteArray counts = "const unsigned Counts" + id + "[] = {";
        QByteArray points = "const float Points" + id + "[] = {";
        int written = 0;
        for (const QPolygonF& outline : shape.outlines) {
            counts += QByteArray::number(outline.size()) + ",";
            for (const QPointF& point : outline) {
                points += (written++ % 8 == 0) ? "\n    " : " ";
                points += QByteArray::number(point.x(), 'f', 4) + "f, " + QByteArray::number(point.y(), 'f', 4) + "f,";
            }
        }
        out += counts + "};\n" + points + "\n};\n";
        entries += "    {0x" + QByteArray::number(shape.colour | 0xff000000u, 16) + "u, " +
            (shape.evenOdd ? "true" : "false") + ", " + QByteArray::number(shape.outlines.size()) + ", Counts" + id +
            ", Points" + id + "},\n";
    }
    out += entries + "};\n\n";
    table += "    {Shapes" + name + ", " + QByteArray::number(qulonglong(shapes.size())) + "},\n";
}

bool Write(const char* path, const QByteArray& source)
{
    QSaveFile out(QString::fromLocal8Bit(path));
    if (!out.open(QIODevice::WriteOnly) || out.write(source) != source.size() || !out.commit()) {
        std::fprintf(stderr, "cardgen: cannot write %s\n", path);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv); // fonts need the GUI side of Qt
    if (argc != 3) {
        std::fprintf(stderr, "usage: cardgen <pictures.cpp> <shapes.cpp>\n");
        return 2;
    }

    QByteArray source;
    source += "// Written by cardgen at build time: the card pictures as BMP bytes.\n";
    source += "#include \"cardlib/picture_table.h\"\n\nnamespace {\n\n";
    QByteArray table = "const qivres1::PictureBytes qivres1::Pictures[qivres1::PictureCount] = {\n";
    QByteArray shapeSource = "// Written by cardgen at build time: the shapes the card pictures are painted from.\n"
                             "#include \"cardlib/shape_table.h\"\n\nnamespace {\n\n";
    QByteArray shapeTable = "const qivres1::PictureShapes qivres1::Shapes[qivres1::PictureCount] = {\n";
    for (int number = 1; number <= 56; ++number) {
        std::vector<cardgen::RecordedShape> shapes;
        const QByteArray bytes = BmpBytes(cardgen::DrawPicture(number, &shapes));
        AppendShapes(shapeSource, shapeTable, number, shapes);
        if (bytes.isEmpty()) {
            std::fprintf(stderr, "cardgen: could not encode picture %d\n", number);
            return 1;
        }
        AppendArray(source, number, bytes);
        table += "    {Picture" + QByteArray::number(number) + ", sizeof Picture" + QByteArray::number(number) + "},\n";
    }
    source += "} // namespace\n\n" + table + "};\n";
    shapeSource += "} // namespace\n\n" + shapeTable + "};\n";
    return Write(argv[1], source) && Write(argv[2], shapeSource) ? 0 : 1;
}
