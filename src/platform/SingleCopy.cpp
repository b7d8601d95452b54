#include "platform/SingleCopy.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSysInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <QtEndian>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// The running copy greets each connection with one byte; only then is the message sent,
// so a copy that does not answer in time never gets a command line it would open much
// later. A message is its length (4 bytes, big-endian) and the command line in UTF-8; the
// running copy answers one byte: taken, or refused while it closes.
constexpr char kReady = 'R';
constexpr char kTaken = '1';
constexpr char kRefused = '0';
constexpr quint32 kMaxMessage = 64 * 1024;
// Connections open at once; more are closed at once, and their starts try again.
constexpr int kMaxConnections = 16;
// A connection that brings no whole message in this time is dropped.
constexpr int kIdleMs = 10000;
// "brackenfold-" and 24 hex digits, the name the socket and the lock share.
constexpr qsizetype kBaseLength = 36;
constexpr qsizetype kSocketNameLength = 1 + kBaseLength + 5; // "/" ... ".sock"

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// A file descriptor closed when it goes.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd &) = delete;
    Fd &operator=(const Fd &) = delete;
    operator int() const { return fd_; }

private:
    int fd_;
};

QByteArray frame(const QString &commandLine)
{
    const QByteArray text = commandLine.toUtf8().left(kMaxMessage);
    QByteArray message(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(text.size()), message.data());
    return message + text;
}

bool addressOf(const QByteArray &path, sockaddr_un &address)
{
    if (path.isEmpty() || static_cast<std::size_t>(path.size()) >= sizeof(address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), static_cast<std::size_t>(path.size()));
    return true;
}

// True when the process at the other end runs as this user.
bool sameUser(int fd)
{
    ucred peer{};
    socklen_t size = sizeof(peer);
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && size == sizeof(peer) &&
           peer.uid == ::geteuid();
}

int remainingMs(const QDeadlineTimer &deadline)
{
    const qint64 left = deadline.remainingTime();
    return left < 0 ? -1 : static_cast<int>(std::min<qint64>(left, INT_MAX));
}

// Waits until fd is ready for events or the deadline passes; false when it passed.
bool waitFor(int fd, short events, const QDeadlineTimer &deadline)
{
    while (true) {
        pollfd ready{fd, events, 0};
        const int n = ::poll(&ready, 1, remainingMs(deadline));
        if (n > 0)
            return true;
        if (n == 0 || errno != EINTR)
            return false;
    }
}

enum class Received { Byte, Closed, Late };

Received receiveByte(int fd, char &byte, const QDeadlineTimer &deadline)
{
    while (true) {
        const ssize_t n = ::recv(fd, &byte, 1, 0);
        if (n == 1)
            return Received::Byte;
        if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return Received::Closed;
        if (errno != EINTR && !waitFor(fd, POLLIN, deadline))
            return Received::Late;
    }
}

Received sendAll(int fd, const QByteArray &bytes, const QDeadlineTimer &deadline)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n =
            ::send(fd, bytes.constData() + sent, static_cast<std::size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
            return Received::Closed;
        if (errno != EINTR && !waitFor(fd, POLLOUT, deadline))
            return Received::Late;
    }
    return Received::Byte;
}

// "" when the folder is the user's own, a real folder (not a link) and closed to everyone
// else; else why not. A folder this start has just made gets its mode whatever the umask.
QString whyNotPrivate(const QByteArray &path, bool justMade)
{
    struct stat seen {};
    if (::lstat(path.constData(), &seen) != 0)
        return systemReason(errno);
    if (!S_ISDIR(seen.st_mode))
        return QStringLiteral("it is not a folder but a link or a file");
    if (seen.st_uid != ::geteuid())
        return QStringLiteral("it belongs to another user");
    // Opened without following a link, and the same folder as the one looked at.
    const Fd fd(::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0)
        return systemReason(errno);
    if (st.st_dev != seen.st_dev || st.st_ino != seen.st_ino)
        return QStringLiteral("it was replaced while it was checked");
    if (justMade && (st.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0)
        return systemReason(errno);
    if (!justMade && (st.st_mode & 07777) != 0700)
        return QStringLiteral("it is open to other users");
    return {};
}

// The system's reason a lock file cannot be made, which the lock does not tell.
QString whyNoLock(const QString &lockPath, QLockFile::LockError error)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(lockPath).absolutePath());
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return systemReason(errno);
    return error == QLockFile::PermissionError ? systemReason(EACCES) : QStringLiteral("it cannot be written");
}

// True for a lock left by a process of this machine that has ended.
bool leftByAnEndedCopy(const QLockFile &lock)
{
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock.getLockInfo(&pid, &host, &app) || pid <= 0 || pid > INT_MAX || host != QSysInfo::machineHostName())
        return false;
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}
} // namespace

// One later start's connection to the running copy, until its message is whole.
class SingleCopy::Connection : public QObject {
public:
    Connection(int fd, SingleCopy *owner) : QObject(owner), fd(fd), notifier(fd, QSocketNotifier::Read)
    {
        idle.setSingleShot(true);
        idle.start(kIdleMs);
    }
    ~Connection() override { close(); }
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // The notifier goes quiet before its descriptor is closed.
    void close()
    {
        notifier.setEnabled(false);
        idle.stop();
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }

    int fd;
    QSocketNotifier notifier;
    QTimer idle;
    QByteArray received;
};

SingleCopy::SingleCopy(QString folder) : folder_(std::move(folder))
{
    private_ = privateFolder(&privateWhy_);
}

SingleCopy::SingleCopy(QString folder, QString privateFolder)
    : folder_(std::move(folder)), private_(std::move(privateFolder))
{
}

SingleCopy::~SingleCopy()
{
    // The socket goes before the lock: a start that finds the lock free never finds the
    // name still taken.
    if (listenFd_ >= 0) {
        listener_->setEnabled(false);
        ::close(listenFd_);
        ::unlink(boundPath_.constData());
    }
    if (settingsLock_)
        settingsLock_->unlock();
    if (privateLock_)
        privateLock_->unlock();
}

QString SingleCopy::privateFolder(QString *why)
{
    QStringList reasons;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        QString no;
        if (!runtime.startsWith('/'))
            no = QStringLiteral("it is not an absolute path");
        else if (runtime.size() + kSocketNameLength >= qsizetype(sizeof(sockaddr_un::sun_path)))
            no = QStringLiteral("its path is too long for a socket");
        else
            no = whyNotPrivate(runtime, false);
        if (no.isEmpty())
            return QFile::decodeName(runtime);
        reasons.append(QStringLiteral("the runtime folder \"%1\" is not used: %2").arg(QFile::decodeName(runtime), no));
    }
    // Not below $TMPDIR: every start must find the same place, whatever its environment.
    const QByteArray own = "/tmp/brackenfold-" + QByteArray::number(::geteuid());
    const bool made = ::mkdir(own.constData(), 0700) == 0;
    const QString no = !made && errno != EEXIST ? systemReason(errno) : whyNotPrivate(own, made);
    if (no.isEmpty())
        return QFile::decodeName(own);
    reasons.append(QStringLiteral("the folder \"%1\" is not used: %2").arg(QFile::decodeName(own), no));
    if (why)
        *why = reasons.join(QStringLiteral("; "));
    return {};
}

QString SingleCopy::baseName() const
{
    QString home;
    if (!folder_.isEmpty()) {
        home = QDir(folder_).canonicalPath();
        if (home.isEmpty())
            home = QDir(folder_).absolutePath();
    }
    const QByteArray key = QByteArray::number(::geteuid()) + '\n' + home.toUtf8();
    return QStringLiteral("brackenfold-") +
           QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
}

QString SingleCopy::socketPath() const
{
    return private_.isEmpty() ? QString() : private_ + QLatin1Char('/') + baseName() + QStringLiteral(".sock");
}

SingleCopy::Start SingleCopy::start(const QString &commandLine, QDeadlineTimer deadline)
{
    if (folder_.isEmpty())
        settingsWhy_ = QStringLiteral("no folder for the settings is known");
    else if (!QDir().mkpath(folder_))
        settingsWhy_ = QStringLiteral("the folder \"%1\" cannot be made").arg(QDir::toNativeSeparators(folder_));
    else
        settingsLock_ = std::make_unique<QLockFile>(QDir(folder_).filePath(QStringLiteral("running.lock")));
    // The private folder holds a lock as well: where none can be made beside the settings, it
    // alone keeps one copy per home on this machine.
    if (private_.isEmpty())
        privateLockWhy_ = privateWhy_.isEmpty()
                              ? QStringLiteral("there is no private folder for a lock")
                              : QStringLiteral("there is no private folder for a lock: %1").arg(privateWhy_);
    else
        privateLock_ = std::make_unique<QLockFile>(private_ + QLatin1Char('/') + baseName() + QStringLiteral(".lock"));
    // Never stale by age: only a lock whose process is gone is taken over.
    for (QLockFile *lock : {settingsLock_.get(), privateLock_.get()}) {
        if (lock)
            lock->setStaleLockTime(0);
    }

    const QByteArray message = frame(commandLine);
    // Whether the holder sent anything within the wait: only one that sent nothing is silent.
    bool heard = false;
    while (true) {
        switch (takeLocks()) {
        case Locks::Taken: listen(); return Start::First;
        case Locks::None: return unguarded();
        case Locks::Held: break;
        }
        // The copy that holds the lock may still be starting: it listens right after locking.
        const Attempt attempt = handOver(message, deadline);
        if (attempt == Attempt::Taken)
            return Start::HandedOver;
        heard = heard || attempt == Attempt::Refused || attempt == Attempt::Unanswered;
        if (deadline.hasExpired())
            return lastTry(attempt == Attempt::Silent && !heard);
        // A copy that is closing (it refused) lets the home go soon.
        const int left = remainingMs(deadline);
        ::poll(nullptr, 0, left < 0 ? 50 : std::min(50, left));
    }
}

SingleCopy::Start SingleCopy::unguarded()
{
    unguardedReason_ = settingsWhy_ + QStringLiteral("; ") + privateLockWhy_;
    return Start::Unguarded;
}

SingleCopy::Locks SingleCopy::takeLocks()
{
    bool taken = false;
    for (QLockFile *lock : {settingsLock_.get(), privateLock_.get()}) {
        if (!lock)
            continue;
        if (lock->tryLock(0)) {
            taken = true;
            continue;
        }
        if (lock->error() == QLockFile::LockFailedError && lock == settingsLock_.get() && leftByAnEndedCopy(*lock)) {
            // A killed copy's lock in a folder that has since become read-only holds nothing;
            // the lock in the private folder decides.
            settingsWhy_ = QStringLiteral("the lock file \"%1\" of a copy that has ended cannot be removed")
                               .arg(QDir::toNativeSeparators(lock->fileName()));
            continue;
        }
        if (lock->error() == QLockFile::LockFailedError) {
            if (settingsLock_)
                settingsLock_->unlock();
            return Locks::Held;
        }
        (lock == settingsLock_.get() ? settingsWhy_ : privateLockWhy_) =
            QStringLiteral("the lock file \"%1\" cannot be made: %2")
                .arg(QDir::toNativeSeparators(lock->fileName()), whyNoLock(lock->fileName(), lock->error()));
    }
    return taken ? Locks::Taken : Locks::None;
}

SingleCopy::Start SingleCopy::lastTry(bool silent)
{
    // A lock that names no process (empty after a power loss, damaged) would never go
    // stale; one that still reads so after the whole wait is not being written, and goes.
    for (QLockFile *lock : {settingsLock_.get(), privateLock_.get()}) {
        qint64 pid = 0;
        QString host;
        QString app;
        if (lock && QFileInfo::exists(lock->fileName()) && !lock->getLockInfo(&pid, &host, &app))
            lock->removeStaleLockFile();
    }
    // The running copy may also have ended while a hand-over waited out the deadline.
    switch (takeLocks()) {
    case Locks::Taken: listen(); return Start::First;
    case Locks::None: return unguarded();
    case Locks::Held: break;
    }
    return silent ? Start::NoAnswer : Start::Busy;
}

SingleCopy::Attempt SingleCopy::handOver(const QByteArray &message, const QDeadlineTimer &deadline) const
{
    sockaddr_un address{};
    if (!addressOf(QFile::encodeName(socketPath()), address))
        return Attempt::Unreachable;
    const Fd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    // A local connect completes at once, or fails: no socket yet, or its queue is full.
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0)
        return Attempt::Unreachable;
    // Another user's socket in our place is never told anything.
    if (!sameUser(fd))
        return Attempt::Unreachable;
    char byte = 0;
    switch (receiveByte(fd, byte, deadline)) {
    case Received::Byte: break;
    case Received::Closed: return Attempt::Unreachable;
    case Received::Late: return Attempt::Silent;
    }
    // Greeted after the wait was over: the line is not sent, the user is told it was not taken.
    if (byte != kReady)
        return Attempt::Unreachable;
    if (deadline.hasExpired())
        return Attempt::Silent;
    switch (sendAll(fd, message, deadline)) {
    case Received::Byte: break;
    case Received::Closed: return Attempt::Unreachable;
    case Received::Late: return Attempt::Unanswered;
    }
    switch (receiveByte(fd, byte, deadline)) {
    case Received::Byte: return byte == kTaken ? Attempt::Taken : Attempt::Refused;
    case Received::Closed: return Attempt::Unreachable;
    case Received::Late: return Attempt::Unanswered;
    }
    return Attempt::Unreachable;
}

bool SingleCopy::listen()
{
    sockaddr_un address{};
    const QByteArray path = QFile::encodeName(socketPath());
    if (!addressOf(path, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // A socket left by a killed copy is ours to clear: we hold the home's lock.
    ::unlink(path.constData());
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0 ||
        ::listen(fd, kMaxConnections) != 0) {
        ::close(fd);
        return false;
    }
    listenFd_ = fd;
    boundPath_ = path;
    listener_ = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(listener_, &QSocketNotifier::activated, this, [this] { acceptAll(); });
    return true;
}

void SingleCopy::acceptAll()
{
    while (true) {
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            // Out of descriptors or memory: the waiting start stays queued and is taken a
            // little later, instead of the notifier firing again at once.
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                listener_->setEnabled(false);
                QTimer::singleShot(200, this, [this] {
                    if (listener_)
                        listener_->setEnabled(true);
                });
            }
            return;
        }
        // Another user's start is closed unheard, and so is one too many.
        if (!sameUser(fd) || connections_ >= kMaxConnections ||
            ::send(fd, &kReady, 1, MSG_NOSIGNAL | MSG_DONTWAIT) != 1) {
            ::close(fd);
            continue;
        }
        auto *connection = new Connection(fd, this);
        ++connections_;
        connect(&connection->notifier, &QSocketNotifier::activated, this, [this, connection] { readFrom(connection); });
        connect(&connection->idle, &QTimer::timeout, this, [this, connection] { drop(connection); });
    }
}

void SingleCopy::readFrom(Connection *connection)
{
    if (connection->fd < 0)
        return;
    char buffer[4096];
    while (true) {
        const ssize_t n = ::recv(connection->fd, buffer, sizeof(buffer), MSG_DONTWAIT);
        if (n > 0) {
            connection->received.append(buffer, n);
            if (connection->received.size() > 4 + qsizetype(kMaxMessage))
                return drop(connection);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // A start that hung up has given up: what it sent is not taken.
        if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK))
            return drop(connection);
        break;
    }
    const QByteArray &received = connection->received;
    if (received.size() < 4)
        return;
    const quint32 size = qFromBigEndian<quint32>(received.constData());
    if (size > kMaxMessage)
        return drop(connection);
    if (received.size() < 4 + qsizetype(size))
        return;
    const QString line = QString::fromUtf8(received.mid(4, size));
    // Answered at once; the line is passed on later, from the event loop, so nothing here
    // waits for the user.
    const bool taking = !accepting_ || accepting_();
    const char answer = taking ? kTaken : kRefused;
    (void)::send(connection->fd, &answer, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    drop(connection);
    if (taking) {
        pending_.append(line);
        queueDelivery();
    }
}

void SingleCopy::drop(Connection *connection)
{
    if (connection->fd < 0)
        return;
    connection->close();
    --connections_;
    // Its notifier may be the one whose signal runs now.
    connection->deleteLater();
}

void SingleCopy::setHandler(std::function<void(const QString &)> handler)
{
    handler_ = std::move(handler);
    queueDelivery();
}

void SingleCopy::queueDelivery()
{
    if (!handler_ || pending_.isEmpty() || deliveryQueued_)
        return;
    deliveryQueued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { deliver(); }, Qt::QueuedConnection);
}

void SingleCopy::deliver()
{
    deliveryQueued_ = false;
    // One at a time: a handler that shows a dialog ends before the next line comes.
    if (delivering_ || !handler_ || pending_.isEmpty())
        return;
    const QString line = pending_.takeFirst();
    const auto handler = handler_;
    const QPointer<SingleCopy> alive(this);
    delivering_ = true;
    handler(line);
    if (!alive)
        return;
    delivering_ = false;
    queueDelivery();
}
