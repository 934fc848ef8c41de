// Kirvano::PropID: the diagram module's own numbering of game-tree property kinds, and
// PropertyType, the class that holds values of a kind.
//
// The numbering is the module's, not the core's (game name is 118 here, 116 in the core): never
// convert between the two by number.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace Kirvano {

enum class PropID : int64_t {
    none = 0, unknown = 1, move = 21, moveBlack = 22, moveWhite = 23, rsgnBlack = 24,
    rsgnWhite = 25, ignoreKo = 26, captures = 27, sequence = 28, setup = 29, addBlack = 30,
    addWhite = 31, addEmpty = 32, player = 33, illegal = 34, value = 35, deadStone = 36, terr = 37,
    terrBlack = 38, terrWhite = 39, terrMoyo = 40, unsettled = 41, terrKo = 42, koBlack = 43,
    koWhite = 44, terrWeak = 45, terrHeur = 46, capture = 47, multiCapt = 48, divBlack = 49,
    divWhite = 50, marks = 51, select = 52, cross = 53, triangle = 54, square = 55, diamond = 56,
    circle = 57, dimmed = 58, label = 59, line = 60, arrow = 61, markedFF1 = 62, labelFF1 = 63,
    temporary = 64, tempCross = 65, tempHint = 66, times = 67, timeBlack = 68, timeWhite = 69,
    otBlack = 70, otWhite = 71, otNuMoves = 72, otPeriod = 73, overhead = 74, loseTime = 75,
    count = 76, timeUsed = 77, numNodes = 78, numEvals = 79, maxDepth = 80, depth = 81,
    partDepth = 82, root = 83, format = 84, size = 85, game = 86, applic = 87, encoding = 88,
    style = 89, speciesBlack = 90, speciesWhite = 91, book = 92, fileID = 93, annotate = 94,
    multi = 95, comment = 96, name = 97, check = 98, sigma = 99, hotSpot = 100, tags = 101,
    posAnno = 102, goodBlack = 103, goodWhite = 104, evenPos = 105, unclear = 106, moveAnno = 107,
    goodMove = 108, badMove = 109, interest = 110, doubtful = 111, figPrint = 112, figure = 113,
    printMode = 114, mvNumber = 115, view = 116, info = 117, gameName = 118, gameComment = 119,
    event = 120, round = 121, date = 122, place = 123, playerBlack = 124, playerWhite = 125,
    result = 126, user = 127, time = 128, overtime = 129, source = 130, copyright = 131,
    analysis = 132, rankBlack = 133, rankWhite = 134, teamBlack = 135, teamWhite = 136,
    opening = 137, rules = 138, handicap = 139, komi = 140, oldHand = 141, gameType = 142,
    numObserv = 143, numMoves = 144, keepGame = 145, fileOffset = 146, nameRankB = 147,
    nameRankW = 148, autoLevel = 149, favorite = 150, playerIDBlack = 151, playerIDWhite = 152,
    lastMod = 153, deleted = 154, tripleScore = 155, numWins = 156, matchState = 157, genre = 158,
    diffRank = 159, diffPerc = 160, coolness = 161, goWrite = 162, writeExt = 163, findMove = 164,
    findText = 165, branch = 166, atBranch = 167, terminal = 168, movePass = 169, moveNone = 170,
    findKo = 171, blunder = 172, winner = 173, loser = 174, number = 175, score = 176,
    matchAtN = 177, nextMove = 178, player1 = 179, player2 = 180, fileName = 181, filePath = 182,
    flDirty = 183, flGames = 184, flReadOnly = 185, flEncrypt = 186, flCompress = 187,
    anyPlayer = 188, anyRank = 189, anyInfo = 190, plPlayer = 191, plGames = 192, plWins = 193,
    plLosses = 194, plWinPerc = 195, plRsgnWin = 196, plRsgnLoss = 197, plSpan = 198,
    plMinYear = 199, plMaxYear = 200, plAverage = 201, plStdDev = 202, plRating = 203,
    plIdle = 204, plFlag = 205, plInfo = 206, plCountry = 207, plLang = 208, plAvail = 209,
    plListen = 210, plPlaying = 211, plObserv = 212, plNameEn = 213, plNameJa = 214,
    plNameKo = 215, plNameCn = 216, plNameTw = 217, plLife = 218, plPlace = 219, plStory = 220,
    motive = 221, allMotive = 222, notEmpty = 223, notBlack = 224, notWhite = 225, dontSave = 226,
    autoPlayer = 227, proof = 228, disproof = 229, guessWrong = 230, guessNear = 231,
    guessSoon = 232, guessDone = 233, guessHint = 234, coupon = 235, imageLink = 236, bookID = 237,
    bookLayout = 238, nodeID = 239, folian = 240, last = 241,
};

// The id of a raw value: 0, 1 and 21..241; none for every other value.
std::optional<PropID> propIDFromRaw(int64_t raw);
constexpr int64_t rawValue(PropID id) {
    return static_cast<int64_t>(id);
}

enum class PropertyType {
    abstractProp,  // no class of its own (a group, or a kind the module does not hold)
    intProp,
    moveProp,
    listProp,
    addStoneProp,
    playerProp,
    illegalProp,
    stringProp,
    resultProp,
    valueProp,
    timeProp,
    timeTextProp,
    unknownProp,
    simpleProp,
    multipleProp,
};

}  // namespace Kirvano

template <>
struct std::hash<Kirvano::PropID> {
    size_t operator()(Kirvano::PropID id) const { return std::hash<int64_t>{}(Kirvano::rawValue(id)); }
};
