// String ids of the texts the program shows, by what each text is. Every id named here has an
// English text in resources/language.tmx (the string-id test reads this file and checks that);
// other languages fall back to the English text. Code passes these names to Translate and
// TranslateTo, alert posts and name tables, never the bare numbers.
#pragma once

// Rules kinds (their untranslated names are the rules presets' own).
constexpr int kStrRulesAgaArea = 80;
constexpr int kStrRulesAgaTerritory = 81;
constexpr int kStrRulesJapanese = 82;

// Results of a game; "^" stands for the winner's name, "#" for the margin.
constexpr int kStrResultWinsByPoint = 64;
constexpr int kStrResultWinsByPoints = 65;
constexpr int kStrResultWinsByResignation = 66;
constexpr int kStrResultWinsByPointsFew = 311;
constexpr int kStrResultWins = 3631;
constexpr int kStrColourBlack = 3122;
constexpr int kStrColourWhite = 3123;

// Scores and won/lost codes of values.
constexpr int kStrValueCodeBand1 = 3049;
constexpr int kStrValueCodeBand2 = 3050;
constexpr int kStrValueCodeBand3 = 3051;
constexpr int kStrValueCodeDistance = 3052;
constexpr int kStrValueEven = 3055;
// Moves that are no point, in move texts.
constexpr int kStrMovePass = 3064;
constexpr int kStrMovePassAlternate = 3065;
constexpr int kStrMoveNone = 3066;
constexpr int kStrMoveBlackResigns = 3253;
constexpr int kStrMoveWhiteResigns = 3254;

// Display names of text encodings (Shift JIS shows the language name kStrLanguageJapanese).
constexpr int kStrEncodingLatin1 = 326;
constexpr int kStrEncodingUTF8 = 327;
constexpr int kStrEncodingGB18030 = 328;

// Alerts.
constexpr int kStrAlertFileReadIncomplete = 512;
constexpr int kStrAlertBoardTooLarge = 521;
constexpr int kStrAlertMergeGames = 578;
constexpr int kStrFeatureNotOnLinux = 607;
// The title of the book library window.
constexpr int kStrLibraryWindowTitle = 263;

// Warnings a game carries: texts kept as read that are not valid UTF-8 (names the option
// DefaultEncoding).
constexpr int kStrWarningTextsNotUtf8 = 6731;

// Counted nouns and the count phrase ("^" stands for the count).
constexpr int kStrCountPhrase = 426;
constexpr int kStrNounGame = 3031;
constexpr int kStrNounGames = 3032;
constexpr int kStrNounFile = 3033;
constexpr int kStrNounFiles = 3034;
constexpr int kStrNounGameTree = 3039;
constexpr int kStrNounGameTrees = 3040;
constexpr int kStrNounPlayer = 3223;
constexpr int kStrNounPlayers = 3224;
constexpr int kStrNounItem = 3229;
constexpr int kStrNounItems = 3230;

// Player to move, the default texts of the two to-play options.
constexpr int kStrBlackToPlay = 3067;
constexpr int kStrNoGameShown = 3133;  // caption of a game record without a current node
constexpr int kStrWhiteToPlay = 3068;

// Book diagram captions: the move numbers shown ("^" stands for one number or "first-last") and
// the side to play of a figure read from a game record.
constexpr int kStrDiagramMoveRange = 309;
constexpr int kStrDiagramMoveNumber = 3075;
constexpr int kStrDiagramBlackToMove = 4081;
constexpr int kStrDiagramWhiteToMove = 4082;
// Books made from game records: the closing line ("^" stands for the number of moves) and the
// komi of the game information ("^" stands for the komi), or its absence.
constexpr int kStrGameMovesPlayed = 307;
constexpr int kStrKomiPoints = 360;
constexpr int kStrNoKomi = 361;
// The value of an answer choice of a problem ("^" stands for the number).
constexpr int kStrChoiceValuePoint = 6790;
constexpr int kStrChoiceValuePoints = 6791;

// The footer of a book page: "^" stands for the page number, "#" for the number of pages.
constexpr int kStrPageFooter = 379;

// Placeholder phrases of book and problem texts ("^" stands for a colour name; kStrResultWins is
// "wi").
constexpr int kStrProblem = 376;
constexpr int kStrSolution = 447;
constexpr int kStrAnswer = 448;
constexpr int kStrPhraseToPlay = 3600;
constexpr int kStrPhraseToPlayNext = 3601;
constexpr int kStrPhraseToKill = 3602;
constexpr int kStrPhraseToLive = 3603;
constexpr int kStrPhraseToCapture = 3604;
constexpr int kStrPhraseToSaveStones = 3605;
constexpr int kStrPhraseToCut = 3606;
constexpr int kStrPhraseToConnect = 3607;
constexpr int kStrPhraseToFightKo = 3608;
constexpr int kStrPhraseToWinFight = 3609;
constexpr int kStrPhraseToRescue = 3610;
constexpr int kStrPhraseToExtend = 3611;
constexpr int kStrPhraseToInvade = 3612;
constexpr int kStrPhraseToMakeMiai = 3613;
constexpr int kStrPhraseToGainKeyPoint = 3614;
constexpr int kStrPhraseToAttack = 3615;
constexpr int kStrPhraseToDefend = 3616;
constexpr int kStrPhraseToWin = 3617;
constexpr int kStrPhraseToWinSemeai = 3618;
constexpr int kStrPhraseToReduce = 3619;
constexpr int kStrPhraseToPlayElsewhere = 3620;
constexpr int kStrPhraseDoesBetter = 3621;
constexpr int kStrPhraseIsAlive = 3624;
constexpr int kStrPhraseIsAliveInSeki = 3625;
constexpr int kStrPhraseIsDead = 3628;
constexpr int kStrPhraseHasAdvantage = 3640;
constexpr int kStrPhraseKo = 3645;
constexpr int kStrPhraseCorrect = 3647;
constexpr int kStrPhraseAliveByDirectKo = 3658;
constexpr int kStrPhraseDeadByDirectKo = 3659;
constexpr int kStrPhraseLivesByApproachKo = 3660;
constexpr int kStrPhraseSeki = 3666;
constexpr int kStrPhraseOtherSolution = 3668;
constexpr int kStrPhraseFailure = 3684;
constexpr int kStrPhraseSente = 3699;
constexpr int kStrPhraseToEscape = 3709;

// Language names, by language (also the titles of the language columns of game information).
constexpr int kStrLanguageSimplifiedChinese = 3554;
constexpr int kStrLanguageCzech = 3555;
constexpr int kStrLanguageDanish = 3556;
constexpr int kStrLanguageGerman = 3557;
constexpr int kStrLanguageEnglish = 3558;
constexpr int kStrLanguageGreek = 3559;
constexpr int kStrLanguageSpanish = 3560;
constexpr int kStrLanguageFinnish = 3561;
constexpr int kStrLanguageFrench = 3562;
constexpr int kStrLanguageHebrew = 3563;
constexpr int kStrLanguageHungarian = 3564;
constexpr int kStrLanguageItalian = 3565;
constexpr int kStrLanguageJapanese = 3566;
constexpr int kStrLanguageKorean = 3567;
constexpr int kStrLanguageDutch = 3568;
constexpr int kStrLanguageNorwegian = 3569;
constexpr int kStrLanguagePolish = 3570;
constexpr int kStrLanguagePortuguese = 3571;
constexpr int kStrLanguageRomanian = 3572;
constexpr int kStrLanguageRussian = 3573;
constexpr int kStrLanguageSlovak = 3574;
constexpr int kStrLanguageSwedish = 3575;
constexpr int kStrLanguageTraditionalChinese = 3576;
constexpr int kStrLanguageTurkish = 3577;

// Fixed game-information terms that are translated where shown (rules, result reasons).
constexpr int kStrInfoTermJapanese = 3800;
constexpr int kStrInfoTermChinese = 3801;
constexpr int kStrInfoTermKorean = 3802;
constexpr int kStrInfoTermAga = 3803;
constexpr int kStrInfoTermNewZealand = 3804;
constexpr int kStrInfoTermIng = 3805;
constexpr int kStrInfoTermResign = 3806;
constexpr int kStrInfoTermTime = 3807;
constexpr int kStrInfoTermForfeit = 3808;
constexpr int kStrInfoTermVoid = 3809;
constexpr int kStrInfoTermUnknown = 3810;

// Display names of properties and list columns.
constexpr int kStrPropUnknown = 3300;
constexpr int kStrPropMove = 3301;
constexpr int kStrPropMoveBlack = 3302;
constexpr int kStrPropMoveWhite = 3303;
constexpr int kStrPropRsgnBlack = 3458;
constexpr int kStrPropRsgnWhite = 3459;
constexpr int kStrPropIgnoreKo = 3304;
constexpr int kStrPropCaptures = 3305;
constexpr int kStrPropSequence = 3306;
constexpr int kStrPropSetup = 3307;
constexpr int kStrPropAddBlack = 3308;
constexpr int kStrPropAddWhite = 3309;
constexpr int kStrPropAddEmpty = 3310;
constexpr int kStrPropPlayer = 3311;
constexpr int kStrPropIllegal = 3488;
constexpr int kStrPropValue = 3346;
constexpr int kStrPropDeadStone = 3460;
constexpr int kStrPropTerr = 3312;
constexpr int kStrPropTerrBlack = 3313;
constexpr int kStrPropTerrWhite = 3314;
constexpr int kStrPropTerrMoyo = 3315;
constexpr int kStrPropUnsettled = 3316;
constexpr int kStrPropTerrKo = 3317;
constexpr int kStrPropKoBlack = 3318;
constexpr int kStrPropKoWhite = 3319;
constexpr int kStrPropTerrWeak = 3320;
constexpr int kStrPropTerrHeur = 3321;
constexpr int kStrPropCapture = 3322;
constexpr int kStrPropMultiCapt = 3323;
constexpr int kStrPropDivBlack = 3324;
constexpr int kStrPropDivWhite = 3325;
constexpr int kStrPropMarks = 3326;
constexpr int kStrPropSelect = 3327;
constexpr int kStrPropCross = 3328;
constexpr int kStrPropTriangle = 3329;
constexpr int kStrPropSquare = 3330;
constexpr int kStrPropDiamond = 3331;
constexpr int kStrPropCircle = 3332;
constexpr int kStrPropDimmed = 3333;
constexpr int kStrPropLabel = 3334;
constexpr int kStrPropLine = 3507;
constexpr int kStrPropArrow = 3508;
constexpr int kStrPropMarkedFF1 = 3335;
constexpr int kStrPropLabelFF1 = 3336;
constexpr int kStrPropTimes = 3431;
constexpr int kStrPropTimeBlack = 3337;
constexpr int kStrPropTimeWhite = 3338;
constexpr int kStrPropOtBlack = 3339;
constexpr int kStrPropOtWhite = 3340;
constexpr int kStrPropOtNuMoves = 3341;
constexpr int kStrPropOtPeriod = 3342;
constexpr int kStrPropOverhead = 3343;
constexpr int kStrPropLoseTime = 3344;
constexpr int kStrPropCount = 3345;
constexpr int kStrPropTimeUsed = 3347;
constexpr int kStrPropNumNodes = 3348;
constexpr int kStrPropNumEvals = 3349;
constexpr int kStrPropMaxDepth = 3350;
constexpr int kStrPropDepth = 3351;
constexpr int kStrPropPartDepth = 3352;
constexpr int kStrPropRoot = 3353;
constexpr int kStrPropFormat = 3354;
constexpr int kStrPropSize = 3355;
constexpr int kStrPropGame = 3356;
constexpr int kStrPropApplic = 3357;
constexpr int kStrPropEncoding = 3358;
constexpr int kStrPropStyle = 3359;
constexpr int kStrPropBook = 3506;
constexpr int kStrPropFileID = 3434;
constexpr int kStrPropAnnotate = 3361;
constexpr int kStrPropMulti = 3362;
constexpr int kStrPropComment = 3363;
constexpr int kStrPropName = 3364;
constexpr int kStrPropCheck = 3365;
constexpr int kStrPropSigma = 3366;
constexpr int kStrPropHotSpot = 3367;
constexpr int kStrPropTags = 3368;
constexpr int kStrPropPosAnno = 3369;
constexpr int kStrPropGoodBlack = 3370;
constexpr int kStrPropGoodWhite = 3371;
constexpr int kStrPropEvenPos = 3372;
constexpr int kStrPropUnclear = 3373;
constexpr int kStrPropMoveAnno = 3374;
constexpr int kStrPropGoodMove = 3375;
constexpr int kStrPropBadMove = 3376;
constexpr int kStrPropInterest = 3377;
constexpr int kStrPropDoubtful = 3378;
constexpr int kStrPropFigPrint = 3379;
constexpr int kStrPropFigure = 3380;
constexpr int kStrPropPrintMode = 3381;
constexpr int kStrPropMvNumber = 3382;
constexpr int kStrPropView = 3383;
constexpr int kStrPropInfo = 3384;
constexpr int kStrPropGameName = 3385;
constexpr int kStrPropGameComment = 3386;
constexpr int kStrPropEvent = 3387;
constexpr int kStrPropRound = 3388;
constexpr int kStrPropDate = 3389;
constexpr int kStrPropPlace = 3390;
constexpr int kStrPropPlayerBlack = 3391;
constexpr int kStrPropPlayerWhite = 3392;
constexpr int kStrPropResult = 3393;
constexpr int kStrPropUser = 3394;
constexpr int kStrPropTime = 3395;
constexpr int kStrPropOvertime = 3396;
constexpr int kStrPropSource = 3397;
constexpr int kStrPropCopyright = 3398;
constexpr int kStrPropAnalysis = 3399;
constexpr int kStrPropRankBlack = 3400;
constexpr int kStrPropRankWhite = 3401;
constexpr int kStrPropTeamBlack = 3402;
constexpr int kStrPropTeamWhite = 3403;
constexpr int kStrPropOpening = 3404;
constexpr int kStrPropRules = 3405;
constexpr int kStrPropHandicap = 3406;
constexpr int kStrPropKomi = 3407;
constexpr int kStrPropOldHand = 3408;
constexpr int kStrPropGameType = 3433;
constexpr int kStrPropNumObserv = 3432;
constexpr int kStrPropNumMoves = 3455;
constexpr int kStrPropKeepGame = 3437;
constexpr int kStrPropFileOffset = 3235;
constexpr int kStrPropAutoLevel = 492;
constexpr int kStrPropFavorite = 300;
constexpr int kStrPropGenre = 3231;
constexpr int kStrPropDiffRank = 3232;
constexpr int kStrPropDiffPerc = 3497;
constexpr int kStrPropCoolness = 3233;
constexpr int kStrPropGoWrite = 3411;
constexpr int kStrPropWriteExt = 3412;
constexpr int kStrPropWinner = 3413;
constexpr int kStrPropLoser = 3414;
constexpr int kStrPropNumber = 3415;
constexpr int kStrPropScore = 3416;
constexpr int kStrPropMatchAtN = 3417;
constexpr int kStrPropNextMove = 3418;
constexpr int kStrPropPlayer1 = 3419;
constexpr int kStrPropPlayer2 = 3420;
constexpr int kStrPropFileName = 3360;
constexpr int kStrPropFilePath = 3435;
constexpr int kStrPropFlDirty = 3436;
constexpr int kStrPropFlGames = 3446;
constexpr int kStrPropFlReadOnly = 3485;
constexpr int kStrPropFlEncrypt = 3486;
constexpr int kStrPropFlCompress = 3487;
constexpr int kStrPropAnyPlayer = 3456;
constexpr int kStrPropAnyRank = 3457;
constexpr int kStrPropAnyInfo = 3496;
constexpr int kStrPropPlPlayer = 3438;
constexpr int kStrPropPlGames = 3439;
constexpr int kStrPropPlWins = 3440;
constexpr int kStrPropPlLosses = 3441;
constexpr int kStrPropPlWinPerc = 3442;
constexpr int kStrPropPlRsgnWin = 3498;
constexpr int kStrPropPlRsgnLoss = 3499;
constexpr int kStrPropPlSpan = 3443;
constexpr int kStrPropPlMinYear = 3409;
constexpr int kStrPropPlMaxYear = 3410;
constexpr int kStrPropPlAverage = 3444;
constexpr int kStrPropPlStdDev = 3445;
constexpr int kStrPropPlRating = 3447;
constexpr int kStrPropPlIdle = 3448;
constexpr int kStrPropPlFlag = 3449;
constexpr int kStrPropPlInfo = 3450;
constexpr int kStrPropPlCountry = 3451;
constexpr int kStrPropPlLang = 3452;
constexpr int kStrPropPlAvail = 3453;
constexpr int kStrPropPlListen = 3454;
constexpr int kStrPropPlPlaying = 3468;
constexpr int kStrPropPlObserv = 3469;
constexpr int kStrPropPlNameEn = 3813;
constexpr int kStrPropPlNameJa = 3814;
constexpr int kStrPropPlNameKo = 3815;
constexpr int kStrPropPlNameCn = 3502;
constexpr int kStrPropPlNameTw = 3503;
constexpr int kStrPropPlLife = 3811;
constexpr int kStrPropPlPlace = 3816;
constexpr int kStrPropPlStory = 3812;
constexpr int kStrPropOtherLanguageT = 3550;
constexpr int kStrPropOtherLanguageN = 3551;
constexpr int kStrPropOtherLanguageX = 3552;
constexpr int kStrPropOtherLanguageY = 3553;
constexpr int kStrPropMotive = 3421;
constexpr int kStrPropAllMotive = 3422;
constexpr int kStrPropNotEmpty = 3423;
constexpr int kStrPropNotBlack = 3424;
constexpr int kStrPropNotWhite = 3425;
constexpr int kStrPropDontSave = 3426;
constexpr int kStrPropProof = 3427;
constexpr int kStrPropDisproof = 3428;
constexpr int kStrPropCoupon = 3429;
constexpr int kStrPropImageLink = 3238;
constexpr int kStrPropBookID = 3239;
constexpr int kStrPropBookLayout = 3226;
constexpr int kStrPropNodeID = 3227;
constexpr int kStrPropPlRsgnWinShort = 4595;
constexpr int kStrPropPlRsgnLossShort = 4596;

// Faults of its own state the rules board shows through the board display diagnostic.
constexpr int kStrBoardNotifyWrongState = 6780;  // turning observers on in another position
constexpr int kStrBoardZeroLiberties = 6781;     // a block without liberty asked for one

// Files the program cannot read as they are (limits met, damaged data) and bad settings.
constexpr int kStrFileTooLarge = 6740;       // the limit in bytes at '^'
constexpr int kStrDamagedCompressed = 6741;  // the byte offset at '^'
constexpr int kStrInflatesTooMuch = 6742;    // the ratio at '^'
constexpr int kStrReadError = 6743;          // the byte offset at '^'
constexpr int kStrGamesBeforeDamage = 6744;
constexpr int kStrSettingsTooDeep = 6745;    // the depth limit at '^'
constexpr int kStrSettingsBadNumber = 6746;  // the key at '^'
constexpr int kStrNotesTooLarge = 6747;      // the notes' size, then the limit, in bytes
constexpr int kStrPasteTooLarge = 6748;      // a note's or notes book's size, then the limit
constexpr int kStrNotesFileNotOpen = 6735;   // the file a notes export belongs to, not open
constexpr int kStrNotesForNoBook = 6730;     // a notes export naming no file that no book takes
constexpr int kStrTrailingCompressed = 6749;  // the byte offset at '^' where the data ended
constexpr int kStrFolderNotFile = 6736;       // a path from outside that names a folder
constexpr int kStrNotAFile = 6737;            // a FIFO, device or socket: refused unread
// A game file's unknown properties past their budget: the budget in bytes, the ratio to the
// file's size, the least budget.
constexpr int kStrUnknownPropertiesTooMuch = 6779;
// Why a file is not read (a reason, after its name): memory ran out while reading it.
constexpr int kStrNotEnoughMemory = 6729;

// The command-line program: its --help text and its messages ("^": path, reason, argument).
constexpr int kStrCliUsage = 6750;          // the --help text
constexpr int kStrCliNoSuchFile = 6751;     // path, then the system's reason
constexpr int kStrCliNotPermitted = 6752;   // path, then the system's reason
constexpr int kStrCliIsFolder = 6753;       // path
constexpr int kStrCliEmptyFile = 6754;      // path
constexpr int kStrCliOnlyNuls = 6755;       // path
constexpr int kStrCliNoGame = 6756;         // path
constexpr int kStrCliExtraArgument = 6757;  // the argument
constexpr int kStrCliUnknownOption = 6758;  // the option
constexpr int kStrCliCannotOpen = 6759;     // path, then the system's reason
constexpr int kStrCliCoreNotStarted = 6760;
constexpr int kStrCliNotAMove = 6761;  // the word
constexpr int kStrCliNoMove = 6762;    // path
constexpr int kStrCliScriptTooLarge = 6763;  // path of a --script file above 1 MiB
constexpr int kStrCliNotABook = 6764;        // path given with --picture that is no book (package)
constexpr int kStrCliCannotWrite = 6765;     // path, then the reason
constexpr int kStrCliNoBookElement = 6766;   // path of a book source file without any element
constexpr int kStrCliOptionsClash = 6738;    // two arguments that do not go together
constexpr int kStrCliNeedsOption = 6739;     // an option, then the option it goes only with
constexpr int kStrCliPackageSources = 6725;  // a package's count of book sources, then the one read

// Game-library database: what its readers report about a damaged index or moves file, and why
// its writer refuses a game (the whole write).
constexpr int kStrGameDbStringsNotClosed = 6640;     // the string section has no end: no games
constexpr int kStrGameDbCountDamaged = 6641;         // a table's count line is not a sound number
constexpr int kStrGameDbContinuationLong = 6642;     // a shortened entry outgrows the one before
constexpr int kStrGameDbFieldPastTable = 6643;       // a record names an entry its table lacks
constexpr int kStrGameDbOffsetTooLarge = 6644;       // a moves offset beyond what a root holds
constexpr int kStrGameDbRecordCut = 6645;            // the file ends inside a game record
constexpr int kStrGameDbReadFailed = 6658;           // the file could not be read
constexpr int kStrGameDbMovesCut = 6646;             // the record ends early
constexpr int kStrGameDbMovesTooLong = 6647;         // more bits than a record holds
constexpr int kStrGameDbMovesBadCode = 6648;         // a code outside 1..511
constexpr int kStrGameDbMovesOffBoard = 6649;        // a point off the 19x19 board
constexpr int kStrGameDbWriteBoardSize = 6650;       // not a 19x19 game
constexpr int kStrGameDbWriteMainLine = 6651;        // more than 500 moves in the main line
constexpr int kStrGameDbWriteRecordFull = 6652;      // setup and moves exceed a record's bits
constexpr int kStrGameDbWriteTableFull = 6653;       // a table position does not fit its field
constexpr int kStrGameDbWriteGameName = 6654;        // GN would read back changed
constexpr int kStrGameDbWriteOffset = 6655;          // FO distance outside 0..2047
constexpr int kStrGameDbWriteMovesNotLoaded = 6656;  // a library game's moves could not be read
constexpr int kStrGameDbWriteFailed = 6657;          // a file could not be written
constexpr int kStrGameDbWriteBadMove = 6659;         // a main-line move a record cannot hold
constexpr int kStrGameDbWriteFileTooLarge = 6660;    // the moves file would pass the largest offset
constexpr int kStrGameDbMovesMissing = 6661;         // the moves file is missing: no moves
constexpr int kStrGameDbMovesPastEnd = 6662;         // a moves offset past the moves file's end
constexpr int kStrGameDbTooManyGames = 6663;         // more records than the program opens

// diagram-render: the notes of a printed diagram for moves that get no stone of their own.
constexpr int kStrNoteTenukiRun = 401;        // closes a run of tenuki numbers ("10, 12: ...")
constexpr int kStrNoteKoRetake = 402;         // one or several ko retakes at the ko point
constexpr int kStrNoteTenukiAfterKo = 403;    // tenuki while the previous move took a ko
constexpr int kStrNoteConnectsKo = 404;       // a move at the ko point that connects
constexpr int kStrNoteJoinsBlocks = 405;      // joins blocks of its colour, one in atari
constexpr int kStrNoteCaptures = 406;         // next to an opponent block in atari
constexpr int kStrNoteThrowIn = 407;          // self-atari on an emptied point, no own stone

// view-fill: texts of the game record's view: a figure's caption note of a move that cannot
// stand on its own point ("30 at 12"), the separator between a root's game comment and its
// comment, and the colour words that replace "^b" and "^w" in comments.
constexpr int kStrMoveAt = 3069;          // " at ", between a move number and where it was played
constexpr int kStrGameCommentLine = 3130;  // "Game comment:"
constexpr int kStrColourBlackLower = 3134;
constexpr int kStrColourWhiteLower = 3135;

// edit: the name the program gives a node that stands in for a missing move; AddMove takes such
// a node for the move and drops the name.
constexpr int kStrPlaceholderName = 3045;

// file-store: the library files of the tabs (loading, saving, progress, the file list).
constexpr int kStrAlertCannotWriteFile = 531;    // the target path: it exists but cannot be written
constexpr int kStrAlertCannotSaveFile = 532;     // the target path: it cannot be created or written
constexpr int kStrDuplicateProblem = 537;        // two game numbers: the later problem, then the first
constexpr int kStrAlertFilesNotLoaded = 594;     // followed by the paths of the files
constexpr int kStrAlertFileWithoutGames = 598;   // the path: a file without games is not saved
constexpr int kStrAlertDatabaseFileKept = 6732;  // the target: a file of an open game library
constexpr int kStrAlertAddedGamesNotKept = 6733; // the path: games added to a file kept as read
constexpr int kStrAlertDatabaseNameKept = 6734;  // the target: a name read as a game library
constexpr int kStrAlertCompanionOfOpenFile = 6726;  // the target: the companion of an open file
constexpr int kStrAlertCompanionNotItsFile = 6727;  // a companion not saved for its file as it is,
                                                    // then where it is kept ("^" each)
constexpr int kStrAlertCompanionDamaged = 6728;     // a companion cut or damaged, then where it
                                                    // is kept ("^" each)
constexpr int kStrAlertCompanionUnread = 6724;      // a companion that cannot be read, then why
constexpr int kStrAlertCompanionNotWritten = 6723;  // the same refused as a save's target, then why
constexpr int kStrUntitledFile = 3038;           // the name of a file not saved yet, inside "<>"
constexpr int kStrProgressLoadingFiles = 3041;   // title of the progress while files load
constexpr int kStrProgressSavingFile = 3047;     // title of the progress while a file is saved
constexpr int kStrProgressExtraCount = 3220;     // "^" stands for the further count
constexpr int kStrProgressProcessingGames = 3030;  // title while a game group takes its games
constexpr int kStrProgressAddingGames = 3221;    // title while a list of games joins a group

// ui-core: titles of the tab types, and the messages of command execution and of the tabs'
// questions (the answers are read by the message handlers of the frames).
constexpr int kStrTabGames = 3207;
constexpr int kStrTabProblems = 3208;
constexpr int kStrTabLibrary = 3209;
constexpr int kStrTabMatching = 3210;
constexpr int kStrTabServer = 3211;
constexpr int kStrTabTourney = 3212;
constexpr int kStrTabTutorial = 98;
constexpr int kStrTabFolians = 99;
constexpr int kStrTabHelp = 304;
constexpr int kStrTabMyProblems = 356;
constexpr int kStrTabCollection = 308;
constexpr int kMsgZeroLiberties = 501;      // a command needs a legal position
constexpr int kMsgReplayFindFailed = 502;   // the replay's search found nothing more
constexpr int kMsgLimitWidth = 507;         // question: value is the width to keep
constexpr int kMsgNumberAllMoves = 508;     // warning with "do not warn again"
constexpr int kMsgResignQuestion = 545;     // question: resign the game
constexpr int kMsgAdjournQuestion = 552;    // question: adjourn the game
constexpr int kMsgFileChangedOutside = 583; // question: value is the file index to read again
constexpr int kMsgGameInProgress = 580;     // a game in progress is not left in a server tab
constexpr int kMsgDeleteGameQuestion = 596; // question: value is the game row, -1 the selection
constexpr int kMsgNextGameQuestion = 597;   // question: go on to the next game
// editcmds: edit and game-play commands.
constexpr int kMsgPartialBoardTooSmall = 511;  // the partial board needs two points at least
constexpr int kStrVariationDiagram = 306;      // caption of a variation diagram ("^": its number)
constexpr int kStrLabelIllegalMove = 3043;    // comment of a converted label whose move is illegal
constexpr int kStrLabelRetake = 3044;         // comment of a converted capture and retake
constexpr int kStrLabelsIntro = 3261;         // the question offering the conversion of labels
constexpr int kStrLabelsNoDuplicates = 3262;
constexpr int kStrLabelsDuplicates = 3263;    // followed by the numbers
constexpr int kStrLabelsAllLegal = 3264;
constexpr int kStrLabelsIllegal = 3265;       // followed by the numbers
constexpr int kStrLabelsRetakes = 3266;       // followed by the numbers
constexpr int kStrLabelsNoneMissing = 3267;
constexpr int kStrLabelsMissing = 3268;       // followed by the numbers
constexpr int kStrLabelsConvert = 3269;
constexpr int kMsgFilesNotSaved = 3270;     // files kept loaded because they could not be saved
// pages: the font menu of the book reader, its entries in menu order (first to last).
constexpr int kStrFontMenuBaskerville = 381;
constexpr int kStrFontMenuHoefler = 382;
constexpr int kStrFontMenuGeorgia = 383;
constexpr int kStrFontMenuHelvetica = 384;
constexpr int kStrFontMenuPalatino = 385;
constexpr int kStrFontMenuTimes = 386;
constexpr int kStrFontMenuVerdana = 387;
constexpr int kStrFontMenuCochin = 388;
constexpr int kStrFontMenuIowan = 389;
constexpr int kStrFontMenuGillSans = 390;
// uikit: the desktop program's own texts ('^' filled in order).
constexpr int kStrDesktopSaveChanges = 6782;   // the document's name
constexpr int kStrDesktopSave = 6783;
constexpr int kStrDesktopDontSave = 6784;
constexpr int kStrDesktopCannotOpen = 6785;    // the file's name, then why
constexpr int kStrDesktopNameNotUtf8 = 6786;
constexpr int kStrDesktopIsFolder = 6787;
constexpr int kStrDesktopUnknownKind = 6788;
constexpr int kStrDesktopNoFileName = 6789;
constexpr int kStrDesktopReadWithNotes = 6769;  // the file's name, then its notes one a line
constexpr int kStrDesktopMoreNotes = 6770;      // how many notes are not listed
constexpr int kStrDesktopNoGamesPasted = 6771;
constexpr int kStrDesktopPictureNotShown = 6722;  // the picture's name, then why
constexpr int kStrClipboardTooSlow = 6767;   // the clipboard's text did not come in time
constexpr int kStrClipboardTooLarge = 6768;  // the clipboard's text is more than a paste takes
constexpr int kStrDesktopOpenTitle = 6792;
constexpr int kStrDesktopSaveAsTitle = 6793;
constexpr int kStrDesktopLibraryOrStore = 6794;
constexpr int kStrMenuFile = 6795;             // the top menus, after the program's own
constexpr int kStrMenuEdit = 6796;
constexpr int kStrMenuView = 6797;
constexpr int kStrMenuGo = 6798;
constexpr int kStrMenuBook = 6799;
constexpr int kStrMenuPlay = 6772;             // a game window's own top menus
constexpr int kStrMenuTools = 6773;
constexpr int kStrMenuMouseMode = 6774;        // submenus of a game window's menus
constexpr int kStrMenuGameMode = 6775;
constexpr int kStrDesktopRevertQuestion = 6776;  // the document's name
constexpr int kStrDesktopRevert = 6777;
constexpr int kStrMenuReplaySpeed = 6778;      // the Go menu's submenu of replay speeds
constexpr int kStrLibraryView = 330;           // the library window's two views
constexpr int kStrStoreView = 331;
// gamewin: the new-game sheet (buttons, title, row labels) and its handicap and time texts.
constexpr int kStrOK = 1;
constexpr int kStrCancel = 2;
constexpr int kStrBlackPlayer = 35;
constexpr int kStrWhitePlayer = 36;
constexpr int kStrHandicapAndKomi = 40;
constexpr int kStrKomiOnly = 41;          // '^': the komi
constexpr int kStrHandicapStones = 42;    // '^': the number of stones
constexpr int kStrEvenGame = 43;
constexpr int kStrHandicapOneStone = 44;
constexpr int kStrNewGameTitle = 201;
constexpr int kStrTimePreset0 = 1701;     // presets 0..4 are 1701..1705

// Titles of the settings menus and readouts.
constexpr int kStrLanguageAutomatic = 30;     // the user-interface language follows the system
constexpr int kStrNamesAsWritten = 33;        // player names shown as the game writes them
constexpr int kStrNone = 324;           // the "none" item: no coordinates, no next-move marks, no move numbers
// The move-number menu: the last move, the last two, every move, the last move marked. "All
// moves" also names the figure split of 0: games are not cut into figures by moves.
constexpr int kStrNumberLastMove = 4206;
constexpr int kStrNumberLastTwoMoves = 4207;
constexpr int kStrAllMoves = 4208;
constexpr int kStrMarkLastMove = 4327;

// problems: solving problems in a problems tab (menu titles, the status readout, alerts) and
// the checks of a problem collection.
constexpr int kStrAllProblemsAnswered = 509;
constexpr int kStrLongestMovesMarked = 592;      // followed by the count of moves asked for
constexpr int kStrLongestMovesTooFew = 593;      // followed by the count of moves asked for
constexpr int kStrShowNextMoves = 4309;
constexpr int kStrHideNextMoves = 4310;
constexpr int kStrShowNextMovesLettered = 4311;
constexpr int kStrProgramToAnswer = 3084;
constexpr int kStrYourMove = 3085;
constexpr int kStrProblemSolved = 3086;
constexpr int kStrProblemWrong = 3087;
