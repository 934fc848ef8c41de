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

Image::Image(const Image& other)
    : m_name(other.m_name),
      m_caption(other.m_caption),
      m_link(other.m_link),
      m_scale(other.m_scale),
      m_border(other.m_border),
      m_shadow(other.m_shadow),
      m_fill(other.m_fill),
      m_widthKind(other.m_widthKind) {}

Image& Image::operator=(const Image& other) {
    Image copy(other);
    Swap(copy);
    return *this;
}

Image::~Image() = default;

void Image::Swap(Image& other) {
    m_name.Swap(other.m_name);
    m_caption.Swap(other.m_caption);
    m_link.Swap(other.m_link);
    std::swap(m_scale, other.m_scale);
    std::swap(m_border, other.m_border);
    std::swap(m_shadow, other.m_shadow);
    std::swap(m_fill, other.m_fill);
    std::swap(m_widthKind, other.m_widthKind);
}
