// The scripted runner's inputs and outputs against what could go wrong with them: a
// write that fails ends the run with code 5 and a line naming the file; a script
// that is no regular file or far too large is refused at once; no output takes the
// place of an input; links at an output are replaced, never written through; the
// runner finds its files as morva2 does and says where it looked.
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/support/test_files.h"

namespace morva {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;
using testing::CurrentTestName;
using testing::ReadFile;
using testing::TempFolder;

constexpr const char* kToMenuAndOut = "type n\nidle\nkey x\n";
// Music on (stereo sample player at 24 kHz), so the kit plays into the recording.
constexpr const char* kWithMusic = "type y\ntype 76\nidle\nkey x\n";

struct Outcome {
    int code = -1;
    std::string err;
};

class RunnerFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::copy_file(MORVA_DATA_FILE, folder_ / "MORVA002.DAT");
        fs::copy_file(MORVA_MODULE, folder_ / "morva2.mod");
        folder_.Write("s.script", std::string_view(kToMenuAndOut));
        folder_.Write("m.script", std::string_view(kWithMusic));
        folder_.Write("menu.script", std::string_view("type n\nidle\nshot menu.png\nkey x\n"));
    }
    // Runs the runner in the folder: "ARGS" after the program, the rest of the shell
    // line (redirections, limits) as given; stderr is kept. A hang ends after 10 s.
    Outcome Run(const std::string& args, const std::string& prefix = "",
                const std::string& out = ">/dev/null", const std::string& runner = "") {
        const std::string program = runner.empty() ? MORVA_RUNNER_PATH : runner;
        const std::string command = "cd '" + folder_.path.string() + "' && " + prefix +
                                    " timeout 10 '" + program + "' " + args + " " + out + " 2>'" +
                                    (errors_ / "err").string() + "'";
        Outcome outcome;
        outcome.code = testing::RunCommand("bash -c \"" + command + "\"");
        outcome.err = ReadFile(errors_ / "err");
        return outcome;
    }
    std::string Read(const std::string& name) const { return ReadFile(folder_ / name); }

    const TempFolder folder_{"runner-files-" + CurrentTestName()};
    const TempFolder errors_{"runner-files-err-" + CurrentTestName()};
};

TEST_F(RunnerFiles, AWriteThatFailsEndsWithCodeFiveAndNamesTheFile) {
    fs::create_directory(folder_ / "folder");
    const struct {
        const char* what;
        std::string args;
        std::string prefix;
        std::string out;
        std::string line;
    } cases[] = {
        {"recording onto a folder", "--wav folder m.script", "", ">/dev/null",
         "morva2-script: cannot write the recording: folder: cannot be replaced (Is a directory)"},
        {"recording in no folder", "--wav none/out.wav m.script", "", ">/dev/null",
         "morva2-script: cannot write the recording: none/out.wav: cannot be created (No such file "
         "or directory)"},
        {"trace on a full device", "--trace /dev/full s.script", "", ">/dev/null",
         "morva2-script: /dev/full: write failed (No space left on device)"},
        {"trace in no folder", "--trace none/t.jsonl s.script", "", ">/dev/null",
         "morva2-script: none/t.jsonl: cannot be created (No such file or directory)"},
        // A 16 KiB file size limit is a disk that fills up in the middle of the
        // trace; the signal it raises is ignored, so the write itself fails.
        {"trace on a disk that fills up", "--trace t.jsonl m.script", "trap '' XFSZ; ulimit -f 16;",
         ">/dev/null", "morva2-script: t.jsonl: write failed (File too large)"},
        // libpng gives up on the failed write without a line of its own.
        {"shot on a disk that fills up", "menu.script", "trap '' XFSZ; ulimit -f 4;", ">/dev/null",
         "morva2-script: line 3: ./menu.png: write failed (File too large)\n"},
        {"console on a full device", "s.script", "", ">/dev/full",
         "morva2-script: standard output: write failed"},
        {"console and trace full", "--trace /dev/full s.script", "", ">/dev/full",
         "morva2-script: /dev/full: write failed"},
    };
    for (const auto& c : cases) {
        const Outcome run = Run(c.args, c.prefix, c.out);
        EXPECT_EQ(run.code, 5) << c.what << ": " << run.err;
        EXPECT_NE(run.err.find(c.line), std::string::npos) << c.what << ": " << run.err;
        EXPECT_EQ(run.err.find("libpng"), std::string::npos) << c.what << ": " << run.err;
    }
    EXPECT_FALSE(fs::exists(folder_ / "t.jsonl")) << "a trace cut short is not left";
    EXPECT_EQ(fs::directory_iterator(folder_ / "folder"), fs::directory_iterator());
}

TEST_F(RunnerFiles, AScriptThatIsNoRegularFileOrTooLargeIsRefusedAtOnce) {
    fs::create_directory(folder_ / "folder");
    fs::create_symlink("/dev/zero", folder_ / "zero");
    ASSERT_EQ(::mkfifo((folder_ / "pipe").c_str(), 0600), 0); // no writer ever comes
    folder_.Write("sparse", std::string_view());
    fs::resize_file(folder_ / "sparse", 2ull << 30);
    const struct {
        const char* script;
        const char* line;
    } cases[] = {
        {"/dev/zero", "/dev/zero: is not a regular file (a character device)"},
        {"zero", "zero: is not a regular file (a character device)"},
        {"pipe", "pipe: is not a regular file (a pipe)"},
        {"folder", "folder: is a folder"},
        {"sparse", "sparse: is 2147483648 bytes, more than the 1048576 it may be"},
        {"missing", "missing: cannot be opened (No such file or directory)"},
    };
    for (const auto& c : cases) {
        const Outcome run = Run(c.script, "", ">'" + (errors_ / "out").string() + "'");
        EXPECT_EQ(run.code, 64) << c.script << ": " << run.err;
        EXPECT_EQ(run.err, std::string("morva2-script: ") + c.line + "\n") << c.script;
        EXPECT_EQ(ReadFile(errors_ / "out"), "") << c.script << ": the magazine ran";
    }
}

TEST_F(RunnerFiles, AnOutputOntoAnInputIsRefusedAndTheInputKept) {
    fs::create_symlink("s.script", folder_ / "link");
    folder_.Write("m-shot.script",
                  std::string_view("type y\ntype 76\nidle\nshot menu.png\nkey x\n"));
    folder_.Write("shot.script", std::string_view("type n\nidle\nshot shot.script\n"));
    folder_.Write("dump.script", std::string_view("type n\nidle\ndump MORVA002.DAT\n"));
    const std::string data = Read("MORVA002.DAT");
    const struct {
        const char* args;
        int code;
        const char* line;
    } cases[] = {
        {"--trace MORVA002.DAT s.script", 64, "MORVA002.DAT: is the input "},
        {"--trace s.script s.script", 64, "s.script: is the input s.script"},
        {"--wav m.script m.script", 64, "m.script: is the input m.script"},
        {"--wav morva2.mod m.script", 64, "morva2.mod: is the input "},
        {"--trace link s.script", 64, "link: is the input s.script"},
        {"--trace t.jsonl --wav t.jsonl m.script", 64, "t.jsonl: is the output t.jsonl"},
        {"shot.script", 5, "line 3: ./shot.script: is the input shot.script"},
        // A shot or dump onto the name of the run's recording or trace, written
        // before it or after it.
        {"--wav menu.png m-shot.script", 5, "line 4: ./menu.png: is the output menu.png"},
        {"--trace menu.png m-shot.script", 5, "line 4: ./menu.png: is the output menu.png"},
        {"dump.script", 5, "line 3: ./MORVA002.DAT: is the input "},
    };
    for (const auto& c : cases) {
        const Outcome run = Run(c.args);
        EXPECT_EQ(run.code, c.code) << c.args << ": " << run.err;
        EXPECT_NE(run.err.find(c.line), std::string::npos) << c.args << ": " << run.err;
        EXPECT_TRUE(Read("s.script") == kToMenuAndOut) << c.args;
        EXPECT_TRUE(Read("m.script") == kWithMusic) << c.args;
        EXPECT_EQ(Read("shot.script"), "type n\nidle\nshot shot.script\n") << c.args;
        EXPECT_TRUE(Read("MORVA002.DAT") == data) << c.args;
        EXPECT_TRUE(Read("morva2.mod") == ReadFile(MORVA_MODULE)) << c.args;
        EXPECT_TRUE(fs::is_symlink(folder_ / "link")) << c.args;
    }
}

// A link at the trace's name is replaced by the trace; what it pointed to is kept.
// A trace that was there keeps its permissions, and the temporary a killed run left
// beside it is cleared away, while one a live run holds stays.
TEST_F(RunnerFiles, TheTraceReplacesALinkKeepsPermissionsAndClearsLeftTemporaries) {
    folder_.Write("victim", std::string_view("keep me"));
    fs::create_symlink("victim", folder_ / "linked.jsonl");
    ASSERT_EQ(Run("--trace linked.jsonl s.script").code, 0);
    EXPECT_EQ(Read("victim"), "keep me");
    EXPECT_FALSE(fs::is_symlink(folder_ / "linked.jsonl"));
    EXPECT_NE(Read("linked.jsonl").find("\"op\":\"ExitProgram\""), std::string::npos);

    folder_.Write("t.jsonl", std::string_view("old"));
    fs::permissions(folder_ / "t.jsonl", fs::perms::owner_read | fs::perms::owner_write);
    folder_.Write(".t.jsonl.0badcafe.part", std::string_view("left by a killed run"));
    folder_.Write(".t.jsonl.00c0ffee.part", std::string_view("being written"));
    const int held = ::open((folder_ / ".t.jsonl.00c0ffee.part").c_str(), O_RDONLY);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ASSERT_EQ(Run("--trace t.jsonl s.script").code, 0);
    ::close(held);
    EXPECT_NE(Read("t.jsonl").find("\"op\":\"ExitProgram\""), std::string::npos);
    EXPECT_EQ(fs::status(folder_ / "t.jsonl").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_FALSE(fs::exists(folder_ / ".t.jsonl.0badcafe.part"));
    EXPECT_TRUE(fs::exists(folder_ / ".t.jsonl.00c0ffee.part"));
}

// A run killed in the middle of its trace leaves its temporary; the next run of the
// same trace clears it away, and the trace that was there before stays whole until
// then.
TEST_F(RunnerFiles, ARunKilledMidTraceLeavesNothingForGood) {
    // Some 70,000 cursor moves, each waited for: a run of about a second.
    std::string moves = "type n\nidle\n";
    while (moves.size() < 1'000'000)
        moves += "key Down\nidle\nkey Up\nidle\n";
    folder_.Write("long.script", moves);
    const auto temporaries = [this] {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder_.path))
            if (entry.path().filename().string().starts_with(".t.jsonl.")) found.push_back(entry);
        return found;
    };
    // Starts the long run, waits until its trace is under way and kills it; a run
    // that a busy machine let finish first is tried again.
    bool killedMidway = false;
    for (int attempt = 0; attempt < 3 && !killedMidway; ++attempt) {
        folder_.Write("t.jsonl", std::string_view("the old trace"));
        const std::string start = "cd '" + folder_.path.string() +
                                  "' && { '" MORVA_RUNNER_PATH
                                  "' --trace t.jsonl long.script >/dev/null 2>&1 & echo $! >pid; }";
        ASSERT_EQ(testing::RunCommand(start), 0);
        const pid_t pid = std::stoi(Read("pid"));
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        bool writing = false;
        while (!writing && std::chrono::steady_clock::now() < deadline) {
            for (const fs::path& temporary : temporaries()) {
                std::error_code ec;
                writing = writing || fs::file_size(temporary, ec) > 100'000;
            }
            if (!writing) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ::kill(pid, SIGKILL);
        ASSERT_TRUE(writing) << "the long run wrote no trace";
        // The killed run is no child of this process: its end is seen in /proc (gone,
        // or a zombie until it is reaped).
        const auto ended = [pid] {
            const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
            const std::size_t close = stat.rfind(')');
            return close == std::string::npos || stat.compare(close, 3, ") Z") == 0;
        };
        while (!ended() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        killedMidway = Read("t.jsonl") == "the old trace";
    }
    ASSERT_TRUE(killedMidway) << "every run ended before it could be killed";
    EXPECT_EQ(temporaries().size(), 1u);

    ASSERT_EQ(Run("--trace t.jsonl s.script").code, 0);
    EXPECT_EQ(temporaries().size(), 0u);
    EXPECT_NE(Read("t.jsonl").find("\"op\":\"ExitProgram\""), std::string::npos);
}

// The recording goes into its file as it is made: 200,000 frames (the default
// limit, some 55 minutes) of the stereo sample player at the highest rate, some 330
// MB, are recorded in a 64 MiB address space. A sanitized build reserves far more
// than that for itself, so the limit is left to the plain builds.
TEST_F(RunnerFiles, ARecordingOfTheWholeFrameLimitFitsInASmallMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit";
#endif
#endif
    // An article scrolled down and up again and again: frames pass all the time.
    std::string scrolling = "type y\ntype 7H\nidle\nkey Down\nkey Down\nkey Enter\nidle\n";
    for (int i = 0; i < 3000; ++i)
        scrolling += "key Down\nidle\nkey Up\nidle\n";
    folder_.Write("long.script", scrolling);
    const Outcome run = Run("--wav long.wav long.script", "ulimit -v 65536;");
    EXPECT_EQ(run.code, 3) << "the frame limit is reached: " << run.err;
    EXPECT_EQ(run.err, "");
    std::FILE* file = std::fopen((folder_ / "long.wav").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<std::uint8_t> header(44);
    EXPECT_EQ(std::fread(header.data(), 1, header.size(), file), header.size());
    std::fclose(file);
    const auto size = fs::file_size(folder_ / "long.wav");
    EXPECT_GT(size, 300'000'000u);
    EXPECT_EQ(testing::LittleEndianAt(header, 24, 4), 49'170u) << "the rate";
    const std::uint32_t data = testing::LittleEndianAt(header, 40, 4);
    EXPECT_EQ(data + 44u + data % 2, size) << "the data's size";
    EXPECT_EQ(testing::LittleEndianAt(header, 4, 4) + 8, size) << "the RIFF size";
    fs::remove(folder_ / "long.wav");
}

TEST_F(RunnerFiles, HelpAndVersionAnswerWithoutAScript) {
    const struct {
        const char* args;
        const char* starts;
    } cases[] = {
        {"--help", "Usage: morva2-script [--trace FILE]"},
        {"-h", "Usage: morva2-script [--trace FILE]"},
        {"--version", "morva2-script " MORVA_VERSION "\n"},
    };
    for (const auto& c : cases) {
        const Outcome run = Run(c.args, "", ">'" + (errors_ / "out").string() + "'");
        EXPECT_EQ(run.code, 0) << c.args << ": " << run.err;
        EXPECT_EQ(ReadFile(errors_ / "out").rfind(c.starts, 0), 0u) << c.args;
        EXPECT_EQ(run.err, "") << c.args;
    }
    EXPECT_EQ(Run("--help", "", ">/dev/full").code, 5) << "help that cannot be printed";
}

// From a folder without the files the runner reads the installed copy, as morva2
// does: here the build's folder beside the program. A copy of the runner with no
// data anywhere says "Can't open file!" and where it looked.
TEST_F(RunnerFiles, FindsItsFilesAsTheWindowProgramDoesAndSaysWhereItLooked) {
    fs::create_directory(folder_ / "empty");
    fs::copy_file(folder_ / "s.script", folder_ / "empty" / "s.script");
    const Outcome installed = Run("--trace t.jsonl s.script", "cd empty &&");
    EXPECT_EQ(installed.code, 0) << installed.err;
    EXPECT_NE(ReadFile(folder_ / "empty" / "t.jsonl")
                  .find("\"op\":\"OpenReadOnly\",\"name\":\"MORVA002.DAT\",\"ok\":true"),
              std::string::npos);

    fs::create_directory(folder_ / "bin");
    fs::copy_file(MORVA_RUNNER_PATH, folder_ / "bin" / "morva2-script");
    const Outcome nowhere =
        Run("s.script", "cd empty &&", ">/dev/null", (folder_ / "bin" / "morva2-script").string());
    EXPECT_EQ(nowhere.code, 14) << nowhere.err;
    EXPECT_NE(nowhere.err.find("morva2-script: MORVA002.DAT is in none of these folders: " +
                               (folder_ / "empty").string() + ", "),
              std::string::npos)
        << nowhere.err;
    EXPECT_NE(nowhere.err.find((folder_ / "bin").string()), std::string::npos) << nowhere.err;
}

TEST_F(RunnerFiles, MessagesShowControlBytesEscaped) {
    folder_.Write("bad.script", "type n\nwiggle \x01\x00 end\n"sv);
    const Outcome run = Run("bad.script");
    EXPECT_EQ(run.code, 65);
    EXPECT_EQ(run.err,
              "morva2-script: bad.script: line 2: unknown command 'wiggle \\x01\\x00 end'\n");
}

} // namespace
} // namespace morva
