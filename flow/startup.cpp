// The program's entry and main flow: memory, keyboard, notice, music question, the
// kit, the data file, the screens in their fixed order, and every way out.
#include "articles/reader.h"
#include "articles/reader_state.h"
#include "flow/console_texts.h"
#include "flow/intro.h"
#include "flow/intro_assets.h"
#include "flow/magazine.h"
#include "flow/magazine_files.h"
#include "menu/menu_loop.h"
#include "menu/menu_page.h"
#include "platform/pc/exit_codes.h"
#include "screen/glyph_lines.h"
#include "screen/menu_screen.h"

namespace morva {

namespace {

constexpr std::uint16_t kProgramParagraphs = 13750; // 220,000 bytes kept for the program
constexpr std::uint16_t kArticleBlockParagraphs = kArticleBlockBytes / kParagraphBytes; // 3750
constexpr std::uint16_t kIntroBlockParagraphs = kIntroPictureBytes / kParagraphBytes;   // 1875
constexpr std::uint8_t kTypematicDelay250ms = 0;
constexpr std::uint8_t kTypematicRate18_5 = 5;

// Y or N, by character code; every other key is read and ignored without a sign.
void AskMusicQuestion(Magazine& m) {
    for (;;) {
        const unsigned char c = m.pc.ReadKey().character;
        if (c == 'n' || c == 'N') {
            m.musicEnabled = false;
            return;
        }
        if (c == 'y' || c == 'Y') return;
    }
}

void ReleaseArticleBlocks(Magazine& m) {
    if (m.articleLinesBlock) m.pc.FreeBlock(m.articleLinesBlock->id);
    if (m.rawArticleBlock) m.pc.FreeBlock(m.rawArticleBlock->id);
    m.articleLinesBlock.reset();
    m.rawArticleBlock.reset();
}

void ReleaseModule(Magazine& m) {
    if (m.musicEnabled) m.pc.FreeModule();
}

[[noreturn]] void FailWithoutMemory(Magazine& m, int code) {
    m.pc.PrintText(kOutOfMemoryMessage);
    ReleaseArticleBlocks(m);
    if (code == kExitNoMemoryIntroBuffer) ReleaseModule(m);
    m.pc.ExitProgram(code);
}

void ObtainMemoryBlocks(Magazine& m) {
    m.articleLinesBlock = m.pc.AllocBlock(kArticleBlockParagraphs);
    if (!m.articleLinesBlock) FailWithoutMemory(m, kExitNoMemoryArticleLines);
    m.rawArticleBlock = m.pc.AllocBlock(kArticleBlockParagraphs);
    if (!m.rawArticleBlock) FailWithoutMemory(m, kExitNoMemoryRawBuffer);
    m.reader.articleLines = m.articleLinesBlock->bytes;
    m.reader.rawArticleBuffer = m.rawArticleBlock->bytes;
}

void PrepareMusic(Magazine& m) {
    if (!m.musicEnabled) return;
    m.pc.SoundSetupDialog();
    m.pc.InitSoundDevice();
    if (!m.pc.LoadModule(kModuleName)) {
        // Nothing is released on this way out; DOS reclaims the blocks.
        m.pc.PrintText(kModuleMissingMessage);
        m.pc.ExitProgram(kExitModuleMissing);
    }
}

void OpenDataFile(Magazine& m) {
    m.dataFile = m.pc.OpenReadOnly(kDataFileName);
    if (!m.dataFile) {
        m.pc.PrintText(kDataFileMessage);
        ReleaseArticleBlocks(m);
        ReleaseModule(m);
        m.pc.ExitProgram(kExitDataFileMissing);
    }
    m.reader.dataFile = *m.dataFile;
}

void ReleaseIntroBlock(Magazine& m) {
    if (!m.introBlock) return;
    m.pc.FreeBlock(m.introBlock->id);
    m.introBlock.reset();
}

// From the intro to the end of the menu; the window may be closed at any wait.
void RunScreens(Magazine& m) {
    ShowIntro(m.pc, m.intro, m.introBlock->bytes);
    ReleaseIntroBlock(m);
    ConvertToGlyphs(m.menu.block);
    FadeOutIntro(m.pc, m.intro);
    if (m.musicEnabled) {
        m.pc.StartMusic();
        m.musicPlaying = true;
    }
    SetMenuMode(m.pc);
    BlankMenuPalette(m.pc);
    DrawMenuBackground(m.pc);
    ShowMenuPalette(m.pc);
    // The menu hands over its choice; the reader gets the title and the directory entry.
    RunMenu(m.pc, m.screen, m.menu, [&m](const MenuChoice& choice) {
        ShowArticle(m.pc, m.screen, {choice.title, ArticleEntryAt(choice.entryWord)}, m.reader);
    });
}

[[noreturn]] void ShutDown(Magazine& m) {
    if (m.musicPlaying) m.pc.StopMusic();
    m.musicPlaying = false;
    m.pc.CloseFile(*m.dataFile);
    ReleaseIntroBlock(m); // only when the window closed during the intro
    ReleaseArticleBlocks(m);
    ReleaseModule(m);
    m.pc.SetVideoMode(kModeText);
    m.pc.ExitProgram(kExitNormal);
}

} // namespace

void RunMagazine(Magazine& m) {
    LoadMenuBlock(m.menu);
    m.pc.ShrinkProgramBlock(kProgramParagraphs);
    m.pc.SetTypematic(kTypematicDelay250ms, kTypematicRate18_5);
    m.pc.PrintText(kStartupNotice);
    AskMusicQuestion(m);
    ObtainMemoryBlocks(m);
    PrepareMusic(m);
    OpenDataFile(m);
    m.introBlock = m.pc.AllocBlock(kIntroBlockParagraphs);
    if (!m.introBlock) FailWithoutMemory(m, kExitNoMemoryIntroBuffer);
    try {
        RunScreens(m);
    } catch (const HostQuit&) {
        // The window was closed: the same releases as X in the menu.
    }
    ShutDown(m);
}

} // namespace morva
