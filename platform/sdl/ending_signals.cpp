#include "platform/sdl/ending_signals.h"

#include <SDL.h>
#include <pthread.h>

#include <csignal>
#include <thread>

namespace morva {
namespace {

sigset_t EndingSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGHUP);
    return set;
}

// The signal as it would have ended the program: let through in this thread alone,
// to the handler in place (the terminal's, which restores its mode) or the default.
void EndAsBefore(int signal) {
    sigset_t one;
    sigemptyset(&one);
    sigaddset(&one, signal);
    pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
    pthread_kill(pthread_self(), signal);
}

} // namespace

EndingSignals::EndingSignals() {
    const sigset_t set = EndingSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // Detached: it waits for the whole run and ends with the process. It holds the
    // shared state, never this object.
    std::thread([shared = shared_, set] {
        for (;;) {
            int signal = 0;
            if (sigwait(&set, &signal) != 0) continue;
            const std::uint32_t type = shared->eventType.load();
            if (type == 0) {
                EndAsBefore(signal);
                continue;
            }
            SDL_Event event{};
            event.type = type;
            event.user.code = signal;
            SDL_PushEvent(&event);
        }
    }).detach();
}

void EndingSignals::SendToWindow(std::uint32_t eventType) {
    shared_->eventType.store(eventType);
}

} // namespace morva
