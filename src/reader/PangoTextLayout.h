// PangoTextLayout: the book layout that measures real text with pango and cairo on the
// private DejaVu fonts (PangoFonts), keeping the layouts of the last few paragraphs on each thread.
// The reader's text engine grows from this class.
#pragma once

#include "book/MeasuringLayout.h"
#include "reader/PangoLineSetter.h"

class PangoTextLayout : public MeasuringLayout {
  public:
    PangoTextLayout() : MeasuringLayout(m_pangoSetter) {}

    // Whether the fonts exist; without them every text measures 0 and is dropped.
    static bool Available() { return PangoLineSetter::Available(); }
    // A run starts: this thread's paragraph layouts of an earlier run are let go.
    void OnPagesStart() override { PangoLineSetter::BeginRun(); }
    // The caption as its view draws it (TgCaptionView::measureCaption): the whole width, the
    // text height with the space above it, rounded up.
    void MeasureCaption(BookBlockWithCaption* block, const FolianFormat& format, int* width,
                        int* height) override;

  private:
    PangoLineSetter m_pangoSetter;  // keeps its layouts per thread
};
