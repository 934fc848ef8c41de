// A canvas for tests that records every call as one line of text ("fill", "text 'Hi' at 10,20")
// and measures text with a fixed advance: each byte is 0.6 of the font size wide, a line is 1.2
// of it high, the ascent 0.9 and the cap height 0.7 of it.
#pragma once

#include <string>
#include <vector>

#include "platform/Canvas.h"

class RecordingCanvas : public Canvas {
  public:
    void Save() override { Log("save"); }
    void Restore() override { Log("restore"); }
    void Translate(double dx, double dy) override { Log("translate " + Pair(dx, dy)); }
    void Scale(double sx, double sy) override { Log("scale " + Pair(sx, sy)); }
    void MoveTo(double x, double y) override { Log("move " + Pair(x, y)); }
    void LineTo(double x, double y) override { Log("line " + Pair(x, y)); }
    void CurveTo(double, double, double, double, double x, double y) override {
        Log("curve " + Pair(x, y));
    }
    void Arc(double cx, double cy, double radius, double, double) override {
        Log("arc " + Pair(cx, cy) + " r" + Num(radius));
    }
    void AddRect(const ViewRect& rect) override { Log("rect " + Rect(rect)); }
    void ClosePath() override { Log("close"); }
    void SetColor(const CanvasColor&) override { Log("color"); }
    void SetRadialGradient(ViewPoint start, double startRadius, ViewPoint end, double endRadius,
                           const std::vector<GradientStop>& stops) override {
        Log("gradient " + Pair(start.x, start.y) + " r" + Num(startRadius) + " " +
            Pair(end.x, end.y) + " r" + Num(endRadius) + " stops " + std::to_string(stops.size()));
    }
    void SetLineWidth(double width) override { Log("width " + Num(width)); }
    void SetLineCap(LineCap cap) override { Log("cap " + std::to_string(static_cast<int>(cap))); }
    void SetLineJoin(LineJoin join) override {
        Log("join " + std::to_string(static_cast<int>(join)));
    }
    void Fill() override { Log("fill"); }
    void Stroke() override { Log("stroke"); }
    void Clip() override { Log("clip"); }
    bool DrawImage(const std::string& name, const ViewRect& rect) override {
        Log("image " + name + " " + Rect(rect));
        return true;
    }
    void DrawText(const std::string& text, const ViewRect& rect, const FontSpec&,
                  const CanvasColor&, TextAlignment) override {
        Log("text '" + text + "' " + Rect(rect));
    }
    ViewSize MeasureText(const std::string& text, const FontSpec& font) override {
        return ViewSize{0.6 * font.size * static_cast<double>(text.size()), 1.2 * font.size};
    }
    FontMetrics MetricsOf(const FontSpec& font) override {
        return FontMetrics{0.9 * font.size, 0.3 * font.size, 0.7 * font.size};
    }

    // The calls that contain part.
    std::vector<std::string> Matching(const std::string& part) const {
        std::vector<std::string> out;
        for (const std::string& call : calls) {
            if (call.find(part) != std::string::npos) out.push_back(call);
        }
        return out;
    }

    std::vector<std::string> calls;  // in order

    // A number as the calls show it: six decimals at most, trailing zeros dropped.
    static std::string Num(double v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

  private:
    void Log(std::string call) { calls.push_back(std::move(call)); }
    static std::string Pair(double x, double y) { return Num(x) + "," + Num(y); }
    static std::string Rect(const ViewRect& r) {
        return Pair(r.x, r.y) + " " + Num(r.width) + "x" + Num(r.height);
    }
};
