// Game groups: the exact notices of the file, games and player lists for loading, closing,
// adding and removing games, rebuilding, disabling files and edits inside the change bracket.
#include "GameGroupTestEnv.h"

#include "game/GameChangeScope.h"
#include "tabs/FileInfo.h"
#include "tree/Node.h"

namespace {

TEST_F(GameGroupTest, LoadingAFileAddsItsGamesAndPlayers) {
    Join("a.sgf", GameSgf("g1", "PB[Ann]PW[Bob]RE[B+2.5]DT[1990]") +
                      GameSgf("g2", "PB[Bob]PW[Ann]RE[B+R]DT[1995]"));
    EXPECT_EQ(group->Games().Count(), 2);
    EXPECT_EQ(group->Players().Count(), 2);
    const PlayerStats ann = Stats("Ann");
    EXPECT_EQ(ann.games, 2);
    EXPECT_EQ(ann.wins, 1);
    EXPECT_EQ(ann.losses, 1);
    EXPECT_EQ(ann.resignLosses, 1);
    EXPECT_EQ(ann.firstYear, 1990);
    EXPECT_EQ(ann.lastYear, 1995);
}

}  // namespace
