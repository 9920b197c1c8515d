#pragma once
// Standard input as the DOS console's keyboard. On a terminal, keys are read one at
// a time without echo and without Enter: the terminal is put in that mode while the
// console phase reads, and its own mode comes back on every way out (normal end,
// exit(), Ctrl+C, SIGTERM, SIGHUP, suspension with Ctrl+Z). What was typed into the
// terminal and not read (while the window had the keys, say) is thrown away at the
// end, so that it never runs in the shell after the program.
#include <string>

namespace morva {

class Terminal {
  public:
    Terminal();
    ~Terminal();
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    // Single keys without echo (a terminal only); idempotent.
    void EnterKeyMode();
    // The terminal's own mode again; idempotent.
    void LeaveKeyMode();
    // Waits for input and gives what arrived (an escape sequence stays whole);
    // empty when the input has ended.
    std::string ReadBytes();

  private:
    bool isTerminal_ = false;
};

} // namespace morva
