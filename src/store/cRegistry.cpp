/*
 * Implements the registry object over the program's own settings file. Each access first turns the
 * root handle and section path into a store key with storeKey; a key that cannot exist reads as
 * Default and fails to write. Reads look in heldChoices_ before the file, so a choice the store
 * refused under KeepChoice is still seen for the rest of the run. KeepSetting turns store refusals
 * into a single report, or into a caller's tell, instead of an error. Reports go through the
 * context's message service, and while any ReportHold stands they collect in heldReport_ and are
 * shown when the last hold ends.
 */
#include "store/cRegistry.h"

#include <QDir>
#include <QScopedValueRollback>
#include <utility>

#include "core/AppError.h"
#include "app/Context.h"
#include "platform/Guard.h"

// An empty or relative config folder gives "", so no settings file is used at all. For example,
// "/cfg" gives "/cfg/Brackenfold".
QString cRegistry::SettingsFolder(const IShellFolders &folders)
{
    const QString config = folders.configFolder();
    if (config.isEmpty() || QDir::isRelativePath(config))
        return {};
    return config + QStringLiteral("/Brackenfold");
}

QString cRegistry::SettingsPath(const IShellFolders &folders)
{
    // Without a known config folder nothing is kept: every setter then fails.
    const QString folder = SettingsFolder(folders);
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/registry.json");
}

// file_ is named before the notices are hooked, so both notices report on the same path the
// registry later reads and writes.
cRegistry::cRegistry(Context &ctx) : ctx_(ctx), file_(SettingsPath(ctx.shellFolders()))
{
    // Marks the whole run as having lost its settings. The wording depends on keptAs: an empty
    // keptAs means the damaged file stayed in place, and the text says saving is blocked until it
    // is repaired or removed.
    file_.setCorruptNotice([this](const QString &file, const QString &keptAs) {
        settingsLost_ = true;
        const QString text =
            keptAs.isEmpty()
                ? QStringLiteral("The settings file \"%1\" is damaged and cannot be read. The default settings are "
                                 "used; settings cannot be saved until the file is repaired or removed.")
                      .arg(QDir::toNativeSeparators(file))
                : QStringLiteral("The settings file \"%1\" is damaged and cannot be read. It has been kept as \"%2\" "
                                 "and the default settings are used.")
                      .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(keptAs));
        ctx_.messages().show(text, MsgButtons::Ok, MsgIcon::Exclamation);
    });
    // Names each damaged value as the user knows it and picks singular or plural wording from the
    // count. With one value the text reads "holds a setting ... Its default is used until it is
    // set again".
    file_.setDamagedNotice([this](const QString &file, const QList<QPair<QString, QString>> &values) {
        QStringList names;
        for (const auto &[key, name] : values)
            names.append(QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(settingName(key, name))));
        const QString text =
            QStringLiteral("The settings file \"%1\" holds %2 that cannot be read: %3. %4 until %5 again; every "
                           "other setting is kept.")
                .arg(QDir::toNativeSeparators(file),
                     names.size() == 1 ? QStringLiteral("a setting") : QStringLiteral("settings"),
                     names.join(QStringLiteral(", ")),
                     names.size() == 1 ? QStringLiteral("Its default is used")
                                       : QStringLiteral("Their defaults are used"),
                     names.size() == 1 ? QStringLiteral("it is set") : QStringLiteral("they are set"));
        ctx_.messages().show(text, MsgButtons::Ok, MsgIcon::Exclamation);
    });
}

// The product prefix is stripped case-insensitively. For example, with product key
// "HKEY_LOCAL_MACHINE\Soft\Game", key "HKEY_LOCAL_MACHINE\Soft\Game\Options" and name "Range", the
// result is "Options\Range". A key outside the product keeps its full path.
QString cRegistry::settingName(const QString &key, const QString &name) const
{
    // Settings of this product are named by section, as their owners know them.
    const QString product = storeKey(reg::HKeyLocalMachine, regPath_);
    const QString section = !product.isEmpty() && key.startsWith(product + QLatin1Char('\\'), Qt::CaseInsensitive)
                                ? key.mid(product.size() + 1)
                                : key;
    return section + QLatin1Char('\\') + name;
}

// A key that cannot exist is never reported as damaged.
bool cRegistry::ValueDamaged()
{
    const QString key = storeKey(classKey_, sectionKey_);
    return !key.isEmpty() && file_.isDamaged(key, valueKey_);
}

void cRegistry::ReportWrongValue()
{
    const QString key = storeKey(classKey_, sectionKey_);
    // The key and name are case-folded, so values that differ only in case are told of once.
    const QString told = (key + QLatin1Char('\\') + valueKey_).toCaseFolded();
    if (key.isEmpty() || toldWrongValues_.contains(told))
        return;
    toldWrongValues_.insert(told);
    const QString text =
        QStringLiteral("The settings file \"%1\" holds a setting that is not a whole number from "
                       "-32768 to 32767 where one belongs: \"%2\". Its default is used until it is "
                       "set again; every other setting is kept.")
            .arg(QDir::toNativeSeparators(file_.path()), QDir::toNativeSeparators(settingName(key, valueKey_)));
    // While a hold stands, each text is appended to the held report with a blank line between
    // texts.
    if (holds_ > 0) {
        heldReport_ += heldReport_.isEmpty() ? text : QStringLiteral("\r\n\r\n") + text;
        return;
    }
    ctx_.messages().show(text, MsgButtons::Ok, MsgIcon::Exclamation);
}

void cRegistry::ReportNotice(const QString &text)
{
    ctx_.messages().show(text, MsgButtons::Ok, MsgIcon::Exclamation);
}

// The store's own last error is preferred, and the caller's text is used only when the store gives
// none.
QString cRegistry::WriteFailureText(const QString &errorText) const
{
    const QString reason = file_.lastError().isEmpty() ? errorText : file_.lastError();
    return QStringLiteral("the settings cannot be saved to the file \"%1\": %2")
        .arg(QDir::toNativeSeparators(file_.path()), reason);
}

// The flag is set before the message is shown, so a failure raised while showing it is not
// reported a second time.
void cRegistry::ReportWriteFailure(const QString &errorText)
{
    if (writeFailureReported_)
        return;
    writeFailureReported_ = true;
    // The reason is taken now: a later write may change it.
    QString text = WriteFailureText(errorText);
    // WriteFailureText begins in lower case for use inside other sentences, so the first letter is
    // raised for a message that stands alone.
    text[0] = text[0].toUpper();
    text += QStringLiteral(".\r\nSettings changed from now on may not be kept.");
    if (holds_ > 0) {
        // A held write failure takes the place of any text already held.
        heldReport_ = text;
        return;
    }
    ctx_.messages().show(text, MsgButtons::Ok, MsgIcon::Exclamation);
}

// Calling release more than once counts only once. Only the release of the last hold shows the
// report. The text is taken out before the show, so a report made during the show is not repeated.
// The show runs under ignoreErrors because release also runs from the destructor.
void cRegistry::ReportHold::release()
{
    if (released_)
        return;
    released_ = true;
    if (--registry_.holds_ > 0 || registry_.heldReport_.isEmpty())
        return;
    const QString text = std::exchange(registry_.heldReport_, QString());
    ignoreErrors([&] { registry_.ctx_.messages().show(text, MsgButtons::Ok, MsgIcon::Exclamation); });
}

bool cRegistry::IsWriteFailure(const AppError &error)
{
    return error.number() == reg::ErrSetValue || error.number() == reg::ErrWriteFailed;
}

// Only ErrSetValue and ErrWriteFailed are caught; every other error passes to the caller. With
// tell, each failure is told; without it, ReportWriteFailure reports only the first in the run.
bool cRegistry::KeepSetting(const std::function<void()> &write, const std::function<void(const QString &)> &tell)
{
    try {
        write();
        return true;
    } catch (const AppError &e) {
        if (!IsWriteFailure(e))
            throw;
        if (tell)
            tell(WriteFailureText(e.description()));
        else
            ReportWriteFailure(e.description());
        return false;
    }
}

// The rollback sets holdRefused_ for this write only and restores the earlier value on return or
// on a throw. While it is set, setValue keeps refused values in heldChoices_.
bool cRegistry::KeepChoice(const std::function<void()> &write)
{
    const QScopedValueRollback holding(holdRefused_, true);
    return KeepSetting(write);
}

// Any handle not listed here, such as one between the listed values, gives "".
QString cRegistry::rootName(std::int32_t classKey)
{
    switch (classKey) {
    case reg::HKeyClassesRoot: return QStringLiteral("HKEY_CLASSES_ROOT");
    case reg::HKeyCurrentUser: return QStringLiteral("HKEY_CURRENT_USER");
    case reg::HKeyLocalMachine: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case reg::HKeyUsers: return QStringLiteral("HKEY_USERS");
    case reg::HKeyCurrentConfig: return QStringLiteral("HKEY_CURRENT_CONFIG");
    default: return {};
    }
}

// For example, HKeyCurrentUser with section "Soft\Game" gives "HKEY_CURRENT_USER\Soft\Game", and
// an empty section gives the root name alone. A path that SettingsFile::isValidKeyPath rejects
// gives "".
QString cRegistry::storeKey(std::int32_t classKey, const QString &sectionKey)
{
    const QString root = rootName(classKey);
    if (root.isEmpty())
        return {};
    const QString key = sectionKey.isEmpty() ? root : root + QLatin1Char('\\') + sectionKey;
    return SettingsFile::isValidKeyPath(key) ? key : QString();
}

// The search for the second "%" starts two characters past the first, so at least one character
// must lie between them. "%A%" is true; "%%" and "50%" are false.
bool cRegistry::holdsReference(const QString &text)
{
    const qsizetype first = text.indexOf(QLatin1Char('%'));
    return first >= 0 && text.indexOf(QLatin1Char('%'), first + 2) >= 0;
}

// For example, with HOME set, "%HOME%/x" gives HOME's value followed by "/x". With NOPE unset,
// "%NOPE%X%" copies the first "%" and goes on one character at a time, so the "%" after NOPE then
// opens "%X%". "%%" stays as it is because end is not past i + 1.
QString cRegistry::expandEnvironment(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('%')) {
            const qsizetype end = text.indexOf(QLatin1Char('%'), i + 1);
            if (end > i + 1) {
                const QString name = text.mid(i + 1, end - i - 1);
                // The name is converted to the local 8-bit encoding for the environment lookup.
                // Names holding "=" or a zero character are skipped and copied unchanged.
                const QByteArray local = name.toLocal8Bit();
                if (!name.contains(QLatin1Char('=')) && !name.contains(QChar(0)) &&
                    qEnvironmentVariableIsSet(local.constData())) {
                    out += qEnvironmentVariable(local.constData());
                    i = end + 1;
                    continue;
                }
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

// A byte array becomes one Latin-1 character per byte; any other type uses QVariant::toString.
QString cRegistry::toText(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray());
    return value.toString();
}

QVariant cRegistry::Value()
{
    const QString key = storeKey(classKey_, sectionKey_);
    if (key.isEmpty())
        return default_;
    // A refused choice held for this value wins over whatever the file holds.
    const auto held = heldChoices_.constFind((key + QLatin1Char('\\') + valueKey_).toCaseFolded());
    const std::optional<SettingsValue> v =
        held != heldChoices_.constEnd() ? std::optional<SettingsValue>(*held) : file_.value(key, valueKey_);
    if (!v)
        return default_;
    // valueType_ is replaced by the stored type, and the next setValue switches on that type.
    valueType_ = static_cast<std::int32_t>(v->type);
    switch (v->type) {
    case SettingsValue::String: return v->text;
    case SettingsValue::ExpandString: return expandEnvironment(v->text);
    // For example, the strings {"a","b"} give "a\0b\0".
    case SettingsValue::MultiString: {
        // The stored bytes less the list's final zero: every string keeps its own.
        QString joined;
        for (const QString &s : v->strings)
            joined += s + QChar(0);
        return joined;
    }
    case SettingsValue::DWord:
    // The number passes through a signed 32-bit cast, so stored values above 0x7FFFFFFF read as
    // negative. For example, 0xFFFFFFFF reads as -1.
    case SettingsValue::DWordBigEndian: return static_cast<int>(static_cast<std::int32_t>(v->number));
    default: return v->bytes;
    }
}

void cRegistry::setValue(const QVariant &value)
{
    const QString key = storeKey(classKey_, sectionKey_);
    // raiseSetError never returns, so a key that cannot exist stops the write here.
    if (key.isEmpty())
        raiseSetError(reg::ErrSetValue, value);

    SettingsValue stored;
    switch (valueType_) {
    case reg::REG_SZ:
    case reg::REG_EXPAND_SZ: {
        // Whether the value is stored as plain or expandable text follows the text itself, not
        // valueType_. "%DIR%\x" is stored expandable; "100%" is stored plain.
        const QString text = toText(value);
        stored =
            SettingsValue::string(text, holdsReference(text) ? SettingsValue::ExpandString : SettingsValue::String);
        break;
    }
    case reg::REG_BINARY:
        // Any value that is not a byte array raises ErrSetValue, with no detail text naming the
        // key.
        if (value.typeId() != QMetaType::QByteArray)
            raiseError(reg::ErrSetValue);
        stored = SettingsValue::binary(value.toByteArray());
        break;
    case reg::REG_DWORD:
    case reg::REG_DWORD_BIG_ENDIAN:
        switch (value.typeId()) {
        case QMetaType::Short:
        // Signed values are stored as their 32-bit two's complement, so -1 is stored as
        // 0xFFFFFFFF.
        case QMetaType::Int: stored = SettingsValue::dword(static_cast<std::uint32_t>(value.toInt())); break;
        case QMetaType::UShort:
        case QMetaType::UInt: stored = SettingsValue::dword(value.toUInt()); break;
        default: return; // not a 16- or 32-bit integer: nothing is written
        }
        break;
    // REG_MULTI_SZ and any other type fall here.
    default:
        // A type the store cannot write: the write fails as invalid data.
        raiseSetError(reg::ErrWriteFailed, value);
    }

    const QString held = (key + QLatin1Char('\\') + valueKey_).toCaseFolded();
    const SettingsFile::Status status = file_.setValue(key, valueKey_, stored);
    // A kept write drops any held choice, so later reads come from the file again.
    if (status == SettingsFile::Status::Ok) {
        heldChoices_.remove(held);
        return;
    }
    // The refused value is held before the error is raised, so KeepChoice reads return it while
    // KeepSetting reports the failure.
    if (holdRefused_)
        heldChoices_.insert(held, stored);
    raiseSetError(status == SettingsFile::Status::KeyNotCreated ? reg::ErrSetValue : reg::ErrWriteFailed, value);
}

// The root handle appears in decimal, so HKeyLocalMachine shows as -2147483646.
void cRegistry::raiseSetError(int number, const QVariant &value) const
{
    raiseError(number, QStringLiteral("Failed to set registry value Key: '") + QString::number(classKey_) +
                           QStringLiteral("',Section: '") + sectionKey_ + QStringLiteral("',Key: '") + valueKey_ +
                           QStringLiteral("' to value: '") + toText(value) + QStringLiteral("'"));
}
