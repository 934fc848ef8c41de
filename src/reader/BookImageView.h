// BookImageView: a picture of a book page (an image block or the image leading a bullet
// paragraph), drawn scaled into the view from a copy made once per size (ScaledImages); nothing
// when the picture is missing.
#pragma once

#include <memory>

#include "platform/ImageDecoder.h"
#include "shell/NSUIView.h"

class BookImageView : public NSUIView {
  public:
    BookImageView(const ViewRect& frame, std::shared_ptr<const DecodedImage> image)
        : NSUIView(frame), m_image(std::move(image)) {}
    void drawRect(Canvas& canvas, const ViewRect& dirty) override;
    const std::shared_ptr<const DecodedImage>& image() const { return m_image; }

  private:
    std::shared_ptr<const DecodedImage> m_image;  // null: nothing shown
};
