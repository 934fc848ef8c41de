// Real games of the goban-original-games package that the shell tests open and play through
// (the tests skip when the package is missing).
#pragma once

// 294 moves on one line, no variations.
inline constexpr const char* kRealGame = "/usr/share/goban/Hon-45-1.sgf";
// 253 moves, a comment at the end.
inline constexpr const char* kCommentedGame = "/usr/share/goban/Hon-62-3.sgf";
