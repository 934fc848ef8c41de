// Fuzz target of the stored reading positions: the input (after a mode byte) is the text of
// option BookPositions as the settings file may hold it. A small laid-out book restores its
// position from it and saves it again. Restoring must give no position or a real one with an
// offset of 0 or more; saving must leave every other entry byte for byte and hold the book's
// own entry once, naming where the book now is. Mode bits 0 and 2 both set repeat the input up
// to a megabyte; bit 1 gives the book an id with a comma, for which the text must stay exactly
// as it was. Texts end at a NUL byte where the settings compare them.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "book/FlowBook.h"
#include "foundation/OptionIds.h"
#include "foundation/Options.h"
#include "support/FakeHooks.h"
#include "support/FixedAdvanceLayout.h"
#include "support/PageSection.h"

namespace {

void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "failed: %s\n", what);
    std::abort();
}

const char* const kBook =
    "::book(#b1) format=1\ntitle=\"Positions\"\n\n::chapter(#ch1)\n::h1 One\n\nFirst paragraph "
    "of the first chapter, long enough for a second line.\n\n::p break=page\nSecond page.\n\n"
    "::chapter(#ch2)\n::h1 Two\n\nA paragraph.\n\n::p_ja Translation.\n\nAnother one.\n";

struct Environment {
    Environment() {
        static FakeSystemHooks systemHooks;
        static FakeFileHooks fileHooks;
        static Options options;
        if (Options::NumOptions() == 0) options.RegisterOptions();
        book.reset(ReadFlowBookFromString(String8(kBook)));
        Require(book != nullptr, "the book reads");
        LanguageSet languages;
        languages.Add(kLanguageEnglish);
        layout.BuildFromBook(book.get(), false, false, false, languages);
        std::vector<int> queued;
        (void)layout.SetFormatAndQueue(MakePageFormat(PageFormatKind::OneColumn), queued);
        layout.FormatAll();
        Require(layout.NumberOfPages() >= 2, "two pages");
    }
    std::unique_ptr<FlowBook> book;
    FixedAdvanceLayout layout;
};

// The TAB-separated fields of list, in one pass (a megabyte text has many).
std::vector<std::string> Fields(const String8& list) {
    std::vector<std::string> out;
    if (list.IsEmpty()) return out;
    const std::string text(list.Text(), static_cast<size_t>(list.Length()));
    size_t start = 0;
    for (size_t tab = text.find('\t'); tab != std::string::npos; tab = text.find('\t', start)) {
        out.push_back(text.substr(start, tab - start));
        start = tab + 1;
    }
    out.push_back(text.substr(start));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Environment env;
    if (size == 0) return 0;
    const int mode = data[0];
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if ((mode & 5) == 5 && !text.empty()) {
        const std::string unit = text;
        while (text.size() < (1u << 20)) text += unit;
    }
    String8 stored;
    stored.AssignBytes(text.data(), static_cast<int>(text.size()));
    FolianLayout& layout = env.layout;
    layout.bookId = (mode & 2) ? String8("b,1") : String8("b1");
    Options::SetText(kOptBookPositions, stored);

    layout.current = FolianPosition{};
    layout.RestoreReadingPosition();
    Require(layout.current == FolianPosition{} ||
                (layout.current.m_blockNumber >= 0 && layout.current.m_textOffset >= 0),
            "restored: none or real");
    (void)layout.PageNumberOfPosition(layout.current);
    (void)layout.FlowPositionOf(layout.current);

    // Texts compare as C strings: one equal up to a NUL byte does not replace the option's.
    Options::SetText(kOptBookPositions, stored);
    const String8 held = Options::GetText(kOptBookPositions);
    const auto bytes = [](const String8& s) { return std::string(s.Text(), static_cast<size_t>(s.Length())); };
    layout.SaveReadingPosition();
    String8 after = Options::GetText(kOptBookPositions);
    if (mode & 2) {
        Require(bytes(after) == bytes(held), "an id with a comma changes nothing");
        return 0;
    }
    // What is saved, and what counts of what was held, ends at a NUL byte (a save equal up to
    // it leaves the held text in place).
    stored = held;
    stored.UpdateLength();
    after.UpdateLength();
    const std::vector<std::string> before = Fields(stored), now = Fields(after);
    const int index = stored.FindFieldByKey(layout.bookId, '\t', ',');
    Require(now.size() == before.size() + (index < 0 ? 1 : 0), "one entry added at most");
    const size_t own = index < 0 ? before.size() : static_cast<size_t>(index);
    for (size_t i = 0; i < before.size(); ++i)
        if (i != own) Require(now[i] == before[i], "other entries kept");
    String8 rest;
    Require(readingpositions::FindEntry(after, layout.bookId, rest), "own entry found");
    Require(rest == layout.FlowPositionOf(layout.current).ToText(), "own entry names the place");
    return 0;
}
