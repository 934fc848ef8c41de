// Small hand-made diagrams shared by the diagram tests (see DiagramSamples.h).
#include "DiagramSamples.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "DiagramTestUtil.h"
#include "support/ShortLanguages.h"

namespace {

// The ko of these samples on a 5-line board: White's B4 stone has its last liberty at C4.
constexpr const char* kKoSetup = "B B5 A4 B3 W C5 D4 C3 B4";

DiagramMarks MarkKind(const std::string& name) {
    const char* names[] = {"TR", "MA", "SQ", "RG", "CR", "TB", "TW", "LN", "AR"};
    for (int i = 0; i < kDiagramMarkListCount; ++i) {
        if (name == names[i]) return DiagramMarks(i);
    }
    return DiagramMarks::Triangles;
}

}  // namespace

const std::vector<DiagramSample>& DiagramSamples() {
    static const std::vector<DiagramSample> samples = {
        {"six-moves", "Six moves on empty points", 19, "", "B D4 W Q16 B C3 W R4 B Q3 W D16", 1,
         "", "", {0, 0, 0, 0}, true},
        {"tenuki-run", "Tenuki 10 and 12 around 11, closed by 14 on move 3's point", 19, "",
         "B D4 W Q16 B C3 W R4 B Q3 W D16 B C16 W R16 B E3 W tenuki B K10 W tenuki B K4 W C3",
         1, "", "", {0, 0, 0, 0}, false},
        {"tenuki-after-ko", "A tenuki right after Black takes the ko, then a tenuki run", 5,
         kKoSetup, "B C4 W tenuki B E1 W tenuki B tenuki W E5", 1, "", "", {0, 0, 0, 0}, false},
        {"connects-at-ko", "Black takes the ko, then connects at the ko point after a threat", 5,
         kKoSetup, "B C4 W E1 B B4", 1, "", "", {0, 0, 0, 0}, true},
        {"ko-retakes",
         "A ko fight from move 19: the retakes at the last ko point are gathered into one entry "
         "(both colours' retakes, as each stands on the last ko point and touches neither an "
         "own stone nor an empty point), flushed by the closing tenuki",
         5, kKoSetup, "B C4 W B4 B E1 W E3 B C4 W A1 B D1 W B4 B tenuki", 19, "", "",
         {0, 0, 0, 0}, false},
        {"single-retake", "One retake at the ko point, as the last move", 5, kKoSetup,
         "B C4 W B4", 19, "", "", {0, 0, 0, 0}, false},
        {"joins-blocks", "Move 9 joins four black blocks, one of them in atari", 5, "",
         "W C3 B B3 B D3 B C4 B C2 W A3 W B4 W B2 B C3", 1, "", "", {0, 0, 0, 0}, true},
        {"earlier-number", "Move 7 where the captured move 1 stood", 5, "",
         "B A1 W B1 B C1 W A2 B B2 W D5 B A1", 1, "", "", {0, 0, 0, 0}, true},
        {"marked-stones", "Moves on a triangled black and a squared white setup stone", 19,
         "B D4 W Q16", "W D4 B Q16", 1, "TR D4; SQ Q16", "", {0, 0, 0, 0}, false},
        {"captures", "White plays again where its setup stone was captured, capturing", 5,
         "B B3 D3 C2 W C3", "B C4 W B4 B E5 W D4 B E4 W C5 B E3 W C3", 1, "", "",
         {0, 0, 0, 0}, true},
        {"throw-in", "Black throws in where its captured setup block stood", 5,
         "B B1 C1 W A1 B2 C2", "W D1 B E5 W E4 B B1", 1, "", "", {0, 0, 0, 0}, true},
        {"point-text", "A move on an unmarked setup stone is told by its point", 19, "B D4",
         "W D4", 1, "", "", {0, 0, 0, 0}, false},
        {"corner", "The top-right corner: columns 10..19, rows 1..10", 19, "B K19 Q17 W D4",
         "W R16 B Q16 W R17", 5, "CR R16", "A=O18\tO17=x", {10, 19, 1, 10}, true},
        {"marks-and-labels", "Every kind of mark, letters and a text label on a 9-line board", 9,
         "B C3 W G7", "B E5 W E6", 1,
         "TR C3; MA G7; SQ E5; RG D4; CR F4; TB A1 B1; TW J9; LN C7 G3; AR G7 C3",
         "A=D6\tB=F6 F5\tE3=ko", {0, 0, 0, 0}, true},
    };
    return samples;
}

GoDiagram BuildSample(const DiagramSample& s) {
    GoDiagram d;
    const List moves = MoveWords(s.moves, s.size);
    const int side = moves.IsEmpty() ? Black : GoData::MoveColour(moves.First());
    d.SetPosition(s.size, Stones(s.setup, s.size), side, List());
    d.SetMoveList(moves, side);
    d.SetFirstMoveNumber(s.first);
    std::istringstream marks(s.marks);
    for (std::string entry; std::getline(marks, entry, ';');) {
        std::istringstream words(entry);
        std::string kind;
        words >> kind;
        std::string points;
        std::getline(words, points);
        if (!kind.empty()) d.MarkPoints(MarkKind(kind)) = Points(points, s.size);
    }
    d.SetLabels(String8(s.labels));
    if (s.shown[0] != 0)
        d.SetShownArea(PointRect::FromSides(s.shown[0], s.shown[1], s.shown[2], s.shown[3]));
    d.SetLanguages(LanguageSet(LanguageSet::Bit(kEn)));
    return d;
}

GoDiagram SampleNamed(const char* name) {
    for (const DiagramSample& s : DiagramSamples()) {
        if (std::string(s.name) == name) return BuildSample(s);
    }
    ADD_FAILURE() << "no sample " << name;
    return GoDiagram();
}
