#include "platform/ViewRectReport.h"

#include <cmath>
#include <cstdlib>
#include <map>

#include "foundation/ReplacementFile.h"
#include "foundation/String8.h"
#include "platform/View.h"
#include "platform/ViewWindow.h"

namespace {

void AppendNumber(std::string& out, double value) {
    out += ' ';
    out += std::to_string(static_cast<long>(std::lround(value)));
}

void Walk(const View& view, ViewReport& report) {
    if (view.isHidden()) return;
    view.reportRects(report);
    for (const View* sub : view.subviews()) Walk(*sub, report);
}

// The blocks of the windows shown, in the order of their keys.
std::map<const void*, std::string>& Blocks() {
    static std::map<const void*, std::string> blocks;
    return blocks;
}

// The file does not hold the blocks: the last write failed and is tried again on the next.
bool& Behind() {
    static bool behind = false;
    return behind;
}

// The report is read by a program polling it while this one runs: it is replaced whole, so a
// reader never meets half of it, but not synced to the disk. Nothing needs it after a crash,
// and a sync at each change held the window's thread for milliseconds (tens on a busy disk),
// in front of the keys and frames the reader of the report times.
bool WriteBlocks(const std::string& path) {
    std::string all;
    for (const auto& [key, block] : Blocks()) all += block;
    Behind() =
        !ReplacementFile::WriteWhole(String8(path.c_str()), all, ReplacementFile::Sync::kNone);
    return !Behind();
}

}  // namespace

void ViewReport::Add(const View& view, const ViewRect& rect, std::string_view kind,
                     std::string_view fields) {
    ViewRect r = view.convertRectToView(rect, nullptr);
    r.x += m_area.x;
    r.y += m_area.y;
    if (!r.Intersects(m_area)) return;
    m_text += kind;
    AppendNumber(m_text, r.x);
    AppendNumber(m_text, r.y);
    AppendNumber(m_text, r.width);
    AppendNumber(m_text, r.height);
    if (!fields.empty()) {
        m_text += ' ';
        m_text += fields;
    }
    m_text += '\n';
}

void ViewReport::Add(const View& view, std::string_view kind, std::string_view fields) {
    Add(view, view.bounds(), kind, fields);
}

std::string ViewReport::Quote(std::string_view text, size_t maxBytes) {
    if (text.size() > maxBytes) {
        size_t cut = maxBytes;
        // Not inside a UTF-8 sequence: continuation bytes are 10xxxxxx.
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        text = text.substr(0, cut);
    }
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n' || c == '\r') {
            out += "\\n";
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

namespace viewrectreport {

std::string Path() {
    const char* path = std::getenv("FOLIANS_VIEW_RECTS");
    return path != nullptr ? std::string(path) : std::string();
}

std::string Describe(const View& root, const ViewRect& area, std::string_view title) {
    std::string block = "window";
    AppendNumber(block, area.x);
    AppendNumber(block, area.y);
    AppendNumber(block, area.width);
    AppendNumber(block, area.height);
    block += " title=" + ViewReport::Quote(title) + "\n";
    ViewReport report(area);
    Walk(root, report);
    // The view Tab stopped at, last.
    if (const ViewWindow* window = root.window(); window != nullptr && window->keyFocus() != nullptr)
        report.Add(*window->keyFocus(), "keyfocus", "");
    return block + report.Text();
}

bool Update(const std::string& path, const void* key, const std::string& block) {
    std::string& kept = Blocks()[key];
    if (kept == block && !Behind()) return true;
    kept = block;
    return WriteBlocks(path);
}

bool Remove(const std::string& path, const void* key) {
    if (Blocks().erase(key) == 0 && !Behind()) return true;
    return WriteBlocks(path);
}

}  // namespace viewrectreport
