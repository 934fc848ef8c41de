// FolianFormat: value semantics, the font menu and the column geometry of the strip of pages.
#include "book/FolianFormat.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "foundation/StringIds.h"
#include "foundation/TextModule.h"

namespace {

// The font menu in menu order and the PostScript name of each entry (null: the text itself).
struct FontMenuEntry {
    int stringId;
    const char* postScriptName;
};
constexpr FontMenuEntry kFontMenu[] = {
    {kStrFontMenuBaskerville, nullptr},  {kStrFontMenuHoefler, "HoeflerText-Regular"},
    {kStrFontMenuGeorgia, nullptr},      {kStrFontMenuHelvetica, nullptr},
    {kStrFontMenuPalatino, "Palatino-Roman"}, {kStrFontMenuTimes, "Times New Roman"},
    {kStrFontMenuVerdana, nullptr},      {kStrFontMenuCochin, nullptr},
    {kStrFontMenuIowan, "IowanOldStyle-Roman"}, {kStrFontMenuGillSans, "GillSans"},
};

}  // namespace

void FolianFormat::Swap(FolianFormat& other) {
    std::swap(*this, other);
}

bool FolianFormat::operator==(const FolianFormat& o) const {
    return width == o.width && height == o.height && top == o.top && columns == o.columns &&
           fontSize == o.fontSize && fontName == o.fontName && languages == o.languages &&
           margin == o.margin && topMargin == o.topMargin && textInset == o.textInset &&
           spacing == o.spacing && figureSpacing == o.figureSpacing &&
           smallScreen == o.smallScreen && forPrint == o.forPrint &&
           showHeader == o.showHeader && showFooter == o.showFooter &&
           headerHeight == o.headerHeight && footerHeight == o.footerHeight;
}

void FolianFormat::Clear() {
    *this = FolianFormat();
    showHeader = false;
    showFooter = false;
}

void FolianFormat::SetColumns(int n) { columns = std::clamp(n, 1, 6); }

void FolianFormat::SetFontByMenuId(const String8& menuText) {
    fontName = menuText;
    for (const FontMenuEntry& entry : kFontMenu) {
        const String8& shown = Translate(entry.stringId);
        // Without translations every entry is empty; an empty text names no entry.
        if (shown.Length() == 0 || shown.CompareNoCase(menuText) != 0) continue;
        if (entry.postScriptName) fontName = entry.postScriptName;
        return;
    }
}

KvRect FolianFormat::ColumnRect(int n) const {
    const int64_t textTop = int64_t{topMargin} + (showHeader ? headerHeight : 0);
    const int64_t textBottom = showFooter ? int64_t{topMargin} / 3 + footerHeight : topMargin;
    KvRect r;
    r.y = ClampToInt(textTop);
    r.h = ClampToInt(int64_t{height} - textTop - textBottom);
    if (columns < 2) {
        r.x = margin;
        r.w = ClampToInt(int64_t{width} - 2 * int64_t{margin});
        return r;
    }
    r.w = ColumnWidth();
    int64_t x = int64_t{margin} + int64_t{width} * (n / columns);
    if (n % columns != 0) x += int64_t{width} * (n % columns) / columns;
    r.x = ClampToInt(x);
    return r;
}

int FolianFormat::ColumnWidth(int* remainder) const {
    const int64_t textWidth = int64_t{width} - 2 * int64_t{margin};
    if (columns < 2) {
        if (remainder) *remainder = ClampToInt(2 * int64_t{margin});
        return ClampToInt(textWidth);
    }
    const int64_t shared = textWidth - int64_t{columns - 1} * 2 * margin;
    if (remainder) *remainder = ClampToInt(shared % columns);
    return ClampToInt(shared / columns);
}

double FolianFormat::FooterFontSize() const { return std::min(fontSize * 0.75, 18.0); }

int FolianFormat::FooterTapHeight() const { return std::max(footerHeight, 36); }
