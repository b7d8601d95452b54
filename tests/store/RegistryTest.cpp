// The settings semantics every owner of a setting relies on: defaults, types,
// conversions, names and environment references.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "core/AppError.h"
#include "store/cData.h"
#include "store/cRegistry.h"
#include "store/mRegistry.h"
#include "support/RefusingWriter.h"
#include "support/TestContext.h"
#include "support/SettingsKey.h"

namespace {

// The full stored key for the "Options" section, in the form the settings file itself uses, so
// tests can inspect the file directly rather than only through the mRegistry helpers.
const QString kOptionsKey = settingsKey(QStringLiteral("Options"));

// What an AppError carried; number stays 0 when nothing was raised, so tests can compare against 0
// for success.
struct Raised {
    int number = 0;
    QString text;
};

// Runs f and reports the first AppError it raises; any other exception is not caught and still
// fails the test.
Raised raisedBy(const std::function<void()> &f)
{
    try {
        f();
    } catch (const AppError &e) {
        return {e.number(), e.description()};
    }
    return {};
}

// Puts a value into the store the way another program would, behind this copy's back.
void storeDirectly(TestContext &t, const QString &key, const QString &name, const SettingsValue &value)
{
    // A second SettingsFile on the same path writes independently of the one the context holds.
    // This shows that later reads go back to disk and do not rely on an in-memory copy.
    SettingsFile other(t.ctx.registry().settingsFile().path());
    // ASSERT_EQ in a void helper returns only from this helper, so the calling test keeps running
    // after a failed store.
    ASSERT_EQ(other.setValue(key, name, value), SettingsFile::Status::Ok);
}

} // namespace

TEST(Registry, FirstRunAnswersDefaultsAndCreatesNothingUntilTheFirstSetter)
{
    TestContext t;
    // Getters must not create either the file or its folder. Only the first setter below may do
    // so.
    const QString file = t.ctx.registry().settingsFile().path();
    EXPECT_EQ(mRegistry::GetRegInteger(t.ctx, "Options", "RangeIndex", 6), 6);
    EXPECT_EQ(mRegistry::GetRegString(t.ctx, "General", "LastGName", "Freecell"), "Freecell");
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(file).absolutePath()));

    // Integers land as DWord values even though the API takes a 16-bit number.
    mRegistry::SetRegInteger(t.ctx, "Options", "AutoPlay", 1);
    EXPECT_TRUE(QFileInfo::exists(file));
    const auto stored = t.ctx.registry().settingsFile().value(kOptionsKey, "AutoPlay");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->type, SettingsValue::DWord);
    EXPECT_EQ(stored->number, 1u);
}

TEST(Registry, InitRegPathBuildsTheKeyFromTheProductEveryCall)
{
    TestContext t;
    cRegistry &r = t.ctx.registry();
    // Clearing the class key first proves InitRegPath sets it again on each call rather than only
    // once.
    r.setClassKey(0);
    mRegistry::InitRegPath(t.ctx);
    EXPECT_EQ(r.ClassKey(), reg::HKeyLocalMachine);
    // Pins the numeric value as well, because error texts print the class key as this number.
    EXPECT_EQ(r.ClassKey(), -2147483646);
    EXPECT_EQ(r.RegPath(), "Software\\Quillmere Technologies\\Brackenfold 6.0\\6.0");

    // After the product name and version change, the next setter must build its section path from
    // the new values, not the ones cached at start.
    t.ctx.data().InitCD("Other", "7.1", 12, "x.chm", "qx");
    mRegistry::SetRegString(t.ctx, "General", "LastGName", "Mania");
    EXPECT_EQ(r.SectionKey(), "Software\\Quillmere Technologies\\Other 7.1\\7.1\\General");
    EXPECT_EQ(r.ValueKey(), "LastGName");
}

TEST(Registry, AbsentAndEmptyStringsAreDistinct)
{
    TestContext t;
    // With no stored value the default comes back; once an empty string is stored, the empty
    // string wins over the default.
    EXPECT_EQ(mRegistry::GetRegString(t.ctx, "General", "SaveInitDir", "default"), "default");
    mRegistry::SetRegString(t.ctx, "General", "SaveInitDir", "");
    EXPECT_EQ(mRegistry::GetRegString(t.ctx, "General", "SaveInitDir", "default"), "");
    // An empty text is not a number.
    EXPECT_EQ(raisedBy([&] { mRegistry::ReadRegInteger(t.ctx, "General", "SaveInitDir", 3); }).number,
              err::TypeMismatch);
}

TEST(Registry, IntegersAreStoredAsSignExtendedDwords)
{
    TestContext t;
    for (const std::int16_t v :
         {std::int16_t(0), std::int16_t(1), std::int16_t(-1), std::int16_t(32767), std::int16_t(-32768)}) {
        mRegistry::SetRegInteger(t.ctx, "Animation", "CardSpeed", v);
        EXPECT_EQ(mRegistry::GetRegInteger(t.ctx, "Animation", "CardSpeed", 99), v);
        EXPECT_EQ(mRegistry::GetRegString(t.ctx, "Animation", "CardSpeed", "x"), QString::number(v));
    }
    const auto stored = t.ctx.registry().settingsFile().value(settingsKey(QStringLiteral("Animation")), "CardSpeed");
    ASSERT_TRUE(stored);
    // The loop ends with -32768, and sign extension to 32 bits gives 0xFFFF8000.
    EXPECT_EQ(stored->number, 0xFFFF8000u);
}

TEST(Registry, TypedReadsConvertAsTheSettingsAlwaysHave)
{
    TestContext t;
    // Conversion failures below raise a notice box; this lets the box accept them so the count can
    // be checked at the end.
    t.box.allowNotices();
    struct Case {
        SettingsValue stored;
        int number; // 0 = no error expected
        std::int16_t integer;
        QString text;
    };
    // 0xFFFFFFFF reads as -1 because the DWord is taken as signed. 40000, -40000 and 32768 fall
    // outside -32768..32767 and overflow. Strings round half to even, so "2.5" gives 2 and "3.5"
    // gives 4. Surrounding spaces are tolerated, and non-numeric text and binary are type
    // mismatches.
    const Case cases[] = {
        {SettingsValue::dword(7), 0, 7, "7"},
        {SettingsValue::dword(0xFFFFFFFFu), 0, -1, "-1"},
        {SettingsValue::dword(40000), err::Overflow, 0, "40000"},
        {SettingsValue::dword(static_cast<std::uint32_t>(-40000)), err::Overflow, 0, "-40000"},
        {SettingsValue::dword(32768), err::Overflow, 0, "32768"},
        {SettingsValue::dword(12, SettingsValue::DWordBigEndian), 0, 12, "12"},
        {SettingsValue::string("12"), 0, 12, "12"},
        {SettingsValue::string(" -5 "), 0, -5, " -5 "},
        {SettingsValue::string("2.5"), 0, 2, "2.5"},
        {SettingsValue::string("3.5"), 0, 4, "3.5"},
        {SettingsValue::string("40000"), err::Overflow, 0, "40000"},
        {SettingsValue::string("1e9"), err::Overflow, 0, "1e9"},
        {SettingsValue::string("abc"), err::TypeMismatch, 0, "abc"},
        {SettingsValue::string(""), err::TypeMismatch, 0, ""},
        {SettingsValue::binary("ab"), err::TypeMismatch, 0, "ab"},
    };
    for (const Case &c : cases) {
        // Each case overwrites the same value from outside, so every read below sees the new
        // stored form.
        storeDirectly(t, kOptionsKey, "Value", c.stored);
        SCOPED_TRACE(c.text.toStdString());
        std::int16_t got = 0;
        const Raised r = raisedBy([&] { got = mRegistry::ReadRegInteger(t.ctx, "Options", "Value", 99); });
        EXPECT_EQ(r.number, c.number);
        if (c.number == 0) {
            EXPECT_EQ(got, c.integer);
        }
        // The getter every owner uses takes a value that is no 16-bit number as unset.
        EXPECT_EQ(mRegistry::GetRegInteger(t.ctx, "Options", "Value", 99), c.number == 0 ? c.integer : 99);
        // The string getter returns the stored text as written, even for values the integer read
        // rejects. Numbers come back in decimal.
        EXPECT_EQ(mRegistry::GetRegString(t.ctx, "Options", "Value", "default"), c.text);
    }
    // Told once per run for the value, naming the file and the value.
    ASSERT_EQ(t.box.prompts().size(), 1);
    EXPECT_TRUE(t.box.last().text.contains(QDir::toNativeSeparators(t.ctx.registry().settingsFile().path())));
    EXPECT_TRUE(t.box.last().text.contains(QStringLiteral("\"Options\\Value\"")));
    // The notice names the file (in native separators) and the quoted section and value, not the
    // raw error text.
    EXPECT_FALSE(t.box.last().text.contains(QStringLiteral("Type mismatch")));
}

TEST(Registry, AReadReplacesValueTypeWithTheTypeFoundAndDecodesByIt)
{
    TestContext t;
    cRegistry &r = t.ctx.registry();
    r.setClassKey(reg::HKeyLocalMachine);
    r.setSectionKey("Software\\Test");
    r.setValueKey("v");

    storeDirectly(t, "HKEY_LOCAL_MACHINE\\Software\\Test", "v", SettingsValue::multiString({"a", "b"}));
    // The requested type is a hint only. The read decodes by the stored type and then reports that
    // type. A multi-string comes back as its parts, each followed by a NUL.
    r.setValueType(reg::REG_SZ);
    EXPECT_EQ(r.Value().toString(), QString("a") + QChar(0) + "b" + QChar(0));
    EXPECT_EQ(r.ValueType(), reg::REG_MULTI_SZ);

    // Binary data is returned as a byte array and the type switches to REG_BINARY.
    storeDirectly(t, "HKEY_LOCAL_MACHINE\\Software\\Test", "v", SettingsValue::binary("\x01\x02", 3));
    EXPECT_EQ(r.Value().toByteArray(), QByteArray("\x01\x02"));
    EXPECT_EQ(r.ValueType(), reg::REG_BINARY);

    // Nothing found: Default, and the type stays as set.
    r.setValueKey("absent");
    r.setValueType(reg::REG_DWORD);
    EXPECT_FALSE(r.Value().isValid());
    EXPECT_EQ(r.ValueType(), reg::REG_DWORD);
    // The default only applies because nothing was found; setting it after the read still changes
    // what Value answers.
    r.setDefault(5);
    EXPECT_EQ(r.Value().toInt(), 5);
}

TEST(Registry, NamesAreCaseInsensitiveAndKeepTheirFirstSpelling)
{
    TestContext t;
    mRegistry::SetRegInteger(t.ctx, "Options", "AutoPlay", 1);
    // The second write matches the first regardless of case, so it overwrites the value rather
    // than adding one. The listing below shows a single name in the first spelling.
    mRegistry::SetRegInteger(t.ctx, "OPTIONS", "AUTOPLAY", 0);
    EXPECT_EQ(mRegistry::GetRegInteger(t.ctx, "options", "autoplay", 5), 0);

    SettingsFile &store = t.ctx.registry().settingsFile();
    EXPECT_EQ(store.valueNames(kOptionsKey), QStringList{"AutoPlay"});
    EXPECT_EQ(store.keySpelling(kOptionsKey.toUpper()), kOptionsKey);

    // A new section below the same path takes the spelling of the parts that exist.
    mRegistry::SetRegString(t.ctx, "General", "LastGName", "Luxury");
    // The section below is given in upper case with a new last part. The parts that already exist
    // keep their stored spelling, and only the new part takes the spelling given here.
    t.ctx.registry().setClassKey(reg::HKeyLocalMachine);
    t.ctx.registry().setSectionKey("SOFTWARE\\QUILLMERE TECHNOLOGIES\\Tools");
    t.ctx.registry().setValueKey("x");
    t.ctx.registry().setValueType(reg::REG_SZ);
    t.ctx.registry().setValue("y");
    EXPECT_EQ(store.keySpelling("HKEY_LOCAL_MACHINE\\software\\quillmere technologies\\tools"),
              "HKEY_LOCAL_MACHINE\\Software\\Quillmere Technologies\\Tools");
}

TEST(Registry, EnvironmentReferencesAreStoredExpandableAndReadExpanded)
{
    TestContext t;
    qputenv("BRACKENFOLD_REG_TEST", "/home/player");
    qunsetenv("BRACKENFOLD_NO_SUCH_NAME");
    struct Case {
        QString text;
        std::uint32_t type;
        QString read;
    };
    // Only text with two percent signs around a non-empty stretch is stored as ExpandString. "100%
    // sure", "%%" and "a%%b" stay plain strings. A stored ExpandString always keeps its raw text,
    // and expansion happens only on read. A name that does not resolve is left as written.
    const Case cases[] = {
        {"100% sure", SettingsValue::String, "100% sure"},
        {"%%", SettingsValue::String, "%%"},
        {"a%%b", SettingsValue::String, "a%%b"},
        {"%a%", SettingsValue::ExpandString, "%a%"},
        {"%BRACKENFOLD_REG_TEST%/Games", SettingsValue::ExpandString, "/home/player/Games"},
        {"x%BRACKENFOLD_REG_TEST%%BRACKENFOLD_REG_TEST%", SettingsValue::ExpandString, "x/home/player/home/player"},
        {"%BRACKENFOLD_NO_SUCH_NAME%/Games", SettingsValue::ExpandString, "%BRACKENFOLD_NO_SUCH_NAME%/Games"},
        // An unknown name's closing "%" opens the next reference.
        {"%BRACKENFOLD_NO_SUCH_NAME%BRACKENFOLD_REG_TEST%", SettingsValue::ExpandString,
         "%BRACKENFOLD_NO_SUCH_NAME/home/player"},
        {"/games/50% off/100% sure", SettingsValue::ExpandString, "/games/50% off/100% sure"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // Each write must replace the previous type, since cases switch between String and
        // ExpandString on the same value.
        mRegistry::SetRegString(t.ctx, "General", "SaveInitDir", c.text);
        const auto stored =
            t.ctx.registry().settingsFile().value(settingsKey(QStringLiteral("General")), "SaveInitDir");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->type, c.type);
        EXPECT_EQ(stored->text, c.text);
        EXPECT_EQ(mRegistry::GetRegString(t.ctx, "General", "SaveInitDir", ""), c.read);
    }
    // Cleared so the variable does not leak into other tests in the same process.
    qunsetenv("BRACKENFOLD_REG_TEST");
}

TEST(Registry, AKeyThatCannotBeCreatedRaises26001NamingKeyAndValue)
{
    TestContext t;
    // A plain file where the settings folder should be: the key cannot be created.
    const QString folder = QFileInfo(t.ctx.registry().settingsFile().path()).absolutePath();
    // The parent is created and a plain file is put where the settings folder belongs. Any attempt
    // to create the folder, and so the key, then fails.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).absolutePath()));
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    const Raised r = raisedBy([&] { mRegistry::SetRegInteger(t.ctx, "Options", "AutoPlay", 1); });
    EXPECT_EQ(r.number, 26001);
    // The text prints the class key as a number, the full section path, the value name and the
    // value. The label "Key" appears twice.
    EXPECT_EQ(r.text, "Failed to set registry value Key: '-2147483646',Section: 'Software\\Quillmere "
                      "Technologies\\Brackenfold 6.0\\6.0\\Options',Key: 'AutoPlay' to value: '1'");
    // Getters go on answering defaults.
    EXPECT_EQ(mRegistry::GetRegInteger(t.ctx, "Options", "AutoPlay", 0), 0);

    const Raised s = raisedBy([&] { mRegistry::SetRegString(t.ctx, "General", "LastGName", "Baker's Game"); });
    EXPECT_EQ(s.number, 26001);
    // The apostrophe in the value is printed as given, inside the quotes.
    EXPECT_TRUE(s.text.endsWith("Key: 'LastGName' to value: 'Baker's Game'"));
}

TEST(Registry, WritesThatCannotBeMadeRaiseTheirOwnErrors)
{
    TestContext t;
    cRegistry &r = t.ctx.registry();
    r.setSectionKey("Software\\Test");
    r.setValueKey("v");

    // A class key that names no root key fails the same way as an uncreatable key and gives the
    // same detailed text.
    r.setClassKey(12345); // names no root key
    r.setValueType(reg::REG_SZ);
    const Raised unknownRoot = raisedBy([&] { r.setValue("x"); });
    EXPECT_EQ(unknownRoot.number, 26001);
    EXPECT_EQ(unknownRoot.text,
              "Failed to set registry value Key: '12345',Section: 'Software\\Test',Key: 'v' to value: 'x'");

    r.setClassKey(reg::HKeyLocalMachine);
    r.setValueType(reg::REG_BINARY);
    // REG_BINARY given text raises 26001 with only the standard text, not the detailed message.
    const Raised notBytes = raisedBy([&] { r.setValue("text"); });
    EXPECT_EQ(notBytes.number, 26001);
    EXPECT_EQ(notBytes.text, AppError::standardText(26001));

    r.setValueType(6);
    // An unsupported value type raises its own error number instead of 26001.
    EXPECT_EQ(raisedBy([&] { r.setValue("x"); }).number, -2147194455);

    // A number type given something other than a 16- or 32-bit integer writes nothing.
    r.setValueType(reg::REG_DWORD);
    // Number 0 means no AppError was raised. A string or a 64-bit integer is silently ignored for
    // a DWORD, and the key check below shows nothing was created.
    EXPECT_EQ(raisedBy([&] { r.setValue("12"); }).number, 0);
    EXPECT_EQ(raisedBy([&] { r.setValue(QVariant::fromValue<qint64>(12)); }).number, 0);
    EXPECT_FALSE(r.settingsFile().keyExists("HKEY_LOCAL_MACHINE\\Software\\Test"));
    // An unsigned 32-bit value is accepted and stored as is, even though 40000 would overflow a
    // 16-bit read.
    r.setValue(QVariant::fromValue<unsigned>(40000));
    EXPECT_EQ(r.settingsFile().value("HKEY_LOCAL_MACHINE\\Software\\Test", "v")->number, 40000u);
}

TEST(Registry, AChoiceHeldAfterARefusedWriteGivesWayToTheNextWriteThatIsKept)
{
    TestContext t;
    cRegistry &r = t.ctx.registry();
    RefusingWriter refusing;
    const auto deck = [&] { return mRegistry::GetRegInteger(t.ctx, "BackGround", "DeckIndex", 1); };
    const auto choose = [&](std::int16_t index) {
        // KeepChoice reports whether the write inside it reached the file.
        return r.KeepChoice([&] { mRegistry::SetRegInteger(t.ctx, "BackGround", "DeckIndex", index); });
    };
    mRegistry::SetRegInteger(t.ctx, "BackGround", "DeckIndex", 3);

    r.settingsFile().setWriter(&refusing);
    t.box.expect(MsgResult::Ok, QStringLiteral("cannot be saved"));
    // The refused write returns false, yet the getter answers 5. The choice is held for this run
    // even though the file still has 3.
    EXPECT_FALSE(choose(5));
    EXPECT_EQ(deck(), 5);
    r.settingsFile().setWriter(nullptr);

    // Back to the value the file still holds: the write changes nothing on disk, yet is kept.
    EXPECT_TRUE(choose(3));
    EXPECT_EQ(deck(), 3);

    // A plain write, not a held choice, that is kept.
    r.settingsFile().setWriter(&refusing);
    EXPECT_FALSE(choose(5));
    r.settingsFile().setWriter(nullptr);
    // After another refused hold, a plain setter that succeeds replaces the held choice both in
    // reads and on disk.
    mRegistry::SetRegInteger(t.ctx, "BackGround", "DeckIndex", 9);
    EXPECT_EQ(deck(), 9);
    EXPECT_EQ(r.settingsFile().value(settingsKey(QStringLiteral("BackGround")), "DeckIndex")->number, 9u);
}
