// The printed diagram and its caption for the small hand-made diagrams of DiagramSamples, among
// them one for each way the note tells a move that gets no stone of its own (tenuki runs,
// tenuki after a ko, connecting at the ko, ko retakes and their flush, joining blocks, the
// earlier number, a mark, a capture, a throw-in, the point itself), compared with golden files
// in tests/book/data/diagram-render/. Run with FOLIANS_UPDATE_GOLDEN=1 to write the files again
// (then read every difference before keeping it).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "DiagramSamples.h"
#include "DiagramTestUtil.h"
#include "board/ViewData.h"
#include "board/ViewDataDump.h"
#include "book/GoDiagram.h"
#include "support/ScratchFolder.h"

namespace {

std::string GoldenText(const DiagramSample& g) {
    const GoDiagram d = BuildSample(g);
    auto v = std::make_unique<ViewData>(d.BoardSize());
    d.FillViewData(*v, d.Languages(), -1, nullptr);
    String8 dump;
    DumpViewData(*v, dump);
    return std::string(g.about) + "\nsetup: " + g.setup + "\nmoves from " +
           std::to_string(g.first) + ": " + g.moves + "\nmarks: " + g.marks + "\nlabels: " +
           g.labels + "\n\n" + dump.Text();
}

TEST(DiagramNotesGolden, PrintedDiagramsAndCaptions) {
    EnsureDiagramEnvironment();
    const bool update = std::getenv("FOLIANS_UPDATE_GOLDEN") != nullptr;
    for (const DiagramSample& g : DiagramSamples()) {
        const std::string path =
            std::string(FOLIANS_SOURCE_DIR "/tests/book/data/diagram-render/") + g.name + ".txt";
        const std::string text = GoldenText(g);
        if (update) {
            EXPECT_TRUE(WriteWholeFile(path, text)) << path;
            continue;
        }
        EXPECT_EQ(text, ReadWholeFile(path)) << g.name;
    }
}

}  // namespace
