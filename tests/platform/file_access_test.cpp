// Whole-file reads that are bounded and take regular files only, and writes that go
// through a temporary of their own: a failed write leaves the old file as it was,
// and no write goes through a link or a name planted beforehand.
#include "platform/files/file_access.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/support/test_files.h"

namespace morva {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempFolder;

std::set<std::string> Names(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(ReadWholeFile, ReadsARegularFileUpToItsLimit) {
    const TempFolder folder("read-whole");
    folder.Write("data", std::string_view("abc\0def", 7));
    std::string error;
    const auto bytes = ReadWholeFile(folder / "data", 7, error);
    ASSERT_TRUE(bytes) << error;
    EXPECT_EQ(*bytes, std::string("abc\0def", 7));
    folder.Write("empty", std::string_view());
    EXPECT_EQ(ReadWholeFile(folder / "empty", 7, error), std::string());
}

TEST(ReadWholeFile, RefusesWhatIsNoRegularFileOrTooLargeBeforeReading) {
    const TempFolder folder("read-refused");
    folder.Write("eight", std::string_view("12345678"));
    // A sparse gigabyte: refused from its size, never read into memory.
    folder.Write("huge", std::string_view());
    std::filesystem::resize_file(folder / "huge", 1ull << 30);
    std::filesystem::create_directory(folder / "folder");
    std::filesystem::create_symlink("/dev/zero", folder / "zero");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::size_t limit;
        std::string error;
    };
    const Case cases[] = {
        {"eight", 7, "is 8 bytes, more than the 7 it may be"},
        {"huge", 50993, "is 1073741824 bytes, more than the 50993 it may be"},
        {"folder", 100, "is a folder"},
        {"zero", 100, "is not a regular file (a character device)"},
        {"pipe", 100, "is not a regular file (a pipe)"},
        {"missing", 100, "cannot be opened (No such file or directory)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReadWholeFile(folder / c.name, c.limit, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(WriteFileSafely, ReplacesTheFileWholeAndLeavesNoTemporary) {
    const TempFolder folder("write-replace");
    folder.Write("OUT.DAT", std::string_view("older and longer"));
    const std::string bytes("new\0bytes", 9);
    std::string error;
    ASSERT_TRUE(WriteFileSafely(folder / "OUT.DAT", bytes, error)) << error;
    EXPECT_EQ(ReadFile(folder / "OUT.DAT"), bytes);
    EXPECT_EQ(Names(folder.path), std::set<std::string>{"OUT.DAT"});
}

TEST(WriteFileSafely, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    const TempFolder folder("write-failed");
    folder.Write("OUT.DAT", std::string_view("old"));
    std::string error;
    const auto halfThenFail = [](std::FILE* out) {
        std::fputs("half of it", out);
        return false;
    };
    EXPECT_FALSE(WriteFileSafely(folder / "OUT.DAT", halfThenFail, error));
    EXPECT_EQ(error.rfind((folder / "OUT.DAT").string() + ": write failed", 0), 0u) << error;
    EXPECT_EQ(ReadFile(folder / "OUT.DAT"), "old");
    EXPECT_EQ(Names(folder.path), std::set<std::string>{"OUT.DAT"});

    EXPECT_FALSE(WriteFileSafely(folder / "missing" / "OUT.DAT", "x", error));
    EXPECT_EQ(error, (folder / "missing" / "OUT.DAT").string() +
                         ": cannot be created (No such file or directory)");

    // A folder that is not empty cannot be replaced by a file.
    std::filesystem::create_directories(folder / "taken" / "inside");
    EXPECT_FALSE(WriteFileSafely(folder / "taken", "x", error));
    EXPECT_EQ(error.rfind((folder / "taken").string() + ": cannot be replaced (", 0), 0u) << error;
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken" / "inside"));
    EXPECT_EQ(Names(folder.path), (std::set<std::string>{"OUT.DAT", "taken"}));
}

TEST(WriteFileSafely, NeverWritesThroughAPlantedLink) {
    const TempFolder folder("write-links");
    const TempFolder elsewhere("write-links-elsewhere");
    elsewhere.Write("victim", std::string_view("keep me"));
    // A link at the target is replaced by the file, not followed; so is one planted
    // at the name a temporary had in earlier versions.
    std::filesystem::create_symlink(elsewhere / "victim", folder / "OUT.DAT");
    std::filesystem::create_symlink(elsewhere / "victim", folder / "OUT.DAT.part");
    std::string error;
    ASSERT_TRUE(WriteFileSafely(folder / "OUT.DAT", "new", error)) << error;
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "OUT.DAT"));
    EXPECT_EQ(ReadFile(folder / "OUT.DAT"), "new");
    EXPECT_EQ(ReadFile(elsewhere / "victim"), "keep me");
    EXPECT_EQ(Names(elsewhere.path), std::set<std::string>{"victim"});
}

TEST(WriteFileSafely, KeepingTheExistingNameRefusesEvenADanglingLink) {
    const TempFolder folder("write-keep");
    const TempFolder elsewhere("write-keep-elsewhere");
    std::filesystem::create_symlink(elsewhere / "planted", folder / "SHOT.PNG");
    std::string error;
    EXPECT_FALSE(WriteFileSafely(folder / "SHOT.PNG", "x", error, Existing::kKeep));
    EXPECT_EQ(error, (folder / "SHOT.PNG").string() + ": already exists");
    EXPECT_FALSE(std::filesystem::exists(elsewhere / "planted"));
    EXPECT_EQ(Names(folder.path), std::set<std::string>{"SHOT.PNG"});
    ASSERT_TRUE(WriteFileSafely(folder / "NEW.PNG", "x", error, Existing::kKeep)) << error;
    EXPECT_EQ(ReadFile(folder / "NEW.PNG"), "x");
}

TEST(WriteFileSafely, AReplacedFileKeepsItsPermissionBits) {
    const TempFolder folder("write-permissions");
    for (const auto mode : {fs::perms::owner_read | fs::perms::owner_write,
                            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec}) {
        folder.Write("OUT", std::string_view("old"));
        fs::permissions(folder / "OUT", mode);
        std::string error;
        ASSERT_TRUE(WriteFileSafely(folder / "OUT", "new", error)) << error;
        EXPECT_EQ(ReadFile(folder / "OUT"), "new");
        EXPECT_EQ(fs::status(folder / "OUT").permissions() & fs::perms::all, mode);
    }
    // A new file has the usual 0666 less the umask.
    const mode_t mask = ::umask(022);
    std::string error;
    ASSERT_TRUE(WriteFileSafely(folder / "NEW", "new", error)) << error;
    ::umask(mask);
    EXPECT_EQ(fs::status(folder / "NEW").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                  fs::perms::others_read);
}

// A temporary of the same target that no live writer holds was left by a killed
// run and goes; one a writer holds (locked), and those of other names, stay.
TEST(WriteFileSafely, RemovesTheTemporariesAKilledRunLeft) {
    const TempFolder folder("write-left");
    for (const char* name : {".OUT.0badcafe.part", ".OUT.00c0ffee.part", ".OTHER.0badcafe.part",
                             ".OUT.notanumb.part", "OUT.0badcafe.part"})
        folder.Write(name, std::string_view("x"));
    const int held = ::open((folder / ".OUT.00c0ffee.part").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    std::string error;
    ASSERT_TRUE(WriteFileSafely(folder / "OUT", "new", error)) << error;
    ::close(held);
    EXPECT_EQ(Names(folder.path),
              (std::set<std::string>{"OUT", ".OUT.00c0ffee.part", ".OTHER.0badcafe.part",
                                     ".OUT.notanumb.part", "OUT.0badcafe.part"}));
}

TEST(WriteFileSafely, WritesADeviceStraightAndSaysWhenItFails) {
    std::string error;
    EXPECT_TRUE(WriteFileSafely("/dev/null", "nothing", error)) << error;
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_FALSE(WriteFileSafely("/dev/full", "nothing", error));
    EXPECT_EQ(error, "/dev/full: write failed (No space left on device)");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Replacing only a file: whatever else is at the name is left as it is with a line
// that says what it is, nothing is opened that could wait (a pipe with no reader),
// and nothing reaches a pipe or device through a link.
TEST(WriteFileSafely, ReplacingOnlyAFileLeavesEverythingElseAsItIs) {
    const TempFolder folder("write-file-only");
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0); // no reader ever comes
    ASSERT_EQ(::mkfifo((folder / "read-pipe").c_str(), 0600), 0);
    const int reader = ::open((folder / "read-pipe").c_str(), O_RDONLY | O_NONBLOCK);
    // A writer of the test's own: an empty pipe then reads as "nothing yet", not as
    // its end.
    const int writer = ::open((folder / "read-pipe").c_str(), O_WRONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_GE(writer, 0);
    fs::create_symlink(folder / "read-pipe", folder / "to-pipe");
    fs::create_symlink("/dev/null", folder / "to-null");
    fs::create_symlink("nowhere", folder / "dangling");
    fs::create_directory(folder / "folder");
    const int listening = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (folder / "socket").string();
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    folder.Write("kept", std::string_view("read-only"));
    fs::permissions(folder / "kept", fs::perms::owner_read | fs::perms::group_read);
    const struct {
        const char* name;
        const char* what;
    } cases[] = {
        {"pipe", "is a pipe"},
        {"to-pipe", "is a pipe"},
        {"to-null", "is a character device"},
        {"dangling", "is a link that leads to no file"},
        {"folder", "is a folder"},
        {"socket", "is a socket"},
        {"kept", "is read-only"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(WriteFileSafely(folder / c.name, "new", error, Existing::kReplaceFile))
            << c.name;
        EXPECT_EQ(error, (folder / c.name).string() + ": " + c.what + ", left as it is");
    }
    char got[8];
    EXPECT_EQ(::read(reader, got, sizeof got), -1) << "bytes reached the pipe";
    EXPECT_EQ(ReadFile(folder / "kept"), "read-only");
    EXPECT_TRUE(fs::is_symlink(folder / "to-pipe"));
    EXPECT_TRUE(fs::is_symlink(folder / "dangling"));
    EXPECT_EQ(Names(folder.path), (std::set<std::string>{"pipe", "read-pipe", "to-pipe", "to-null",
                                                         "dangling", "folder", "socket", "kept"}));
    ::close(reader);
    ::close(writer);
    ::close(listening);
}

// A link to a regular file is followed: the file it leads to gets the new bytes
// (through a temporary beside it) and the link stays.
TEST(WriteFileSafely, ReplacingOnlyAFileFollowsALinkToOne) {
    const TempFolder folder("write-file-link");
    fs::create_directory(folder / "dots");
    folder.Write("dots/window.conf", std::string_view("old"));
    fs::create_symlink(folder / "dots" / "window.conf", folder / "window.conf");
    std::string error;
    ASSERT_TRUE(WriteFileSafely(folder / "window.conf", "new", error, Existing::kReplaceFile))
        << error;
    EXPECT_TRUE(fs::is_symlink(folder / "window.conf"));
    EXPECT_EQ(ReadFile(folder / "dots" / "window.conf"), "new");
    EXPECT_EQ(Names(folder / "dots"), std::set<std::string>{"window.conf"});
    ASSERT_TRUE(WriteFileSafely(folder / "fresh", "made", error, Existing::kReplaceFile)) << error;
    EXPECT_EQ(ReadFile(folder / "fresh"), "made");
}

TEST(WriteFilesSafely, WritesAllOrNone) {
    const TempFolder folder("write-all-or-none");
    folder.Write("A", std::string_view("old a"));
    folder.Write("B", std::string_view("old b"));
    const auto fail = [](std::FILE* out) {
        std::fputs("half", out);
        return false;
    };
    const std::string a = "new a";
    const std::string b = "new b";
    std::string error;
    const OutputFile failing[] = {{folder / "A", WriteBytes(a)}, {folder / "B", fail}};
    EXPECT_FALSE(WriteFilesSafely(failing, error));
    EXPECT_EQ(error.rfind((folder / "B").string() + ": write failed", 0), 0u) << error;
    EXPECT_EQ(ReadFile(folder / "A"), "old a");
    EXPECT_EQ(ReadFile(folder / "B"), "old b");
    EXPECT_EQ(Names(folder.path), (std::set<std::string>{"A", "B"}));

    const OutputFile good[] = {{folder / "A", WriteBytes(a)}, {folder / "B", WriteBytes(b)}};
    ASSERT_TRUE(WriteFilesSafely(good, error)) << error;
    EXPECT_EQ(ReadFile(folder / "A"), "new a");
    EXPECT_EQ(ReadFile(folder / "B"), "new b");
}

TEST(OutputOntoInput, RefusesTheSameFileByAnyName) {
    const TempFolder folder("onto-input");
    folder.Write("in.txt", std::string_view("input"));
    folder.Write("other.txt", std::string_view("other"));
    fs::create_symlink("in.txt", folder / "link");
    fs::create_hard_link(folder / "in.txt", folder / "hard");
    fs::create_directory(folder / "sub");
    const struct {
        fs::path output;
        bool refused;
    } cases[] = {
        {folder / "in.txt", true},     {folder / "sub" / ".." / "in.txt", true},
        {folder / "link", true},       {folder / "hard", true},
        {folder / "other.txt", false}, {folder / "new.txt", false},
    };
    const fs::path inputs[] = {folder / "missing", folder / "in.txt"};
    for (const auto& c : cases) {
        const auto refused = OutputOntoInput(c.output, inputs);
        EXPECT_EQ(refused.has_value(), c.refused) << c.output;
        if (refused) {
            EXPECT_EQ(*refused, c.output.string() + ": is the input " + inputs[1].string() +
                                    ", nothing written");
        }
    }
    // Two outputs not there yet under one name are the same file.
    const fs::path outputs[] = {folder / "out.wav"};
    EXPECT_TRUE(OutputOntoInput(folder / "sub" / ".." / "out.wav", outputs));
    EXPECT_FALSE(OutputOntoInput(folder / "out2.wav", outputs));
}

TEST(Printable, ShowsControlBytesEscapedAndTheRestAsItIs) {
    const struct {
        std::string_view text;
        std::string shown;
    } cases[] = {
        {"plain text, UTF-8 \xc3\xa9", "plain text, UTF-8 \xc3\xa9"},
        {std::string_view("nul\0after", 9), "nul\\x00after"},
        {"tab\tcr\rlf\n", "tab\\tcr\\rlf\\n"},
        {"\x01\x1b[2J\x7f", "\\x01\\x1b[2J\\x7f"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Printable(c.text), c.shown);
}

} // namespace
} // namespace morva
