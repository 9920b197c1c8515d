#pragma once
// The PC as the magazine's code sees it: the VGA adapter, the BIOS keyboard, DOS
// memory, files and console, and the music kit. Each operation stands for one
// hardware or BIOS/DOS service; the hosts (the window, the web page, the scripted
// runner) provide them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace morva {

// BIOS video modes the program uses.
inline constexpr std::uint8_t kModeText = 0x03;      // 80x25 text
inline constexpr std::uint8_t kModePlanar640 = 0x12; // 640x480, 16 colours, four planes
inline constexpr std::uint8_t kModeLinear320 = 0x13; // 320x200, 256 colours, one byte a pixel
// A pixel row of the 320x200 mode in video memory, and of one plane of the 640x480
// mode (eight pixels a byte).
inline constexpr int kLinearRowBytes = 320;
inline constexpr int kPlanarRowBytes = 80;

// What BIOS keyboard service 00h hands back for one keystroke.
struct Keystroke {
    std::uint8_t scan = 0;
    std::uint8_t character = 0;
    friend bool operator==(const Keystroke&, const Keystroke&) = default;
};

// DOS counts memory in paragraphs of 16 bytes.
inline constexpr std::size_t kParagraphBytes = 16;

using BlockId = int;
struct MemoryBlock {
    BlockId id = 0;
    std::span<std::uint8_t> bytes;
};

using FileHandle = std::uint16_t;

enum class CopyOrder { Ascending, Descending };

// ExitProgram does not return: it unwinds to the host's entry with the code.
struct ProgramExit {
    int code;
};

// Thrown out of a waiting operation when the user closes the window; the flow
// catches it and shuts down as it does for X in the menu.
struct HostQuit {};

class Pc {
  public:
    virtual ~Pc() = default;

    // Display adapter.
    virtual void SetVideoMode(std::uint8_t mode) = 0;
    virtual void SetDacBlock(int first, std::span<const std::uint8_t> rgb) = 0;
    virtual void SetPaletteRegisters(std::span<const std::uint8_t, 17> registersAndOverscan) = 0;
    virtual void WriteDac(int first, std::span<const std::uint8_t> rgb) = 0;
    virtual void SetMapMask(std::uint8_t planes) = 0;
    virtual void SetReadMap(std::uint8_t plane) = 0;
    virtual void SetOverscan(std::uint8_t colour) = 0;
    virtual void WaitRetrace() = 0;

    // Video memory at segment A000h. In the planar mode a write goes to every plane
    // enabled in the map mask and a read comes from the read-map plane.
    // Offsets wrap at 64 KiB like a real segment.
    virtual std::uint8_t ReadVideo(std::uint16_t offset) = 0;
    virtual void WriteVideo(std::uint16_t offset, std::uint8_t value) = 0;
    virtual void WriteVideoBlock(std::uint16_t offset, std::span<const std::uint8_t> bytes) = 0;
    // A copy inside video memory, byte by byte in the given order (a rep movs):
    // each byte is read from the read plane and written to the enabled planes.
    virtual void CopyVideo(std::uint16_t destination, std::uint16_t source, std::size_t count,
                           CopyOrder order) = 0;

    // BIOS keyboard.
    virtual void SetTypematic(std::uint8_t delayCode, std::uint8_t rateCode) = 0;
    virtual Keystroke ReadKey() = 0;
    virtual bool KeyWaiting() = 0;

    // DOS memory, files and console.
    virtual void ShrinkProgramBlock(std::uint16_t paragraphs) = 0;
    virtual std::optional<MemoryBlock> AllocBlock(std::uint16_t paragraphs) = 0;
    virtual void FreeBlock(BlockId block) = 0;
    virtual std::optional<FileHandle> OpenReadOnly(std::string_view name) = 0;
    virtual void SeekFromStart(FileHandle file, std::uint32_t offset) = 0;
    // Reads up to destination.size() (at most 65,535) bytes; returns how many arrived.
    virtual std::size_t ReadBytes(FileHandle file, std::span<std::uint8_t> destination) = 0;
    virtual void CloseFile(FileHandle file) = 0;
    virtual void PrintText(std::string_view bytes) = 0;
    // Ends the program with a return code; does not return.
    [[noreturn]] void ExitProgram(int code) {
        EndProgram(code);
        throw ProgramExit{code};
    }

    // The music kit.
    virtual void SoundSetupDialog() = 0;
    virtual void InitSoundDevice() = 0;
    // True when the module was loaded (the kit's carry flag clear); false only when the
    // file did not open.
    virtual bool LoadModule(std::string_view name) = 0;
    virtual void StartMusic() = 0;
    virtual void StopMusic() = 0;
    virtual void FreeModule() = 0;

  protected:
    // The host's part of ExitProgram, before the program unwinds to its entry.
    virtual void EndProgram(int code) = 0;
};

} // namespace morva
