#include "platform/sdl/terminal.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace morva {

namespace {

constexpr int kInput = 0;
// How long the rest of an escape sequence may take to follow its ESC.
constexpr int kEscapeFollowMs = 30;

// Shared with the signal handlers, which is why they are file-level state: the
// terminal's own mode and whether ours is in force.
termios savedMode{};
volatile std::sig_atomic_t keyModeActive = 0;
volatile std::sig_atomic_t handlersInstalled = 0;

termios KeyMode() {
    termios mode = savedMode;
    mode.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO)); // Ctrl+C still signals
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    return mode;
}

void RestoreSavedMode() {
    if (keyModeActive) {
        tcsetattr(kInput, TCSANOW, &savedMode); // async-signal-safe
        keyModeActive = 0;
    }
}

// What was typed into the terminal while the program ran was meant for it: none of
// it may reach the shell once the program has ended.
void DiscardTypedInput() {
    tcflush(kInput, TCIFLUSH); // async-signal-safe
}

void OnEndingSignal(int signal) {
    RestoreSavedMode();
    DiscardTypedInput();
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

void EndOfProgram() {
    RestoreSavedMode();
    DiscardTypedInput();
}

void OnContinue(int);

void OnSuspend(int) {
    const bool wasActive = keyModeActive != 0;
    RestoreSavedMode();
    if (wasActive) keyModeActive = 2; // to be set again on SIGCONT
    std::signal(SIGTSTP, SIG_DFL);
    std::raise(SIGTSTP);
}

void OnContinue(int) {
    std::signal(SIGTSTP, OnSuspend);
    if (keyModeActive == 2) {
        const termios mode = KeyMode();
        tcsetattr(kInput, TCSANOW, &mode);
        keyModeActive = 1;
    }
}

void InstallHandlers() {
    if (handlersInstalled) return;
    handlersInstalled = 1;
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT})
        std::signal(signal, OnEndingSignal);
    std::signal(SIGTSTP, OnSuspend);
    std::signal(SIGCONT, OnContinue);
    std::atexit(EndOfProgram);
}

bool InputWithin(int milliseconds) {
    pollfd fd{kInput, POLLIN, 0};
    return poll(&fd, 1, milliseconds) > 0;
}

} // namespace

Terminal::Terminal() {
    isTerminal_ = isatty(kInput) == 1 && tcgetattr(kInput, &savedMode) == 0;
    if (isTerminal_) InstallHandlers();
}

Terminal::~Terminal() {
    LeaveKeyMode();
    if (isTerminal_) DiscardTypedInput();
}

void Terminal::EnterKeyMode() {
    if (!isTerminal_ || keyModeActive) return;
    const termios mode = KeyMode();
    if (tcsetattr(kInput, TCSANOW, &mode) == 0) keyModeActive = 1;
}

void Terminal::LeaveKeyMode() {
    if (isTerminal_) RestoreSavedMode();
}

std::string Terminal::ReadBytes() {
    char buffer[64];
    for (;;) {
        const ssize_t got = read(kInput, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return {};
        std::string bytes(buffer, static_cast<std::size_t>(got));
        // A terminal hands an escape sequence over in one piece, usually; give the
        // rest a moment when only its ESC has come.
        if (isTerminal_ && bytes == "\x1b" && InputWithin(kEscapeFollowMs)) {
            const ssize_t more = read(kInput, buffer, sizeof buffer);
            if (more > 0) bytes.append(buffer, static_cast<std::size_t>(more));
        }
        return bytes;
    }
}

} // namespace morva
