#include "foundation/Options.h"

#include "foundation/AlertQueue.h"
#include "support/MemoryHooks.h"
#include "support/StdText.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Every option as "index name default": a number, a quoted text (\t is a TAB), "computed" for
// defaults taken from the host, "server" for the two server records.
const char* const kExpectedTable = R"TABLE(
0 ShowCoordSystem 0
1 ShowCaption 1
2 StoneQuality 2
3 BoardQuality 1
4 BoardExtend 1
5 BoardColorHue 35
6 BoardColorSat 147
7 BoardColorVal 3
8 BlackStoneColor 12
9 WhiteStoneColor 246
10 StoneFlatness 86
11 StoneShadow 3
12 BoardFontFace ""
13 BoardFontSize 15
14 BoardFontWeight -1
15 BoardFontCharSet 0
16 ToolbarFontSize 0
17 CommentFontSize 0
18 PlayerFontSize 16
19 BookFontSize 20
20 BookFontFace "Georgia"
21 BookNumColumns 3
22 BookSepia 1
23 BookInStore 1
24 BookCurrent ""
25 BooksBought ""
26 BookPositions ""
27 BookLanguages ""
28 FoliansVersion ""
29 BookAnnounced 0
30 BookSortStore 0
31 BookSortLibrary 4
32 BookListLanguage 0
33 BookGridView 1
34 BookUnderlineInline 0
35 ShowProblemAnswers 0
36 PageSelectNotesOnly 0
37 PlayerFontItalic 0
38 PlayerFontBold 0
39 TitleFontItalic 1
40 TitleFontBold 1
41 ToolbarSize 24
42 UIScale 100
43 ShowInlineDiagrams 0
44 ShowFormatErrors 0
45 ShowBookComments 0
46 BlackWhiteDiagrams 0
47 ShowPlayerRank 1
48 ShowWinner 1
49 ShowMoveNumber 1
50 ShowProperties 1
51 BeepAfterComputerMove 0
52 BeepAfterIGSMove 0
53 SoundEffects 0
54 SoundPlayMove 1
55 SoundReplayMove 0
56 MainLineComputerMove 1
57 SaveEachMove 0
58 ShowPassResignDialog 1
59 ShowZeroLibBlocks 0
60 ShowColorblind 0
61 ShowLookahead 1
62 ResizePartialBoard 0
63 StartBranchesAt1 0
64 MarkNotNumber 0
65 ShowMarks 1
66 ShowLabels 1
67 ShowTerritory 1
68 ShowKoPoint 1
69 CommentCleanup 1
70 CommentCleanupBRow 0
71 CommentTranslate 1
72 CommentTypography 1
73 ShowGamesList 0
74 ShowComments 0
75 ShowWatermark 1
76 ShowEndOfGame 0
77 ShowCrosshairs 1
78 SwipeInProblems 1
79 MagnifyingGlass 1
80 MagnifyIfZoomed 0
81 DoubleTapToZoom 1
82 MoveNumberToShow 50
83 MoveNumberToGoTo 0
84 HoshiOn9x9 5
85 HoshiOn13x13 4
86 MoveNumbersToShow 2
87 MSecAnalysis 5000
88 MSecOneMove 20000
89 MSecHint 2000
90 MSecTactics 15000
91 MSecOverhead 0
92 FileFormat 0
93 WriteCompressed 1
94 WriteAnnoWithMove 0
95 SkipUnknownProps 0
96 GoCoordsInFile 0
97 SaveAsUTF8 1
98 DefaultEncoding 134217984
99 KeepTextBeforeSGF 1
100 SaveCapturedStones 0
101 LineBreakStyle 0
102 EnforceUniqueMarkups 1
103 ReverseMouseWheel 1
104 ShowMoreGameInfo 0
105 AutoExpandGameInfo 1
106 ShowTextLabels 0
107 ExpandNextMove 1
108 ModemPort 1
109 WarnNumberAllMoves 1
110 AutoMarkup 1
111 MarkupAlternate 0
112 MarkupUppercase 0
113 ReadMarkup 0
114 SaveMarkup 0
115 PrintNumbers 1
116 DiagramFlags 4353
117 PrintGrayBoard 1
118 PrintFixedSize 0
119 PrintSize 303
120 PrintSizeFullPage 568
121 PrintSizeLarge 455
122 PrintSizeMedium 303
123 PrintSizeSmall 208
124 PrintSizeTiny 160
125 ExportEPSFile "/tmp/folians-test/resources/diagram.eps"
126 ExportPDFFile "/tmp/folians-test/resources/diagram.pdf"
127 ExportLayout "2 x 3 (6)"
128 ExportFormat 1
129 ExportWhat 0
130 ExportShowFile 1
131 ExportMaxShowFile 10
132 ExportCaption 1
133 ExportGameInfo 1
134 ExportAutoCrop 1
135 ExportBoldNumbers 1
136 ExportAppendName 1
137 ExportToPlay 0
138 ExportComment 0
139 ExportCoords 0
140 ExportLines 50
141 ExportEdges 50
142 ExportMarks 50
143 ExportStones 50
144 ExportHoshi 50
145 ExportHorizGap 8
146 ExportVertGap 10
147 ExportCaptionHeight 20
148 ExportHeaderHeight 90
149 ExportMediaWidth 612
150 ExportMediaHeight 792
151 ExportCropWidth 540
152 ExportCropHeight 720
153 ExportCaptionFontSize 10
154 CopyAsWiki 0
155 IgnoreStateAtLaunch 1
156 OpeningFile ""
157 WriteStatFile "/tmp/folians-test/resources/gamelist.xls"
158 GameListShowFile 1
159 SettingsFile ""
160 LanguageFile "x"
161 GameInfoFile "x"
162 WorkFolder ""
163 TMXFile ""
164 Language 0
165 LanguageNames 0
166 TranslateGameInfo 1
167 BoardCoordType 1
168 TransFindText ""
169 SupportCategory 0
170 SupportEnglish 0
171 OpenFolderPath ""
172 OpenFolderSavePath ""
173 OpenFolderLimit 1000
174 OpenFolderDoLimit 0
175 OpenFolderDoSave 0
176 OpenFolderRecurse 1
177 OpenFolderDoFind 0
178 OpenFolderToFind ""
179 OpenFolderDateID 0
180 OpenFolderAddPrefix 0
181 OpenFolderPrefix ""
182 CurrentDate ""
183 MaxWidth 0
184 BeforeToPlay "  -  "
185 BlackToPlay ""
186 WhiteToPlay ""
187 BlackPlayer ""
188 WhitePlayer ""
189 Player ""
190 TimeSpeed 2
191 Time_9_0 "1\t20\t1"
192 Time_9_1 "3\t20\t2"
193 Time_9_2 "5\t20\t3"
194 Time_9_3 "8\t20\t5"
195 Time_9_4 "15\t15\t5"
196 Time_13_0 "3\t20\t1"
197 Time_13_1 "5\t20\t2"
198 Time_13_2 "8\t20\t3"
199 Time_13_3 "15\t20\t5"
200 Time_13_4 "30\t15\t5"
201 Time_19_0 "5\t20\t1"
202 Time_19_1 "10\t20\t2"
203 Time_19_2 "20\t20\t3"
204 Time_19_3 "30\t20\t5"
205 Time_19_4 "60\t15\t5"
206 Rules "Simple"
207 RulesIndex -1
208 Players ""
209 HumanPlayer ""
210 HumanPlayers ""
211 HumanPlayersWithRank ""
212 Event ""
213 Events ""
214 Place ""
215 Places ""
216 NewGameColor 2
217 BoardSize 19
218 LadderBoardSize 9
219 Handicap 0
220 Komi "7.5"
221 EvenGameKomi "7.5"
222 AutoNewGame 1
223 NewGameChoice 1
224 PlayGame 1
225 ComputerTimeOnly 1
226 AddGameToColl 0
227 UseAutoMatch 1
228 PlayBlackIfEven 1
229 ShowPrisonerDiff 0
230 EngineLevel 3
231 EngineMSec 3500
232 ComputerMayResign 1
233 RepeatDelay 500
234 RepeatSlow 150
235 RepeatFast 75
236 RepeatNumSlow 10
237 AutoReplaySetting 1
238 AutoReplaySpeedSlow 10000
239 AutoReplaySpeedNormal 3000
240 AutoReplaySpeedFast 1000
241 AutoReplayFind 0
242 StopAtComment 0
243 SolutionSpeed 1000
244 FilterUpdateDelay 150
245 MoyoValue "0.333"
246 MarkBoardMode 0
247 MarkTerrMode 0
248 MarkLabelStart 65
249 FindPropID 0
250 FindString ""
251 CaseSensitive 0
252 FindOnMainLine 0
253 FindInVariations 0
254 FindWhereIsMain 1
255 FindFromNumber 1
256 FindToNumber 100
257 FindBranchFirst 0
258 FindInRange 0
259 FindAllGames 1
260 MatchEmphasis 0
261 FindDouble 1
262 FindMoveAnnoNext 0
263 FindRightMove 0
264 FindWrongMove 0
265 ConvertLabels 1
266 ConvertLabelsAuto 1
267 EditLabelsShowStones 1
268 MoreOptionsIndex 0
270 DialogScreenShots 0
271 TreeHeight 88
272 CommentHeight 88
273 VibrantBackground 1
274 WindowX computed
275 WindowY computed
276 WindowW computed
277 WindowH computed
278 MacSideBarWidth 50
279 MacNavigationHeight 36
280 MacTreeHeight 40
281 MacCommentHeight 30
282 MacCommentWidth 180
283 MacDividerHeight 4
284 MacGamesListWidth 450
285 MacPlayersListHeight 100
286 ShowPlayersList 0
287 ShowEngineToolbar 0
288 ShowStatusBar 0
289 MacBooksShowLibrary 1
290 AutoShowTimeToolbar 1
291 BoardOnLeft 0
292 PortraitDefault computed
293 ActiveOptionsTab 0
294 FileOpenFilterIndex 1
295 DeleteNodesIndex 0
296 InsertNodeIndex 0
297 DiagramIndex 0
298 DiagramSplitMoves 50
299 DiagramSplitDiagrams 6
300 DiagramAllGames 0
301 PropsFindNext 0
302 PropsAllGames 0
303 PropsAllProps 0
304 PropsFileSize 0
305 FilterAllProps 0
306 Annotators 0
307 ShowAnnotators 1
308 ShowDetails 0
314 AddToCollFile "/tmp/folians-test/resources/problems.sgf"
315 AddToCollName ""
316 AddToCollSource ""
317 AddToCollNewGame 0
318 AddToCollMark 0
319 AddToCollHotspot 0
320 WebsiteFolder ""
321 WebsiteVersion ""
322 WebsiteTMX ""
323 WebsiteFinal 1
324 CreateCollFile "/tmp/folians-test/resources/problems.sgf"
325 CreateCollName "F10000:Full:3:"
326 CreateCollFrom 5
327 CreateCollTo 200
328 AddColumnTag 0
329 TourneyProgram "Kirvano"
330 TourneyOpponent "GNU Go"
331 TourneyNumGames 100
332 TourneyTimeFactor "1.0"
333 TourneyStartPos ""
334 TourneyComment ""
335 TourneySwapColors 1
336 TurnOnProblemSolving 1
337 RandomOrder 0
338 RandomOrient 1
339 RandomColor 1
340 RandomChoice 1
341 RepeatProblems 1
342 HideRedDots 1
343 TriangleIsBad 0
344 DelayNoComment 250
345 DelayAtComment 2000
346 GuessRight 0
347 GuessWrong 0
348 GuessNear 0
349 GuessSoon 0
350 GuessMinus 0
351 GuessTotal 0
352 GuessCount 0
353 GuessShowCount 0
354 GuessShowPercent 1
355 GuessNearRadius 5
356 NumLongestMoves 10
357 ComputeOppTime 1
358 UseGoTools 1
359 SaveTactics 0
360 KeepTacticsTree 0
361 KeepOneMoveTree 0
362 KeepAllMoveTrees 0
363 CountUnsettled 0
364 OpenSGFFromWeb ""
365 PlayerUsesLibrary 1
366 LibShowTime 0
367 LibMinRank 0
368 LibSwapColorJoseki 1
369 LibSwapColorFuseki 0
370 LibShowColorSwap 1
371 LibFollowUpMoves 0
372 LibShowGoodBad 1
373 LibUseFilter 0
374 LibShowContext 0
375 LibSortByContext 0
376 LibHighConfidence 1
377 LibMaxTime "2.5"
378 ShowTreeInPortrait computed
379 ShowTreeInLandscape 0
380 ShowTreeInProblemSolve 0
381 ShowTreeInProblemReplay 1
382 TreeNumberMain 1
383 TreeNumberVariations 0
384 TreeShowCoords 0
385 TreeShowComments 1
386 TreeShowNodeNames 0
387 TreeShowHotspots 1
388 TreeShowLabels 1
389 TreeShowDiagrams 1
390 TreeShowFind 0
391 TreeCompress 1
392 TreeIconSize 14
393 TreeFontSize 12
394 ServerAutoRefresh 60
395 ServerAddTime 2
396 UpdateCheckLast 0
397 UpdateCheckDays 7
398 UpdateCheckAuto 1
404 GTPTimeout 5000
405 GTPSendCommandID 0
406 GTPDebug 0
407 GTPEngine0 ""
408 GTPEngine1 ""
409 GTPEngine2 ""
410 GTPEngine3 ""
411 GTPEngine4 ""
412 GTPEngine5 ""
413 GTPEngine6 ""
414 GTPEngine7 ""
415 GTPEngine8 ""
416 GTPEngine9 ""
417 GTPEngineForHint ""
418 GoServer0 server
419 GoServer1 server
420 GoServer2 ""
421 GoServer3 ""
422 GoServer4 ""
423 GoServer5 ""
424 GoServer6 ""
425 GoServer7 ""
426 GoServer8 ""
427 GoServer9 ""
428 FileHistory0 ""
429 FileHistory1 ""
430 FileHistory2 ""
431 FileHistory3 ""
432 FileHistory4 ""
433 FileHistory5 ""
434 FileHistory6 ""
435 FileHistory7 ""
436 FileHistory8 ""
437 UpdateAfterPriceChange 0
438 PromoteVariationToMain 1
439 HighlightGroups 0
440 HighlightSubgroups 0
)TABLE";

struct ExpectedRow {
    int index;
    std::string name;
    std::string def;  // the default token as written in the table
};

std::vector<ExpectedRow> ExpectedRows() {
    std::vector<ExpectedRow> rows;
    std::istringstream in(kExpectedTable);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        ExpectedRow row;
        fields >> row.index >> row.name;
        std::getline(fields >> std::ws, row.def);
        rows.push_back(row);
    }
    return rows;
}

// The text of a quoted default, with \t turned into TAB.
std::string Unquote(const std::string& token) {
    std::string inner = token.substr(1, token.size() - 2);
    std::string out;
    for (size_t i = 0; i < inner.size(); ++i) {
        if (inner[i] == '\\' && i + 1 < inner.size() && inner[i + 1] == 't') {
            out += '\t';
            ++i;
        } else {
            out += inner[i];
        }
    }
    return out;
}

// Hooks installed in start-up order, an Options object and a registry filled from the store.
class OptionsTest : public ::testing::Test {
  protected:
    void SetUp() override { Start(WindowRect{0, 0, 480, 320}, true); }
    void TearDown() override { Options::UnregisterAll(); }

    void Start(WindowRect window, bool withUI) {
        Options::UnregisterAll();
        ui.reset();
        system = std::make_unique<MemorySystemHooks>();
        files = std::make_unique<FakeFileHooks>();
        if (withUI) ui = std::make_unique<MemoryUIHooks>(window);
        options = std::make_unique<Options>();
        options->RegisterOptions();
    }

    // A second start of the program on the same settings store.
    void Restart() {
        Options::UnregisterAll();
        options->RegisterOptions();
    }

    std::unique_ptr<MemorySystemHooks> system;
    std::unique_ptr<FakeFileHooks> files;
    std::unique_ptr<MemoryUIHooks> ui;
    std::unique_ptr<Options> options;
};

// Records every notification it receives.
class RecordingObserver : public OptionsObserver {
  public:
    RecordingObserver(std::vector<std::string>& log, const char* tag) : log(log), tag(tag) {}
    void OptionChanged(int index) override { log.push_back(tag + std::to_string(index)); }
    std::vector<std::string>& log;
    std::string tag;
};

// --- Table --------------------------------------------------------------------------------------

TEST_F(OptionsTest, EveryRowRegisteredAtItsIndexWithNameAndDefault) {
    std::vector<ExpectedRow> rows = ExpectedRows();
    ASSERT_EQ(rows.size(), 430u);
    ASSERT_EQ(Options::NumOptions(), kLastOptionIndex + 1);
    int ints = 0, texts = 0;
    for (const ExpectedRow& row : rows) {
        SCOPED_TRACE("option " + std::to_string(row.index) + " " + row.name);
        EXPECT_FALSE(Options::IsPlaceholder(row.index));
        EXPECT_EQ(Str(Options::Name(row.index)), row.name);
        EXPECT_FALSE(Options::IsChanged(row.index));
        EXPECT_TRUE(Options::IsDefault(row.index));
        if (row.def[0] == '"' || row.def == "server") {
            ++texts;
            ASSERT_TRUE(Options::IsText(row.index));
            if (row.def[0] == '"') {
                EXPECT_EQ(Str(Options::GetText(row.index)), Unquote(row.def));
            }
        } else {
            ++ints;
            ASSERT_FALSE(Options::IsText(row.index));
            if (row.def != "computed") {
                EXPECT_EQ(Options::GetInt(row.index), std::stoi(row.def));
            }
        }
    }
    EXPECT_EQ(ints, 328);
    EXPECT_EQ(texts, 102);
    // Empty store: nothing is written by registration.
    EXPECT_TRUE(system->writes.empty());
}

TEST_F(OptionsTest, IndicesWithoutOptionAreInertPlaceholders) {
    const int gaps[] = {269, 309, 310, 311, 312, 313, 399, 400, 401, 402, 403};
    for (int index : gaps) {
        SCOPED_TRACE(index);
        EXPECT_TRUE(Options::IsPlaceholder(index));
        EXPECT_TRUE(Options::Name(index).IsEmpty());
    }
    // Options after the gaps are registered: the registration did not stop at 268.
    EXPECT_EQ(Str(Options::Name(440)), "HighlightSubgroups");
    EXPECT_EQ(Options::FindOption(String8("")), -1);
    // Saving and resetting never touch a placeholder's empty key.
    Options::SetInt(269, 5);
    options->SaveChanged();
    options->ResetAll();
    for (const std::string& key : system->writes) EXPECT_FALSE(key.empty());
    for (const std::string& key : system->removals) EXPECT_FALSE(key.empty());
}

// Regression: the registry kept its count past the Options object, so a second start of the
// core in one process failed every registration.
TEST_F(OptionsTest, ANewOptionsObjectRegistersAfresh) {
    Options::SetInt(19, 30);
    options.reset();
    EXPECT_EQ(Options::NumOptions(), 0);
    options = std::make_unique<Options>();
    EXPECT_EQ(Options::Get(), options.get());
    AlertQueue::Clear();
    options->RegisterOptions();
    EXPECT_EQ(Options::NumOptions(), kLastOptionIndex + 1);
    EXPECT_EQ(AlertQueue::Count(), 0);
    EXPECT_EQ(Options::GetInt(19), 20);  // never saved
}

TEST_F(OptionsTest, ComputedDefaultsFollowTheHost) {
    struct Case {
        WindowRect window;
        int portrait;
    } cases[] = {
        {{0, 0, 480, 320}, 0},    // the desktop default: landscape
        {{10, 20, 300, 400}, 1},  // 300 + 30 < 400
        {{0, 0, 100, 110}, 0},    // 100 + 10 is not below 110
        {{0, 0, 100, 111}, 1},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        Start(cases[i].window, true);
        EXPECT_EQ(Options::GetInt(274), cases[i].window.x);
        EXPECT_EQ(Options::GetInt(275), cases[i].window.y);
        EXPECT_EQ(Options::GetInt(276), cases[i].window.width);
        EXPECT_EQ(Options::GetInt(277), cases[i].window.height);
        EXPECT_EQ(Options::GetInt(292), cases[i].portrait);
        EXPECT_EQ(IsPortraitWindow(), cases[i].portrait == 1);
        EXPECT_EQ(ui->windowQueries, 3);  // once before 274, once before 292, once above
    }
    EXPECT_EQ(Options::GetInt(378), 1);
    system->hideTreeInPortrait = true;
    Restart();
    EXPECT_EQ(Options::GetInt(378), 0);
}

TEST_F(OptionsTest, HeadlessStartWithoutUIHooks) {
    Start(WindowRect{}, false);
    ASSERT_EQ(gUIHooks, nullptr);
    ASSERT_EQ(Options::NumOptions(), kLastOptionIndex + 1);
    EXPECT_EQ(Options::GetInt(274), 0);
    EXPECT_EQ(Options::GetInt(275), 0);
    EXPECT_EQ(Options::GetInt(276), 480);
    EXPECT_EQ(Options::GetInt(277), 320);
    EXPECT_EQ(Options::GetInt(292), 0);
    EXPECT_FALSE(IsPortraitWindow());
}

TEST_F(OptionsTest, StoredValuesAreReadAtRegistration) {
    system->textSettings["BookFontFace"] = "Noto Serif";
    system->intSettings["BookFontSize"] = 24;
    system->intSettings["WindowW"] = 1024;
    Restart();
    EXPECT_EQ(Str(Options::GetText(20)), "Noto Serif");
    EXPECT_EQ(Options::GetInt(19), 24);
    EXPECT_EQ(Options::GetInt(276), 1024);
    EXPECT_FALSE(Options::IsDefault(19));
    EXPECT_FALSE(Options::IsChanged(19));
}

// Regression: 217 and 218 shared the key "BoardSize", so a ladder game changed new games' size.
TEST_F(OptionsTest, LadderBoardSizeHasItsOwnKey) {
    EXPECT_EQ(Options::GetInt(kOptBoardSize), 19);
    EXPECT_EQ(Options::GetInt(kOptLadderBoardSize), 9);
    Options::SetInt(kOptLadderBoardSize, 13);
    options->SaveChanged();
    EXPECT_EQ(system->writes, std::vector<std::string>{"LadderBoardSize"});
    Restart();
    EXPECT_EQ(Options::GetInt(kOptBoardSize), 19);
    EXPECT_EQ(Options::GetInt(kOptLadderBoardSize), 13);
    // A value stored under the old shared key stays the size of new games only.
    system->intSettings.erase("LadderBoardSize");
    system->intSettings["BoardSize"] = 9;
    Restart();
    EXPECT_EQ(Options::GetInt(kOptBoardSize), 9);
    EXPECT_EQ(Options::GetInt(kOptLadderBoardSize), 9);
    EXPECT_EQ(Options::FindOption(String8("boardsize")), kOptBoardSize);
    EXPECT_EQ(Options::FindOption(String8("LADDERBOARDSIZE")), kOptLadderBoardSize);
    EXPECT_EQ(Options::FindOption(String8("NoSuchOption")), -1);
}

TEST_F(OptionsTest, ServerAndResourceDefaults) {
    String8 f[7];
    bool flag = true;
    ASSERT_TRUE(Options::GetServerFields(0, f[0], f[1], f[2], f[3], f[4], f[5], f[6], &flag));
    EXPECT_EQ(Str(f[0]), "IGS Guest");
    EXPECT_FALSE(f[1].IsEmpty());
    EXPECT_EQ(Str(f[2]), "7777");
    EXPECT_EQ(Str(f[3]), "guest");
    EXPECT_TRUE(f[4].IsEmpty());
    EXPECT_EQ(Str(f[5]), "shift_jis");
    EXPECT_TRUE(f[6].IsEmpty());
    EXPECT_FALSE(flag);
    flag = true;
    ASSERT_TRUE(Options::GetServerFields(1, f[0], f[1], f[2], f[3], f[4], f[5], f[6], &flag));
    EXPECT_EQ(Str(f[0]), "IGS");
    EXPECT_TRUE(f[3].IsEmpty());
    EXPECT_TRUE(f[4].IsEmpty());
    EXPECT_EQ(Str(f[5]), "shift_jis");
    EXPECT_TRUE(f[6].IsEmpty());
    EXPECT_FALSE(flag);
    EXPECT_FALSE(Options::GetServerFields(2, f[0], f[1], f[2], f[3], f[4], f[5], f[6], &flag));
    EXPECT_FALSE(Options::GetServerFields(10, f[0], f[1], f[2], f[3], f[4], f[5], f[6], &flag));
}

// --- Registration faults
// --------------------------------------------------------------------------

// Texts of the queued alerts, in order; empties the queue.
std::vector<std::string> DrainAlerts() {
    std::vector<std::string> texts;
    AlertRecord record;
    while (AlertQueue::TakeNext(record)) {
        texts.push_back(Str(record.text));
        AlertQueue::RemoveFirst();
    }
    return texts;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(OptionsTest, OutOfOrderRegistrationIsReportedAndDropped) {
    Options::UnregisterAll();
    AlertQueue::Clear();
    for (int i = 0; i < 4; ++i) Options::RegisterIntOption(i, "Probe", 0);
    Options::RegisterIntOption(5, "Skipped", 1);
    EXPECT_EQ(Options::NumOptions(), 4);
    Options::RegisterTextOption(3, "Again", String8("x"));
    EXPECT_EQ(Options::NumOptions(), 4);
    std::vector<std::string> alerts = DrainAlerts();
    ASSERT_EQ(alerts.size(), 2u);
    EXPECT_TRUE(EndsWith(alerts[0], ") Options::RegisterIntOption: MAX_NUM_OPTIONS too small"))
        << alerts[0];
    EXPECT_TRUE(EndsWith(alerts[1], ") Options::RegisterTextOption: MAX_NUM_OPTIONS too small"))
        << alerts[1];
}

TEST_F(OptionsTest, RegistryRefusesBeyondCapacity) {
    Options::UnregisterAll();
    AlertQueue::Clear();
    for (int i = 0; i < MAX_NUM_OPTIONS; ++i) Options::RegisterIntOption(i, "Fill", i);
    EXPECT_TRUE(DrainAlerts().empty());
    Options::RegisterIntOption(MAX_NUM_OPTIONS, "Overflow", 0);
    EXPECT_EQ(Options::NumOptions(), MAX_NUM_OPTIONS);
    EXPECT_EQ(DrainAlerts().size(), 1u);
}

// --- Setters, observers and saving
// ----------------------------------------------------------------

TEST_F(OptionsTest, SettingTheSameValueDoesNotNotify) {
    std::vector<std::string> log;
    RecordingObserver observer(log, "a");
    Options::SetInt(19, 20);
    Options::SetText(20, String8("Georgia"));
    Options::SetFromText(19, String8("20"));
    Options::SetReal(220, 1, 7.5);  // "7.5" already
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(Options::IsChanged(19));
    EXPECT_FALSE(Options::IsChanged(20));
    EXPECT_FALSE(Options::IsChanged(220));
    options->SaveChanged();
    EXPECT_TRUE(system->writes.empty());
    EXPECT_EQ(system->syncCount, 1);
}

TEST_F(OptionsTest, ObserversSeeTheNewValueNewestFirst) {
    std::vector<std::string> log;
    RecordingObserver older(log, "old");
    int seen = -1;
    struct Reader : OptionsObserver {
        int* seen;
        explicit Reader(int* seen) : seen(seen) {}
        void OptionChanged(int index) override {
            *seen = Options::GetInt(index) * 10 + (Options::IsChanged(index) ? 1 : 0);
        }
    } reader(&seen);
    RecordingObserver newer(log, "new");
    Options::SetInt(13, 17);
    EXPECT_EQ(log, (std::vector<std::string>{"new13", "old13"}));
    EXPECT_EQ(seen, 171);
    { RecordingObserver temporary(log, "tmp"); }
    log.clear();
    Options::SetInt(13, 18);
    EXPECT_EQ(log, (std::vector<std::string>{"new13", "old13"}));
}

TEST_F(OptionsTest, SetterInsideObserverRunsItsOwnPassFirst) {
    std::vector<std::string> log;
    RecordingObserver last(log, "last:");
    struct Chainer : OptionsObserver {
        std::vector<std::string>& log;
        explicit Chainer(std::vector<std::string>& log) : log(log) {}
        void OptionChanged(int index) override {
            log.push_back("chain:" + std::to_string(index));
            if (index == 53) Options::SetInt(54, Options::GetInt(53) + 1);
        }
    } chainer(log);
    RecordingObserver first(log, "first:");
    Options::SetInt(53, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"first:53", "chain:53", "first:54", "chain:54",
                                             "last:54", "last:53"}));
    EXPECT_EQ(Options::GetInt(54), 2);
    EXPECT_TRUE(Options::IsChanged(54));
}

TEST_F(OptionsTest, ObserverMayDestroyAnotherDuringThePass) {
    std::vector<std::string> log;
    auto victim = std::make_unique<RecordingObserver>(log, "victim");
    struct Killer : OptionsObserver {
        std::unique_ptr<RecordingObserver>* victim;
        explicit Killer(std::unique_ptr<RecordingObserver>* victim) : victim(victim) {}
        void OptionChanged(int) override { victim->reset(); }
    } killer(&victim);
    Options::SetInt(0, 1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(victim, nullptr);
}

TEST_F(OptionsTest, SaveChangedWritesExactlyTheChangedOptions) {
    Options::SetInt(19, 22);
    Options::SetInt(19, 26);  // changed twice: written once, last value
    Options::SetText(20, String8("Palatino"));
    Options::SetText(20, String8("Georgia"));  // changed back to the default: still written
    Options::SetInt(21, 3);                    // same value: not written
    Options::SetText(428, String8("/tmp/a.sgf"));
    options->SaveChanged();
    EXPECT_EQ(system->writes,
              (std::vector<std::string>{"BookFontSize", "BookFontFace", "FileHistory0"}));
    EXPECT_EQ(system->intSettings["BookFontSize"], 26);
    EXPECT_EQ(system->textSettings["BookFontFace"], "Georgia");
    EXPECT_EQ(system->syncCount, 1);
    EXPECT_FALSE(Options::IsChanged(19));
    // Nothing left to write.
    system->writes.clear();
    options->SaveChanged();
    EXPECT_TRUE(system->writes.empty());
    EXPECT_EQ(system->syncCount, 2);
}

TEST_F(OptionsTest, ResetAllKeepsCurrentDateAndMaxWidth) {
    Options::SetText(182, String8("2026-12-12"));
    Options::SetInt(183, 900);
    Options::SetInt(19, 30);
    Options::SetText(20, String8("Palatino"));
    options->SaveChanged();
    std::vector<std::string> log;
    RecordingObserver observer(log, "o");
    options->ResetAll();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Str(Options::GetText(182)), "2026-12-12");
    EXPECT_EQ(Options::GetInt(183), 900);
    EXPECT_EQ(Options::GetInt(19), 20);
    EXPECT_EQ(Str(Options::GetText(20)), "Georgia");
    EXPECT_EQ(Options::NumOptions(), kLastOptionIndex + 1);
    EXPECT_EQ(system->intSettings.count("BookFontSize"), 0u);
    EXPECT_EQ(system->textSettings.count("CurrentDate"), 1u);
    EXPECT_EQ(system->intSettings.count("MaxWidth"), 1u);
    for (int i = 0; i < Options::NumOptions(); ++i) EXPECT_FALSE(Options::IsChanged(i)) << i;
}

TEST_F(OptionsTest, ReloadEngineOptionsRereadsOnlyEngineRecords) {
    system->textSettings["GTPEngine3"] = "Engine\t--mode\tgtp";
    system->textSettings["GTPEngineForHint"] = "Hint";
    system->intSettings["BookFontSize"] = 40;
    Options::SetText(408, String8("unsaved"));
    std::vector<std::string> log;
    RecordingObserver observer(log, "o");
    Options::ReloadEngineOptions();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Str(Options::GetText(410)), "Engine\t--mode\tgtp");
    EXPECT_EQ(Str(Options::GetText(417)), "Hint");
    EXPECT_EQ(Str(Options::GetText(408)), "");
    EXPECT_FALSE(Options::IsChanged(408));
    EXPECT_EQ(Options::GetInt(19), 20);
}

// --- Editable text form
// ---------------------------------------------------------------------------

TEST_F(OptionsTest, EditableTextFormOfTextOptions) {
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"a\\tb", "a\tb"},   {"a\\tb\\tc", "a\tb\tc"},           {"\\t", "\t"},
        {"\\\\tx", "\\\tx"}, {"no pairs \\ t", "no pairs \\ t"}, {"", ""},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        Options::SetFromText(12, String8(cases[i].typed));
        EXPECT_EQ(Str(Options::GetText(12)), cases[i].stored);
        String8 shown("junk");
        ASSERT_TRUE(Options::GetValueAsText(12, shown));
        String8 again;
        Options::SetFromText(12, shown);
        EXPECT_EQ(Str(Options::GetText(12)), cases[i].stored);
    }
    String8 shown;
    Options::GetDefaultAsText(191, shown);
    EXPECT_EQ(Str(shown), "1\\t20\\t1");
}

TEST_F(OptionsTest, EditableTextFormOfIntOptions) {
    struct Case {
        const char* typed;
        int32_t value;
        const char* shown;
    } cases[] = {
        {" 42x", 42, "42"},   {"abc", 0, "0"}, {"-7", -7, "-7"},
        {"\t\v\f 9", 9, "9"}, {"", 0, "0"},    {"-0", 0, "0"},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        Options::SetFromText(13, String8(cases[i].typed));
        EXPECT_EQ(Options::GetInt(13), cases[i].value);
        String8 shown;
        ASSERT_TRUE(Options::GetValueAsText(13, shown));
        EXPECT_EQ(Str(shown), cases[i].shown);
    }
    String8 out("junk");
    EXPECT_FALSE(Options::GetValueAsText(-1, out));
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_FALSE(Options::GetValueAsText(kLastOptionIndex + 1, out));
    Options::GetDefaultAsText(kLastOptionIndex + 1, out);
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_FALSE(Options::IsDefault(-1));
}

TEST_F(OptionsTest, RealValues) {
    EXPECT_DOUBLE_EQ(Options::GetReal(220), 7.5);
    EXPECT_DOUBLE_EQ(Options::GetReal(245), 0.333);
    Options::SetReal(220, 1, 6.5);
    EXPECT_EQ(Str(Options::GetText(220)), "6.5");
    Options::SetReal(220, 2, 0.5);
    EXPECT_EQ(Str(Options::GetText(220)), "0.50");
    EXPECT_DOUBLE_EQ(Options::GetReal(220), 0.5);
    EXPECT_DOUBLE_EQ(Options::GetDefaultReal(220), 7.5);
    Options::SetText(220, String8("-0.5"));
    EXPECT_DOUBLE_EQ(Options::GetReal(220), -0.5);
}

}  // namespace
