#include "core/RegularFile.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RegularFile {

namespace {

// The refusal of what is no regular file: a folder, or a FIFO, socket or device.
Opened refused(const struct stat &st)
{
    Opened opened;
    opened.status = S_ISDIR(st.st_mode) ? Status::Folder : Status::NotRegular;
    opened.error = S_ISDIR(st.st_mode) ? EISDIR : 0;
    return opened;
}

Opened failed(int error)
{
    Opened opened;
    opened.error = error;
    opened.status = error == ENOENT || error == ENOTDIR ? Status::Missing : Status::Failed;
    return opened;
}

} // namespace

Opened open(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    // A name that changes hands between the look and the open (every rewrite puts a new file
    // in place) is looked at again; one that keeps changing is refused.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Looked at first, through its links: what is no regular file is never opened.
        struct stat looked {};
        if (::stat(name.constData(), &looked) != 0)
            return failed(errno);
        if (!S_ISREG(looked.st_mode))
            return refused(looked);
        const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0)
            return failed(errno);
        // The descriptor tells what was opened: only the very file looked at is read.
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            const int error = errno;
            ::close(fd);
            return failed(error);
        }
        if (S_ISREG(st.st_mode) && st.st_dev == looked.st_dev && st.st_ino == looked.st_ino) {
            Opened opened;
            opened.status = Status::Ok;
            opened.fd = fd;
            opened.size = st.st_size;
            return opened;
        }
        ::close(fd);
        if (!S_ISREG(st.st_mode))
            return refused(st);
    }
    return failed(EAGAIN);
}

Content read(const QString &path, qint64 maxBytes, Limit limit, qsizetype maxLines)
{
    Content content;
    const Opened opened = open(path);
    content.status = opened.status;
    content.error = opened.error;
    if (opened.status != Status::Ok)
        return content;
    maxBytes = std::max<qint64>(maxBytes, 0);
    if (limit == Limit::Whole && opened.size > maxBytes) {
        ::close(opened.fd);
        content.status = Status::TooLarge;
        return content;
    }
    // Room for the size found when opened and one byte, whose read tells the end; more only
    // when the file has grown since, a block at a time, up to the limit (one byte past it
    // tells that a whole file is too large). Reads go into that room, so a file is held in
    // no more than its size and one block.
    const qint64 bound = limit == Limit::Whole ? maxBytes + 1 : maxBytes;
    QByteArray &bytes = content.bytes;
    bytes.reserve(static_cast<qsizetype>(std::min(opened.size + 1, bound)));
    constexpr qint64 kBlock = 64 * 1024;
    qsizetype lines = 0;
    bool afterCr = false;
    while (bytes.size() < bound && !content.cut) {
        const qsizetype start = bytes.size();
        if (start >= bytes.capacity())
            bytes.reserve(static_cast<qsizetype>(std::min<qint64>(start + kBlock, bound)));
        // A block at most, so that a read of some lines stops soon after them.
        const qint64 want = std::min(kBlock, std::min<qint64>(bytes.capacity(), bound) - start);
        bytes.resize(start + static_cast<qsizetype>(want));
        const ssize_t n = ::read(opened.fd, bytes.data() + start, static_cast<size_t>(want));
        if (n < 0 && errno == EINTR) {
            bytes.resize(start);
            continue;
        }
        if (n < 0) {
            content.error = errno;
            content.status = Status::Failed;
            bytes.clear();
            break;
        }
        bytes.resize(start + n);
        if (n == 0)
            break;
        if (maxLines < 0)
            continue;
        // Counted as the text splits into lines: CR LF is one line end.
        for (qsizetype i = start; i < bytes.size(); ++i) {
            const char c = bytes[i];
            if (lines == maxLines) {
                if (!(afterCr && c == '\n')) {
                    bytes.truncate(i + 1);
                    content.cut = true;
                    break;
                }
            } else if (c == '\r' || (c == '\n' && !afterCr)) {
                ++lines;
            }
            afterCr = c == '\r';
        }
    }
    ::close(opened.fd);
    if (content.status == Status::Ok && limit == Limit::Whole && bytes.size() > maxBytes) {
        bytes.clear();
        content.status = Status::TooLarge;
    }
    return content;
}

Stamp stampOf(const QString &path)
{
    Stamp stamp;
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return stamp;
    stamp.regular = true;
    stamp.bytes = static_cast<qint64>(st.st_size);
    stamp.modifiedNs = static_cast<qint64>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return stamp;
}

} // namespace RegularFile
