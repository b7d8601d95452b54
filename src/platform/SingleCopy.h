// One running copy of the program per home. The first start takes the home's lock and
// listens on a local socket in the user's private folder; a later start on the same home
// finds the lock taken, hands its command line to the running copy over the socket and
// ends. The running copy answers as soon as the line has arrived and passes it on later,
// from its own event loop. A copy that was killed leaves a lock naming a process that is
// gone: the next start takes it over.
#pragma once

#include <QDeadlineTimer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QSocketNotifier;

class SingleCopy : public QObject {
    Q_OBJECT

public:
    enum class Start {
        First,      // this is the home's running copy; handed command lines reach the handler
        HandedOver, // another copy runs and took the command line
        Busy,       // another copy holds the home and could not take the command line
        NoAnswer,   // another copy holds the home and sent nothing within the wait
        Unguarded,  // no lock could be made: this copy runs, but a second one would too
    };

    // folder: the home's settings folder, created when missing. The socket, and the lock
    // when none can be made beside the settings, lie in the user's private folder.
    explicit SingleCopy(QString folder);
    // The same with the private folder given (tests).
    SingleCopy(QString folder, QString privateFolder);
    ~SingleCopy() override;
    SingleCopy(const SingleCopy &) = delete;
    SingleCopy &operator=(const SingleCopy &) = delete;

    // Takes the home or hands the command line over, all within the one deadline. Called once.
    Start start(const QString &commandLine, QDeadlineTimer deadline = QDeadlineTimer(5000));
    // Each command line a later start handed over, called from the event loop after the
    // later start was answered; one at a time, and lines handed over before the handler is
    // set wait for it.
    void setHandler(std::function<void(const QString &)> handler);
    // Whether the copy takes handed command lines now; asked in the socket's handler, so it
    // must only look. A copy that refuses (it is closing) lets the later start wait for the home.
    void setAccepting(std::function<bool()> accepting) { accepting_ = std::move(accepting); }

    const QString &folder() const { return folder_; }
    // The socket's path, one per home and user; "" without a private folder.
    QString socketPath() const;
    // Why no lock could be made, in words, once start answered Unguarded.
    const QString &unguardedReason() const { return unguardedReason_; }

    // The user's private folder: $XDG_RUNTIME_DIR where it is the user's own, closed to
    // others and short enough for a socket's path, else /tmp/brackenfold-<uid>, made and
    // checked likewise (never through a link). "" when there is none; why then says why.
    static QString privateFolder(QString *why = nullptr);

private:
    class Connection;
    enum class Locks { Taken, Held, None };
    // One try to hand the line over: taken; refused (the copy closes); unreachable (no
    // socket yet, another user's, or closed on us); silent (nothing came within the wait);
    // unanswered (greeted, but the line got no answer within the wait).
    enum class Attempt { Taken, Refused, Unreachable, Silent, Unanswered };

    QString baseName() const;
    Locks takeLocks();
    Start unguarded();
    Start lastTry(bool silent);
    Attempt handOver(const QByteArray &message, const QDeadlineTimer &deadline) const;
    bool listen();
    void acceptAll();
    void readFrom(Connection *connection);
    void drop(Connection *connection);
    void queueDelivery();
    void deliver();

    QString folder_;
    QString private_;
    QString privateWhy_;
    std::unique_ptr<QLockFile> settingsLock_;
    std::unique_ptr<QLockFile> privateLock_;
    // Why the lock beside the settings, and the one in the private folder, cannot be had.
    QString settingsWhy_;
    QString privateLockWhy_;
    QString unguardedReason_;
    int listenFd_ = -1;
    QByteArray boundPath_;
    QSocketNotifier *listener_ = nullptr;
    int connections_ = 0;
    std::function<void(const QString &)> handler_;
    std::function<bool()> accepting_;
    QStringList pending_;
    bool deliveryQueued_ = false;
    bool delivering_ = false;
};
