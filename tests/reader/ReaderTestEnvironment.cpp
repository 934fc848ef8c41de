#include "ReaderTestEnvironment.h"

#include <gtest/gtest.h>

#include "foundation/MainQueue.h"
#include "foundation/Options.h"
#include "foundation/String8.h"
#include "foundation/TextModule.h"
#include "platform/TextHooksLinux.h"
#include "reader/CgBookView.h"
#include "reader/PangoTextLayout.h"
#include "support/FakeHooks.h"
#include "tree/Property.h"

namespace {
FakeSystemHooks* gReaderSystemHooks = nullptr;
TextHooks* gReaderTextHooks = nullptr;
FileHooks* gReaderFileHooks = nullptr;
}  // namespace

FakeSystemHooks& ReaderSystemHooks() {
    EnsureReaderEnvironment();
    return *gReaderSystemHooks;
}

void EnsureReaderEnvironment() {
    static const bool ready = [] {
        static TextHooksLinux textHooks;
        static FakeSystemHooks systemHooks;
        gReaderSystemHooks = &systemHooks;
        gReaderTextHooks = &textHooks;
        static FakeFileHooks fileHooks;
        gReaderFileHooks = &fileHooks;
        static Options options;
        EXPECT_TRUE(Property::RegisterAll());
        InitTextModule(9, String8(FOLIANS_SOURCE_DIR "/resources/language.tmx"), String8(), String8());
        if (Options::NumOptions() == 0) options.RegisterOptions();
        Options::SetInt(98, 0x08000100);  // DefaultEncoding: UTF-8
        return true;
    }();
    (void)ready;
    // A view test of this program may have put hooks of its own in place and removed them
    // again; the reader's tests run on these.
    gSystemHooks = gReaderSystemHooks;
    gTextHooks = gReaderTextHooks;
    gFileHooks = gReaderFileHooks;
}

LanguageSet EnglishOnly() {
    LanguageSet set;
    set.Add(kLanguageEnglish);
    return set;
}

std::string PlainParagraphs(int count) {
    std::string source;
    for (int i = 0; i < count; ++i) {
        source += "::p(#p" + std::to_string(i) +
                  ") A paragraph of plain words that fills a good part of a line, number " +
                  std::to_string(i) + ", and then goes on to a second line of the page.\n\n";
    }
    return source;
}

std::string PrintedBookSource(const std::string& id, int paragraphs) {
    return "::book(#" + id + ") format=1\ntitle=\"Printed\"\n\n::chapter(#c)\n::h1 Printed\n\n"
           "::go(#g1) sz=9 ab=C3D4 aw=E5 pl=b mv=\"E4 D5\"\n\n::dia(#d1) at=0 width=half ca=\"A diagram\"\n\n" +
           PlainParagraphs(paragraphs);
}

void BookViewTestBase::SetUp() {
    EnsureReaderEnvironment();
    if (!PangoTextLayout::Available()) GTEST_SKIP() << "DejaVu core fonts are missing";
    Options::SetInt(kOptBookFontSize, 12);
    Options::SetInt(kOptBookNumColumns, 1);
}

void BookViewTestBase::TearDown() {
    MainQueue::Drain();
}
