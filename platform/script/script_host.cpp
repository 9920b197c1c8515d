#include "platform/script/script_host.h"

#include <string>

#include "platform/files/file_access.h"
#include "platform/runtime/shot_png.h"

namespace morva {

ScriptHost::ScriptHost(ParsedScript script, KeyboardBuffer& keys, const VgaAdapter& adapter,
                       ScriptHostOptions options)
    : Host(keys, adapter), script_(std::move(script)), options_(std::move(options)) {}

void ScriptHost::FrameTick() {
    // The check comes before the count, so with maxFrames 3 three frames pass and the fourth call
    // throws.
    if (frames_ >= options_.maxFrames) throw ProgramExit{kRunnerFrameLimit};
    ++frames_;
    if (options_.onFrame) options_.onFrame(1.0 / adapter_.RefreshRate());
    // Counting down before Advance makes a wait of 2 end within the second tick, where the next
    // line already runs.
    if (framesToWait_ > 0) --framesToWait_;
    Advance(false);
}

void ScriptHost::WaitForInput() {
    Advance(true);
    // Advance(true) returns with the buffer still empty only once the lines have run out, so no
    // key could come any more.
    if (keys_.Empty()) throw ProgramExit{kRunnerScriptEnded};
}

void ScriptHost::Advance(bool programWaiting) {
    if (programWaiting) {
        // No frames pass while the program sits waiting for a key; a pending wait
        // for frames or for idleness is over.
        framesToWait_ = 0;
        if (keys_.Empty()) waitingIdle_ = false;
    }
    while (framesToWait_ == 0 && !waitingIdle_ && next_ < script_.lines.size()) {
        Run(script_.lines[next_++].command);
        if (!programWaiting) continue;
        // Stops at the line that gave a key and leaves the lines after it for a later call.
        if (!keys_.Empty()) return;
        // The program still waits with an empty buffer: an idle is met at once and a
        // frame wait has no frames to let pass, so the next line runs now.
        framesToWait_ = 0;
        waitingIdle_ = false;
    }
}

void ScriptHost::Run(const ScriptCommand& command) {
    if (const auto* type = std::get_if<TypeKeys>(&command)) {
        for (const Keystroke& key : type->keys)
            keys_.Push(key);
    } else if (const auto* wait = std::get_if<WaitFrames>(&command)) {
        framesToWait_ = wait->count;
    } else if (std::holds_alternative<WaitIdle>(command)) {
        waitingIdle_ = true;
    } else if (const auto* shot = std::get_if<TakeShot>(&command)) {
        Shot(shot->name);
    } else if (const auto* dump = std::get_if<TakeDump>(&command)) {
        Dump(dump->name);
    }
}

void ScriptHost::RefuseInputs(const std::filesystem::path& output) {
    if (const auto refused = OutputOntoInput(output, options_.inputs)) Fail(*refused);
    if (const auto refused = OutputOntoInput(output, options_.outputs, "output")) Fail(*refused);
}

void ScriptHost::Shot(const std::string& name) {
    std::string error;
    if (adapter_.Mode() == kModeText) Fail("shot " + name + ": the display is in text mode");
    RefuseInputs(options_.shotsDir / name);
    if (!WriteShotPng(adapter_, (options_.shotsDir / name).string(), error)) Fail(error);
}

void ScriptHost::Dump(const std::string& name) {
    const auto put = [](std::FILE* out, const void* bytes, std::size_t size) {
        return std::fwrite(bytes, 1, size, out) == size;
    };
    // Writes the mode byte, planes 0 to 3, the DAC, 16 palette registers and three single bytes,
    // in that order; after the first short write ok stays false and the rest is skipped.
    const auto fill = [&](std::FILE* out) {
        const char mode = static_cast<char>(adapter_.Mode());
        bool ok = put(out, &mode, 1);
        for (int p = 0; p < 4; ++p) {
            const auto plane = adapter_.Plane(p);
            ok = ok && put(out, plane.data(), plane.size());
        }
        const auto& dac = adapter_.Dac();
        const auto& registers = adapter_.PaletteRegisters();
        const char tail[3] = {static_cast<char>(adapter_.Overscan()),
                              static_cast<char>(adapter_.MapMask()),
                              static_cast<char>(adapter_.ReadMap())};
        return ok && put(out, dac.data(), dac.size()) && put(out, registers.data(), 16) &&
               put(out, tail, 3);
    };
    RefuseInputs(options_.shotsDir / name);
    // Through a temporary beside it: a failed dump leaves no half-written file.
    if (std::string error; !WriteFileSafely(options_.shotsDir / name, fill, error)) Fail(error);
}

void ScriptHost::Fail(const std::string& problem) {
    const int line = script_.lines[next_ - 1].number;
    WarnLine("morva2-script: line " + std::to_string(line) + ": " + problem);
    throw ProgramExit{kRunnerWriteFailed};
}

} // namespace morva
