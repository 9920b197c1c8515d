#pragma once
// An emulated PC for unit tests: real adapter, keyboard buffer and DOS services, a
// host that counts frames, hands out queued keys and records the console.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/pc/emulated_pc.h"
#include "tests/support/wired_pc.h"

namespace morva::testing {

// Thrown when the program waits for a key and the test has none left.
struct NoMoreKeys {};

class TestHost final : public Host {
  public:
    TestHost(KeyboardBuffer& keys, const VgaAdapter& adapter) : Host(keys, adapter) {}

    // Keys handed over one at a time whenever the program waits with an empty buffer.
    std::deque<Keystroke> keysOnWait;
    // Keys put into the buffer as the given frame (retrace count) passes.
    std::multimap<std::uint64_t, Keystroke> keysAtFrame;
    // Called after each retrace with the number of retraces so far.
    std::function<void(std::uint64_t)> onFrame;
    // The user closes the window: at this retrace, or when the keys run out.
    std::uint64_t quitAtFrame = 0;
    bool quitWhenOutOfKeys = false;
    std::string console;
    std::uint64_t frames = 0;
    int modeChanges = 0;

    void ModeChanged() override { ++modeChanges; }
    void FrameTick() override {
        if (quitAtFrame != 0 && frames + 1 >= quitAtFrame) throw HostQuit{};
        ++frames;
        auto [first, last] = keysAtFrame.equal_range(frames);
        for (auto it = first; it != last; ++it)
            keys_.Push(it->second);
        if (onFrame) onFrame(frames);
    }
    void PollInput() override {}
    void WaitForInput() override {
        if (keysOnWait.empty() && quitWhenOutOfKeys) throw HostQuit{};
        if (keysOnWait.empty()) throw NoMoreKeys{};
        keys_.Push(keysOnWait.front());
        keysOnWait.pop_front();
    }
    void SetTypematic(std::uint8_t, std::uint8_t) override {}
    void Write(std::string_view bytes) override { console.append(bytes); }
};

// A kit that records its calls and plays nothing.
class RecordingKit final : public MusicKit {
  public:
    std::string calls;
    bool moduleOpens = true;
    void SoundSetupDialog(Console&) override { calls += "dialog "; }
    void InitSoundDevice(Console&) override { calls += "init "; }
    bool LoadModule(std::string_view, Console&) override {
        calls += "load ";
        return moduleOpens;
    }
    void StartMusic() override { calls += "start "; }
    void StopMusic() override { calls += "stop "; }
    void FreeModule() override { calls += "free "; }
};

// Everything wired together, with the trace kept; folder is where DOS files are
// looked up.
struct TestMachine : WiredPc<TestHost, RecordingKit> {
    explicit TestMachine(std::filesystem::path folder = std::filesystem::temp_directory_path(),
                         int failAlloc = 0)
        : WiredPc(std::move(folder), failAlloc) {
        pc.GetTrace().SetOutput(&trace);
    }
    std::ostringstream trace;
};

// Keys by name for tests, e.g. Key("Down").
Keystroke Key(std::string_view name);

// One line of the trace: its operation and the whole JSON text.
struct TraceEntry {
    std::string op;
    std::string json;
    // The value of a numeric or boolean field as text ("19", "true"); empty if absent.
    std::string Field(std::string_view name) const;
};
std::vector<TraceEntry> ParseTrace(const std::string& text);
// The operations alone, in order.
std::vector<std::string> TraceOps(const std::vector<TraceEntry>& entries);

} // namespace morva::testing
