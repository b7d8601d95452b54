// Reading user files that may be anything: only regular files (and links to them) are
// listed or opened, a FIFO, socket or device is refused by name without being opened, a
// refusal names the system's reason, and a whole file is read, and held, only up to its
// size and the size limit.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "support/Errors.h"
#include "support/Fifo.h"

#include "core/AppError.h"
#include "core/DurableWrite.h"
#include "core/FolderList.h"
#include "core/TextFile.h"

namespace {
void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

void makeSocket(const QString &path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    ASSERT_LT(static_cast<std::size_t>(name.size()), sizeof address.sun_path);
    std::copy(name.begin(), name.end(), address.sun_path);
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ::close(fd);
}

// Each read of the path raises the access error whose text names the path as no regular file.
void expectRefused(const QString &path)
{
    const std::function<void()> reads[] = {[&] { TextFile::readBytes(path); }, [&] { TextFile::readHead(path, 4096); },
                                           [&] { TextFile::readLines(path); }};
    for (const auto &read : reads) {
        QString text;
        EXPECT_EQ(errorOf(read, &text), err::PathFileAccess) << path.toStdString();
        EXPECT_TRUE(text.contains(path + " is not a regular file")) << text.toStdString();
    }
}
} // namespace

TEST(UserFiles, AFileListingHoldsOnlyRegularFilesAndLinksToThem)
{
    QTemporaryDir dir;
    const QString d = dir.path();
    writeRaw(d + "/plain", "x");
    QFile::link(d + "/plain", d + "/link");
    makeFifo(d + "/fifo");
    makeSocket(d + "/socket");
    QFile::link("/dev/zero", d + "/zero.qx0");
    QFile::link(d + "/nowhere", d + "/dangling");
    QDir(d).mkdir("folder");
    QFile::link(d + "/folder", d + "/folderLink");
    EXPECT_EQ(FolderList::files(d), QStringList({"link", "plain"}));
    EXPECT_EQ(FolderList::folders(d), QStringList({"folder", "folderLink"}));
}

TEST(UserFiles, AFifoASocketOrADeviceIsRefusedByNameWithoutWaiting)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("game.qx0");
    makeFifo(fifo);
    const QString fifoLink = dir.filePath("fifoLink.qx0");
    QFile::link(fifo, fifoLink);
    const QString zero = dir.filePath("zero.qx0");
    QFile::link("/dev/zero", zero);
    const QString socket = dir.filePath("socket.qx0");
    makeSocket(socket);
    QStringList paths{fifo, fifoLink, zero, socket};
    // A device of the test's own, whose opens no other program makes (needs root).
    const QString device = dir.filePath("device.qx0");
    if (::mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 5)) == 0)
        paths << device;
    QStringList watched{fifo, socket};
    if (paths.contains(device))
        watched << device;
    EXPECT_TRUE(runsWithoutOpening({fifo}, [&] {
        EXPECT_EQ(opensDuring(watched,
                              [&] {
                                  for (const QString &path : paths)
                                      expectRefused(path);
                              }),
                  0);
    }));
}

TEST(UserFiles, ARefusedReadNamesTheSystemsReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::link(dir.filePath("loopB"), dir.filePath("loopA")));
    ASSERT_TRUE(QFile::link(dir.filePath("loopA"), dir.filePath("loopB")));
    QString text;
    EXPECT_EQ(errorOf([&] { TextFile::readBytes(dir.filePath("loopA")); }, &text), err::PathFileAccess);
    EXPECT_TRUE(text.contains(DurableWrite::reasonOf(ELOOP))) << text.toStdString();
    EXPECT_EQ(errorOf([&] { TextFile::readLines(dir.filePath("none/game.qx0")); }, &text), err::FileNotFound);
    EXPECT_TRUE(text.contains(DurableWrite::reasonOf(ENOENT))) << text.toStdString();
}

TEST(UserFiles, AWholeFileIsHeldInNoMoreThanItsSizeAndOneBlock)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("game.qx0");
    for (const qsizetype size : {qsizetype(10), qsizetype(1024 * 1024)}) {
        writeRaw(path, QByteArray(size, 'x'));
        const QByteArray bytes = TextFile::readBytes(path);
        EXPECT_EQ(bytes.size(), size);
        EXPECT_LE(bytes.capacity(), size + 64 * 1024) << size;
    }
    // A file longer than its size said when it was opened (the system's own files say 0)
    // is read whole all the same.
    QFile cmdline("/proc/self/cmdline");
    ASSERT_TRUE(cmdline.open(QIODevice::ReadOnly));
    EXPECT_EQ(TextFile::readBytes(cmdline.fileName()), cmdline.readAll());
}

TEST(UserFiles, AWholeFileIsReadUpToTheLimitAndRefusedBeyondIt)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("big.qx0");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Sparse: the size costs no disk.
    ASSERT_TRUE(file.resize(TextFile::MaxFileBytes));
    file.close();
    EXPECT_EQ(TextFile::readBytes(path).size(), TextFile::MaxFileBytes);

    ASSERT_TRUE(QFile::resize(path, TextFile::MaxFileBytes + 1));
    QString text;
    EXPECT_EQ(errorOf([&] { TextFile::readLines(path); }, &text), err::PathFileAccess);
    EXPECT_TRUE(text.contains(path) && text.contains("16 MB")) << text.toStdString();
    // A head is read from a file of any size.
    EXPECT_EQ(TextFile::readHead(path, 10), QByteArray(10, '\0'));
}
