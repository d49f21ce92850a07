// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/ini_codec.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>
#include <map>

namespace game2 {
namespace {

// Values in this section are read without a group prefix, and on writing it comes first.
const QByteArray GeneralSection = "General";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

QByteArray TrimBlanks(const QByteArray& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

// The bytes between the quotes of a quoted value, escapes resolved.
QByteArray Unquote(const QByteArray& inner)
{
    QByteArray out;
    out.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        char c = inner[i];
        if (c != '\\' || i + 1 == inner.size()) {
            out += c;
            continue;
        }
        char next = inner[++i];
        switch (next) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: out += next; break; // \\ and \" and anything unknown
        }
    }
    return out;
}

QVariant DecodeValue(const QByteArray& raw)
{
    QByteArray bytes = TrimBlanks(raw);
    // Quotes are removed only when the trimmed value both starts and ends with one; blanks inside
    // them are kept.
    if (bytes.size() >= 2 && bytes.front() == '"' && bytes.back() == '"')
        bytes = Unquote(bytes.mid(1, bytes.size() - 2));
    // The whole value is decoded at once; any invalid sequence sets hasError, and the raw bytes
    // are returned instead of text with replacement characters.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return QVariant(bytes);
    return QVariant(text);
}

bool NeedsQuotes(const QByteArray& bytes)
{
    // An empty value is written bare, as name=, and reads back as empty text.
    if (bytes.isEmpty())
        return false;
    // Blanks at either end would be trimmed on reading, and a leading quote taken as quoting: the
    // text "x" with its quotes is written as "\"x\"".
    if (IsBlank(bytes.front()) || IsBlank(bytes.back()) || bytes.front() == '"')
        return true;
    // Control characters, line ends among them, also force quoting; bytes from 0x80 up, as in
    // UTF-8, do not.
    for (char c : bytes)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return true;
    return false;
}

QByteArray EncodeValue(const QVariant& value)
{
    // A QByteArray, such as a value read back as invalid UTF-8, is written byte for byte; other
    // types go through their text form.
    QByteArray bytes = value.typeId() == QMetaType::QByteArray ? value.toByteArray() : value.toString().toUtf8();
    if (!NeedsQuotes(bytes))
        return bytes;
    QByteArray out = "\"";
    for (char c : bytes) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        // Other control characters, e.g. 0x01, stay raw between the quotes and read back
        // unchanged.
        default: out += c; break;
        }
    }
    out += '"';
    return out;
}

bool IsCommentOrBlank(const QByteArray& trimmed)
{
    return trimmed.isEmpty() || trimmed.front() == ';' || trimmed.front() == '#';
}

bool IsSectionHeader(const QByteArray& trimmed)
{
    return trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']';
}

// The file's lines without their line ends and surrounding blanks.
QList<QByteArray> TrimmedLines(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines) {
        // Lines of CRLF files end in '\r', which TrimBlanks does not remove, so it is dropped here
        // first.
        if (line.endsWith('\r'))
            line.chop(1);
        line = TrimBlanks(line);
    }
    return lines;
}

} // namespace

bool IsEmptySettingsText(const QByteArray& text)
{
    const QList<QByteArray> lines = TrimmedLines(text);
    // A line without '=' still makes the text non-empty, though reading skips it.
    return std::all_of(lines.begin(), lines.end(),
                       [](const QByteArray& line) { return IsCommentOrBlank(line) || IsSectionHeader(line); });
}

bool ReadSettingsIni(QIODevice& device, QSettings::SettingsMap& map)
{
    QByteArray section = GeneralSection;
    for (const QByteArray& trimmed : TrimmedLines(device.readAll())) {
        if (IsCommentOrBlank(trimmed))
            continue;
        if (IsSectionHeader(trimmed)) {
            // Blanks inside the brackets are dropped: "[ Stats ]" is section Stats.
            section = TrimBlanks(trimmed.mid(1, trimmed.size() - 2));
            continue;
        }
        // A line without '=' is not a value; it is skipped rather than
        // failing the whole file, so a damaged line costs only its value.
        qsizetype eq = trimmed.indexOf('=');
        // Also skips a line starting with '=', whose name would be empty.
        if (eq <= 0)
            continue;
        QString name = QString::fromUtf8(TrimBlanks(trimmed.left(eq)));
        if (name.isEmpty())
            continue;
        if (section != GeneralSection)
            name = QString::fromUtf8(section) + u'/' + name;
        // A repeated name replaces the earlier value: the last line wins.
        map.insert(name, DecodeValue(trimmed.mid(eq + 1)));
    }
    return true;
}

bool WriteSettingsIni(QIODevice& device, const QSettings::SettingsMap& map)
{
    // Top-level values first, under [General], then one section per group.
    std::map<QString, QList<std::pair<QString, QByteArray>>> groups;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const QString& key = it.key();
        // Only the first slash splits, so a/b/c is written as b/c under [a] and reads back as
        // a/b/c.
        qsizetype slash = key.indexOf(u'/');
        QString group = slash < 0 ? QString::fromUtf8(GeneralSection) : key.left(slash);
        QString name = slash < 0 ? key : key.mid(slash + 1);
        // std::map keeps the sections sorted by name; entries keep the settings map's key order.
        groups[group].append({name, EncodeValue(it.value())});
    }
    QByteArray text;
    auto writeGroup = [&text](const QString& group, const QList<std::pair<QString, QByteArray>>& entries) {
        // Each section after the first is preceded by a blank line.
        if (!text.isEmpty())
            text += '\n';
        text += '[' + group.toUtf8() + "]\n";
        for (const auto& [name, value] : entries)
            text += name.toUtf8() + '=' + value + '\n';
    };
    const QString general = QString::fromUtf8(GeneralSection);
    if (auto it = groups.find(general); it != groups.end())
        writeGroup(it->first, it->second);
    for (const auto& [group, entries] : groups)
        if (group != general)
            writeGroup(group, entries);
    // Success only when the device takes every byte in this single write.
    return device.write(text) == text.size();
}

} // namespace game2
