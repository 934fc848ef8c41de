// The property registry table and its registration.
#include <cstring>

#include "foundation/Assertion.h"
#include "foundation/StringIds.h"
#include "tree/ListProperty.h"
#include "tree/PropertyRegistryData.h"
#include "tree/ScalarProperty.h"
#include "tree/TextProperty.h"

namespace {

// The class of a row, as the number of its prototype (1..20); 0 for groups and computed ids.
namespace PrototypeOf {
enum : uint8_t {
    UnknownProperty = 1,
    SimpleProperty,
    IntProperty,
    MultipleProperty,
    ValueProperty,
    TimeProperty,
    MvNumberProperty,
    MSecProperty,
    TimeTextProperty,
    MoveProperty,
    ListProperty,
    TextProperty,
    ResultProperty,
    TextListProperty,
    IntTextProperty,
    PlayerProperty,
    AddStoneProperty,
    IllegalProperty,
    CouponProperty,
    PairListProperty,
};
}  // namespace PrototypeOf

struct RegistryRow {
    PropID id;            // the number the row must get
    const char* chars;    // SGF identifier; "" for none
    uint8_t prototype;    // number of the class prototype; 0 for none
    PropertyFlags flags;  // behaviour flags
    int nameId;           // display-name string id; 0 for none
};

// Rows 21..258 in registration order.
constexpr RegistryRow kRows[] = {
    {prop::move, "", 0, 0x900, kStrPropMove},
    {prop::moveBlack, "B", PrototypeOf::MoveProperty, 0x101, kStrPropMoveBlack},
    {prop::moveWhite, "W", PrototypeOf::MoveProperty, 0x102, kStrPropMoveWhite},
    {prop::rsgnBlack, "RB", PrototypeOf::MoveProperty, 0x101, kStrPropRsgnBlack},
    {prop::rsgnWhite, "RW", PrototypeOf::MoveProperty, 0x102, kStrPropRsgnWhite},
    {prop::ignoreKo, "KO", PrototypeOf::SimpleProperty, 0x0, kStrPropIgnoreKo},
    {prop::captures, "E", PrototypeOf::ListProperty, 0x10e000, kStrPropCaptures},
    {prop::sequence, "S", PrototypeOf::ListProperty, 0xe000, kStrPropSequence},
    {prop::setup, "", 0, 0x40800, kStrPropSetup},
    {prop::addBlack, "AB", PrototypeOf::AddStoneProperty, 0x50001, kStrPropAddBlack},
    {prop::addWhite, "AW", PrototypeOf::AddStoneProperty, 0x50002, kStrPropAddWhite},
    {prop::addEmpty, "AE", PrototypeOf::AddStoneProperty, 0x50000, kStrPropAddEmpty},
    {prop::player, "PL", PrototypeOf::PlayerProperty, 0x10000, kStrPropPlayer},
    {prop::illegal, "IL", PrototypeOf::IllegalProperty, 0x14e000, kStrPropIllegal},
    {prop::value, "V", PrototypeOf::ValueProperty, 0x10, kStrPropValue},
    {prop::deadStone, "DS", PrototypeOf::ListProperty, 0x1001e000, kStrPropDeadStone},
    {prop::terr, "", 0, 0x10000800, kStrPropTerr},
    {prop::terrBlack, "TB", PrototypeOf::ListProperty, 0x10110001, kStrPropTerrBlack},
    {prop::terrWhite, "TW", PrototypeOf::ListProperty, 0x10110002, kStrPropTerrWhite},
    {prop::terrMoyo, "TY", PrototypeOf::ListProperty, 0x1001e000, kStrPropTerrMoyo},
    {prop::unsettled, "TZ", PrototypeOf::ListProperty, 0x1001e000, kStrPropUnsettled},
    {prop::terrKo, "TK", PrototypeOf::ListProperty, 0x1001e000, kStrPropTerrKo},
    {prop::koBlack, "KB", PrototypeOf::ListProperty, 0x1001e001, kStrPropKoBlack},
    {prop::koWhite, "KW", PrototypeOf::ListProperty, 0x1001e002, kStrPropKoWhite},
    {prop::terrWeak, "TX", PrototypeOf::ListProperty, 0x1001e000, kStrPropTerrWeak},
    {prop::terrHeur, "TH", PrototypeOf::ListProperty, 0x1001e000, kStrPropTerrHeur},
    {prop::capture, "TC", PrototypeOf::ListProperty, 0x1001e000, kStrPropCapture},
    {prop::multiCapt, "TP", PrototypeOf::ListProperty, 0x1001e000, kStrPropMultiCapt},
    {prop::divBlack, "DB", PrototypeOf::ListProperty, 0x1001e000, kStrPropDivBlack},
    {prop::divWhite, "DW", PrototypeOf::ListProperty, 0x1001e000, kStrPropDivWhite},
    {prop::marks, "", 0, 0xa00, kStrPropMarks},
    {prop::select, "SL", PrototypeOf::ListProperty, 0x800200, kStrPropSelect},
    {prop::cross, "MA", PrototypeOf::ListProperty, 0x800200, kStrPropCross},
    {prop::triangle, "TR", PrototypeOf::ListProperty, 0x800200, kStrPropTriangle},
    {prop::square, "SQ", PrototypeOf::ListProperty, 0xc00200, kStrPropSquare},
    {prop::diamond, "RG", PrototypeOf::ListProperty, 0x802200, kStrPropDiamond},
    {prop::circle, "CR", PrototypeOf::ListProperty, 0x800200, kStrPropCircle},
    {prop::dimmed, "DD", PrototypeOf::ListProperty, 0x300200, kStrPropDimmed},
    {prop::label, "LB", PrototypeOf::TextListProperty, 0x200, kStrPropLabel},
    {prop::line, "LN", PrototypeOf::PairListProperty, 0x200, kStrPropLine},
    {prop::arrow, "AR", PrototypeOf::PairListProperty, 0x200, kStrPropArrow},
    {prop::markedFF1, "M", PrototypeOf::ListProperty, 0x23200, kStrPropMarkedFF1},
    {prop::labelFF1, "L", PrototypeOf::ListProperty, 0x23200, kStrPropLabelFF1},
    {prop::temporary, "", PrototypeOf::ListProperty, 0x8e000, 0},
    {prop::tempCross, "", PrototypeOf::ListProperty, 0x8e000, 0},
    {prop::tempHint, "", PrototypeOf::ListProperty, 0x8e000, 0},
    {prop::times, "", 0, 0xc00, kStrPropTimes},
    {prop::timeBlack, "BL", PrototypeOf::TimeProperty, 0x401, kStrPropTimeBlack},
    {prop::timeWhite, "WL", PrototypeOf::TimeProperty, 0x402, kStrPropTimeWhite},
    {prop::otBlack, "OB", PrototypeOf::IntProperty, 0x8401, kStrPropOtBlack},
    {prop::otWhite, "OW", PrototypeOf::IntProperty, 0x8402, kStrPropOtWhite},
    {prop::otNuMoves, "OM", PrototypeOf::IntProperty, 0xe420, kStrPropOtNuMoves},
    {prop::otPeriod, "OP", PrototypeOf::TimeProperty, 0xe420, kStrPropOtPeriod},
    {prop::overhead, "OV", PrototypeOf::TimeProperty, 0x100e420, kStrPropOverhead},
    {prop::loseTime, "LT", PrototypeOf::SimpleProperty, 0xe420, kStrPropLoseTime},
    {prop::count, "", 0, 0x810, kStrPropCount},
    {prop::timeUsed, "TU", PrototypeOf::MSecProperty, 0xe010, kStrPropTimeUsed},
    {prop::numNodes, "NN", PrototypeOf::IntProperty, 0xe010, kStrPropNumNodes},
    {prop::numEvals, "NL", PrototypeOf::IntProperty, 0xe010, kStrPropNumEvals},
    {prop::maxDepth, "MD", PrototypeOf::IntProperty, 0xe010, kStrPropMaxDepth},
    {prop::depth, "DE", PrototypeOf::IntProperty, 0xe010, kStrPropDepth},
    {prop::partDepth, "PD", PrototypeOf::IntProperty, 0xe010, kStrPropPartDepth},
    {prop::root, "", 0, 0x820, kStrPropRoot},
    {prop::format, "FF", PrototypeOf::IntProperty, 0x20, kStrPropFormat},
    {prop::size, "SZ", PrototypeOf::IntProperty, 0x20, kStrPropSize},
    {prop::game, "GM", PrototypeOf::IntProperty, 0x20, kStrPropGame},
    {prop::applic, "AP", PrototypeOf::TextProperty, 0x8001020, kStrPropApplic},
    {prop::encoding, "CA", PrototypeOf::TextProperty, 0x8001020, kStrPropEncoding},
    {prop::style, "ST", PrototypeOf::IntProperty, 0x1020, kStrPropStyle},
    {prop::book, "BK", PrototypeOf::IntProperty, 0xf020, kStrPropBook},
    {prop::fileID, "FI", PrototypeOf::IntProperty, 0x8f020, kStrPropFileID},
    {prop::annotate, "", 0, 0x808, kStrPropAnnotate},
    {prop::multi, "", 0, 0x60000800, kStrPropMulti},
    {prop::comment, "C", PrototypeOf::TextProperty, 0x4010008, kStrPropComment},
    {prop::name, "N", PrototypeOf::TextProperty, 0x8010008, kStrPropName},
    {prop::check, "CH", PrototypeOf::MultipleProperty, 0x20002008, kStrPropCheck},
    {prop::sigma, "SI", PrototypeOf::MultipleProperty, 0x2000a008, kStrPropSigma},
    {prop::hotSpot, "HO", PrototypeOf::MultipleProperty, 0x20000008, kStrPropHotSpot},
    {prop::tags, "T", PrototypeOf::TextProperty, 0x801f008, kStrPropTags},
    {prop::posAnno, "", 0, 0x40000888, kStrPropPosAnno},
    {prop::goodBlack, "GB", PrototypeOf::MultipleProperty, 0x20000089, kStrPropGoodBlack},
    {prop::goodWhite, "GW", PrototypeOf::MultipleProperty, 0x2000008a, kStrPropGoodWhite},
    {prop::evenPos, "DM", PrototypeOf::MultipleProperty, 0x20000088, kStrPropEvenPos},
    {prop::unclear, "UC", PrototypeOf::MultipleProperty, 0x20000088, kStrPropUnclear},
    {prop::moveAnno, "", 0, 0x40000848, kStrPropMoveAnno},
    {prop::goodMove, "TE", PrototypeOf::MultipleProperty, 0x20000048, kStrPropGoodMove},
    {prop::badMove, "BM", PrototypeOf::MultipleProperty, 0x20000048, kStrPropBadMove},
    {prop::interest, "IT", PrototypeOf::SimpleProperty, 0x48, kStrPropInterest},
    {prop::doubtful, "DO", PrototypeOf::SimpleProperty, 0x48, kStrPropDoubtful},
    {prop::figPrint, "", 0, 0x2000800, kStrPropFigPrint},
    {prop::figure, "FG", PrototypeOf::IntTextProperty, 0x2010000, kStrPropFigure},
    {prop::printMode, "PM", PrototypeOf::IntProperty, 0x2201000, kStrPropPrintMode},
    {prop::mvNumber, "MN", PrototypeOf::MvNumberProperty, 0x2001000, kStrPropMvNumber},
    {prop::view, "VW", PrototypeOf::ListProperty, 0x2300000, kStrPropView},
    {prop::info, "", 0, 0x804, kStrPropInfo},
    {prop::gameName, "GN", PrototypeOf::TextProperty, 0x8010004, kStrPropGameName},
    {prop::gameComment, "GC", PrototypeOf::TextProperty, 0x4010004, kStrPropGameComment},
    {prop::event, "EV", PrototypeOf::TextProperty, 0x8010004, kStrPropEvent},
    {prop::round, "RO", PrototypeOf::TextProperty, 0x8000004, kStrPropRound},
    {prop::date, "DT", PrototypeOf::TextProperty, 0x8010004, kStrPropDate},
    {prop::place, "PC", PrototypeOf::TextProperty, 0x8010004, kStrPropPlace},
    {prop::playerBlack, "PB", PrototypeOf::TextProperty, 0x8010005, kStrPropPlayerBlack},
    {prop::playerWhite, "PW", PrototypeOf::TextProperty, 0x8010006, kStrPropPlayerWhite},
    {prop::result, "RE", PrototypeOf::ResultProperty, 0x8010004, kStrPropResult},
    {prop::user, "US", PrototypeOf::TextProperty, 0x8010004, kStrPropUser},
    {prop::time, "TM", PrototypeOf::TimeTextProperty, 0x10004, kStrPropTime},
    {prop::overtime, "OT", PrototypeOf::TextProperty, 0x8000004, kStrPropOvertime},
    {prop::source, "SO", PrototypeOf::TextProperty, 0x8010004, kStrPropSource},
    {prop::copyright, "CP", PrototypeOf::TextProperty, 0x8010004, kStrPropCopyright},
    {prop::analysis, "AN", PrototypeOf::TextProperty, 0x8010004, kStrPropAnalysis},
    {prop::rankBlack, "BR", PrototypeOf::TextProperty, 0x8000005, kStrPropRankBlack},
    {prop::rankWhite, "WR", PrototypeOf::TextProperty, 0x8000006, kStrPropRankWhite},
    {prop::teamBlack, "BT", PrototypeOf::TextProperty, 0x8000005, kStrPropTeamBlack},
    {prop::teamWhite, "WT", PrototypeOf::TextProperty, 0x8000006, kStrPropTeamWhite},
    {prop::opening, "ON", PrototypeOf::TextProperty, 0x8010004, kStrPropOpening},
    {prop::rules, "RU", PrototypeOf::TextProperty, 0x8010004, kStrPropRules},
    {prop::handicap, "HA", PrototypeOf::IntProperty, 0x10004, kStrPropHandicap},
    {prop::komi, "KM", PrototypeOf::ValueProperty, 0x10004, kStrPropKomi},
    {prop::oldHand, "OH", PrototypeOf::TextProperty, 0x801e004, kStrPropOldHand},
    {prop::gameType, "GT", PrototypeOf::TextProperty, 0x8e004, kStrPropGameType},
    {prop::numObserv, "NO", PrototypeOf::IntProperty, 0x8e004, kStrPropNumObserv},
    {prop::numMoves, "NM", PrototypeOf::IntProperty, 0x8e004, kStrPropNumMoves},
    {prop::keepGame, "KG", PrototypeOf::IntProperty, 0x8e004, kStrPropKeepGame},
    {prop::fileOffset, "FO", PrototypeOf::IntProperty, 0xe004, kStrPropFileOffset},
    {prop::nameRankB, "", 0, 0x805, kStrPropPlayerBlack},
    {prop::nameRankW, "", 0, 0x806, kStrPropPlayerWhite},
    {prop::autoLevel, "AU", PrototypeOf::TextProperty, 0xe004, kStrPropAutoLevel},
    {prop::favorite, "FA", PrototypeOf::SimpleProperty, 0xe004, kStrPropFavorite},
    {prop::genre, "GE", PrototypeOf::TextProperty, 0xe004, kStrPropGenre},
    {prop::diffRank, "DI", PrototypeOf::TextProperty, 0xe004, kStrPropDiffRank},
    {prop::diffPerc, "DP", PrototypeOf::IntProperty, 0xe004, kStrPropDiffPerc},
    {prop::coolness, "CO", PrototypeOf::IntProperty, 0xe004, kStrPropCoolness},
    {prop::goWrite, "WV", PrototypeOf::TextProperty, 0x803f000, kStrPropGoWrite},
    {prop::writeExt, "WX", PrototypeOf::TextProperty, 0x803f000, kStrPropWriteExt},
    {prop::findMove, "", 0, 0x800, 0},
    {prop::findText, "", 0, 0x800, 0},
    {prop::branch, "", 0, 0x800, 0},
    {prop::atBranch, "", 0, 0x800, 0},
    {prop::terminal, "", 0, 0x800, 0},
    {prop::movePass, "", 0, 0x800, 0},
    {prop::moveNone, "", 0, 0x800, 0},
    {prop::findKo, "", 0, 0x800, 0},
    {prop::blunder, "", 0, 0x800, 0},
    {prop::winner, "_+", 0, 0x80000800, kStrPropWinner},
    {prop::loser, "_-", 0, 0x80000800, kStrPropLoser},
    {prop::number, "_#", 0, 0x80000800, kStrPropNumber},
    {prop::score, "_=", 0, 0x80000800, kStrPropScore},
    {prop::matchAtN, "_@", 0, 0x80000800, kStrPropMatchAtN},
    {prop::nextMove, "_^", 0, 0x80000800, kStrPropNextMove},
    {prop::player1, "_$", 0, 0x80000800, kStrPropPlayer1},
    {prop::player2, "_~", 0, 0x80000800, kStrPropPlayer2},
    {prop::fileName, "_N", 0, 0x80000800, kStrPropFileName},
    {prop::filePath, "_P", 0, 0x80000800, kStrPropFilePath},
    {prop::flDirty, "_D", 0, 0x80000800, kStrPropFlDirty},
    {prop::flGames, "_M", 0, 0x80000800, kStrPropFlGames},
    {prop::flReadOnly, "_Q", 0, 0x80000800, kStrPropFlReadOnly},
    {prop::flEncrypt, "_Z", 0, 0x80000800, kStrPropFlEncrypt},
    {prop::flCompress, "_K", 0, 0x80000800, kStrPropFlCompress},
    {prop::anyPlayer, "~P", 0, 0x800, kStrPropAnyPlayer},
    {prop::anyRank, "~R", 0, 0x800, kStrPropAnyRank},
    {prop::anyInfo, "~I", 0, 0x800, kStrPropAnyInfo},
    {prop::plPlayer, "_E", 0, 0x80000800, kStrPropPlPlayer},
    {prop::plGames, "_G", 0, 0x80000800, kStrPropPlGames},
    {prop::plWins, "_W", 0, 0x80000800, kStrPropPlWins},
    {prop::plLosses, "_L", 0, 0x80000800, kStrPropPlLosses},
    {prop::plWinPerc, "_%", 0, 0x80000800, kStrPropPlWinPerc},
    {prop::plRsgnWin, "_B", 0, 0x80000800, kStrPropPlRsgnWin},
    {prop::plRsgnLoss, "_H", 0, 0x80000800, kStrPropPlRsgnLoss},
    {prop::plSpan, "_Y", 0, 0x80000800, kStrPropPlSpan},
    {prop::plMinYear, "~F", 0, 0x80000800, kStrPropPlMinYear},
    {prop::plMaxYear, "~L", 0, 0x80000800, kStrPropPlMaxYear},
    {prop::plAverage, "_A", 0, 0x80000800, kStrPropPlAverage},
    {prop::plStdDev, "_S", 0, 0x80000800, kStrPropPlStdDev},
    {prop::plRating, "_R", 0, 0x80000800, kStrPropPlRating},
    {prop::plIdle, "_I", 0, 0x80000800, kStrPropPlIdle},
    {prop::plFlag, "_F", 0, 0x80000800, kStrPropPlFlag},
    {prop::plInfo, "_O", 0, 0x80000800, kStrPropPlInfo},
    {prop::plCountry, "_C", 0, 0x80000800, kStrPropPlCountry},
    {prop::plLang, "_U", 0, 0x80000800, kStrPropPlLang},
    {prop::plAvail, "_V", 0, 0x80000800, kStrPropPlAvail},
    {prop::plListen, "_T", 0, 0x80000800, kStrPropPlListen},
    {prop::plPlaying, "_X", 0, 0x80000800, kStrPropPlPlaying},
    {prop::plObserv, "_J", 0, 0x80000800, kStrPropPlObserv},
    {prop::plNameEn, "~E", 0, 0x80000800, kStrPropPlNameEn},
    {prop::plNameJa, "~J", 0, 0x80000800, kStrPropPlNameJa},
    {prop::plNameKo, "~K", 0, 0x80000800, kStrPropPlNameKo},
    {prop::plNameCn, "~C", 0, 0x80000800, kStrPropPlNameCn},
    {prop::plNameTw, "~T", 0, 0x80000800, kStrPropPlNameTw},
    {prop::plLife, "~D", 0, 0x80000800, kStrPropPlLife},
    {prop::plPlace, "~A", 0, 0x80000800, kStrPropPlPlace},
    {prop::plStory, "~G", 0, 0x80000800, kStrPropPlStory},
    {prop::langColumn212, "^T", 0, 0x80000800, kStrPropOtherLanguageT},
    {prop::langColumn213, "^N", 0, 0x80000800, kStrPropOtherLanguageN},
    {prop::langColumn214, "^X", 0, 0x80000800, kStrPropOtherLanguageX},
    {prop::langColumn215, "^Y", 0, 0x80000800, kStrPropOtherLanguageY},
    {prop::langColumn216, "^Z", 0, 0x80000800, kStrLanguageSimplifiedChinese},
    {prop::langColumn217, "^1", 0, 0x80000800, kStrLanguageTraditionalChinese},
    {prop::langColumn218, "^C", 0, 0x80000800, kStrLanguageCzech},
    {prop::langColumn219, "^A", 0, 0x80000800, kStrLanguageDanish},
    {prop::langColumn220, "^D", 0, 0x80000800, kStrLanguageGerman},
    {prop::langColumn221, "^E", 0, 0x80000800, kStrLanguageEnglish},
    {prop::langColumn222, "^G", 0, 0x80000800, kStrLanguageGreek},
    {prop::langColumn223, "^S", 0, 0x80000800, kStrLanguageSpanish},
    {prop::langColumn224, "^B", 0, 0x80000800, kStrLanguageFinnish},
    {prop::langColumn225, "^F", 0, 0x80000800, kStrLanguageFrench},
    {prop::langColumn226, "^W", 0, 0x80000800, kStrLanguageHebrew},
    {prop::langColumn227, "^H", 0, 0x80000800, kStrLanguageHungarian},
    {prop::langColumn228, "^I", 0, 0x80000800, kStrLanguageItalian},
    {prop::langColumn229, "^J", 0, 0x80000800, kStrLanguageJapanese},
    {prop::langColumn230, "^K", 0, 0x80000800, kStrLanguageKorean},
    {prop::langColumn231, "^U", 0, 0x80000800, kStrLanguageDutch},
    {prop::langColumn232, "^O", 0, 0x80000800, kStrLanguageNorwegian},
    {prop::langColumn233, "^P", 0, 0x80000800, kStrLanguagePolish},
    {prop::langColumn234, "^Q", 0, 0x80000800, kStrLanguagePortuguese},
    {prop::langColumn235, "^M", 0, 0x80000800, kStrLanguageRomanian},
    {prop::langColumn236, "^R", 0, 0x80000800, kStrLanguageRussian},
    {prop::langColumn237, "^L", 0, 0x80000800, kStrLanguageSlovak},
    {prop::langColumn238, "^V", 0, 0x80000800, kStrLanguageSwedish},
    {prop::langColumn239, "~U", 0, 0x80000800, kStrLanguageTurkish},
    {prop::motive, "MO", PrototypeOf::TextProperty, 0x800e010, kStrPropMotive},
    {prop::allMotive, "MM", PrototypeOf::TextListProperty, 0x900e010, kStrPropAllMotive},
    {prop::notEmpty, "QE", PrototypeOf::ListProperty, 0xe200, kStrPropNotEmpty},
    {prop::notBlack, "QB", PrototypeOf::ListProperty, 0xe200, kStrPropNotBlack},
    {prop::notWhite, "QW", PrototypeOf::ListProperty, 0xe200, kStrPropNotWhite},
    {prop::dontSave, "", PrototypeOf::SimpleProperty, 0xe000, kStrPropDontSave},
    {prop::autoPlayer, "", PrototypeOf::IntProperty, 0x8e000, 0},
    {prop::proof, "PN", PrototypeOf::IntProperty, 0xe010, kStrPropProof},
    {prop::disproof, "DN", PrototypeOf::IntProperty, 0xe010, kStrPropDisproof},
    {prop::guessWrong, "", PrototypeOf::ListProperty, 0x8e200, 0},
    {prop::guessNear, "", PrototypeOf::ListProperty, 0x8e200, 0},
    {prop::guessSoon, "", PrototypeOf::ListProperty, 0x8e200, 0},
    {prop::guessDone, "", PrototypeOf::SimpleProperty, 0x8e000, 0},
    {prop::guessHint, "", PrototypeOf::ListProperty, 0x8e200, 0},
    {prop::coupon, "EG", PrototypeOf::CouponProperty, 0xe020, kStrPropCoupon},
    {prop::imageLink, "IM", PrototypeOf::TextProperty, 0xe004, kStrPropImageLink},
    {prop::bookID, "BI", PrototypeOf::TextProperty, 0xe004, kStrPropBookID},
    {prop::bookLayout, "LA", PrototypeOf::TextProperty, 0xe000, kStrPropBookLayout},
    {prop::nodeID, "ID", PrototypeOf::TextProperty, 0xe000, kStrPropNodeID},
};
static_assert(sizeof(kRows) / sizeof(kRows[0]) == prop::lastRegistered - prop::move + 1,
              "one row for every number 21..258");

// Creates the 20 class prototypes, numbered 1..20 in registration order.
void CreatePrototypes(Property* (&prototypes)[prop::lastPrototype + 1]) {
    prototypes[0] = nullptr;
    prototypes[PrototypeOf::UnknownProperty] = new UnknownProperty(prop::none, false);
    prototypes[PrototypeOf::SimpleProperty] = new SimpleProperty(prop::none, false);
    prototypes[PrototypeOf::IntProperty] = new IntProperty(prop::none, false, 0);
    prototypes[PrototypeOf::MultipleProperty] = new MultipleProperty(prop::none, false, 1);
    prototypes[PrototypeOf::ValueProperty] = new ValueProperty(prop::none, false, 0);
    prototypes[PrototypeOf::TimeProperty] = new TimeProperty(prop::none, false, 0);
    prototypes[PrototypeOf::MvNumberProperty] = new MvNumberProperty(prop::none, false, 0);
    prototypes[PrototypeOf::MSecProperty] = new MSecProperty(prop::none, false, 0);
    prototypes[PrototypeOf::TimeTextProperty] = new TimeTextProperty(prop::none, false, 0);
    prototypes[PrototypeOf::MoveProperty] = new MoveProperty(prop::none, false, NullPoint, 0);
    prototypes[PrototypeOf::ListProperty] = new ListProperty(prop::none, false);
    prototypes[PrototypeOf::TextProperty] = new TextProperty(prop::none, false);
    prototypes[PrototypeOf::ResultProperty] = new ResultProperty(prop::none, false);
    prototypes[PrototypeOf::TextListProperty] = new TextListProperty(prop::none, false);
    prototypes[PrototypeOf::IntTextProperty] = new IntTextProperty(prop::none, false);
    prototypes[PrototypeOf::PlayerProperty] = new PlayerProperty(prop::none, false, 1);
    prototypes[PrototypeOf::AddStoneProperty] = new AddStoneProperty(prop::none, false);
    prototypes[PrototypeOf::IllegalProperty] = new IllegalProperty(prop::none, false);
    prototypes[PrototypeOf::CouponProperty] = new CouponProperty(prop::none, false);
    prototypes[PrototypeOf::PairListProperty] = new PairListProperty(prop::none, false);
}

}  // namespace

int Property::Register(int expected, Property* prototype, const char* identifier, int nameId,
                       PropertyFlags flags) {
    RegistryTables& t = Registry();
    const int id = ++t.count;
    if (id >= prop::tableSize) return 0;  // past the last row: nothing is stored
    const char c1 = identifier != nullptr ? identifier[0] : '\0';
    const char c2 = c1 != '\0' ? identifier[1] : '\0';
    t.flags[id] = flags;
    t.chars[id] = MakePropChars(c1, c2);
    t.prototype[id] = prototype;
    t.nameId[id] = nameId;
    if (c1 >= 'A' && c1 <= 'Z') t.AddToLetterList(c1, id);
    if (prototype != nullptr) t.AddPrototype(prototype);
    if (expected != 0) CheckAssertion(id == expected, "Property::Register", "kvcore/kvprop", 373);
    return id;
}

bool Property::RegisterAll() {
    RegistryTables& t = Registry();
    // A second start in one process begins from an empty registry, so the numbers come out the
    // same and no prototype of the first start is left behind.
    if (t.count != 0) UnregisterAll();
    t.flags[0] = propflag::group;
    t.chars[0] = 0;
    t.prototype[0] = nullptr;
    t.nameId[0] = 0;
    Property* prototypes[prop::lastPrototype + 1];
    CreatePrototypes(prototypes);
    Register(prop::unknown, prototypes[PrototypeOf::UnknownProperty], "", kStrPropUnknown, 0);
    for (int i = PrototypeOf::UnknownProperty + 1; i <= prop::lastPrototype; ++i) {
        Register(0, prototypes[i], "", 0, 0);
    }
    for (const RegistryRow& row : kRows) {
        Register(row.id, row.prototype != 0 ? prototypes[row.prototype] : nullptr, row.chars,
                 row.nameId, row.flags);
    }
    return true;
}

void Property::UnregisterAll() {
    RegistryTables& t = Registry();
    for (int i = 0; i < t.numPrototypes; ++i) {
        delete t.prototypeList[i];
        t.prototypeList[i] = nullptr;
    }
    t.numPrototypes = 0;
    t.count = 0;
    for (int id = 0; id < prop::tableSize; ++id) t.prototype[id] = nullptr;
    for (int& n : t.letterCount) n = 0;
}
