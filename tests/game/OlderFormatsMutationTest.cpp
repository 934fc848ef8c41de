// Damaged files of the older formats, made by seeded random edits of good ones: reading never
// fails hard, every game read as records is also read as a game tree, and the SGF written for
// the games reads back as the same number of games and nodes.
#include <random>
#include <string>
#include <vector>

#include "OlderFormatTestUtil.h"

namespace {

const char* const kSeeds[] = {
    "[Header]\r\nLang=SJIS\r\nTitle=Game\r\nSize=9\r\nHdcp=2,0.5\r\nWinner=B,C\r\n"
    "PlayerB=Anna,3d,x,Team\r\n[Data]\r\nAA,B1,1,0\r\nCG,W1,2,0\r\nSS,B1\r\n[Review]\r\n",
    "Rated game\n19\nLee 9d\nKim 3K\nsrc\n3\n0\n6\n20040101\n5\nBlack wins by 0.5!\n9\n"
    "PMABBREER\nPMACWEEEE\nPMADBAAAA\n",
    "$ P1 First\nAPQ?QQKAA[BBx\nA+d #1:PQQQ:\n?-l #2:@@RR:\n\"\n$ P2\nAAA\\\n?BB\nA-l #1:CC\\\nDD:",
};

// One random edit: a byte changed, a special byte put in, a run cut out or the end cut off.
void Mutate(std::string& text, std::mt19937& random) {
    static const char kSpecial[] = "[]$:#@\\\r\n,=PFOR?A+-\"\xFF\t";
    if (text.empty()) return;
    const size_t at = random() % text.size();
    switch (random() % 4) {
        case 0:
            text[at] = char(random() % 256);
            break;
        case 1:
            text.insert(at, 1, kSpecial[random() % (sizeof(kSpecial) - 1)]);
            break;
        case 2:
            text.erase(at, random() % 8);
            break;
        default:
            text.resize(at);
            break;
    }
}

}  // namespace

TEST(OlderFormatsMutation, DamagedFilesReadWriteAndReadBack) {
    EnsureGameEnvironment();
    std::mt19937 random(20261212);
    for (size_t seed = 0; seed < std::size(kSeeds); ++seed) {
        for (int round = 0; round < 500; ++round) {
            std::string text = kSeeds[seed];
            const int edits = 1 + int(random() % 4);
            for (int e = 0; e < edits; ++e) Mutate(text, random);
            text = text.substr(0, text.find('\0'));
            // Only the older formats: an SGF game made by chance is the SGF tests' concern.
            if (text.find('(') != std::string::npos) continue;
            std::vector<SgfTree> games = ReadSgfText(text);
            const std::vector<SgfTree> again = ReadSgfText(WriteSgfText(games));
            ASSERT_EQ(again.size(), games.size()) << "seed " << seed << " round " << round;
            for (size_t i = 0; i < games.size(); ++i) {
                ASSERT_EQ(again[i].NumNodes(), games[i].NumNodes())
                    << "seed " << seed << " round " << round << " game " << i;
            }
            ASSERT_EQ(TreeRoundTrip(text), "") << "seed " << seed << " round " << round;
        }
    }
}
