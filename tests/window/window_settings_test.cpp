#include "platform/sdl/window_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/sdl/user_folders.h"
#include "tests/support/test_files.h"

namespace morva {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(WindowSettings, ReadsWhatItWritesAndNamesTheDamagedLine) {
    const WindowState left{1000, 700, true};
    const auto again = ParseWindowSettings(WindowSettingsText(left));
    ASSERT_TRUE(std::holds_alternative<WindowState>(again));
    EXPECT_EQ(std::get<WindowState>(again).width, 1000);
    EXPECT_EQ(std::get<WindowState>(again).height, 700);
    EXPECT_TRUE(std::get<WindowState>(again).fullscreen);

    const auto edited = ParseWindowSettings("# mine\r\n\r\nfullscreen no\r\nsize 800x600\r\n");
    ASSERT_TRUE(std::holds_alternative<WindowState>(edited));
    EXPECT_EQ(std::get<WindowState>(edited).width, 800);
    EXPECT_FALSE(std::get<WindowState>(edited).fullscreen);

    const struct {
        const char* text;
        const char* error;
    } damaged[] = {
        {"size 800x600\nwidth 3\n", "line 2: unknown setting 'width'"},
        {"size 800\n", "line 1: size takes WIDTHxHEIGHT, at least 164x124, not '800'"},
        {"size 100x100\n", "line 1: size takes WIDTHxHEIGHT, at least 164x124, not '100x100'"},
        {"size 800x600x2\n", "not '800x600x2'"},
        {"size -800x600\n", "not '-800x600'"},
        {"size 99999999x600\n", "not '99999999x600'"},
        {"size 8193x600\n", "not '8193x600'"}, // larger than the window shows
        {"\n\nfullscreen maybe\n", "line 3: fullscreen takes yes or no, not 'maybe'"},
        {"\x7f"
         "ELF\x02\x01",
         "line 1: unknown setting"},
    };
    for (const auto& c : damaged) {
        const auto parsed = ParseWindowSettings(c.text);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.text;
        EXPECT_NE(std::get<std::string>(parsed).find(c.error), std::string::npos)
            << std::get<std::string>(parsed);
    }
}

TEST(WindowSettings, AreKeptInTheConfigFolderAndADamagedFileIsIgnoredWithAWarning) {
    const testing::TempFolder config("config-" + testing::CurrentTestName());
    const fs::path file = WindowSettingsFile(config.path);
    EXPECT_EQ(file, config.path / "morva2" / "window.conf");
    std::string warning;
    EXPECT_FALSE(LoadWindowSettings(file, warning)) << "no file yet";
    EXPECT_EQ(warning, "");

    std::string error;
    ASSERT_TRUE(SaveWindowSettings(file, {1312, 992, false}, error)) << error;
    const auto loaded = LoadWindowSettings(file, warning);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width, 1312);
    EXPECT_EQ(loaded->height, 992);
    EXPECT_EQ(warning, "");

    Write(file, "size 1312x992\nfullscreen perhaps\n");
    EXPECT_FALSE(LoadWindowSettings(file, warning));
    EXPECT_EQ(warning, "morva2: window settings ignored: " + file.string() +
                           ", line 2: fullscreen takes yes or no, not 'perhaps'");
    warning.clear();
    fs::remove(file);
    fs::create_directory(file);
    EXPECT_FALSE(LoadWindowSettings(file, warning));
    EXPECT_NE(warning.find("is a folder"), std::string::npos) << warning;
    EXPECT_FALSE(SaveWindowSettings(file, {1312, 992, false}, error)) << "a folder in the way";
}

// The folders a first save makes are the user's alone, ~/.config included; a folder
// that was there keeps its mode.
TEST(WindowSettings, FoldersTheSaveMakesAreTheUsersAlone) {
    const testing::TempFolder home("home-" + testing::CurrentTestName());
    const fs::path config = home.path / ".config";
    const fs::path file = WindowSettingsFile(config);
    std::string error;
    ASSERT_TRUE(SaveWindowSettings(file, {1312, 992, false}, error)) << error;
    const auto mode = [](const fs::path& folder) {
        return fs::status(folder).permissions() & fs::perms::all;
    };
    EXPECT_EQ(mode(config), fs::perms::owner_all);
    EXPECT_EQ(mode(config / "morva2"), fs::perms::owner_all);

    fs::remove_all(config);
    fs::create_directory(config);
    fs::permissions(config, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    ASSERT_TRUE(SaveWindowSettings(file, {1312, 992, false}, error)) << error;
    EXPECT_EQ(mode(config), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    EXPECT_EQ(mode(config / "morva2"), fs::perms::owner_all);
}

// Only a file is read or replaced: a pipe, device or folder at the name is left
// alone with one line at the start (and not written at the end), a link to a file
// is followed and stays a link, a read-only file is kept and the save says so, and
// the file's bytes in a warning have their control bytes escaped.
TEST(WindowSettings, OnlyAFileIsReadOrReplaced) {
    const testing::TempFolder config("config-" + testing::CurrentTestName());
    const fs::path file = WindowSettingsFile(config.path);
    fs::create_directories(file.parent_path());
    const std::string shown = file.string();
    const struct {
        const char* what;
        std::function<void()> make;
        const char* kind;
    } others[] = {
        {"pipe", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "a pipe"},
        {"folder", [&] { fs::create_directory(file); }, "a folder"},
        {"device", [&] { fs::create_symlink("/dev/null", file); }, "a character device"},
    };
    for (const auto& other : others) {
        fs::remove_all(file);
        other.make();
        std::string warning;
        bool keep = true;
        EXPECT_FALSE(LoadWindowSettings(file, warning, &keep)) << other.what;
        EXPECT_FALSE(keep) << other.what;
        EXPECT_EQ(warning, "morva2: window settings ignored and not kept: " + shown + " is " +
                               other.kind + ", left as it is");
        std::string error;
        EXPECT_FALSE(SaveWindowSettings(file, {900, 700, false}, error)) << other.what;
        EXPECT_EQ(error, shown + ": is " + other.kind + ", left as it is");
    }
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file))) << "the link to the device stays";

    fs::remove_all(file);
    Write(config.path / "dots" / "window.conf", "size 800x600\n");
    fs::create_symlink(config.path / "dots" / "window.conf", file);
    std::string warning;
    bool keep = false;
    ASSERT_TRUE(LoadWindowSettings(file, warning, &keep)) << warning;
    EXPECT_TRUE(keep);
    std::string error;
    ASSERT_TRUE(SaveWindowSettings(file, {900, 700, true}, error)) << error;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(file)));
    EXPECT_EQ(testing::ReadFile(config.path / "dots" / "window.conf"),
              WindowSettingsText({900, 700, true}));

    fs::remove(file);
    Write(file, "size 800x600\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
    ASSERT_TRUE(LoadWindowSettings(file, warning, &keep)) << "a read-only file is read";
    EXPECT_FALSE(SaveWindowSettings(file, {900, 700, false}, error));
    EXPECT_EQ(error, shown + ": is read-only, left as it is");
    EXPECT_EQ(testing::ReadFile(file), "size 800x600\n");

    fs::remove(file);
    Write(file, "size 800x600\nfull\x1b[2Jscreen yes\n");
    EXPECT_FALSE(LoadWindowSettings(file, warning));
    EXPECT_EQ(warning, "morva2: window settings ignored: " + shown +
                           ", line 2: unknown setting 'full\\x1b[2Jscreen'");
}

TEST(UserFolders, FollowTheDesktopConventions) {
    const testing::TempFolder home("home-" + testing::CurrentTestName());
    const std::string h = home.path.string();
    EXPECT_EQ(ConfigFolder({h, "/etc/xdg-mine", "/"}), fs::path("/etc/xdg-mine"));
    EXPECT_EQ(ConfigFolder({h, "relative/ignored", "/"}), home.path / ".config");
    EXPECT_EQ(ConfigFolder({"", "", "/"}), std::nullopt);
    // A relative $HOME is no home: nothing would be kept under the current folder.
    EXPECT_EQ(ConfigFolder({"relative/home", "", "/"}), std::nullopt);
    EXPECT_EQ(PicturesFolder({"relative/home", "", "/"}), std::nullopt);
    EXPECT_EQ(UserFolderWarnings({h, "/etc/xdg-mine", "/"}), std::vector<std::string>{});
    EXPECT_EQ(UserFolderWarnings({"home\x1b]0;", "conf\n", "/"}),
              (std::vector<std::string>{
                  "morva2: HOME=home\\x1b]0; is not an absolute path; left out",
                  "morva2: XDG_CONFIG_HOME=conf\\n is not an absolute path; left out"}));

    const UserEnvironment user{h, "", "/"};
    EXPECT_EQ(PicturesFolder(user), home.path) << "no user-dirs.dirs: the home folder";
    Write(home.path / ".config" / "user-dirs.dirs",
          "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
          "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    EXPECT_EQ(PicturesFolder(user), home.path / "Bilder");
    Write(home.path / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/pictures\"\n");
    EXPECT_EQ(PicturesFolder(user), fs::path("/srv/pictures"));
    Write(home.path / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"Pictures\"\n");
    EXPECT_EQ(PicturesFolder(user), home.path) << "a relative value is no folder";
}

TEST(UserFolders, ShotsGoWhereTheyCanBeWritten) {
    const testing::TempFolder home("home-" + testing::CurrentTestName());
    const testing::TempFolder current("current-" + testing::CurrentTestName());
    const std::string h = home.path.string();
    const fs::path gone = current.path / "removed";
    EXPECT_EQ(ShotFolder({h, "", current.path}), current.path) << "the current folder first";
    EXPECT_EQ(ShotFolder({h, "", gone}), home.path) << "else the pictures folder: $HOME here";
    fs::create_directories(home.path / "Pictures");
    Write(home.path / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n");
    EXPECT_EQ(ShotFolder({h, "", gone}), home.path / "Pictures");
    Write(home.path / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Nowhere\"\n");
    EXPECT_EQ(ShotFolder({h, "", gone}), home.path) << "a pictures folder that is not there";
    EXPECT_EQ(ShotFolder({"", "", gone}), gone) << "nowhere to write: the save says why";
}

} // namespace
} // namespace morva
