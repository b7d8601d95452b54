#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <optional>
#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

#include "platform/SingleCopy.h"

namespace {
using Start = SingleCopy::Start;

// A later start on its own thread (its hand-over waits for the running copy's answer,
// which needs this thread's event loop); waits for its outcome. privateFolder replaces the
// user's private folder when given.
Start handOver(const QString &home, const QString &line, QDeadlineTimer deadline = QDeadlineTimer(30000),
               const std::optional<QString> &privateFolder = std::nullopt)
{
    std::atomic<bool> done = false;
    Start result = Start::Unguarded;
    std::thread later([&] {
        auto second =
            privateFolder ? std::make_unique<SingleCopy>(home, *privateFolder) : std::make_unique<SingleCopy>(home);
        result = second->start(line, deadline);
        done = true;
    });
    const bool finished = QTest::qWaitFor([&] { return done.load(); }, 60000);
    later.join();
    EXPECT_TRUE(finished);
    return result;
}

// Runs body in a forked child, serving this thread's event loop until it ends; its exit status.
int inChild(const std::function<int()> &body)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    if (!QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 60000)) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Makes this child process the user nobody for good.
bool becomeNobody(const passwd &nobody)
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobody.pw_gid) == 0 && ::setuid(nobody.pw_uid) == 0;
}

// A blocking socket connected to path, or listening there (accepting nobody); -1 on failure.
int unixSocket(const QString &path, bool listening)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), std::min<std::size_t>(name.size(), sizeof(address.sun_path) - 1));
    const auto *at = reinterpret_cast<const sockaddr *>(&address);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (listening)
        ::unlink(name.constData());
    const bool ok = listening ? ::bind(fd, at, sizeof(address)) == 0 && ::listen(fd, 4) == 0
                              : ::connect(fd, at, sizeof(address)) == 0;
    if (fd >= 0 && !ok) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// A message as a later start sends it: its length, big-endian, and the line in UTF-8.
QByteArray message(const QString &line)
{
    const QByteArray text = line.toUtf8();
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(text.size()), bytes.data());
    return bytes + text;
}

// Sets or clears an environment variable for a scope.
class Environment {
public:
    Environment(const char *name, const std::optional<QByteArray> &value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value)
            qputenv(name, *value);
        else
            qunsetenv(name);
    }
    ~Environment()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    Environment(const Environment &) = delete;
    Environment &operator=(const Environment &) = delete;

private:
    const char *name_;
    bool had_;
    QByteArray old_;
};
// A copy that takes the home's lock in folder (and its socket, when socket is given) and is
// killed holding them; true once it was.
bool killedHoldingTheLock(const QString &folder, const QString &socket = {})
{
    return inChild([&] {
               QLockFile lock(folder + QStringLiteral("/running.lock"));
               lock.setStaleLockTime(0);
               if (lock.tryLock(0) && (socket.isEmpty() || unixSocket(socket, true) >= 0))
                   ::raise(SIGKILL);
               return 3;
           }) == -1;
}

// A home, and a private folder of its own, below one temporary folder; and the user nobody,
// for a child that runs as another user.
struct HomeAndPlace {
    QTemporaryDir base;
    QString place = base.filePath(QStringLiteral("place"));
    QString folder = base.filePath(QStringLiteral("Brackenfold"));
    const passwd *nobody = ::getpwnam("nobody");
    bool made = QDir().mkpath(place) && QDir().mkpath(folder) && nobody != nullptr;
};

// A home and its running copy, which keeps every line handed to it.
struct RunningCopy {
    explicit RunningCopy(const QString &name = QStringLiteral("Brackenfold"))
        : folder(home.filePath(name)), copy(folder)
    {
        copy.setHandler([this](const QString &line) { handed.append(line); });
    }
    // True once count lines have come.
    bool got(qsizetype count)
    {
        return QTest::qWaitFor([&] { return handed.size() >= count; }, 60000);
    }

    QTemporaryDir home;
    QString folder;
    SingleCopy copy;
    QStringList handed;
};
} // namespace

TEST(SingleCopy, ALaterStartHandsItsCommandLineToTheRunningCopy)
{
    RunningCopy first(QStringLiteral("config/Brackenfold"));
    bool closing = false;
    first.copy.setAccepting([&] { return !closing; });
    ASSERT_EQ(first.copy.start(QString()), Start::First);

    const QString game = QStringLiteral("/saved games/Forecell – 441814.qx0");
    EXPECT_EQ(handOver(first.folder, game), Start::HandedOver);
    // A start without a file hands over an empty line: the running copy only comes to the front.
    EXPECT_EQ(handOver(first.folder, QString()), Start::HandedOver);
    EXPECT_TRUE(first.got(2));
    EXPECT_EQ(first.handed, (QStringList{game, QString()}));
    // A copy that is closing takes nothing; it answered, so it is busy, not silent.
    closing = true;
    EXPECT_EQ(handOver(first.folder, game, QDeadlineTimer(2000)), Start::Busy);
    QCoreApplication::processEvents();
    EXPECT_EQ(first.handed.size(), 2);

    // Another home is another copy's.
    QTemporaryDir other;
    SingleCopy elsewhere(other.filePath(QStringLiteral("Brackenfold")));
    EXPECT_NE(elsewhere.socketPath(), first.copy.socketPath());
    EXPECT_EQ(elsewhere.start(QString()), Start::First);
}

TEST(SingleCopy, AKilledCopyLeavesNoLockThatBlocksAndASilentOneIsNotPassed)
{
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("Brackenfold"));
    ASSERT_TRUE(QDir().mkpath(folder));
    SingleCopy next(folder);
    ASSERT_TRUE(killedHoldingTheLock(folder, next.socketPath()));
    ASSERT_TRUE(QFile::exists(folder + QStringLiteral("/running.lock")));

    EXPECT_EQ(next.start(QString()), Start::First);
    // The killed copy's socket was cleared for the new one.
    EXPECT_EQ(handOver(folder, QStringLiteral("/a.qx0")), Start::HandedOver);

    // A live holder of the lock that cannot be reached is busy; one that is reached but
    // sends nothing does not answer.
    const QString silent = home.filePath(QStringLiteral("Silent"));
    ASSERT_TRUE(QDir().mkpath(silent));
    QLockFile held(silent + QStringLiteral("/running.lock"));
    ASSERT_TRUE(held.tryLock(0));
    EXPECT_EQ(handOver(silent, QStringLiteral("/a.qx0"), QDeadlineTimer(300)), Start::Busy);
    const QString silentSocket = SingleCopy(silent).socketPath();
    const int unanswered = unixSocket(silentSocket, true);
    ASSERT_GE(unanswered, 0);
    EXPECT_EQ(handOver(silent, QStringLiteral("/a.qx0"), QDeadlineTimer(300)), Start::NoAnswer);
    ::close(unanswered);
    QFile::remove(silentSocket);

    // A lock that names no process (left empty by a power loss) blocks no start for good.
    const QString empty = home.filePath(QStringLiteral("Empty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    ASSERT_TRUE(QFile(empty + QStringLiteral("/running.lock")).open(QIODevice::WriteOnly));
    SingleCopy afterLoss(empty);
    EXPECT_EQ(afterLoss.start(QString(), QDeadlineTimer(300)), Start::First);
}

TEST(SingleCopy, TheRunningCopyAnswersAtOnceAndPassesLinesOnOneAtATimeOnceItCan)
{
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("Brackenfold"));
    SingleCopy first(folder);
    ASSERT_EQ(first.start(QString()), Start::First);
    // Handed over before the window exists: kept until the handler is set.
    EXPECT_EQ(handOver(folder, QStringLiteral("/early.qx0")), Start::HandedOver);

    QStringList handed;
    std::atomic<bool> boxedOver = false;
    Start during = Start::Unguarded;
    bool heardDuringBox = false;
    first.setHandler([&](const QString &line) {
        handed.append(line);
        if (line != QStringLiteral("/boxed.qx0"))
            return;
        // A box that stands until the start that handed its line is over; meanwhile another
        // start hands a line over.
        during = handOver(folder, QStringLiteral("/during.qx0"));
        heardDuringBox = handed.contains(QStringLiteral("/during.qx0"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return boxedOver.load(); }, 60000));
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return !handed.isEmpty(); }, 60000));
    EXPECT_EQ(handed, QStringList{QStringLiteral("/early.qx0")});

    Start boxed = Start::Unguarded;
    std::thread later([&] {
        SingleCopy second(folder);
        boxed = second.start(QStringLiteral("/boxed.qx0"), QDeadlineTimer(30000));
        boxedOver = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return handed.size() == 3; }, 60000));
    later.join();
    EXPECT_EQ(boxed, Start::HandedOver);
    EXPECT_EQ(during, Start::HandedOver);
    EXPECT_FALSE(heardDuringBox);
    EXPECT_EQ(handed,
              (QStringList{QStringLiteral("/early.qx0"), QStringLiteral("/boxed.qx0"), QStringLiteral("/during.qx0")}));
}

TEST(SingleCopy, ALaterStartWhoseWaitIsUsedUpSendsNothing)
{
    RunningCopy first;
    ASSERT_EQ(first.copy.start(QString()), Start::First);
    // The wait is one for every step: with none left the copy may greet, but gets no line.
    EXPECT_EQ(handOver(first.folder, QStringLiteral("/late.qx0"), QDeadlineTimer(0)), Start::NoAnswer);
    EXPECT_EQ(handOver(first.folder, QStringLiteral("/in time.qx0")), Start::HandedOver);
    EXPECT_TRUE(first.got(1));
    EXPECT_EQ(first.handed, QStringList{QStringLiteral("/in time.qx0")});
}

TEST(SingleCopy, StartsMeetInTheUsersOwnFolderWhateverTheirTemporaryFolder)
{
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("Brackenfold"));
    // Too long for a socket's path below it, and a private folder otherwise.
    const QString longFolder = home.filePath(QString(100, QLatin1Char('t')));
    ASSERT_TRUE(QDir().mkpath(longFolder));
    ASSERT_EQ(::chmod(QFile::encodeName(longFolder).constData(), 0700), 0);
    const Environment runtime("XDG_RUNTIME_DIR", std::nullopt);
    const Environment temporary("TMPDIR", QFile::encodeName(home.path()));

    SingleCopy first(folder);
    QStringList handed;
    first.setHandler([&](const QString &line) { handed.append(line); });
    ASSERT_EQ(first.start(QString()), Start::First);
    const auto later = [&](const char *name, const QString &line) {
        return inChild([&] {
            qputenv(name, QFile::encodeName(longFolder));
            SingleCopy second(folder);
            return static_cast<int>(second.start(line, QDeadlineTimer(30000)));
        });
    };
    EXPECT_EQ(later("TMPDIR", QStringLiteral("/a.qx0")), static_cast<int>(Start::HandedOver));
    EXPECT_EQ(later("XDG_RUNTIME_DIR", QStringLiteral("/b.qx0")), static_cast<int>(Start::HandedOver));
    EXPECT_TRUE(QTest::qWaitFor([&] { return handed.size() == 2; }, 60000));
    EXPECT_EQ(handed, (QStringList{QStringLiteral("/a.qx0"), QStringLiteral("/b.qx0")}));

    // A runtime folder is used only when it is the user's own, a real folder, closed to others.
    const QString fallback = QStringLiteral("/tmp/brackenfold-%1").arg(::geteuid());
    const QString own = home.filePath(QStringLiteral("own"));
    const QString open = home.filePath(QStringLiteral("open"));
    const QString link = home.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QDir().mkpath(own) && QDir().mkpath(open) && QFile::link(own, link));
    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0755), 0);
    QList<QPair<QString, QString>> cases{{own, own}, {open, fallback}, {link, fallback}};
    if (::geteuid() == 0) {
        const QString foreign = home.filePath(QStringLiteral("foreign"));
        ASSERT_TRUE(QDir().mkpath(foreign));
        ASSERT_EQ(::chmod(QFile::encodeName(foreign).constData(), 0700), 0);
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
        cases.append({foreign, fallback});
    }
    for (const auto &[folder, used] : cases) {
        const Environment given("XDG_RUNTIME_DIR", QFile::encodeName(folder));
        EXPECT_EQ(SingleCopy::privateFolder(), used) << qPrintable(folder);
    }
}

TEST(SingleCopy, AnotherUsersCopyIsNeitherHeardNorTold)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "runs a child as another user, which needs root";
    // A home and a meeting place that both users reach.
    const HomeAndPlace home;
    ASSERT_TRUE(home.made);
    const QString &place = home.place;
    const QString &folder = home.folder;
    const passwd *nobody = home.nobody;
    for (const QString &path : {home.base.path(), place, folder})
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0777), 0);

    {
        // The running copy closes another user's connection unheard.
        SingleCopy first(folder, place);
        QStringList handed;
        first.setHandler([&](const QString &line) { handed.append(line); });
        ASSERT_EQ(first.start(QString()), Start::First);
        const QString socket = first.socketPath();
        ASSERT_EQ(::chmod(QFile::encodeName(socket).constData(), 0777), 0);
        const int foreign = inChild([&] {
            if (!becomeNobody(*nobody))
                return 2;
            const int fd = unixSocket(socket, false);
            if (fd < 0)
                return 3;
            const QByteArray bytes = message(QStringLiteral("/foreign.qx0"));
            (void)::send(fd, bytes.constData(), bytes.size(), MSG_NOSIGNAL);
            char byte = 0;
            // Closed without a greeting: no byte comes, at most a reset.
            return ::recv(fd, &byte, 1, 0) == 1 ? 1 : 0;
        });
        EXPECT_EQ(foreign, 0);
        EXPECT_EQ(handOver(folder, QStringLiteral("/own.qx0"), QDeadlineTimer(30000), place), Start::HandedOver);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !handed.isEmpty(); }, 60000));
        EXPECT_EQ(handed, QStringList{QStringLiteral("/own.qx0")});
    }

    // A later start finds another user's copy holding the home and its socket: it tells it nothing.
    SingleCopy later(folder, place);
    const QString socket = later.socketPath();
    int ready[2];
    int heard[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(heard), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        QLockFile lock(folder + QStringLiteral("/running.lock"));
        lock.setStaleLockTime(0);
        const int fd = becomeNobody(*nobody) && lock.tryLock(0) ? unixSocket(socket, true) : -1;
        if (fd < 0 || ::write(ready[1], "L", 1) != 1)
            ::_exit(2);
        while (true) {
            const int peer = ::accept(fd, nullptr, nullptr);
            (void)::send(peer, "R", 1, MSG_NOSIGNAL);
            char buffer[256];
            ssize_t n = 0;
            while ((n = ::recv(peer, buffer, sizeof(buffer), 0)) > 0)
                (void)!::write(heard[1], buffer, static_cast<std::size_t>(n));
            ::close(peer);
        }
    }
    ::close(ready[1]);
    ::close(heard[1]);
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    EXPECT_EQ(later.start(QStringLiteral("/secret.qx0"), QDeadlineTimer(1000)), Start::Busy);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    char buffer[64];
    EXPECT_EQ(::read(heard[0], buffer, sizeof(buffer)), 0);
    ::close(ready[0]);
    ::close(heard[0]);
}

TEST(SingleCopy, WhereNoLockFitsBesideTheSettingsThePrivateFolderKeepsOneCopy)
{
    QTemporaryDir home;
    // The settings folder cannot be made: a file stands where its parent belongs.
    ASSERT_TRUE(QFile(home.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly));
    const QString folder = home.filePath(QStringLiteral("file/Brackenfold"));
    SingleCopy first(folder);
    QStringList handed;
    first.setHandler([&](const QString &line) { handed.append(line); });
    ASSERT_EQ(first.start(QString()), Start::First);
    EXPECT_EQ(handOver(folder, QStringLiteral("/a.qx0")), Start::HandedOver);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !handed.isEmpty(); }, 60000));

    // Without a private folder either, the copy runs unguarded and says why.
    SingleCopy alone(folder, QString());
    EXPECT_EQ(alone.start(QString()), Start::Unguarded);
    EXPECT_TRUE(alone.unguardedReason().contains(QStringLiteral("cannot be made")))
        << qPrintable(alone.unguardedReason());
}

TEST(SingleCopy, AKilledCopysLockThatCannotBeRemovedBlocksNoStart)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "runs a child as another user, which needs root";
    const HomeAndPlace home;
    ASSERT_TRUE(home.made);
    const QString &place = home.place;
    const QString &folder = home.folder;
    const passwd *nobody = home.nobody;
    ASSERT_TRUE(killedHoldingTheLock(folder));
    // The settings folder has since become read-only for the user, so the lock cannot go.
    ASSERT_EQ(::chmod(QFile::encodeName(home.base.path()).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    ASSERT_EQ(::chown(QFile::encodeName(place).constData(), nobody->pw_uid, nobody->pw_gid), 0);
    const int started = inChild([&] {
        if (!becomeNobody(*nobody))
            return 2;
        SingleCopy next(folder, place);
        return next.start(QString(), QDeadlineTimer(30000)) == Start::First ? 0 : 1;
    });
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("/running.lock")));
}

TEST(SingleCopy, AStartThatHangsUpHalfwayHoldsNoPlace)
{
    RunningCopy first;
    ASSERT_EQ(first.copy.start(QString()), Start::First);
    // Fifteen starts greeted and silent, and one that hangs up halfway through its line:
    // sixteen, as many as are served at once.
    std::vector<int> silent;
    const auto greeted = [](int fd) {
        char byte = 0;
        return fd >= 0 && QTest::qWaitFor([&] { return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 1; }, 60000);
    };
    for (int i = 0; i < 15; ++i) {
        silent.push_back(unixSocket(first.copy.socketPath(), false));
        ASSERT_TRUE(greeted(silent.back()));
    }
    const int halfway = unixSocket(first.copy.socketPath(), false);
    ASSERT_TRUE(greeted(halfway));
    (void)::send(halfway, message(QStringLiteral("/halfway.qx0")).left(6).constData(), 6, MSG_NOSIGNAL);
    ::close(halfway);
    // Its place is free again long before a silent start would be let go.
    EXPECT_EQ(handOver(first.folder, QStringLiteral("/next.qx0"), QDeadlineTimer(8000)), Start::HandedOver);
    EXPECT_TRUE(first.got(1));
    EXPECT_EQ(first.handed, QStringList{QStringLiteral("/next.qx0")});
    for (const int fd : silent)
        ::close(fd);
}
