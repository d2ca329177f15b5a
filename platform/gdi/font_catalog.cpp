/*
 * Maps logical font requests onto installed fonts, found through a private fontconfig
 * configuration, and makes cairo scaled fonts with old-style metrics for them. The constructor
 * loads the configuration and keeps each kFaces entry whose family resolves. realize first looks
 * in a cache keyed by the LOGFONT fields. Otherwise choose_face picks a face description, and
 * open_face opens and caches one cairo font face per family and style. A scaled font is then sized
 * to the requested height, and TEXTMETRIC values are taken from its extents. RealizedFont owns its
 * scaled font and measures each byte's glyph on first use. The destructor drops its realized fonts
 * before destroying the opened faces, and the configuration last.
 */
#include "platform/gdi/font_catalog.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/gdi/built_in_fonts_conf.h"
#include "platform/kernel/data_files.h"
#include "platform/kernel/text_encoding.h"

namespace platform {
namespace {

// Heights in enumeration order; realize uses the first one when a logical font asks for height 0.
constexpr std::array<std::int16_t, 1> kScreenHeights = {16};
constexpr std::array<std::int16_t, 6> kRasterHeights = {13, 16, 19, 22, 27, 32};
constexpr std::array<std::int16_t, 3> kCourierHeights = {13, 16, 20};
constexpr std::array<std::int16_t, 6> kVectorHeights = {12, 16, 20, 24, 32, 48};

// The faces in the order EnumFonts reports them; programs number faces by this order.
const std::array<FaceDescription, 8> kFaces = {{
    {"System", "Liberation Sans", true, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, RASTER_FONTTYPE,
     kScreenHeights},
    {"Terminal", "Px IBM VGA8", false, OEM_CHARSET, FIXED_PITCH | FF_MODERN, RASTER_FONTTYPE,
     kScreenHeights},
    {"Helv", "Liberation Sans", false, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, RASTER_FONTTYPE,
     kRasterHeights},
    {"Courier", "Liberation Mono", false, ANSI_CHARSET, FIXED_PITCH | FF_MODERN, RASTER_FONTTYPE,
     kCourierHeights},
    {"Tms Rmn", "Liberation Serif", false, ANSI_CHARSET, VARIABLE_PITCH | FF_ROMAN, RASTER_FONTTYPE,
     kRasterHeights},
    {"Modern", "DejaVu Sans", false, ANSI_CHARSET, VARIABLE_PITCH | FF_MODERN, 0, kVectorHeights},
    {"Roman", "DejaVu Serif", false, ANSI_CHARSET, VARIABLE_PITCH | FF_ROMAN, 0, kVectorHeights},
    {"Script", "DejaVu Serif", false, ANSI_CHARSET, VARIABLE_PITCH | FF_SCRIPT, 0, kVectorHeights},
}};

// Positions in kFaces; they must follow the order of that array.
constexpr std::size_t kSystemFace = 0;
constexpr std::size_t kTerminalFace = 1;
constexpr std::size_t kCourierFace = 3;

// Matching ignores case but requires equal length.
bool same_name(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

std::string_view face_name_of(const LOGFONT& font) {
    const auto& name = font.lfFaceName;
    // strnlen stops at the array size, so a face name that fills the array without a terminating
    // zero is still read within bounds.
    return std::string_view(name.data(), strnlen(name.data(), name.size()));
}

// The key joins the face name and seven fields with '/'. Two logical fonts that differ only in
// other fields share one realized font.
std::string key_of(const LOGFONT& font) {
    std::string key(face_name_of(font));
    for (int value :
         {int{font.lfHeight}, int{font.lfWeight}, int{font.lfItalic}, int{font.lfUnderline},
          int{font.lfStrikeOut}, int{font.lfCharSet}, int{font.lfPitchAndFamily}}) {
        key += '/' + std::to_string(value);
    }
    return key;
}

// Fontconfig substitution returns its closest font even when it belongs to another family.
// Comparing the matched family name rejects such a substitute, so a missing family gives null. The
// caller must destroy a returned pattern.
FcPattern* find_installed(FcConfig* config, std::string_view family, bool bold, bool italic) {
    FcPattern* wanted = FcPatternCreate();
    const std::string name(family);
    FcPatternAddString(wanted, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(wanted, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcConfigSubstitute(config, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, wanted, &result);
    FcPatternDestroy(wanted);
    FcChar8* found = nullptr;
    if (match && (FcPatternGetString(match, FC_FAMILY, 0, &found) != FcResultMatch ||
                  !same_name(reinterpret_cast<const char*>(found), family))) {
        FcPatternDestroy(match);
        return nullptr;
    }
    return match;
}

// A property the pattern lacks reads as 0.
int style_value(const FcPattern* pattern, const char* property) {
    int value = 0;
    FcPatternGetInteger(pattern, property, 0, &value);
    return value;
}

}  // namespace

RealizedFont::RealizedFont(cairo_scaled_font_t* scaled, const TEXTMETRIC& metrics, bool oem)
    : scaled_(scaled), metrics_(metrics), oem_(oem) {}

RealizedFont::~RealizedFont() {
    cairo_scaled_font_destroy(scaled_);
}

const ByteGlyph& RealizedFont::byte_glyph(std::uint8_t byte) const {
    // Each byte is measured once and stored in the mutable array. The returned reference stays
    // valid for the life of this RealizedFont.
    std::optional<ByteGlyph>& known = byte_glyphs_[byte];
    if (!known) known = measure(byte);
    return *known;
}

ByteGlyph RealizedFont::measure(std::uint8_t byte) const {
    // The byte twice: the second glyph stands where the pen went after the first.
    const std::string twice(2, static_cast<char>(byte));
    // The byte is converted from code page 437 or Windows-1252, chosen by oem_.
    const std::string utf8 = oem_ ? oem_to_utf8(twice) : ansi_to_utf8(twice);
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    ByteGlyph found;
    if (cairo_scaled_font_text_to_glyphs(scaled_, 0, 0, utf8.data(), static_cast<int>(utf8.size()),
                                         &glyphs, &count, nullptr, nullptr,
                                         nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 2) {
        found.index = glyphs[0].index;
        found.x_advance = glyphs[1].x;
        found.y_advance = glyphs[1].y;
        // Only the first glyph's ink is measured.
        cairo_scaled_font_glyph_extents(scaled_, glyphs, 1, &found.ink);
        found.single = true;
    }
    cairo_glyph_free(glyphs);
    return found;
}

FontCatalog::FontCatalog() : config_(FcConfigCreate()) {
    // The configuration in kova's data folder may be edited; without one, the built-in copy.
    const std::string configuration = find_data_file("fonts.conf");
    const bool loaded =
        configuration.empty()
            ? FcConfigParseAndLoadFromMemory(
                  config_, reinterpret_cast<const FcChar8*>(kBuiltInFontsConf), FcTrue)
            : FcConfigParseAndLoad(config_, reinterpret_cast<const FcChar8*>(configuration.c_str()),
                                   FcTrue);
    if (loaded) FcConfigBuildFonts(config_);
    // faces_ keeps kFaces order but skips uninstalled faces, so its positions can differ from
    // kFaces. choose_face still picks from kFaces, so it can pick a face that open_face cannot
    // open.
    for (const FaceDescription& face : kFaces) {
        if (FcPattern* match = find_installed(config_, face.family, false, false)) {
            FcPatternDestroy(match);
            faces_.push_back(face);
        }
    }
}

FontCatalog::~FontCatalog() {
    // Realized fonts are released first, before the faces they were made from are destroyed.
    realized_.clear();
    for (auto& [key, face] : opened_)
        cairo_font_face_destroy(face);
    FcConfigDestroy(config_);
}

LOGFONT FontCatalog::logical_font(const FaceDescription& face, std::int16_t height) {
    LOGFONT font;
    font.lfHeight = height;
    font.lfWeight = face.bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = face.charset;
    font.lfPitchAndFamily = face.pitch_and_family;
    // At most size-1 characters are copied, leaving the last position for a terminating byte.
    const std::size_t length = std::min(face.face_name.size(), font.lfFaceName.size() - 1);
    std::copy_n(face.face_name.begin(), length, font.lfFaceName.begin());
    return font;
}

LOGFONT FontCatalog::oem_fixed_font() {
    return logical_font(kFaces[kTerminalFace], kScreenHeights[0]);
}

const FaceDescription& FontCatalog::choose_face(const LOGFONT& font) const {
    const std::string_view name = face_name_of(font);
    for (const FaceDescription& face : kFaces) {
        if (same_name(face.face_name, name)) return face;
    }
    // The font mapper's choice for a name it does not know: by character set, pitch and family.
    if (font.lfCharSet == OEM_CHARSET) return kFaces[kTerminalFace];
    const int family = font.lfPitchAndFamily & 0xF0;
    if ((font.lfPitchAndFamily & 0x0F) == FIXED_PITCH) return kFaces[kCourierFace];
    // Only raster faces (nonzero font_type) are considered here. FF_ROMAN gives "Tms Rmn" rather
    // than "Roman", and FF_SWISS gives System because it comes before Helv.
    for (const FaceDescription& face : kFaces) {
        if (family != FF_DONTCARE && (face.pitch_and_family & 0xF0) == family &&
            face.font_type != 0) {
            return face;
        }
    }
    return kFaces[kSystemFace];
}

cairo_font_face_t* FontCatalog::open_face(const FaceDescription& face, bool bold, bool italic) {
    // The key uses the installed family, so System and Helv share their opened faces, as do Roman
    // and Script.
    const std::string key =
        std::string(face.family) + (bold ? "/bold" : "") + (italic ? "/italic" : "");
    if (auto it = opened_.find(key); it != opened_.end()) return it->second;
    FcPattern* match = find_installed(config_, face.family, bold, italic);
    if (!match) return nullptr;
    // Hard pixels, as the old screen drew them.
    FcPatternDel(match, FC_ANTIALIAS);
    FcPatternAddBool(match, FC_ANTIALIAS, FcFalse);
    cairo_font_face_t* opened = cairo_ft_font_face_create_for_pattern(match);
    unsigned int synthesize = 0;
    // Bold or oblique is synthesized only when the matched font lacks the weight or slant itself.
    if (bold && style_value(match, FC_WEIGHT) < FC_WEIGHT_BOLD) {
        synthesize |= CAIRO_FT_SYNTHESIZE_BOLD;
    }
    if (italic && style_value(match, FC_SLANT) == FC_SLANT_ROMAN) {
        synthesize |= CAIRO_FT_SYNTHESIZE_OBLIQUE;
    }
    cairo_ft_font_face_set_synthesize(opened, synthesize);
    FcPatternDestroy(match);
    // opened_ holds the face's reference until the catalog's destructor releases it.
    opened_.emplace(key, opened);
    return opened;
}

std::shared_ptr<RealizedFont> FontCatalog::realize(const LOGFONT& font) {
    const std::string key = key_of(font);
    if (auto it = realized_.find(key); it != realized_.end()) return it->second;

    const FaceDescription& face = choose_face(font);
    // A weight of 600 or more counts as bold.
    const bool bold = face.bold || font.lfWeight >= 600;
    const bool italic = font.lfItalic != 0;
    cairo_font_face_t* opened = open_face(face, bold, italic);
    cairo_font_face_t* fallback = nullptr;
    // When the family cannot be opened, a monospace toy face is used. It is released once the
    // scaled font, which keeps its own reference, has been made.
    if (!opened) {
        fallback = cairo_toy_font_face_create("monospace", CAIRO_FONT_SLANT_NORMAL,
                                              CAIRO_FONT_WEIGHT_NORMAL);
        opened = fallback;
    }

    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    auto make = [&](double size) {
        cairo_matrix_t scale;
        cairo_matrix_t identity;
        cairo_matrix_init_scale(&scale, size, size);
        cairo_matrix_init_identity(&identity);
        return cairo_scaled_font_create(opened, &scale, &identity, options);
    };

    // A positive height is the cell height, a negative one the character height.
    const int asked = font.lfHeight == 0 ? face.heights.front() : std::abs(font.lfHeight);
    cairo_scaled_font_t* scaled = make(asked);
    cairo_font_extents_t extents;
    cairo_scaled_font_extents(scaled, &extents);
    // A cell height is matched by rescaling. For example, asked 16 with ascent plus descent 18.6
    // rounds to 19, not 16. The size becomes 16*16/18.6, about 13.76.
    if (font.lfHeight >= 0 && extents.ascent + extents.descent > 0 &&
        std::lround(extents.ascent + extents.descent) != asked) {
        cairo_scaled_font_destroy(scaled);
        scaled = make(asked * asked / (extents.ascent + extents.descent));
        cairo_scaled_font_extents(scaled, &extents);
    }
    cairo_font_options_destroy(options);
    if (fallback) cairo_font_face_destroy(fallback);

    TEXTMETRIC metrics;
    // Hinting rounds ascent and descent up each; a cell height asked for is kept exactly.
    metrics.tmHeight = font.lfHeight >= 0
                           ? asked
                           : static_cast<int>(std::lround(extents.ascent + extents.descent));
    // The ascent is capped at the height, and the descent is the remainder, so together they equal
    // tmHeight.
    metrics.tmAscent = std::min(metrics.tmHeight, static_cast<int>(std::lround(extents.ascent)));
    metrics.tmDescent = metrics.tmHeight - metrics.tmAscent;
    // With lfHeight -12 and extents summing to 14, tmHeight is 14 and the internal leading is 2.
    metrics.tmInternalLeading = font.lfHeight < 0 ? metrics.tmHeight - asked : 0;
    metrics.tmMaxCharWidth = static_cast<int>(std::lround(extents.max_x_advance));
    cairo_text_extents_t x_extents;
    cairo_scaled_font_text_extents(scaled, "x", &x_extents);
    // The average character width is the advance of "x".
    metrics.tmAveCharWidth = static_cast<int>(std::lround(x_extents.x_advance));
    metrics.tmWeight = bold ? FW_BOLD : FW_NORMAL;
    metrics.tmItalic = font.lfItalic;
    metrics.tmUnderlined = font.lfUnderline;
    metrics.tmStruckOut = font.lfStrikeOut;
    const bool oem = face.charset == OEM_CHARSET;
    // OEM fonts report characters 0 to 255 with default 0; others report 32 to 255 with default
    // '?'.
    metrics.tmFirstChar = oem ? 0 : 32;
    metrics.tmLastChar = 255;
    metrics.tmDefaultChar = oem ? 0 : '?';
    metrics.tmBreakChar = ' ';
    // The low bit set means a variable pitch, as the old system reported it.
    metrics.tmPitchAndFamily = static_cast<std::uint8_t>(
        (face.pitch_and_family & 0xF0) | ((face.pitch_and_family & 0x0F) == FIXED_PITCH ? 0 : 1));
    metrics.tmCharSet = face.charset;

    // The RealizedFont takes ownership of `scaled` and destroys it in its destructor.
    auto realized = std::make_shared<RealizedFont>(scaled, metrics, oem);
    // The cache keeps a shared reference, so the font lives at least as long as the catalog keeps
    // this entry.
    realized_.emplace(key, realized);
    return realized;
}

}  // namespace platform
