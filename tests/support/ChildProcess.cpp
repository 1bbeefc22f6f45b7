/*
 * Runs a program to its end in a forked child and collects its standard output and error through
 * two close-on-exec pipes, within a deadline. Everything execve needs is built before the fork, so
 * the child only redirects descriptors, calls exec and exits. TCStrings turns string lists into
 * the null-terminated pointer arrays execve takes. EndedProcessId forks a child that exits at once
 * and reaps it, so the id it returns belongs to no live child of this process.
 */
#include "support/ChildProcess.h"

#include <QElapsedTimer>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

// Null-terminated C strings that live as long as the list.
class TCStrings {
public:
    // FBytes is filled completely before any pointer into it is taken, and the closing nullptr
    // ends the array as execve requires.
    explicit TCStrings(const QStringList& texts) {
        for (const QString& t : texts)
            FBytes.push_back(t.toLocal8Bit());
        for (QByteArray& b : FBytes)
            FPointers.push_back(b.data());
        FPointers.push_back(nullptr);
    }
    char* const* Get() { return FPointers.data(); }

private:
    std::vector<QByteArray> FBytes;
    std::vector<char*> FPointers;
};

void CloseBoth(int fds[2]) {
    ::close(fds[0]);
    ::close(fds[1]);
}

} // namespace

TChildRun RunChild(const QString& program, const QStringList& args, const QProcessEnvironment& env,
                   int timeoutMs) {
    TChildRun run;
    int out[2];
    int err[2];
    // Any failure before the fork returns the default run, whose ExitCode stays -1.
    if (::pipe2(out, O_CLOEXEC) != 0)
        return run;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        CloseBoth(out);
        return run;
    }
    // Everything the child needs is made before the fork: after it, only exec.
    TCStrings argv(QStringList{program} + args);
    TCStrings envp(env.toStringList());
    const QByteArray path = program.toLocal8Bit();
    const pid_t pid = ::fork();
    if (pid < 0) {
        CloseBoth(out);
        CloseBoth(err);
        return run;
    }
    if (pid == 0) {
        // Nothing a child reads waits for the test's own input.
        const int none = ::open("/dev/null", O_RDONLY);
        if (none >= 0)
            ::dup2(none, STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(err[1], STDERR_FILENO);
        ::execve(path.constData(), argv.Get(), envp.Get());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);

    // Both pipes are read as they fill, so a talkative child never blocks on a full pipe.
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    QByteArray* sinks[2] = {&run.Out, &run.Err};
    int open = 2;
    QElapsedTimer clock;
    clock.start();
    bool timedOut = false;
    while (open > 0) {
        // Each poll waits only for the time still left, so the whole loop stays within timeoutMs;
        // with 1000 ms and 400 ms spent, poll waits at most 600.
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0) {
            timedOut = true;
            break;
        }
        const int ready = ::poll(fds, 2, int(left));
        if (ready < 0 && errno != EINTR)
            break;
        for (int i = 0; i < 2; ++i) {
            // A closed pipe carries fd -1, which poll ignores; revents 0 means nothing happened on
            // that pipe.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            // A read of 0 (end of file, also after a hang-up) or a failure other than an interrupt
            // closes that pipe and counts it down.
            if (n > 0) {
                sinks[i]->append(buffer, qsizetype(n));
            } else if (n == 0 || errno != EINTR) {
                ::close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    for (const pollfd& f : fds)
        if (f.fd >= 0)
            ::close(f.fd);
    // A timed-out child is killed and then reaped like any other, and its ExitCode stays -1, as it
    // does for a death by signal.
    if (timedOut)
        ::kill(pid, SIGKILL);
    int status = 0;
    // waitpid is retried while a signal interrupts it, so the child is always reaped.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!timedOut && WIFEXITED(status))
        run.ExitCode = WEXITSTATUS(status);
    return run;
}

qint64 EndedProcessId() {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(0);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return pid;
}
