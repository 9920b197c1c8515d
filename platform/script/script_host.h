#pragma once
// The headless host: frames pass as fast as the program asks for them, keys come
// from the script, the console is standard output.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/pc/exit_codes.h"
#include "platform/pc/host.h"
#include "platform/script/script.h"

namespace morva {

struct ScriptHostOptions {
    std::filesystem::path shotsDir = ".";
    std::uint64_t maxFrames = 200'000;
    // Called once a frame with the frame's length in seconds (the music recording).
    std::function<void(double)> onFrame;
    // The files the run reads: a shot or dump that would take one's place is refused.
    std::vector<std::filesystem::path> inputs;
    // The run's other outputs (the trace, the recording): no shot or dump takes
    // their place either.
    std::vector<std::filesystem::path> outputs;
};

class ScriptHost final : public Host {
  public:
    ScriptHost(ParsedScript script, KeyboardBuffer& keys, const VgaAdapter& adapter,
               ScriptHostOptions options);

    // Runs the script's lines up to the first wait, before the program starts.
    void Begin() { Advance(false); }

    void ModeChanged() override {}
    void FrameTick() override;
    void PollInput() override {}
    void WaitForInput() override;
    void SetTypematic(std::uint8_t, std::uint8_t) override {}

  private:
    // Runs lines until one must wait. programWaiting: the program is blocked on an
    // empty keyboard buffer, so an idle is met and frame waits cannot pass.
    void Advance(bool programWaiting);
    void Run(const ScriptCommand& command);
    void Shot(const std::string& name);
    void Dump(const std::string& name);
    void RefuseInputs(const std::filesystem::path& output);
    // Reports a shot or dump that could not be written, with its line, and ends the run.
    [[noreturn]] void Fail(const std::string& problem);

    ParsedScript script_;
    std::size_t next_ = 0;
    std::uint64_t framesToWait_ = 0;
    bool waitingIdle_ = false;
    ScriptHostOptions options_;
    std::uint64_t frames_ = 0;
};

} // namespace morva
