// The fonts kova offers programs: a fixed list of the face names a program of the old
// system expects, mapped onto the font files kova installs, found through kova's own
// fontconfig configuration so that other installed fonts never change what a program sees.
#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/gdi_types.h"

typedef struct _FcConfig FcConfig;

namespace platform {

struct FaceDescription {
    std::string_view face_name;  // as programs name it
    std::string_view family;     // the installed family that draws it
    bool bold;                   // the face is bold at every weight
    std::uint8_t charset;
    std::uint8_t pitch_and_family;
    int font_type;
    std::span<const std::int16_t> heights;  // cell heights, in enumeration order
};

// How one byte of text shows in a font: its glyph, how far it moves the pen and what it
// covers from its origin (nothing for a space).
struct ByteGlyph {
    unsigned long index = 0;
    double x_advance = 0;
    double y_advance = 0;
    cairo_text_extents_t ink{};
    bool single = false;  // the byte makes exactly one glyph

    bool inked() const { return ink.width > 0 || ink.height > 0; }
};

// A logical font made ready for drawing.
class RealizedFont {
  public:
    RealizedFont(cairo_scaled_font_t* scaled, const TEXTMETRIC& metrics, bool oem);
    ~RealizedFont();
    RealizedFont(const RealizedFont&) = delete;
    RealizedFont& operator=(const RealizedFont&) = delete;

    cairo_scaled_font_t* scaled() const { return scaled_; }
    const TEXTMETRIC& metrics() const { return metrics_; }
    // Code page 437 bytes rather than Windows-1252.
    bool oem() const { return oem_; }
    // Asked of the font once per byte value, then kept: text is laid out all the time.
    const ByteGlyph& byte_glyph(std::uint8_t byte) const;

  private:
    ByteGlyph measure(std::uint8_t byte) const;

    cairo_scaled_font_t* scaled_;
    TEXTMETRIC metrics_;
    bool oem_;
    mutable std::array<std::optional<ByteGlyph>, 256> byte_glyphs_;
};

class FontCatalog {
  public:
    FontCatalog();
    ~FontCatalog();
    FontCatalog(const FontCatalog&) = delete;
    FontCatalog& operator=(const FontCatalog&) = delete;

    // The faces whose fonts are installed, in their fixed order.
    const std::vector<FaceDescription>& faces() const { return faces_; }
    // The logical font a face enumerates at one of its heights.
    static LOGFONT logical_font(const FaceDescription& face, std::int16_t height);
    // The stock OEM fixed font: 8 x 16 cells of code page 437.
    static LOGFONT oem_fixed_font();

    // The nearest installed font; shared by every logical font that asks the same.
    std::shared_ptr<RealizedFont> realize(const LOGFONT& font);

  private:
    const FaceDescription& choose_face(const LOGFONT& font) const;
    cairo_font_face_t* open_face(const FaceDescription& face, bool bold, bool italic);

    FcConfig* config_;
    std::vector<FaceDescription> faces_;
    std::map<std::string, cairo_font_face_t*> opened_;
    std::map<std::string, std::shared_ptr<RealizedFont>> realized_;
};

}  // namespace platform
