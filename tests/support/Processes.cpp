/*
 * Runs a body in a forked child while this thread's Qt event loop keeps being served, finds the
 * user nobody and drops to it, and yields the pid of a child already reaped.
 */
#include "Processes.h"

#include <QTest>
#include <gtest/gtest.h>

#include <csignal>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

int inChild(const std::function<int()> &body)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    // qWaitFor serves events while polling waitpid without blocking; after 60000 ms the child is
    // killed and reaped.
    if (!QTest::qWaitFor([&] { return ::waitpid(child, &status, WNOHANG) == child; }, 60000)) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const passwd *nobodyUser()
{
    return ::getpwnam("nobody");
}

bool becomeUser(const passwd &user)
{
    return ::setgroups(0, nullptr) == 0 && ::setgid(user.pw_gid) == 0 && ::setuid(user.pw_uid) == 0;
}

pid_t endedProcess()
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    EXPECT_GT(pid, 0);
    // Reaping here means the returned pid no longer names this child.
    EXPECT_EQ(::waitpid(pid, nullptr, 0), pid);
    return pid;
}
