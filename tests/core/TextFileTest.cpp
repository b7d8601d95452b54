/*
 * Google Test cases for the TextFile reading, writing and parsing functions and for DurableWrite's
 * removal of leftover temporary files. The helpers give raw file access around the functions under
 * test, a process number known to have ended, and, for the one test that runs as root, a live
 * process of another user and a scope that acts as a third user. Several tests build real symbolic
 * links, processes and a full disk, so they rely on POSIX calls.
 */
#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <csignal>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/Errors.h"
#include "support/FullDisk.h"
#include "support/QtPrint.h"

#include "core/AppError.h"
#include "core/DurableWrite.h"
#include "core/FolderList.h"
#include "core/TextFile.h"

namespace {
// Uses EXPECT rather than ASSERT because gtest's ASSERT macros may only appear in functions
// returning void; a failed open is recorded and gives empty bytes.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

// A failed ASSERT here returns only from this helper, so the calling test goes on after recording
// the failure.
void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The number of a process that has ended.
pid_t endedProcess()
{
    // The child exits at once and the parent reaps it, so the number no longer belongs to a
    // running process.
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    EXPECT_GT(pid, 0);
    EXPECT_EQ(::waitpid(pid, nullptr, 0), pid);
    return pid;
}

// A process of another user that lives until it goes out of scope: a child that takes the
// user's id and waits for its end, and ends by itself should the test end first.
class OtherUsersProcess {
public:
    // Two close-on-exec pipes: the child reports through ready whether setuid worked, then blocks
    // reading life_ after closing its own write end, so only the parent's copy keeps it open.
    // Should the parent process end without the destructor, that copy closes, the read returns and
    // the child exits.
    explicit OtherUsersProcess(uid_t uid)
    {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(life_, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(life_[1]);
            // '1' is sent only when the id change succeeded.
            const char ok = ::setuid(uid) == 0 ? '1' : '0';
            (void)!::write(ready[1], &ok, 1);
            // Returns only once the test is gone, if it is not killed before.
            char end = 0;
            (void)!::read(life_[0], &end, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(life_[0]);
        // A child that ends before writing makes the read return 0 and ok stays '0', so that also
        // counts as not started; a failed pipe leaves pid_ at -1 with the same result.
        char ok = '0';
        // Returns once the child has taken the id, or has ended.
        started_ = pid_ > 0 && ::read(ready[0], &ok, 1) == 1 && ok == '1';
        ::close(ready[0]);
    }
    // Killing then waiting reaps the child so no zombie is left.
    ~OtherUsersProcess()
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(life_[1]);
    }
    OtherUsersProcess(const OtherUsersProcess &) = delete;
    OtherUsersProcess &operator=(const OtherUsersProcess &) = delete;
    pid_t pid() const { return pid_; }
    bool started() const { return started_; }

private:
    int life_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool started_ = false;
};

// Acts as another user (the effective id) while in scope, as root again after it.
struct ActingAs {
    // seteuid changes only the effective id, so the real id stays root and seteuid(0) in the
    // destructor can restore it; ok records whether the switch happened, and nothing is restored
    // without it.
    explicit ActingAs(uid_t uid) : ok(::seteuid(uid) == 0) {}
    ~ActingAs()
    {
        if (ok)
            (void)!::seteuid(0);
    }
    ActingAs(const ActingAs &) = delete;
    ActingAs &operator=(const ActingAs &) = delete;
    const bool ok;
};

} // namespace

// CR LF, LF and a lone CR each end one line; a final line end adds no empty line, an empty string
// gives none and a lone LF gives one empty line.
TEST(TextFile, LinesSplitAtEveryKindOfLineEnd)
{
    EXPECT_EQ(TextFile::splitLines("a\r\nb\nc\rd"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(TextFile::splitLines("a\r\n"), QStringList({"a"}));
    EXPECT_EQ(TextFile::splitLines("a\r\n\r\n"), QStringList({"a", ""}));
    EXPECT_EQ(TextFile::splitLines(""), QStringList());
    EXPECT_EQ(TextFile::splitLines("\n"), QStringList({""}));
}

// The results show at most n + 1 lines: n = 2 gives three, n = 0 gives one, and n = 3 or 4 gives
// the file's four.
TEST(TextFile, AReadOfSomeLinesStopsOnlyWhenMoreFollow)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    writeRaw(path, "a\r\nb\rc\nd\r\n");
    // Four lines, whatever ends them: the final CR LF is one line end, not two.
    EXPECT_EQ(TextFile::readLines(path, 4), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(TextFile::readLines(path, 3), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(TextFile::readLines(path, 2), QStringList({"a", "b", "c"}));
    EXPECT_EQ(TextFile::readLines(path, 0), QStringList({"a"}));
}

// The first input is valid UTF-8 and kept as such; the second is not, so its bytes are read as
// Windows-1252 and compared with the same text written in UTF-8. A leading UTF-8 byte order mark
// is dropped.
TEST(TextFile, InvalidUtf8IsReadAsWindows1252)
{
    EXPECT_EQ(TextFile::decode("Caf\xc3\xa9"), QString::fromUtf8("Caf\xc3\xa9"));
    EXPECT_EQ(TextFile::decode("Caf\xe9 \x80"), QString::fromUtf8("Caf\xc3\xa9 \xe2\x82\xac"));
    EXPECT_EQ(TextFile::decode("\xef\xbb\xbfname"), QStringLiteral("name"));
}

TEST(TextFile, WritesUtf8WithCrLfAfterEveryLine)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    TextFile::writeLines(path, {QString::fromUtf8("K\xc3\xb6nig"), "", "x"});
    // Every line, the last and the empty one included, gets CR LF, and reading the file back
    // returns the same three lines.
    EXPECT_EQ(fileBytes(path), QByteArray("K\xc3\xb6nig\r\n\r\nx\r\n"));
    EXPECT_EQ(TextFile::readLines(path), QStringList({QString::fromUtf8("K\xc3\xb6nig"), "", "x"}));
}

TEST(TextFile, FailedAtomicWriteKeepsTheOldFileAndRaises)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("f.txt");
    TextFile::writeLines(path, {"old"});
    // A plain file where a folder should be: the write cannot succeed, even as root.
    writeRaw(dir.filePath("blocker"), "x");
    // The parent of the target is a plain file, so the write raises err::PathFileAccess and the
    // earlier file keeps its bytes.
    EXPECT_EQ(errorOf([&] { TextFile::writeLines(dir.filePath("blocker/f.txt"), {"new"}); }), err::PathFileAccess);
    EXPECT_EQ(fileBytes(path), QByteArray("old\r\n"));
}

TEST(TextFile, AWriteThroughAChainOfLinksReplacesTheRealFileAndKeepsEveryLink)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("dotfiles"));
    const QString real = dir.filePath("dotfiles/registry.json");
    TextFile::writeLines(real, {"old"});
    // registry.json -> link2 -> dotfiles/registry.json, the second link relative.
    ASSERT_TRUE(QFile::link("dotfiles/registry.json", dir.filePath("link2")));
    ASSERT_TRUE(QFile::link(dir.filePath("link2"), dir.filePath("registry.json")));
    // The write goes through both links to the real file and leaves each link a link.
    TextFile::writeLines(dir.filePath("registry.json"), {"new"});
    EXPECT_TRUE(QFileInfo(dir.filePath("registry.json")).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.filePath("link2")).isSymLink());
    EXPECT_EQ(fileBytes(real), QByteArray("new\r\n"));

    // A chain that ends nowhere makes its last file; one that loops is refused and makes nothing.
    ASSERT_TRUE(QFile::link(dir.filePath("dotfiles/new.json"), dir.filePath("dangling2")));
    ASSERT_TRUE(QFile::link(dir.filePath("dangling2"), dir.filePath("dangling")));
    // dangling points to dangling2, which points to the missing new.json: the write creates
    // new.json in the folder the last link names.
    TextFile::writeLines(dir.filePath("dangling"), {"made"});
    EXPECT_TRUE(QFileInfo(dir.filePath("dangling2")).isSymLink());
    EXPECT_EQ(fileBytes(dir.filePath("dotfiles/new.json")), QByteArray("made\r\n"));
    ASSERT_TRUE(QFile::link(dir.filePath("loopB"), dir.filePath("loopA")));
    ASSERT_TRUE(QFile::link(dir.filePath("loopA"), dir.filePath("loopB")));
    EXPECT_EQ(errorOf([&] { TextFile::writeLines(dir.filePath("loopA"), {"x"}); }), err::PathFileAccess);
    EXPECT_TRUE(QFileInfo(dir.filePath("loopA")).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.filePath("loopB")).isSymLink());
}

TEST(TextFile, LeftoversOfEndedWritesAreRemovedAndNothingElse)
{
    QTemporaryDir dir;
    const pid_t ended = endedProcess();
    // Leftover names are .tmp-, a process number, a dash and a fixed suffix; gone carries the
    // ended process, live this test's own running one.
    const QString gone = QStringLiteral(".tmp-%1-k3j2").arg(ended);
    const QString live = QStringLiteral(".tmp-%1-k3j2").arg(::getpid());
    ASSERT_TRUE(QDir(dir.path()).mkpath("Favorites/Mine"));
    // The user's own files: names that only begin or end like a leftover, and names
    // without a process, however old.
    const QStringList users{".tmp-notes", ".tmp-notes.txt", gone + ".txt", "x" + gone, "Game.qx0"};
    for (const QString &name : users + QStringList{gone, live, "Favorites/Mine/" + gone})
        writeRaw(dir.filePath(name), "x");
    QFile old(dir.filePath(".tmp-notes"));
    ASSERT_TRUE(old.open(QIODevice::ReadWrite));
    ASSERT_TRUE(old.setFileTime(QDateTime::currentDateTime().addYears(-1), QFileDevice::FileModificationTime));
    old.close();
    ASSERT_TRUE(QFile::link(dir.filePath("Game.qx0"), dir.filePath(gone + "l")));

    // The default call searches only the top folder and removes only gone there: live belongs to a
    // running process, the symlink and the user's names are kept.
    EXPECT_EQ(DurableWrite::removeLeftovers(dir.path()), 1);
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    QStringList kept = users + QStringList{gone + "l", live};
    left.sort();
    kept.sort();
    EXPECT_EQ(left, kept);
    EXPECT_TRUE(QFile::exists(dir.filePath("Favorites/Mine/") + gone));
    // The second argument 2 makes the call reach Favorites/Mine, where the nested copy of gone is
    // the single removal.
    EXPECT_EQ(DurableWrite::removeLeftovers(dir.path(), 2), 1);
    EXPECT_FALSE(QFile::exists(dir.filePath("Favorites/Mine/") + gone));
}

TEST(TextFile, TheLeftoverOfAWriteOfAnotherUserThatStillRunsIsKept)
{
    const passwd *nobody = ::getpwnam("nobody");
    // The cleaner acts as nobody's id minus one, so that id must not be 0; the test skips unless
    // it runs as root and that holds.
    if (::geteuid() != 0 || nobody == nullptr || nobody->pw_uid < 2)
        GTEST_SKIP() << "needs root and the user nobody, to act as two other users";
    QTemporaryDir dir;
    // Every user may create and remove files in the folder, so the cleaner, not root, can delete
    // the leftover root wrote.
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const OtherUsersProcess writer(nobody->pw_uid);
    ASSERT_TRUE(writer.started());
    const QString live = dir.filePath(QStringLiteral(".tmp-%1-k3j2").arg(writer.pid()));
    const QString gone = dir.filePath(QStringLiteral(".tmp-%1-k3j2").arg(endedProcess()));
    writeRaw(live, "x");
    writeRaw(gone, "x");
    int removed = 0;
    {
        // Root may signal any process, and root's real id matches a process of root's: the
        // cleaner acts as a third user, to whom the system refuses a signal to nobody's
        // writer instead of not finding it.
        const ActingAs cleaner(nobody->pw_uid - 1);
        ASSERT_TRUE(cleaner.ok);
        // The test expects a refused signal to count as a live writer and an unknown process
        // number as an ended one.
        removed = DurableWrite::removeLeftovers(dir.path());
    }
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(QFile::exists(live));
    EXPECT_FALSE(QFile::exists(gone));
}

TEST(TextFile, OnAFullDiskEveryWriteFailsWithItsReasonAndLeavesWhatWasThere)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath("disk");
    FullDisk disk(folder);
    const QString path = folder + "/f.txt";
    TextFile::writeLines(path, {"old"});
    const auto entries = [&] {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    };
    const QStringList before = entries();

    disk.fill();
    QString text;
    // The raised error's text must name the file, and the old bytes must stay.
    EXPECT_EQ(errorOf([&] { TextFile::writeLines(path, {"new"}); }, &text), err::PathFileAccess);
    EXPECT_TRUE(text.contains(path)) << text.toStdString();
    EXPECT_EQ(fileBytes(path), QByteArray("old\r\n"));
    // createExclusive fails with the same error; afterwards, when FullDisk reports a mounted disk
    // only its .filler file and f.txt may remain, otherwise the listing must match the one taken
    // before filling.
    EXPECT_EQ(errorOf([&] { TextFile::createExclusive(folder + "/g.txt", "new"); }), err::PathFileAccess);
    // No half-written file, temporary or not, is left behind.
    EXPECT_EQ(entries(), disk.mounted() ? QStringList({".filler", "f.txt"}) : before);

    disk.free();
    TextFile::writeLines(path, {"new"});
    EXPECT_EQ(fileBytes(path), QByteArray("new\r\n"));
}

TEST(TextFile, ReadingAMissingFileRaisesFileNotFound)
{
    QTemporaryDir dir;
    EXPECT_EQ(errorOf([&] { TextFile::readLines(dir.filePath("none")); }), err::FileNotFound);
    EXPECT_EQ(errorOf([&] { TextFile::readLines(dir.path()); }), err::FileNotFound);
}

TEST(TextFile, ExclusiveCreationNeverReplacesAName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("a");
    EXPECT_TRUE(TextFile::createExclusive(path, "first"));
    // A second creation under the same name returns false and leaves the first bytes; a folder's
    // name is refused the same way. The file made is readable by other users.
    EXPECT_FALSE(TextFile::createExclusive(path, "second"));
    EXPECT_EQ(fileBytes(path), QByteArray("first"));
    QDir(dir.path()).mkdir("folder");
    EXPECT_FALSE(TextFile::createExclusive(dir.filePath("folder"), "x"));
    EXPECT_TRUE(QFile::permissions(path) & QFileDevice::ReadOther);
    // No temporary file is left behind.
    EXPECT_EQ(FolderList::files(dir.path()), QStringList({"a"}));
}

TEST(TextFile, RecordFieldsKeepCommasInsideQuotes)
{
    // Blanks around an unquoted field are dropped, a quoted field keeps its comma and is marked
    // quoted, and "" gives one empty field.
    const auto fields = TextFile::parseRecord(R"("Baker's Game, Deluxe", 617 ,"Player1",x)");
    ASSERT_EQ(fields.size(), 4);
    EXPECT_EQ(fields[0].text, "Baker's Game, Deluxe");
    EXPECT_TRUE(fields[0].quoted);
    EXPECT_EQ(fields[1].text, "617");
    EXPECT_FALSE(fields[1].quoted);
    EXPECT_EQ(fields[2].text, "Player1");
    EXPECT_EQ(fields[3].text, "x");
    EXPECT_EQ(TextFile::parseRecord("8,6,13").size(), 3);
    EXPECT_EQ(TextFile::parseRecord("\"\"").value(0).text, "");
}

TEST(TextFile, PrintedNumbersCarryASignPlaceAndATrailingBlank)
{
    // Non-negative numbers get a leading blank where a minus would go, and every number a trailing
    // blank; parseNumbers takes runs of blanks and a comma alike as separators.
    EXPECT_EQ(TextFile::printed(12), " 12 ");
    EXPECT_EQ(TextFile::printed(0), " 0 ");
    EXPECT_EQ(TextFile::printed(-3), "-3 ");
    EXPECT_EQ(TextFile::printed(999999999999999LL), " 999999999999999 ");
    EXPECT_EQ(TextFile::parseNumbers(" 51  0  3 -6 ,4"), QList<std::int64_t>({51, 0, 3, -6, 4}));
}

TEST(TextFile, NumbersAreParsedStrictly)
{
    // Blanks around the digits are allowed, anything else is err::TypeMismatch, and a value
    // outside the type is err::Overflow: 40000 exceeds int16, while -32768 is its lowest value.
    EXPECT_EQ(TextFile::parseInteger(" 42 "), 42);
    EXPECT_EQ(TextFile::parseInteger("-7"), -7);
    EXPECT_EQ(errorOf([] { TextFile::parseInteger("4x"); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { TextFile::parseInteger(""); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { TextFile::parseInteger("1.5"); }), err::TypeMismatch);
    EXPECT_EQ(errorOf([] { TextFile::parseInteger("99999999999999999999"); }), err::Overflow);
    EXPECT_EQ(errorOf([] { TextFile::parseInt16("40000"); }), err::Overflow);
    EXPECT_EQ(TextFile::parseInt16("-32768"), -32768);
}
