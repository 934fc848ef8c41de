// BookDownloadView: a view with the operations of a download-progress display; it shows
// nothing and its operations do nothing.
#pragma once

#include <cstdint>

#include "shell/NSUIView.h"

class BookDownloadView : public NSUIView {
  public:
    using NSUIView::NSUIView;
    void StartShowingText(int32_t) {}
    void SetProgress(float) {}
};
