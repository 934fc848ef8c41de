// FlowPara: construction, the defaults of each level, spacing, and the numbers the layout
// receives.
#include "book/FlowPara.h"

#include <algorithm>
#include <cmath>

#include "book/BookElementType.h"

namespace {

// Defaults of levels 1..7; index 0 serves level 0 and every level outside 1..7.
struct LevelDefaults {
    int align;
    double scale;
    int spaceBefore;
    int spaceAfter;
};
constexpr LevelDefaults kLevels[8] = {
    {0, 1.0, 8, 8},     // text
    {1, 1.65, 0, 12},   // h1
    {1, 1.3, 12, 8},    // h2
    {0, 1.05, 16, 4},   // h3
    {0, 1.0, 16, 4},    // h4
    {0, 1.0, 12, 4},    // h5
    {1, 1.3, 14, 16},   // s1
    {1, 1.22, 12, 12},  // s2
};

const LevelDefaults& DefaultsOf(int level) {
    return kLevels[level >= 1 && level <= 7 ? level : 0];
}

// A level's spacing v made compact: headings keep their first 4 and half the rest, text 4.
int Compact(int level, int v) {
    return level >= 1 && level <= 7 ? (v - 4) / 2 + 4 : 4;
}

}  // namespace

FlowPara::FlowPara() : Flow(bookelem::p) {}

FlowPara::FlowPara(const FlowPara& other)
    : Flow(other),
      text(other.text),
      paragraph(other.paragraph),
      align(other.align),
      level(other.level),
      styleGiven(other.styleGiven),
      style(other.style),
      firstIndent(other.firstIndent),
      restIndent(other.restIndent),
      rightIndent(other.rightIndent),
      spaceBefore(other.spaceBefore),
      spaceAfter(other.spaceAfter),
      paraSpacing(other.paraSpacing),
      chapterParaSpacing(other.chapterParaSpacing),
      columnBreak(other.columnBreak),
      pageBreak(other.pageBreak),
      lineBreak(other.lineBreak),
      keepWithNext(other.keepWithNext),
      box(other.box),
      hint(other.hint),
      note(other.note),
      errorParagraph(other.errorParagraph),
      joinable(other.joinable),
      runningHead(other.runningHead),
      live(other.live),
      storeLink(other.storeLink),
      scale(other.scale),
      href(other.href),
      ref(other.ref),
      diagram(other.diagram) {}

Flow* FlowPara::Clone() const {
    return new FlowPara(*this);
}

int FlowPara::LevelOfElementType(int type) {
    return type >= bookelem::h1 && type <= bookelem::s2 ? type - bookelem::h1 + 1 : 0;
}

int FlowPara::ElementTypeOfLevel(int level) {
    return level >= 1 && level <= 7 ? bookelem::h1 + level - 1 : bookelem::p;
}

double FlowPara::DefaultScale() const {
    return DefaultsOf(level).scale;
}

int FlowPara::DefaultAlign() const {
    return DefaultsOf(level).align;
}

void FlowPara::DefaultBreakText(String8& out) const {
    out = DefaultPageBreak() ? "page" : DefaultColumnBreak() ? "column" : "";
}

int FlowPara::DefaultSpaceBefore(bool compact) const {
    const int v = DefaultsOf(level).spaceBefore;
    return compact ? Compact(level, v) : v;
}

int FlowPara::DefaultSpaceAfter(bool compact) const {
    const int v = DefaultsOf(level).spaceAfter;
    return compact ? Compact(level, v) : v;
}

int FlowPara::SpaceBefore(bool compact) const {
    int v;
    if (spaceBefore >= 0) {
        v = spaceBefore;
    } else if (chapterParaSpacing >= 0) {
        v = chapterParaSpacing;
    } else if (style == kStyleHanging) {
        v = 2;
    } else if (style == kStyleBullet) {
        v = 5;
    } else {
        v = DefaultSpaceBefore(compact);
    }
    return std::min(v, kMaxLayoutSpacing);
}

int FlowPara::SpaceAfter(bool compact) const {
    int v;
    if (spaceAfter >= 0) {
        v = spaceAfter;
    } else if (chapterParaSpacing >= 0) {
        v = chapterParaSpacing;
    } else if (style == kStyleHanging || style == kStyleBullet) {
        v = 2;
    } else {
        v = DefaultSpaceAfter(compact);
    }
    return std::min(v, kMaxLayoutSpacing);
}

void FlowPara::SetLevel(int newLevel) {
    level = newLevel;
    ResetHeadingDefaults();
    pageBreak = DefaultPageBreak();
    columnBreak = DefaultColumnBreak();
    align = DefaultAlign();
}

void FlowPara::ResetHeadingDefaults() {
    keepWithNext = DefaultKeepWithNext();
    spaceBefore = -1;
    spaceAfter = -1;
}

double FlowPara::LayoutScale() const {
    const double fallback = DefaultScale();
    return LayoutScaleOf(scale == 0 ? fallback : scale, fallback);
}

int FlowPara::LayoutIndent(int indent) {
    return std::clamp(indent, 0, kMaxLayoutIndent);
}

double FlowPara::LayoutScaleOf(double value, double fallback) {
    if (!std::isfinite(value) || value <= 0) value = fallback;
    return std::clamp(value, kMinLayoutScale, kMaxLayoutScale);
}
