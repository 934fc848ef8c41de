// Fuzz target of page filling: the input is a section, records separated by blank lines; a
// record is book source of a paragraph or image element, "chapter" (a chapter begins),
// "buy", or "dia" and six bytes (board size, shown columns and rows, width kind, alignment,
// problem flag) then a caption and TAB-separated answer comments. The section is laid out with
// the fixed-advance measurer in one column and in three columns on a small screen, and every
// page must hold the page invariants.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "book/GoDiagram.h"
#include "support/FixedAdvanceLayout.h"
#include "support/PageInvariants.h"
#include "support/PageSection.h"

namespace {

constexpr size_t kMaxRecords = 120;

void AddRecord(PageSection& section, const std::string& record) {
    if (record == "chapter") {
        section.ChapterBlock();
    } else if (record == "buy") {
        section.Buy();
    } else if (record.rfind("dia", 0) == 0 && record.size() >= 9) {
        const auto byte = [&](size_t i) { return static_cast<unsigned char>(record[3 + i]); };
        const int size = 2 + byte(0) % 18;
        const std::string rest = record.substr(9);
        const size_t tab = rest.find('\t');
        section.Diagram(size, 1 + byte(1) % size, 1 + byte(2) % size, byte(3) % 4, byte(4) % 4,
                        rest.substr(0, tab), (byte(5) & 1) != 0,
                        tab == std::string::npos ? "" : rest.substr(tab + 1), "Black to play.");
    } else if (record.rfind("::img", 0) == 0) {
        section.ImageBlock(record);
    } else if (!record.empty()) {
        section.Para(record);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    PageSection section;
    size_t records = 0;
    for (size_t at = 0; at <= input.size() && records < kMaxRecords; ++records) {
        size_t end = input.find("\n\n", at);
        if (end == std::string::npos) end = input.size();
        AddRecord(section, input.substr(at, end - at));
        at = end + 2;
    }
    FixedAdvanceLayout layout;
    for (PageFormatKind kind : {PageFormatKind::OneColumn, PageFormatKind::ThreeColumnsSmall}) {
        const FolianFormat format = MakePageFormat(kind);
        layout.SetFormat(format);
        FolianPageLayout filler(&layout, format);
        filler.FillPages(section.blocks(), "");
        const auto violations = PageInvariantViolations(filler, layout, section);
        for (const std::string& v : violations) std::fprintf(stderr, "%s: %s\n", PageFormatName(kind), v.c_str());
        if (!violations.empty() || filler.pages.empty()) {
            std::fprintf(stderr, "%s", DumpPages(filler, section).c_str());
            std::abort();
        }
    }
    return 0;
}
