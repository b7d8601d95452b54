// Other processes for the tests of what the program shares with them: a forked child run
// while this thread's event loop keeps serving, the user nobody for a child that must run
// as somebody else, and the number of a process that has ended.
#pragma once

#include <functional>
#include <pwd.h>
#include <sys/types.h>

// Runs body in a forked child, serving this thread's event loop until it ends; its exit
// status, -1 when it did not exit (killed, or still running after a minute).
int inChild(const std::function<int()> &body);

// The user nobody; null where there is none.
const passwd *nobodyUser();

// Makes this process (a child) that user for good; true when it did.
bool becomeUser(const passwd &user);

// The number of a process that has ended.
pid_t endedProcess();
