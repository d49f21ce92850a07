// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing of the settings file's text.
//
// Qt's own INI format percent-encodes blanks in key names ("Games%20Won"),
// which makes the file awkward to read and edit by hand. The settings file
// keeps names such as "Games Won" and "PileSuit 0" exactly as they are, so
// the store registers these two functions as its own INI-style format.
//
// Layout: "[General]" holds the top-level values, one "name=value" per line;
// a key "group/name" goes into a section "[group]". Blank lines and lines
// starting with ';' or '#' are comments. A value is the text after the first
// '=', without surrounding blanks; a value that needs its surrounding blanks
// or holds control characters is written in double quotes, where \\, \",
// \n, \r and \t stand for themselves. Everything else is stored verbatim,
// so a path like C:\Pics\side.bmp needs no escaping.
//
// Values are read back as text (QString). A value whose bytes are not valid
// UTF-8 is not text: it is kept as a QByteArray so that reading it reports
// the wrong type instead of a silently mangled string.
#pragma once

#include <QIODevice>
#include <QSettings>

namespace game2 {

bool ReadSettingsIni(QIODevice& device, QSettings::SettingsMap& map);
bool WriteSettingsIni(QIODevice& device, const QSettings::SettingsMap& map);

// Whether `text` holds nothing but blank lines, comments and section
// headers: a settings file with nothing in it. Any other line, even one
// that is no value, makes it a file with something in it.
bool IsEmptySettingsText(const QByteArray& text);

} // namespace game2
