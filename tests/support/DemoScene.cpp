#include "support/DemoScene.h"

#include <cmath>
#include <cstdio>

#include "platform/ImageSurface.h"
#include "platform/ViewImages.h"
#include "platform/ViewText.h"
#include "shell/NSUILabel.h"

namespace {

class Background : public NSUIView {
  public:
    using NSUIView::NSUIView;

  protected:
    void drawRect(Canvas& canvas, const ViewRect&) override {
        canvas.SetColor({0.96, 0.94, 0.88, 1});
        canvas.AddRect(bounds());
        canvas.Fill();
    }
};

// Records its mouse events and draws a coloured box with paths on it.
class Probe : public NSUIView {
  public:
    Probe(const char* name, const ViewRect& frame, CanvasColor color,
          std::vector<std::string>* log)
        : NSUIView(frame), m_name(name), m_color(color), m_log(log) {}

    void mouseDown(const MouseEvent& e) override {
        Record("down", e);
        if (onDown) onDown(*this);
    }
    void mouseDragged(const MouseEvent& e) override { Record("drag", e); }
    void mouseUp(const MouseEvent& e) override { Record("up", e); }

    std::function<void(NSUIView&)> onDown;  // empty: none

  protected:
    void drawRect(Canvas& canvas, const ViewRect&) override {
        const ViewRect b = bounds();
        canvas.SetColor(m_color);
        canvas.AddRect(b);
        canvas.Fill();
        canvas.SetColor({0.1, 0.1, 0.1, 1});
        canvas.SetLineWidth(2);
        canvas.Arc(b.midX(), b.midY(), std::min(b.width, b.height) / 3, 0, 2 * M_PI);
        canvas.Stroke();
        canvas.MoveTo(b.minX() + 4, b.maxY() - 4);
        canvas.CurveTo(b.midX(), b.minY(), b.midX(), b.maxY(), b.maxX() - 4, b.minY() + 4);
        canvas.Stroke();
        // A clipped triangle: only its part inside the clip shows.
        canvas.Save();
        canvas.AddRect({b.minX(), b.minY(), b.width / 2, b.height / 2});
        canvas.Clip();
        canvas.SetColor({0.2, 0.4, 0.9, 0.8});
        canvas.MoveTo(b.minX(), b.minY());
        canvas.LineTo(b.midX() + 10, b.minY());
        canvas.LineTo(b.minX(), b.midY() + 10);
        canvas.ClosePath();
        canvas.Fill();
        canvas.Restore();
    }

  private:
    void Record(const char* what, const MouseEvent& e) {
        if (m_log == nullptr) return;
        char line[160];
        std::snprintf(line, sizeof line, "%s %s %g,%g %x", m_name, what, std::round(e.location.x),
                      std::round(e.location.y), e.modifiers);
        m_log->push_back(line);
    }
    const char* m_name;
    CanvasColor m_color;
    std::vector<std::string>* m_log;
};

class ImageView : public NSUIView {
  public:
    using NSUIView::NSUIView;

  protected:
    void drawRect(Canvas& canvas, const ViewRect&) override {
        canvas.DrawImage("checker", bounds());
    }
};

class CentredText : public NSUIView {
  public:
    using NSUIView::NSUIView;

  protected:
    void drawRect(Canvas& canvas, const ViewRect&) override {
        canvas.SetColor({1, 1, 1, 1});
        canvas.AddRect(bounds());
        canvas.Fill();
        drawWithFontOfSizeCenteredInRect(canvas, "Go 47", bounds(), 20, OrangeColor(), true);
    }
};

}  // namespace

bool PrepareDemoImages(const std::string& folder) {
    std::string error;
    auto image = ImageSurface::Create(16, 16, error);
    if (!image) return false;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            image->canvas().SetColor((x + y) % 2 == 0 ? CanvasColor{0.1, 0.5, 0.2, 1}
                                                      : CanvasColor{0.9, 0.9, 0.2, 1});
            image->canvas().AddRect({x * 4.0, y * 4.0, 4, 4});
            image->canvas().Fill();
        }
    }
    if (!image->WritePng(folder + "/checker.png", error)) return false;
    SetViewImageFolder(folder);
    return true;
}

void BuildDemoScene(ViewWindow& window, std::vector<std::string>* log,
                    std::function<void(NSUIView& anchor)> anchorDown) {
    View* root = window.setRootView(
        std::make_unique<Background>(ViewRect{0, 0, kDemoWidth, kDemoHeight}));
    root->addSubview(std::make_unique<Probe>("left", ViewRect{10, 10, 140, 100},
                                             CanvasColor{0.85, 0.55, 0.45, 1}, log));
    root->addSubview(std::make_unique<Probe>("right", ViewRect{170, 10, 140, 100},
                                             CanvasColor{0.55, 0.75, 0.55, 1}, log));
    root->addSubview(std::make_unique<ImageView>(ViewRect{10, 120, 64, 64}));
    auto label = std::make_unique<NSUILabel>(ViewRect{84, 120, 110, 24});
    label->setText("Folians");
    label->setFontSize(16, false);
    root->addSubview(std::move(label));
    root->addSubview(std::make_unique<CentredText>(ViewRect{84, 150, 110, 40}));
    auto anchor = std::make_unique<Probe>("anchor", kDemoAnchor, CanvasColor{0.6, 0.6, 0.85, 1}, log);
    anchor->onDown = std::move(anchorDown);
    root->addSubview(std::move(anchor));
}
