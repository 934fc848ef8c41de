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

// True when "(" and ";" (blanks between allowed) start an SGF game somewhere in text.
bool HasSgfStart(const std::string& text) {
    for (size_t at = text.find('('); at != std::string::npos; at = text.find('(', at + 1)) {
        const size_t next = text.find_first_not_of(" \t\r\n\v\f", at + 1);
        if (next != std::string::npos && text[next] == ';') return true;
    }
    return false;
}

// Reads text after edits rounds times; a failure names its random seed and round.
void CheckEdits(const std::string& seed, const std::string& name, int rounds,
                std::mt19937& random) {
    for (int round = 0; round < rounds; ++round) {
        std::string text = seed;
        const int edits = 1 + int(random() % 4);
        for (int e = 0; e < edits; ++e) Mutate(text, random);
        text = text.substr(0, text.find('\0'));
        // Only the older formats: an SGF game made by chance is the SGF tests' concern.
        if (HasSgfStart(text)) continue;
        std::vector<SgfTree> games = ReadSgfText(text);
        const std::vector<SgfTree> again = ReadSgfText(WriteSgfText(games));
        ASSERT_EQ(again.size(), games.size()) << name << " round " << round;
        for (size_t i = 0; i < games.size(); ++i) {
            ASSERT_EQ(again[i].NumNodes(), games[i].NumNodes())
                << name << " round " << round << " game " << i;
        }
        ASSERT_EQ(TreeRoundTrip(text), "") << name << " round " << round;
    }
}

}  // namespace

TEST(OlderFormatsMutation, DamagedFilesReadWriteAndReadBack) {
    EnsureGameEnvironment();
    std::mt19937 random(20261212);
    for (size_t seed = 0; seed < std::size(kSeeds); ++seed) {
        CheckEdits(kSeeds[seed], "seed " + std::to_string(seed), 500, random);
    }
    // The real files too, where the corpus is at hand.
    for (const char* name : {"amateur.ugf", "review.ugi", "even.ngf", "handicap2.ngf"}) {
        const std::string bytes =
            ReadFileBytes(std::string(FOLIANS_CORPUS_DIR) + "/older-formats/" + name);
        if (!bytes.empty()) CheckEdits(bytes, name, 100, random);
    }
}
