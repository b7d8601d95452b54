/*
 * Makes FIFOs and checks whether a call opens given paths. runsWithoutOpening runs the call while
 * a watch thread, after a grace period, keeps opening the FIFOs non-blocking for writing, which
 * frees any reader stuck in its open and marks the run as failed. The Stop guard ends and joins
 * that thread on any exit from the call. opensDuring puts inotify IN_OPEN watches on the paths,
 * runs the call, then drains the queued events and counts them.
 */
#include "support/Fifo.h"

#include <QFile>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

void makeFifo(const QString &path)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0) << path.toStdString();
}

bool runsWithoutOpening(const QStringList &fifos, const std::function<void()> &call)
{
    std::atomic<bool> done{false};
    std::atomic<bool> released{false};
    std::thread watch([&] {
        using namespace std::chrono_literals;
        // The watch waits up to three seconds; a call that returns sooner sets done, which skips
        // the releasing loop as well.
        const auto deadline = std::chrono::steady_clock::now() + 3s;
        while (!done && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(10ms);
        // A non-blocking open for writing succeeds only while a reader waits in its open:
        // opening and closing it lets that reader go on, reading an empty file.
        while (!done) {
            for (const QString &fifo : fifos) {
                const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    ::close(fd);
                    // Any success means some reader was blocked in its open, so the result turns
                    // false.
                    released = true;
                }
            }
            std::this_thread::sleep_for(10ms);
        }
    });
    struct Stop {
        std::atomic<bool> &done;
        std::thread &watch;
        ~Stop()
        {
            done = true;
            watch.join();
        }
    };
    {
        // The guard sets done and joins the thread before this frame ends, so the references the
        // thread captured stay valid even if the call throws.
        const Stop stop{done, watch};
        call();
    }
    return !released;
}

int opensDuring(const QStringList &paths, const std::function<void()> &call)
{
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    EXPECT_GE(watch, 0);
    for (const QString &path : paths)
        EXPECT_GE(::inotify_add_watch(watch, QFile::encodeName(path).constData(), IN_OPEN), 0) << path.toStdString();
    call();
    int opens = 0;
    alignas(inotify_event) char buffer[4096];
    ssize_t n = 0;
    // The descriptor is non-blocking, so once the queue is drained read returns -1 and the loop
    // stops.
    while ((n = ::read(watch, buffer, sizeof buffer)) > 0) {
        for (ssize_t at = 0; at < n;) {
            const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
            opens += (event->mask & IN_OPEN) != 0 ? 1 : 0;
            // Each record is followed by len bytes of name; a watch on the file itself gives len
            // 0, so the step is just the header size.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    return opens;
}
