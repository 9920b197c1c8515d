#pragma once
// The one place the machine is put together: the adapter, the keyboard buffer, DOS
// memory and files, a music kit and a host, wired into an EmulatedPc. Every program,
// the tests and the benchmarks build their PC as this, with their own host and kit.
#include <filesystem>
#include <utility>

#include "platform/pc/dos_files.h"
#include "platform/pc/dos_memory.h"
#include "platform/pc/emulated_pc.h"
#include "platform/pc/keyboard_buffer.h"
#include "platform/pc/vga_adapter.h"

namespace morva {

// Where DOS files are looked up, and which memory-block request fails (0: none).
struct DosSetup {
    std::filesystem::path folder;
    int failAlloc = 0;
};

// The parts are members in the order they are built: the kit and the host are made
// by the callables given (the host's from the keyboard buffer and the adapter it
// works on), so neither needs to be copyable or movable.
template <class HostType, class KitType> struct AssembledPc {
    template <class MakeKit, class MakeHost>
    AssembledPc(DosSetup dos, MakeKit&& makeKit, MakeHost&& makeHost)
        : memory(dos.failAlloc), files(std::move(dos.folder)), kit(makeKit()),
          host(makeHost(keys, adapter)), pc({adapter, keys, memory, files, kit, host}) {}

    AssembledPc(const AssembledPc&) = delete;
    AssembledPc& operator=(const AssembledPc&) = delete;

    VgaAdapter adapter;
    KeyboardBuffer keys;
    DosMemory memory;
    DosFiles files;
    KitType kit;
    HostType host;
    EmulatedPc pc;
};

} // namespace morva
