// Image: construction, copying and exchange.
#include "book/Image.h"

#include <utility>

Image::Image()
    : m_scale(1.0), m_border(true), m_shadow(true), m_fill(false), m_widthKind(kImageWidthDefault) {}

Image Image::FromName(const String8& name) {
    Image image;
    image.m_name = name;
    image.m_border = false;
    image.m_shadow = false;
    return image;
}

Image::~Image() = default;

void Image::Swap(Image& other) {
    std::swap(*this, other);
}
