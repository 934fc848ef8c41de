// The game information a root holds in a fixed order (the order the writer puts it in), and
// which properties gather several values or compose a value of two parts.
#pragma once

#include <string_view>

#include "tree/PropertyIds.h"

// True for the identifier of a game-information member of the root (GM, FF, SZ, AP, ...).
bool IsRootMemberIdent(std::string_view ident);
// The same by property number.
bool IsRootMember(PropID id);
// The members in writing order: RootMemberIdent(0) .. RootMemberIdent(RootMemberCount() - 1).
int RootMemberCount();
const char* RootMemberIdent(int index);
// True when values of id accumulate in one property (point lists, text lists, unknown ids).
bool IsListKind(PropID id);
// True when a value of id is composed of a head and a text after the first ':' (labels,
// figures), so that a ':' in the text is written escaped.
bool IsComposedTextKind(PropID id);
// The class of the properties of id, by number, for readers that make many of them: a point
// list whose values are points (a ListProperty, not of pairs); a plain text (a TextProperty
// itself, which takes its value as UTF-8 text); a text (a TextProperty or a class of its).
bool IsPointListKind(PropID id);
bool IsPlainTextKind(PropID id);
bool IsTextKind(PropID id);
