// SPDX-License-Identifier: GPL-3.0-or-later
// Library files the loader must refuse, made from the real card picture
// library.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace library_files {

// The library at `path` as built for another processor: its ELF header's
// machine field (e_machine, bytes 18 and 19, little-endian) names ARM64,
// or x86-64 when the library already is for ARM64. Empty when the library
// cannot be read or is no ELF file.
inline QByteArray ForAnotherMachine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.size() < 64 ||
        !bytes.startsWith("\x7f"
                          "ELF"))
        return {};
    constexpr unsigned char X86_64 = 62;
    constexpr unsigned char Arm64 = 183;
    const bool arm64 = static_cast<unsigned char>(bytes[18]) == Arm64 && bytes[19] == 0;
    bytes[18] = static_cast<char>(arm64 ? X86_64 : Arm64);
    bytes[19] = 0;
    return bytes;
}

} // namespace library_files
