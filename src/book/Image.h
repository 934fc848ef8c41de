// Image: one picture of a book: the picture of an "img" element (an image block of the layout),
// an inline picture inside a paragraph, or a small icon such as a note marker. A plain value:
// the book reader fills it, the layout and the front end read it.
#pragma once

#include "foundation/LangString.h"
#include "foundation/String8.h"

// The "width" of an "img" element.
enum ImageWidthKind : int {
    kImageWidthDefault = 0,
    kImageWidthHalf = 2,
    kImageWidthThird = 3,
};

class Image {
  public:
    // Empty name, caption and link target; scale 1.0; border and shadow on; fill off; width
    // kind 0.
    Image();
    // A picture with only its name: empty caption and link target, scale 1.0, border, shadow
    // and fill off, width kind 0 (icons and inline pictures).
    static Image FromName(const String8& name);
    // Every field copied (the caption in all its languages).
    Image(const Image& other) = default;
    Image& operator=(const Image& other) = default;
    virtual ~Image();
    // Exchanges every field with other.
    void Swap(Image& other);

    const String8& Name() const { return m_name; }
    void SetName(const String8& name) { m_name = name; }
    LangString& Caption() { return m_caption; }
    const LangString& Caption() const { return m_caption; }
    const String8& LinkTarget() const { return m_link; }
    void SetLinkTarget(const String8& link) { m_link = link; }
    double Scale() const { return m_scale; }
    void SetScale(double scale) { m_scale = scale; }
    bool Border() const { return m_border; }
    void SetBorder(bool on) { m_border = on; }
    bool Shadow() const { return m_shadow; }
    void SetShadow(bool on) { m_shadow = on; }
    bool Fill() const { return m_fill; }
    void SetFill(bool on) { m_fill = on; }
    int WidthKind() const { return m_widthKind; }
    void SetWidthKind(int kind) { m_widthKind = kind; }

  private:
    String8 m_name;      // file or resource name of the picture
    LangString m_caption;  // caption per language
    String8 m_link;      // where a tap on the picture leads ("href"); empty: nowhere
    double m_scale;      // size factor, 1.0 for the natural size
    bool m_border;       // draw a border around the picture
    bool m_shadow;       // draw a shadow under the picture
    bool m_fill;         // stretch to the available width
    int m_widthKind;     // ImageWidthKind
};
