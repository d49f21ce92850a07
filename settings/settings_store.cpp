#include "settings/settings_store.h"

#include "settings/ini_codec.h"

#include <QFileInfo>
#include <QStringList>

#include <charconv>

namespace game2 {
namespace {

const char* const GetFailed = "Failed to get data for '%s'";
const char* const WrongType = "Invalid data type for '%s'";
const char* const SetFailed = "Failed to set data for '%s'";

// The settings file's format: Qt's INI layout, but with value names kept
// verbatim (see ini_codec.h). Registered once per process; its files live
// where Qt keeps its INI files (QSettings::setPath for IniFormat applies).
QSettings::Format SettingsFormat()
{
    static const QSettings::Format format =
        QSettings::registerFormat("ini", ReadSettingsIni, WriteSettingsIni, Qt::CaseSensitive);
    return format;
}

std::vector<SettingsWrite>& Log()
{
    static std::vector<SettingsWrite> log;
    return log;
}

std::string FillIn(const std::string& pattern, const std::string& name)
{
    std::string text = pattern;
    if (auto at = text.find("%s"); at != std::string::npos)
        text.replace(at, 2, name);
    return text;
}

// Strict: optional sign, decimal digits, nothing else, within 32 bits.
bool ParseInt32(const QString& text, std::int32_t& out)
{
    QByteArray bytes = text.toUtf8();
    const char* first = bytes.constData();
    const char* last = first + bytes.size();
    if (first != last && *first == '+') {
        ++first;
        if (first != last && *first == '-')
            return false;
    }
    auto [end, error] = std::from_chars(first, last, out, 10);
    return error == std::errc() && end == last;
}

bool ValidSegment(const QString& segment)
{
    return !segment.isEmpty() && segment != "." && segment != ".." && !segment.contains(u'/');
}

} // namespace

SettingsError::SettingsError(const std::string& pattern, const std::string& valueName)
    : std::runtime_error(FillIn(pattern, valueName)), valueName_(valueName)
{
}

SettingsStore::SettingsStore() = default;

SettingsStore::~SettingsStore() { Close(); }

bool SettingsStore::Open(const std::string& path, bool mayCreate)
{
    Close();
    const QStringList parts = QString::fromStdString(path).split(u'\\');
    if (parts.size() < 3 || parts.front().compare("Software", Qt::CaseInsensitive) != 0)
        return false;
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (!ValidSegment(parts[i]))
            return false;
    // Deeper paths become sub-folders below the organisation's folder.
    const QString organisation = parts[1];
    const QString application = parts.mid(2).join(u'/');

    auto settings = std::make_unique<QSettings>(SettingsFormat(), QSettings::UserScope,
                                                organisation, application);
    // The user's file alone holds the settings: a value missing there is
    // missing, never looked up in the organisation's file or a system-wide
    // file.
    settings->setFallbacksEnabled(false);
    if (!mayCreate) {
        if (!QFileInfo::exists(settings->fileName()))
            return false;
        // A file that exists but cannot be read counts as present: reading
        // it then fails with a message, and it is never overwritten with
        // first-run defaults.
        if (settings->status() == QSettings::NoError && settings->allKeys().isEmpty())
            return false;
    }
    settings_ = std::move(settings);
    return true;
}

std::int32_t SettingsStore::GetInt(const std::string& name) const
{
    const QString key = QString::fromStdString(name);
    if (!settings_ || settings_->status() != QSettings::NoError || !settings_->contains(key))
        throw SettingsError(GetFailed, name);
    const QVariant value = settings_->value(key);
    std::int32_t result = 0;
    if (value.typeId() != QMetaType::QString || !ParseInt32(value.toString(), result))
        throw SettingsError(WrongType, name);
    return result;
}

std::string SettingsStore::GetText(const std::string& name) const
{
    const QString key = QString::fromStdString(name);
    if (!settings_ || settings_->status() != QSettings::NoError)
        throw SettingsError(GetFailed, name);
    if (!settings_->contains(key))
        return {};
    const QVariant value = settings_->value(key);
    if (value.typeId() != QMetaType::QString)
        throw SettingsError(WrongType, name);
    return value.toString().toStdString();
}

void SettingsStore::PutInt(const std::string& name, std::int32_t value)
{
    // Kept as text, the way it is read back from the file.
    Put(name, QString::number(value));
}

void SettingsStore::PutText(const std::string& name, const std::string& value)
{
    Put(name, QString::fromStdString(value));
}

void SettingsStore::Put(const std::string& name, const QString& text)
{
    // An earlier failure (e.g. a file that could not be read) stops every
    // write, so an unreadable file is never replaced by a partial one.
    if (!settings_ || settings_->status() != QSettings::NoError)
        throw SettingsError(SetFailed, name);
    settings_->setValue(QString::fromStdString(name), text);
    settings_->sync();
    if (settings_->status() != QSettings::NoError)
        throw SettingsError(SetFailed, name);
    Log().push_back({name, text.toStdString()});
}

void SettingsStore::Close() { settings_.reset(); }

const std::vector<SettingsWrite>& SettingsStore::WriteLog() { return Log(); }

void SettingsStore::ClearWriteLog() { Log().clear(); }

} // namespace game2
