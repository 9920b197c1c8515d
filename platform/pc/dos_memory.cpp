#include "platform/pc/dos_memory.h"

namespace morva {

void DosMemory::ShrinkProgramBlock(std::uint16_t paragraphs) {
    programParagraphs_ = paragraphs;
}

std::uint32_t DosMemory::FreeParagraphs() const {
    std::uint32_t used = programParagraphs_;
    for (const auto& [id, block] : blocks_)
        used += block.paragraphs;
    return used >= kConventionalParagraphs ? 0 : kConventionalParagraphs - used;
}

std::optional<MemoryBlock> DosMemory::Allocate(std::uint16_t paragraphs) {
    ++requests_;
    if (requests_ == failRequest_) return std::nullopt;
    if (paragraphs > FreeParagraphs()) return std::nullopt;
    const std::size_t size = static_cast<std::size_t>(paragraphs) * kParagraphBytes;
    // DOS hands out memory as it finds it; zero it so runs are reproducible.
    Block block{paragraphs, std::make_unique<std::uint8_t[]>(size)};
    MemoryBlock handed{nextId_, {block.bytes.get(), size}};
    blocks_.emplace(nextId_++, std::move(block));
    return handed;
}

bool DosMemory::Free(BlockId block) {
    return blocks_.erase(block) == 1;
}

} // namespace morva
