// The property registry table and its registration.
#include <cstring>

#include "foundation/Assertion.h"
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
    {prop::move, "", 0, 0x900, 3301},
    {prop::moveBlack, "B", PrototypeOf::MoveProperty, 0x101, 3302},
    {prop::moveWhite, "W", PrototypeOf::MoveProperty, 0x102, 3303},
    {prop::rsgnBlack, "RB", PrototypeOf::MoveProperty, 0x101, 3458},
    {prop::rsgnWhite, "RW", PrototypeOf::MoveProperty, 0x102, 3459},
    {prop::ignoreKo, "KO", PrototypeOf::SimpleProperty, 0x0, 3304},
    {prop::captures, "E", PrototypeOf::ListProperty, 0x10e000, 3305},
    {prop::sequence, "S", PrototypeOf::ListProperty, 0xe000, 3306},
    {prop::setup, "", 0, 0x40800, 3307},
    {prop::addBlack, "AB", PrototypeOf::AddStoneProperty, 0x50001, 3308},
    {prop::addWhite, "AW", PrototypeOf::AddStoneProperty, 0x50002, 3309},
    {prop::addEmpty, "AE", PrototypeOf::AddStoneProperty, 0x50000, 3310},
    {prop::player, "PL", PrototypeOf::PlayerProperty, 0x10000, 3311},
    {prop::illegal, "IL", PrototypeOf::IllegalProperty, 0x14e000, 3488},
    {prop::value, "V", PrototypeOf::ValueProperty, 0x10, 3346},
    {prop::deadStone, "DS", PrototypeOf::ListProperty, 0x1001e000, 3460},
    {prop::terr, "", 0, 0x10000800, 3312},
    {prop::terrBlack, "TB", PrototypeOf::ListProperty, 0x10110001, 3313},
    {prop::terrWhite, "TW", PrototypeOf::ListProperty, 0x10110002, 3314},
    {prop::terrMoyo, "TY", PrototypeOf::ListProperty, 0x1001e000, 3315},
    {prop::unsettled, "TZ", PrototypeOf::ListProperty, 0x1001e000, 3316},
    {prop::terrKo, "TK", PrototypeOf::ListProperty, 0x1001e000, 3317},
    {prop::koBlack, "KB", PrototypeOf::ListProperty, 0x1001e001, 3318},
    {prop::koWhite, "KW", PrototypeOf::ListProperty, 0x1001e002, 3319},
    {prop::terrWeak, "TX", PrototypeOf::ListProperty, 0x1001e000, 3320},
    {prop::terrHeur, "TH", PrototypeOf::ListProperty, 0x1001e000, 3321},
    {prop::capture, "TC", PrototypeOf::ListProperty, 0x1001e000, 3322},
    {prop::multiCapt, "TP", PrototypeOf::ListProperty, 0x1001e000, 3323},
    {prop::divBlack, "DB", PrototypeOf::ListProperty, 0x1001e000, 3324},
    {prop::divWhite, "DW", PrototypeOf::ListProperty, 0x1001e000, 3325},
    {prop::marks, "", 0, 0xa00, 3326},
    {prop::select, "SL", PrototypeOf::ListProperty, 0x800200, 3327},
    {prop::cross, "MA", PrototypeOf::ListProperty, 0x800200, 3328},
    {prop::triangle, "TR", PrototypeOf::ListProperty, 0x800200, 3329},
    {prop::square, "SQ", PrototypeOf::ListProperty, 0xc00200, 3330},
    {prop::diamond, "RG", PrototypeOf::ListProperty, 0x802200, 3331},
    {prop::circle, "CR", PrototypeOf::ListProperty, 0x800200, 3332},
    {prop::dimmed, "DD", PrototypeOf::ListProperty, 0x300200, 3333},
    {prop::label, "LB", PrototypeOf::TextListProperty, 0x200, 3334},
    {prop::line, "LN", PrototypeOf::PairListProperty, 0x200, 3507},
    {prop::arrow, "AR", PrototypeOf::PairListProperty, 0x200, 3508},
    {prop::markedFF1, "M", PrototypeOf::ListProperty, 0x23200, 3335},
    {prop::labelFF1, "L", PrototypeOf::ListProperty, 0x23200, 3336},
    {prop::temporary, "", PrototypeOf::ListProperty, 0x8e000, 0},
    {prop::tempCross, "", PrototypeOf::ListProperty, 0x8e000, 0},
    {prop::tempHint, "", PrototypeOf::ListProperty, 0x8e000, 0},
    {prop::times, "", 0, 0xc00, 3431},
    {prop::timeBlack, "BL", PrototypeOf::TimeProperty, 0x401, 3337},
    {prop::timeWhite, "WL", PrototypeOf::TimeProperty, 0x402, 3338},
    {prop::otBlack, "OB", PrototypeOf::IntProperty, 0x8401, 3339},
    {prop::otWhite, "OW", PrototypeOf::IntProperty, 0x8402, 3340},
    {prop::otNuMoves, "OM", PrototypeOf::IntProperty, 0xe420, 3341},
    {prop::otPeriod, "OP", PrototypeOf::TimeProperty, 0xe420, 3342},
    {prop::overhead, "OV", PrototypeOf::TimeProperty, 0x100e420, 3343},
    {prop::loseTime, "LT", PrototypeOf::SimpleProperty, 0xe420, 3344},
    {prop::count, "", 0, 0x810, 3345},
    {prop::timeUsed, "TU", PrototypeOf::MSecProperty, 0xe010, 3347},
    {prop::numNodes, "NN", PrototypeOf::IntProperty, 0xe010, 3348},
    {prop::numEvals, "NL", PrototypeOf::IntProperty, 0xe010, 3349},
    {prop::maxDepth, "MD", PrototypeOf::IntProperty, 0xe010, 3350},
    {prop::depth, "DE", PrototypeOf::IntProperty, 0xe010, 3351},
    {prop::partDepth, "PD", PrototypeOf::IntProperty, 0xe010, 3352},
    {prop::root, "", 0, 0x820, 3353},
    {prop::format, "FF", PrototypeOf::IntProperty, 0x20, 3354},
    {prop::size, "SZ", PrototypeOf::IntProperty, 0x20, 3355},
    {prop::game, "GM", PrototypeOf::IntProperty, 0x20, 3356},
    {prop::applic, "AP", PrototypeOf::TextProperty, 0x8001020, 3357},
    {prop::encoding, "CA", PrototypeOf::TextProperty, 0x8001020, 3358},
    {prop::style, "ST", PrototypeOf::IntProperty, 0x1020, 3359},
    {prop::book, "BK", PrototypeOf::IntProperty, 0xf020, 3506},
    {prop::fileID, "FI", PrototypeOf::IntProperty, 0x8f020, 3434},
    {prop::annotate, "", 0, 0x808, 3361},
    {prop::multi, "", 0, 0x60000800, 3362},
    {prop::comment, "C", PrototypeOf::TextProperty, 0x4010008, 3363},
    {prop::name, "N", PrototypeOf::TextProperty, 0x8010008, 3364},
    {prop::check, "CH", PrototypeOf::MultipleProperty, 0x20002008, 3365},
    {prop::sigma, "SI", PrototypeOf::MultipleProperty, 0x2000a008, 3366},
    {prop::hotSpot, "HO", PrototypeOf::MultipleProperty, 0x20000008, 3367},
    {prop::tags, "T", PrototypeOf::TextProperty, 0x801f008, 3368},
    {prop::posAnno, "", 0, 0x40000888, 3369},
    {prop::goodBlack, "GB", PrototypeOf::MultipleProperty, 0x20000089, 3370},
    {prop::goodWhite, "GW", PrototypeOf::MultipleProperty, 0x2000008a, 3371},
    {prop::evenPos, "DM", PrototypeOf::MultipleProperty, 0x20000088, 3372},
    {prop::unclear, "UC", PrototypeOf::MultipleProperty, 0x20000088, 3373},
    {prop::moveAnno, "", 0, 0x40000848, 3374},
    {prop::goodMove, "TE", PrototypeOf::MultipleProperty, 0x20000048, 3375},
    {prop::badMove, "BM", PrototypeOf::MultipleProperty, 0x20000048, 3376},
    {prop::interest, "IT", PrototypeOf::SimpleProperty, 0x48, 3377},
    {prop::doubtful, "DO", PrototypeOf::SimpleProperty, 0x48, 3378},
    {prop::figPrint, "", 0, 0x2000800, 3379},
    {prop::figure, "FG", PrototypeOf::IntTextProperty, 0x2010000, 3380},
    {prop::printMode, "PM", PrototypeOf::IntProperty, 0x2201000, 3381},
    {prop::mvNumber, "MN", PrototypeOf::MvNumberProperty, 0x2001000, 3382},
    {prop::view, "VW", PrototypeOf::ListProperty, 0x2300000, 3383},
    {prop::info, "", 0, 0x804, 3384},
    {prop::gameName, "GN", PrototypeOf::TextProperty, 0x8010004, 3385},
    {prop::gameComment, "GC", PrototypeOf::TextProperty, 0x4010004, 3386},
    {prop::event, "EV", PrototypeOf::TextProperty, 0x8010004, 3387},
    {prop::round, "RO", PrototypeOf::TextProperty, 0x8000004, 3388},
    {prop::date, "DT", PrototypeOf::TextProperty, 0x8010004, 3389},
    {prop::place, "PC", PrototypeOf::TextProperty, 0x8010004, 3390},
    {prop::playerBlack, "PB", PrototypeOf::TextProperty, 0x8010005, 3391},
    {prop::playerWhite, "PW", PrototypeOf::TextProperty, 0x8010006, 3392},
    {prop::result, "RE", PrototypeOf::ResultProperty, 0x8010004, 3393},
    {prop::user, "US", PrototypeOf::TextProperty, 0x8010004, 3394},
    {prop::time, "TM", PrototypeOf::TimeTextProperty, 0x10004, 3395},
    {prop::overtime, "OT", PrototypeOf::TextProperty, 0x8000004, 3396},
    {prop::source, "SO", PrototypeOf::TextProperty, 0x8010004, 3397},
    {prop::copyright, "CP", PrototypeOf::TextProperty, 0x8010004, 3398},
    {prop::analysis, "AN", PrototypeOf::TextProperty, 0x8010004, 3399},
    {prop::rankBlack, "BR", PrototypeOf::TextProperty, 0x8000005, 3400},
    {prop::rankWhite, "WR", PrototypeOf::TextProperty, 0x8000006, 3401},
    {prop::teamBlack, "BT", PrototypeOf::TextProperty, 0x8000005, 3402},
    {prop::teamWhite, "WT", PrototypeOf::TextProperty, 0x8000006, 3403},
    {prop::opening, "ON", PrototypeOf::TextProperty, 0x8010004, 3404},
    {prop::rules, "RU", PrototypeOf::TextProperty, 0x8010004, 3405},
    {prop::handicap, "HA", PrototypeOf::IntProperty, 0x10004, 3406},
    {prop::komi, "KM", PrototypeOf::ValueProperty, 0x10004, 3407},
    {prop::oldHand, "OH", PrototypeOf::TextProperty, 0x801e004, 3408},
    {prop::gameType, "GT", PrototypeOf::TextProperty, 0x8e004, 3433},
    {prop::numObserv, "NO", PrototypeOf::IntProperty, 0x8e004, 3432},
    {prop::numMoves, "NM", PrototypeOf::IntProperty, 0x8e004, 3455},
    {prop::keepGame, "KG", PrototypeOf::IntProperty, 0x8e004, 3437},
    {prop::fileOffset, "FO", PrototypeOf::IntProperty, 0xe004, 3235},
    {prop::nameRankB, "", 0, 0x805, 3391},
    {prop::nameRankW, "", 0, 0x806, 3392},
    {prop::autoLevel, "AU", PrototypeOf::TextProperty, 0xe004, 492},
    {prop::favorite, "FA", PrototypeOf::SimpleProperty, 0xe004, 300},
    {prop::genre, "GE", PrototypeOf::TextProperty, 0xe004, 3231},
    {prop::diffRank, "DI", PrototypeOf::TextProperty, 0xe004, 3232},
    {prop::diffPerc, "DP", PrototypeOf::IntProperty, 0xe004, 3497},
    {prop::coolness, "CO", PrototypeOf::IntProperty, 0xe004, 3233},
    {prop::goWrite, "WV", PrototypeOf::TextProperty, 0x803f000, 3411},
    {prop::writeExt, "WX", PrototypeOf::TextProperty, 0x803f000, 3412},
    {prop::findMove, "", 0, 0x800, 0},
    {prop::findText, "", 0, 0x800, 0},
    {prop::branch, "", 0, 0x800, 0},
    {prop::atBranch, "", 0, 0x800, 0},
    {prop::terminal, "", 0, 0x800, 0},
    {prop::movePass, "", 0, 0x800, 0},
    {prop::moveNone, "", 0, 0x800, 0},
    {prop::findKo, "", 0, 0x800, 0},
    {prop::blunder, "", 0, 0x800, 0},
    {prop::winner, "_+", 0, 0x80000800, 3413},
    {prop::loser, "_-", 0, 0x80000800, 3414},
    {prop::number, "_#", 0, 0x80000800, 3415},
    {prop::score, "_=", 0, 0x80000800, 3416},
    {prop::matchAtN, "_@", 0, 0x80000800, 3417},
    {prop::nextMove, "_^", 0, 0x80000800, 3418},
    {prop::player1, "_$", 0, 0x80000800, 3419},
    {prop::player2, "_~", 0, 0x80000800, 3420},
    {prop::fileName, "_N", 0, 0x80000800, 3360},
    {prop::filePath, "_P", 0, 0x80000800, 3435},
    {prop::flDirty, "_D", 0, 0x80000800, 3436},
    {prop::flGames, "_M", 0, 0x80000800, 3446},
    {prop::flReadOnly, "_Q", 0, 0x80000800, 3485},
    {prop::flEncrypt, "_Z", 0, 0x80000800, 3486},
    {prop::flCompress, "_K", 0, 0x80000800, 3487},
    {prop::anyPlayer, "~P", 0, 0x800, 3456},
    {prop::anyRank, "~R", 0, 0x800, 3457},
    {prop::anyInfo, "~I", 0, 0x800, 3496},
    {prop::plPlayer, "_E", 0, 0x80000800, 3438},
    {prop::plGames, "_G", 0, 0x80000800, 3439},
    {prop::plWins, "_W", 0, 0x80000800, 3440},
    {prop::plLosses, "_L", 0, 0x80000800, 3441},
    {prop::plWinPerc, "_%", 0, 0x80000800, 3442},
    {prop::plRsgnWin, "_B", 0, 0x80000800, 3498},
    {prop::plRsgnLoss, "_H", 0, 0x80000800, 3499},
    {prop::plSpan, "_Y", 0, 0x80000800, 3443},
    {prop::plMinYear, "~F", 0, 0x80000800, 3409},
    {prop::plMaxYear, "~L", 0, 0x80000800, 3410},
    {prop::plAverage, "_A", 0, 0x80000800, 3444},
    {prop::plStdDev, "_S", 0, 0x80000800, 3445},
    {prop::plRating, "_R", 0, 0x80000800, 3447},
    {prop::plIdle, "_I", 0, 0x80000800, 3448},
    {prop::plFlag, "_F", 0, 0x80000800, 3449},
    {prop::plInfo, "_O", 0, 0x80000800, 3450},
    {prop::plCountry, "_C", 0, 0x80000800, 3451},
    {prop::plLang, "_U", 0, 0x80000800, 3452},
    {prop::plAvail, "_V", 0, 0x80000800, 3453},
    {prop::plListen, "_T", 0, 0x80000800, 3454},
    {prop::plPlaying, "_X", 0, 0x80000800, 3468},
    {prop::plObserv, "_J", 0, 0x80000800, 3469},
    {prop::plNameEn, "~E", 0, 0x80000800, 3813},
    {prop::plNameJa, "~J", 0, 0x80000800, 3814},
    {prop::plNameKo, "~K", 0, 0x80000800, 3815},
    {prop::plNameCn, "~C", 0, 0x80000800, 3502},
    {prop::plNameTw, "~T", 0, 0x80000800, 3503},
    {prop::plLife, "~D", 0, 0x80000800, 3811},
    {prop::plPlace, "~A", 0, 0x80000800, 3816},
    {prop::plStory, "~G", 0, 0x80000800, 3812},
    {prop::langColumn212, "^T", 0, 0x80000800, 3550},
    {prop::langColumn213, "^N", 0, 0x80000800, 3551},
    {prop::langColumn214, "^X", 0, 0x80000800, 3552},
    {prop::langColumn215, "^Y", 0, 0x80000800, 3553},
    {prop::langColumn216, "^Z", 0, 0x80000800, 3554},
    {prop::langColumn217, "^1", 0, 0x80000800, 3576},
    {prop::langColumn218, "^C", 0, 0x80000800, 3555},
    {prop::langColumn219, "^A", 0, 0x80000800, 3556},
    {prop::langColumn220, "^D", 0, 0x80000800, 3557},
    {prop::langColumn221, "^E", 0, 0x80000800, 3558},
    {prop::langColumn222, "^G", 0, 0x80000800, 3559},
    {prop::langColumn223, "^S", 0, 0x80000800, 3560},
    {prop::langColumn224, "^B", 0, 0x80000800, 3561},
    {prop::langColumn225, "^F", 0, 0x80000800, 3562},
    {prop::langColumn226, "^W", 0, 0x80000800, 3563},
    {prop::langColumn227, "^H", 0, 0x80000800, 3564},
    {prop::langColumn228, "^I", 0, 0x80000800, 3565},
    {prop::langColumn229, "^J", 0, 0x80000800, 3566},
    {prop::langColumn230, "^K", 0, 0x80000800, 3567},
    {prop::langColumn231, "^U", 0, 0x80000800, 3568},
    {prop::langColumn232, "^O", 0, 0x80000800, 3569},
    {prop::langColumn233, "^P", 0, 0x80000800, 3570},
    {prop::langColumn234, "^Q", 0, 0x80000800, 3571},
    {prop::langColumn235, "^M", 0, 0x80000800, 3572},
    {prop::langColumn236, "^R", 0, 0x80000800, 3573},
    {prop::langColumn237, "^L", 0, 0x80000800, 3574},
    {prop::langColumn238, "^V", 0, 0x80000800, 3575},
    {prop::langColumn239, "~U", 0, 0x80000800, 3577},
    {prop::motive, "MO", PrototypeOf::TextProperty, 0x800e010, 3421},
    {prop::allMotive, "MM", PrototypeOf::TextListProperty, 0x900e010, 3422},
    {prop::notEmpty, "QE", PrototypeOf::ListProperty, 0xe200, 3423},
    {prop::notBlack, "QB", PrototypeOf::ListProperty, 0xe200, 3424},
    {prop::notWhite, "QW", PrototypeOf::ListProperty, 0xe200, 3425},
    {prop::dontSave, "", PrototypeOf::SimpleProperty, 0xe000, 3426},
    {prop::autoPlayer, "", PrototypeOf::IntProperty, 0x8e000, 0},
    {prop::proof, "PN", PrototypeOf::IntProperty, 0xe010, 3427},
    {prop::disproof, "DN", PrototypeOf::IntProperty, 0xe010, 3428},
    {prop::guessWrong, "", PrototypeOf::ListProperty, 0x8e200, 0},
    {prop::guessNear, "", PrototypeOf::ListProperty, 0x8e200, 0},
    {prop::guessSoon, "", PrototypeOf::ListProperty, 0x8e200, 0},
    {prop::guessDone, "", PrototypeOf::SimpleProperty, 0x8e000, 0},
    {prop::guessHint, "", PrototypeOf::ListProperty, 0x8e200, 0},
    {prop::coupon, "EG", PrototypeOf::CouponProperty, 0xe020, 3429},
    {prop::imageLink, "IM", PrototypeOf::TextProperty, 0xe004, 3238},
    {prop::bookID, "BI", PrototypeOf::TextProperty, 0xe004, 3239},
    {prop::bookLayout, "LA", PrototypeOf::TextProperty, 0xe000, 3226},
    {prop::nodeID, "ID", PrototypeOf::TextProperty, 0xe000, 3227},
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
    t.flags[0] = propflag::group;
    t.chars[0] = 0;
    t.prototype[0] = nullptr;
    t.nameId[0] = 0;
    Property* prototypes[prop::lastPrototype + 1];
    CreatePrototypes(prototypes);
    Register(prop::unknown, prototypes[PrototypeOf::UnknownProperty], "", 3300, 0);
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
    for (int id = 0; id < prop::tableSize; ++id) t.prototype[id] = nullptr;
    for (int& n : t.letterCount) n = 0;
}
