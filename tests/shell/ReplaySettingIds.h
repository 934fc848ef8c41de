// The ids of the replay, figure, scoring, readout and setting commands with the class and flag
// word each builds; shared by their factory test and the factory's unknown-id test.
#pragma once

#include <cstdint>
#include <vector>

struct ReplaySettingId {
    int id;
    const char* name;
    uint32_t flags;
};

inline const std::vector<ReplaySettingId> kReplaySettingIds = {
    {4162, "AutoReplayCmd", 0x60},        {4163, "AutoSpeedCmd", 0x60},
    {4164, "AutoSpeedCmd", 0x60},         {4165, "AutoSpeedCmd", 0x60},
    {4166, "AutoSpeedCmd", 0x60},         {4167, "AutoSpeedCmd", 0x60},
    {4975, "ShowPlayerNamesCmd", 0x48},   {4230, "NewDiagramCmd", 0x00},
    {4231, "AdjustDiagramCmd", 0x20},     {4232, "AdjustDiagramCmd", 0x20},
    {4233, "AdjustDiagramCmd", 0x20},     {4234, "AdjustDiagramCmd", 0x20},
    {4235, "FindDiagramCmd", 0x00},       {4236, "FindDiagramCmd", 0x00},
    {4627, "ScoringDoneCmd", 0x20},       {4628, "ScoringUndoCmd", 0x20},
    {4173, "MoveNumberReadoutCmd", 0x80}, {4933, "ToolbarTitleGamesCmd", 0x80},
    {4946, "ToolbarTitleGamesCmd", 0x80}, {4934, "ToolbarTitlePlayersCmd", 0x80},
    {4947, "ToolbarTitlePlayersCmd", 0x80}, {4935, "ToolbarTitleFilesCmd", 0x80},
    {4948, "ToolbarTitleFilesCmd", 0x80}, {4962, "ToolbarTitleFilesCmd", 0x80},
    {4395, "GuessStatCmd", 0x80},         {4396, "GuessStatCmd", 0x80},
    {4397, "GuessStatCmd", 0x80},         {4398, "GuessStatCmd", 0x80},
    {4936, "GuessStatCmd", 0x80},         {4937, "GuessStatCmd", 0x80},
    {4938, "GuessStatCmd", 0x80},         {4939, "GuessStatCmd", 0x80},
    {4280, "PrisonersCmd", 0x80},         {4944, "PrisonersCmd", 0x80},
    {4281, "PrisonersCmd", 0x80},         {4945, "PrisonersCmd", 0x80},
    {4940, "PlayerNameCmd", 0xC0},        {4941, "PlayerNameCmd", 0xC0},
    {4209, "SearchStatCmd", 0x80},        {4210, "SearchTimeCmd", 0x80},
    {375, "EngineSpeedCmd", 0x08},        {434, "EngineSpeedCmd", 0x08},
    {380, "BookFontFaceCmd", 0xC8},       {381, "BookFontFaceCmd", 0xC8},
    {382, "BookFontFaceCmd", 0xC8},       {383, "BookFontFaceCmd", 0xC8},
    {384, "BookFontFaceCmd", 0xC8},       {385, "BookFontFaceCmd", 0xC8},
    {386, "BookFontFaceCmd", 0xC8},       {387, "BookFontFaceCmd", 0xC8},
    {388, "BookFontFaceCmd", 0xC8},       {389, "BookFontFaceCmd", 0xC8},
    {390, "BookFontFaceCmd", 0xC8},       {480, "BookLanguageCmd", 0x68},
    {481, "BookLanguageCmd", 0x68},       {482, "BookLanguageCmd", 0x68},
    {483, "BookLanguageCmd", 0x68},       {484, "BookLanguageCmd", 0x68},
    {487, "BookLanguageCmd", 0x68},       {488, "BookLanguageCmd", 0x68},
    {489, "BookLanguageCmd", 0x68},       {490, "BookLanguageCmd", 0x68},
    {3554, "BookLanguageCmd", 0x68},      {3565, "BookLanguageCmd", 0x68},
    {3568, "BookLanguageCmd", 0x68},      {3577, "BookLanguageCmd", 0x68},
    {4823, "LanguageNamesCmd", 0x08},     {4894, "FigureSplitCmd", 0x08},
    {325, "DefaultEncodingCmd", 0x48},    {367, "DefaultEncodingCmd", 0x48},
    {4991, "StoneQualityToggleCmd", 0x48}, {4992, "BoardQualityToggleCmd", 0x48},
    {34, "NewGameSwapSidesCmd", 0x08},    {39, "NewGameBoardSizeCmd", 0x08},
    {40, "NewGameHandicapCmd", 0x08},     {3405, "NewGameRulesCmd", 0x08},
    {3387, "NewGameEventCmd", 0x08},      {3390, "NewGamePlaceCmd", 0x08},
    {4204, "LaunchUrlCmd", 0x08},         {4325, "LaunchUrlCmd", 0x08},
    {4601, "LaunchUrlCmd", 0x08},         {4606, "LaunchUrlCmd", 0x08},
    {4821, "LaunchUrlCmd", 0x08},         {98, "TutorialCmd", 0x08},
    {368, "BoardDisplayCmd", 0x08},       {369, "MoveInputCmd", 0x08},
    {370, "ProblemSettingsCmd", 0x08},    {17, "AnnotatedGamesCmd", 0x08},
    {18, "AnnotatedGamesCmd", 0x08},      {304, "AnnotatedGamesCmd", 0x08},
    {3208, "AnnotatedGamesCmd", 0x08},    {99, "ProgramHelpCmd", 0x08},
    {356, "FoliansCmd", 0x08},
};
