#pragma once
// DOS conventional memory: the program's own block and the blocks it asks for,
// counted in 16-byte paragraphs out of 640 KiB.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "platform/pc/pc.h"

namespace morva {

class DosMemory {
  public:
    static constexpr std::uint32_t kConventionalParagraphs = 40960; // 640 KiB

    // failRequest: the n-th AllocBlock request (from 1) fails; 0 for none.
    explicit DosMemory(int failRequest = 0) : failRequest_(failRequest) {}

    void ShrinkProgramBlock(std::uint16_t paragraphs);
    std::optional<MemoryBlock> Allocate(std::uint16_t paragraphs);
    // False when the block is not allocated (a double or stray release).
    bool Free(BlockId block);

    std::size_t BlocksHeld() const { return blocks_.size(); }
    std::uint32_t FreeParagraphs() const;

  private:
    struct Block {
        std::uint16_t paragraphs;
        std::unique_ptr<std::uint8_t[]> bytes;
    };
    // A freshly loaded program owns all memory until it shrinks its block.
    std::uint32_t programParagraphs_ = kConventionalParagraphs;
    std::map<BlockId, Block> blocks_;
    BlockId nextId_ = 1;
    int requests_ = 0;
    int failRequest_;
};

} // namespace morva
