#include <gtest/gtest.h>

#include <filesystem>

#include "platform/pc/dos_files.h"
#include "platform/pc/dos_memory.h"
#include "tests/support/test_files.h"

namespace morva {
namespace {

class DosFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_ / "sub");
        Write("Morva002.dat", "0123456789");
        Write("sub/inner.txt", "x");
    }
    void Write(const std::string& name, const std::string& text) { folder_.Write(name, text); }
    const testing::TempFolder folder_{"dos-" + testing::CurrentTestName()};
};

TEST_F(DosFilesTest, FindsNamesRegardlessOfCaseExactMatchFirst) {
    Write("EXACT.TXT", "upper");
    Write("exact.txt", "lower");
    EXPECT_EQ(FindDosFile(folder_.path, "MORVA002.DAT")->filename(), "Morva002.dat");
    EXPECT_EQ(FindDosFile(folder_.path, "exact.txt")->filename(), "exact.txt");
    EXPECT_EQ(FindDosFile(folder_.path, "EXACT.TXT")->filename(), "EXACT.TXT");
}

TEST_F(DosFilesTest, OnlyBareNamesInTheFolderOpen) {
    for (const char* name :
         {"sub/inner.txt", "../x", "..", ".", "", "C:MORVA002.DAT", "sub\\inner.txt", "sub"}) {
        EXPECT_FALSE(FindDosFile(folder_.path, name).has_value()) << name;
    }
}

TEST_F(DosFilesTest, SeekAndReadGiveTheBytesAndShortReadsSaySo) {
    DosFiles files(folder_.path);
    const auto handle = files.Open("morva002.dat");
    ASSERT_TRUE(handle.has_value());
    EXPECT_TRUE(files.Seek(*handle, 6));
    std::uint8_t bytes[8] = {};
    EXPECT_EQ(files.Read(*handle, bytes), 4u);
    EXPECT_EQ(bytes[0], '6');
    EXPECT_EQ(bytes[3], '9');
    EXPECT_TRUE(files.Close(*handle));
    EXPECT_FALSE(files.Close(*handle)) << "closed once";
    EXPECT_EQ(files.Read(*handle, bytes), 0u) << "a closed handle reads nothing";
    EXPECT_FALSE(files.Open("missing.dat").has_value());
}

TEST(DosMemory, BlocksComeAfterTheProgramShrinksAndAreReleasedOnce) {
    DosMemory memory;
    EXPECT_FALSE(memory.Allocate(1).has_value()) << "a loaded program owns all memory";
    memory.ShrinkProgramBlock(13750);
    const auto a = memory.Allocate(3750);
    const auto b = memory.Allocate(3750);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->bytes.size(), 60000u);
    EXPECT_NE(a->id, b->id);
    EXPECT_TRUE(memory.Free(a->id));
    EXPECT_FALSE(memory.Free(a->id));
    EXPECT_EQ(memory.BlocksHeld(), 1u);
    EXPECT_FALSE(memory.Allocate(40000).has_value()) << "more than conventional memory";
}

TEST(DosMemory, TheChosenRequestFails) {
    DosMemory memory(2);
    memory.ShrinkProgramBlock(13750);
    EXPECT_TRUE(memory.Allocate(10).has_value());
    EXPECT_FALSE(memory.Allocate(10).has_value());
    EXPECT_TRUE(memory.Allocate(10).has_value());
}

} // namespace
} // namespace morva
