// Fuzz target of page filling: the input is a section written as records
// (BuildSectionFromRecords), laid out with the fixed-advance measurer in one column and in three
// columns on a small screen; every page must hold the page invariants. The inputs it found
// faults with are replayed by PageLayoutTest.FuzzFoundInputs.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "support/FixedAdvanceLayout.h"
#include "support/PageInvariants.h"
#include "support/PageSection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PageSection section;
    BuildSectionFromRecords(section, std::string(reinterpret_cast<const char*>(data), size));
    FixedAdvanceLayout layout;
    for (PageFormatKind kind : {PageFormatKind::OneColumn, PageFormatKind::ThreeColumnsSmall}) {
        const FolianFormat format = MakePageFormat(kind);
        layout.SetFormat(format);
        FolianPageLayout filler(&layout, format);
        filler.FillPages(section.blocks(), "");
        const auto violations = PageInvariantViolations(filler, layout, section.blocks());
        for (const std::string& v : violations) std::fprintf(stderr, "%s: %s\n", PageFormatName(kind), v.c_str());
        if (!violations.empty() || filler.pages.empty()) {
            std::fprintf(stderr, "%s", DumpPages(filler, section).c_str());
            std::abort();
        }
    }
    return 0;
}
