// A popover host for tests: records each popover shown (view, rectangle, edge) and each close,
// and lets a test close one as a click outside would.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/CgPopovers.h"

class RecordingPopoverHost : public PopoverHost {
  public:
    struct Shown {
        View* view;
        ViewRect rect;
        PopoverEdge edge;
        bool animated;
        bool open = true;
        std::function<void()> closed;
    };

    class Surface : public PopoverSurface {
      public:
        Surface(RecordingPopoverHost& host, size_t index) : m_host(host), m_index(index) {}
        ~Surface() override { m_host.log.push_back("release " + std::to_string(m_index)); }
        void Close(bool animated) override {
            if (!m_host.shown[m_index].open) return;
            m_host.shown[m_index].open = false;
            m_host.log.push_back("close " + std::to_string(m_index));
        }
        bool IsOpen() const override { return m_host.shown[m_index].open; }

      private:
        RecordingPopoverHost& m_host;
        size_t m_index;
    };

    std::unique_ptr<PopoverSurface> Show(View&, View& view, const ViewRect& rect, PopoverEdge edge,
                                         bool animated, std::function<void()> closed) override {
        shown.push_back(Shown{&view, rect, edge, animated, true, std::move(closed)});
        log.push_back("show " + std::to_string(shown.size() - 1));
        return std::make_unique<Surface>(*this, shown.size() - 1);
    }

    // The user clicks outside popover index: it closes and reports it.
    void ClickOutside(size_t index) {
        if (!shown[index].open) return;
        shown[index].open = false;
        log.push_back("outside " + std::to_string(index));
        shown[index].closed();
    }
    int OpenCount() const {
        int open = 0;
        for (const Shown& s : shown) open += s.open;
        return open;
    }

    std::vector<Shown> shown;
    std::vector<std::string> log;
};
