#include "platform/pc/emulated_pc.h"

namespace morva {

void EmulatedPc::SetVideoMode(std::uint8_t mode) {
    Line("SetVideoMode").Field("mode", mode);
    parts_.adapter.SetVideoMode(mode);
    parts_.host.ModeChanged();
}

void EmulatedPc::SetDacBlock(int first, std::span<const std::uint8_t> rgb) {
    Line("SetDacBlock")
        .Field("first", first)
        .Field("count", static_cast<long long>(rgb.size() / 3));
    parts_.adapter.SetDacComponents(first, rgb);
}

void EmulatedPc::SetPaletteRegisters(std::span<const std::uint8_t, 17> registersAndOverscan) {
    Line("SetPaletteRegisters");
    parts_.adapter.SetPaletteRegisters(registersAndOverscan);
}

void EmulatedPc::WriteDac(int first, std::span<const std::uint8_t> rgb) {
    Line("WriteDac").Field("first", first).Field("count", static_cast<long long>(rgb.size() / 3));
    parts_.adapter.SetDacComponents(first, rgb);
}

void EmulatedPc::SetMapMask(std::uint8_t planes) {
    Line("SetMapMask").Field("planes", planes);
    parts_.adapter.SetMapMask(planes);
}

void EmulatedPc::SetReadMap(std::uint8_t plane) {
    Line("SetReadMap").Field("plane", plane);
    parts_.adapter.SetReadMap(plane);
}

void EmulatedPc::SetOverscan(std::uint8_t colour) {
    Line("SetOverscan").Field("colour", colour);
    parts_.adapter.SetOverscan(colour);
}

void EmulatedPc::WaitRetrace() {
    parts_.host.FrameTick();
    ++frames_;
    Line("WaitRetrace");
}

std::uint8_t EmulatedPc::ReadVideo(std::uint16_t offset) {
    return parts_.adapter.Read(offset);
}

void EmulatedPc::WriteVideo(std::uint16_t offset, std::uint8_t value) {
    parts_.adapter.Write(offset, value);
}

void EmulatedPc::WriteVideoBlock(std::uint16_t offset, std::span<const std::uint8_t> bytes) {
    parts_.adapter.WriteBlock(offset, bytes);
}

void EmulatedPc::CopyVideo(std::uint16_t destination, std::uint16_t source, std::size_t count,
                           CopyOrder order) {
    parts_.adapter.Copy(destination, source, count, order);
}

void EmulatedPc::SetTypematic(std::uint8_t delayCode, std::uint8_t rateCode) {
    Line("SetTypematic").Field("delay", delayCode).Field("rate", rateCode);
    parts_.host.SetTypematic(delayCode, rateCode);
}

Keystroke EmulatedPc::ReadKey() {
    parts_.host.PollInput();
    while (parts_.keys.Empty())
        parts_.host.WaitForInput();
    const Keystroke key = *parts_.keys.Pop();
    const TraceProbe probe = probe_ ? probe_() : TraceProbe{};
    Line("ReadKey")
        .Field("scan", key.scan)
        .Field("char", key.character)
        .Field("cursor", probe.cursor)
        .Field("reader", probe.reader);
    return key;
}

bool EmulatedPc::KeyWaiting() {
    parts_.host.PollInput();
    const bool waiting = !parts_.keys.Empty();
    Line("KeyWaiting").Field("result", waiting);
    return waiting;
}

void EmulatedPc::ShrinkProgramBlock(std::uint16_t paragraphs) {
    Line("ShrinkProgramBlock").Field("paragraphs", paragraphs);
    parts_.memory.ShrinkProgramBlock(paragraphs);
}

std::optional<MemoryBlock> EmulatedPc::AllocBlock(std::uint16_t paragraphs) {
    auto block = parts_.memory.Allocate(paragraphs);
    Line("AllocBlock")
        .Field("paragraphs", paragraphs)
        .Field("ok", block.has_value())
        .Field("block", block ? block->id : -1);
    return block;
}

void EmulatedPc::FreeBlock(BlockId block) {
    Line("FreeBlock").Field("block", block);
    parts_.memory.Free(block);
}

std::optional<FileHandle> EmulatedPc::OpenReadOnly(std::string_view name) {
    auto handle = parts_.files.Open(name);
    Line("OpenReadOnly").Field("name", name).Field("ok", handle.has_value());
    return handle;
}

void EmulatedPc::SeekFromStart(FileHandle file, std::uint32_t offset) {
    Line("SeekFromStart").Field("offset", offset);
    parts_.files.Seek(file, offset);
}

std::size_t EmulatedPc::ReadBytes(FileHandle file, std::span<std::uint8_t> destination) {
    // The trace gives what was read, which falls short of what was asked at the
    // file's end.
    const std::size_t got = parts_.files.Read(file, destination);
    Line("ReadBytes").Field("count", static_cast<long long>(got));
    return got;
}

void EmulatedPc::CloseFile(FileHandle file) {
    Line("CloseFile");
    parts_.files.Close(file);
}

void EmulatedPc::PrintText(std::string_view bytes) {
    Line("PrintText").Field("bytes", static_cast<long long>(bytes.size()));
    parts_.host.Write(bytes);
}

void EmulatedPc::EndProgram(int code) {
    Line("ExitProgram").Field("code", code);
}

void EmulatedPc::SoundSetupDialog() {
    Line("SoundSetupDialog");
    parts_.kit.SoundSetupDialog(parts_.host);
}

void EmulatedPc::InitSoundDevice() {
    Line("InitSoundDevice");
    parts_.kit.InitSoundDevice(parts_.host);
}

bool EmulatedPc::LoadModule(std::string_view name) {
    const bool ok = parts_.kit.LoadModule(name, parts_.host);
    Line("LoadModule").Field("name", name).Field("ok", ok);
    return ok;
}

void EmulatedPc::StartMusic() {
    Line("StartMusic");
    parts_.kit.StartMusic();
}

void EmulatedPc::StopMusic() {
    Line("StopMusic");
    parts_.kit.StopMusic();
}

void EmulatedPc::FreeModule() {
    Line("FreeModule");
    parts_.kit.FreeModule();
}

} // namespace morva
