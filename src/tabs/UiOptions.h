// Option indices the user-interface core reads (the names are the settings keys).
#pragma once

enum UiOptionIndex : int {
    kOptSoundEffects = 53,
    kOptSoundPlayMove = 54,
    kOptSoundReplayMove = 55,
    kOptShowGamesList = 73,
    kOptShowComments = 74,
    kOptShowEndOfGame = 76,
    kOptWarnNumberAllMoves = 109,
    kOptLanguage = 164,
    kOptAutoReplaySetting = 237,
    kOptAutoReplaySpeedSlow = 238,  // 239 normal and 240 fast follow: 238 + speed index
    kOptAutoReplayFind = 241,
    kOptStopAtComment = 242,
    kOptSolutionSpeed = 243,
    kOptMarkBoardMode = 246,
    kOptMarkTerrMode = 247,
    kOptConvertLabels = 265,
    kOptConvertLabelsAuto = 266,
    kOptMacTreeHeight = 280,
    kOptMacGamesListWidth = 284,
    kOptShowPlayersList = 286,
    kOptRandomChoice = 340,
    kOptShowTreeInLandscape = 379,
    kOptTreeCompress = 391,
    kOptTreeIconSize = 392,
};
