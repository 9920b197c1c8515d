#pragma once
// The PC the magazine runs on: the emulated adapter, the BIOS keyboard buffer, DOS
// memory and files and the music kit, behind the Pc operations, with every
// operation written to the trace. The host decides how frames and keys reach a user.
#include <cstdint>
#include <functional>

#include "platform/pc/dos_files.h"
#include "platform/pc/dos_memory.h"
#include "platform/pc/host.h"
#include "platform/pc/keyboard_buffer.h"
#include "platform/pc/music_kit.h"
#include "platform/pc/pc.h"
#include "platform/pc/trace.h"
#include "platform/pc/vga_adapter.h"

namespace morva {

struct PcParts {
    VgaAdapter& adapter;
    KeyboardBuffer& keys;
    DosMemory& memory;
    DosFiles& files;
    MusicKit& kit;
    Host& host;
};

class EmulatedPc final : public Pc {
  public:
    explicit EmulatedPc(PcParts parts) : parts_(parts) {}

    Trace& GetTrace() { return trace_; }
    void SetProbe(std::function<TraceProbe()> probe) { probe_ = std::move(probe); }

    void SetVideoMode(std::uint8_t mode) override;
    void SetDacBlock(int first, std::span<const std::uint8_t> rgb) override;
    void SetPaletteRegisters(std::span<const std::uint8_t, 17> registersAndOverscan) override;
    void WriteDac(int first, std::span<const std::uint8_t> rgb) override;
    void SetMapMask(std::uint8_t planes) override;
    void SetReadMap(std::uint8_t plane) override;
    void SetOverscan(std::uint8_t colour) override;
    void WaitRetrace() override;

    std::uint8_t ReadVideo(std::uint16_t offset) override;
    void WriteVideo(std::uint16_t offset, std::uint8_t value) override;
    void WriteVideoBlock(std::uint16_t offset, std::span<const std::uint8_t> bytes) override;
    void CopyVideo(std::uint16_t destination, std::uint16_t source, std::size_t count,
                   CopyOrder order) override;

    void SetTypematic(std::uint8_t delayCode, std::uint8_t rateCode) override;
    Keystroke ReadKey() override;
    bool KeyWaiting() override;

    void ShrinkProgramBlock(std::uint16_t paragraphs) override;
    std::optional<MemoryBlock> AllocBlock(std::uint16_t paragraphs) override;
    void FreeBlock(BlockId block) override;
    std::optional<FileHandle> OpenReadOnly(std::string_view name) override;
    void SeekFromStart(FileHandle file, std::uint32_t offset) override;
    std::size_t ReadBytes(FileHandle file, std::span<std::uint8_t> destination) override;
    void CloseFile(FileHandle file) override;
    void PrintText(std::string_view bytes) override;

    void SoundSetupDialog() override;
    void InitSoundDevice() override;
    bool LoadModule(std::string_view name) override;
    void StartMusic() override;
    void StopMusic() override;
    void FreeModule() override;

  private:
    void EndProgram(int code) override;
    TraceLine Line(std::string_view op) { return trace_.Line(frames_, op); }

    PcParts parts_;
    Trace trace_;
    std::function<TraceProbe()> probe_;
    std::uint64_t frames_ = 0;
};

} // namespace morva
