// Element types of book source text: the tag written after "::", whether the element may hold a
// body (its "value"), and the empty lines a writer puts before it.
#pragma once

class String8;

namespace bookelem {
constexpr int none = 0;  // only in a cleared element
constexpr int book = 1;
constexpr int chapter = 2;
constexpr int go = 3;
constexpr int p = 4;
constexpr int h1 = 5;
constexpr int h2 = 6;
constexpr int h3 = 7;
constexpr int h4 = 8;
constexpr int h5 = 9;
constexpr int s1 = 10;
constexpr int s2 = 11;
constexpr int fig = 12;
constexpr int dia = 13;
constexpr int var = 14;
constexpr int prb = 15;
constexpr int img = 16;
constexpr int buy = 17;
constexpr int include = 18;
constexpr int a = 19;
constexpr int c = 20;
constexpr int last = 20;
}  // namespace bookelem

// The type of a tag by exact, case-sensitive comparison; 0 for anything else.
int ElementTypeOfName(const String8& tag);
// The tag of type; the shared empty text for 0 and numbers outside 1..20.
const String8& ElementNameOfType(int type);
// Paragraph kinds: p, h1..h5, s1, s2.
inline bool IsParagraphType(int type) {
    return type >= bookelem::p && type <= bookelem::s2;
}
// Diagrams: fig, dia, var, prb.
inline bool IsDiagramType(int type) {
    return type >= bookelem::fig && type <= bookelem::prb;
}
// Whether the element may hold a body: the paragraph kinds, prb and c.
inline bool IsValueType(int type) {
    return IsParagraphType(type) || type == bookelem::prb || type == bookelem::c;
}
// Empty lines a writer puts before the element beyond the one that separates every element:
// 2 for a chapter, 1 for headings and includes, 0 otherwise.
int ExtraBlankLinesBefore(int type);
