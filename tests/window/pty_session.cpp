// Runs a command on a terminal of its own (a pseudo-terminal), as a user at a
// terminal would, following the steps given before "--":
//   expect TEXT   wait, at most 30 s, until the output since the last expect holds TEXT
//   send TEXT     type TEXT into the terminal
//   run COMMAND   run a shell command and wait for it; it must succeed
// then waits for the command to end and prints all it wrote to the terminal.
//   pty_session STEP... -- PROGRAM ARGS...
// Exit 0 when every step passed (the command's own code is the last line,
// "exit N"), 1 when one did not, 2 for a wrong command line.
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Step {
    std::string action;
    std::string text;
};

struct Session {
    int master = -1;
    std::string output;
    std::size_t looked = 0; // where the next expect starts looking
    bool ended = false;

    // Reads what the command wrote until the deadline or its end.
    void ReadUntil(Clock::time_point deadline, const std::string& wanted) {
        while (!ended && output.find(wanted, looked) == std::string::npos) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0) return;
            pollfd fd{master, POLLIN, 0};
            if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
            char buffer[4096];
            const ssize_t got = read(master, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                ended = true; // the terminal's other side closed (EIO)
                return;
            }
            output.append(buffer, static_cast<std::size_t>(got));
        }
    }

    bool Expect(const std::string& text) {
        ReadUntil(Clock::now() + std::chrono::seconds(30), text);
        const std::size_t at = output.find(text, looked);
        if (at == std::string::npos) return false;
        looked = at + text.size();
        return true;
    }

    bool Send(const std::string& text) const {
        return write(master, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    }
};

int Fail(const Session& session, const std::string& why) {
    std::printf("%s\n--- the terminal:\n%s\n", why.c_str(), session.output.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<Step> steps;
    int i = 1;
    for (; i + 1 < argc && std::string(argv[i]) != "--"; i += 2)
        steps.push_back({argv[i], argv[i + 1]});
    if (i >= argc || std::string(argv[i]) != "--" || i + 1 >= argc) {
        std::fprintf(stderr, "usage: pty_session [expect|send|run TEXT]... -- PROGRAM ARGS...\n");
        return 2;
    }
    Session session;
    const pid_t child = forkpty(&session.master, nullptr, nullptr, nullptr);
    if (child < 0) {
        std::perror("forkpty");
        return 1;
    }
    if (child == 0) {
        execvp(argv[i + 1], argv + i + 1);
        std::perror("exec");
        _exit(127);
    }
    for (const Step& step : steps) {
        bool passed = false;
        if (step.action == "expect") {
            passed = session.Expect(step.text);
        } else if (step.action == "send") {
            passed = session.Send(step.text);
        } else if (step.action == "run") {
            passed = std::system(step.text.c_str()) == 0;
        }
        if (!passed) {
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
            return Fail(session, "step failed: " + step.action + " " + step.text);
        }
    }
    session.ReadUntil(Clock::now() + std::chrono::seconds(30), std::string(1, '\0'));
    int status = 0;
    if (!session.ended) {
        kill(child, SIGTERM);
        waitpid(child, nullptr, 0);
        return Fail(session, "the command did not end");
    }
    waitpid(child, &status, 0);
    std::printf("%s\nexit %d\n", session.output.c_str(),
                WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
    return 0;
}
