/*
 * Keeps the graphics objects and device contexts of Gdi in maps keyed by handle. add files a pen,
 * brush, font, bitmap, palette or region variant in objects_, and open_dc files a DeviceContext in
 * contexts_. A device context holds only the handles of what is selected into it, and helpers such
 * as pen_color and brush_color look those handles up in objects_ again each time they are used, so
 * a deleted object simply stops being found. The constructor fills stock_ and default_bitmap_,
 * which open_dc and CreateCompatibleDC then copy handles from.
 */
#include "platform/gdi/gdi.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#include "platform/handles.h"

namespace platform {
namespace {

// The twenty colours a palette-less display always has.
constexpr std::array<PALETTEENTRY, 20> kDefaultPalette = {{
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
    {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
    {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
    {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
    {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
}};

}  // namespace

// Each stock object is a separate entry in objects_. The three OEM-style fonts share one LOGFONT
// but still get three distinct handles.
Gdi::Gdi() {
    auto solid = [](COLORREF c) { return LOGBRUSH{BS_SOLID, c, 0}; };
    stock_[WHITE_BRUSH] = add(Brush{solid(RGB(255, 255, 255))});
    stock_[LTGRAY_BRUSH] = add(Brush{solid(RGB(192, 192, 192))});
    stock_[GRAY_BRUSH] = add(Brush{solid(RGB(128, 128, 128))});
    stock_[DKGRAY_BRUSH] = add(Brush{solid(RGB(64, 64, 64))});
    stock_[BLACK_BRUSH] = add(Brush{solid(RGB(0, 0, 0))});
    stock_[NULL_BRUSH] = add(Brush{LOGBRUSH{BS_NULL, 0, 0}});
    stock_[WHITE_PEN] = add(Pen{LOGPEN{PS_SOLID, {1, 0}, RGB(255, 255, 255)}});
    stock_[BLACK_PEN] = add(Pen{LOGPEN{PS_SOLID, {1, 0}, RGB(0, 0, 0)}});
    stock_[NULL_PEN] = add(Pen{LOGPEN{PS_NULL, {1, 0}, 0}});
    const LOGFONT oem = FontCatalog::oem_fixed_font();
    stock_[OEM_FIXED_FONT] = add(Font{oem, nullptr});
    stock_[SYSTEM_FIXED_FONT] = add(Font{oem, nullptr});
    stock_[DEVICE_DEFAULT_FONT] = add(Font{oem, nullptr});
    // A LOGFONT starts with every field zero and an all-NUL face name, so only the fields set
    // below differ from the defaults.
    LOGFONT fixed;
    fixed.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    std::strcpy(fixed.lfFaceName.data(), "Courier");
    stock_[ANSI_FIXED_FONT] = add(Font{fixed, nullptr});
    LOGFONT variable;
    variable.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(variable.lfFaceName.data(), "Helv");
    stock_[ANSI_VAR_FONT] = add(Font{variable, nullptr});
    LOGFONT system;
    system.lfWeight = FW_BOLD;
    system.lfPitchAndFamily = VARIABLE_PITCH | FF_SWISS;
    std::strcpy(system.lfFaceName.data(), "System");
    stock_[SYSTEM_FONT] = add(Font{system, nullptr});
    stock_[DEFAULT_PALETTE] = add(Palette{{kDefaultPalette.begin(), kDefaultPalette.end()}});
    // Every new memory DC starts out on this one 1 x 1 black surface until a bitmap is selected
    // into it.
    default_bitmap_ = add(Bitmap{std::make_shared<Surface>(1, 1, RGB(0, 0, 0))});
}

Gdi::~Gdi() = default;

// objects_.emplace does nothing when the key already exists, so add relies on free_handle
// returning a handle that is not yet in objects_.
HGDIOBJ Gdi::add(Object object) {
    const HGDIOBJ handle = free_handle<HGDIOBJ>(objects_, next_object_, 0x100);
    objects_.emplace(handle, std::move(object));
    return handle;
}

Gdi::DeviceContext* Gdi::dc(HDC hdc) {
    auto it = contexts_.find(hdc);
    return it == contexts_.end() ? nullptr : &it->second;
}

const Gdi::DeviceContext* Gdi::dc(HDC hdc) const {
    auto it = contexts_.find(hdc);
    return it == contexts_.end() ? nullptr : &it->second;
}

HDC Gdi::open_dc(std::shared_ptr<Surface> surface, POINT origin, const Area& limit, HWND window) {
    DeviceContext context;
    context.surface = std::move(surface);
    context.origin = origin;
    context.limit = limit;
    context.clip = limit;
    context.window = window;
    context.pen = stock_[BLACK_PEN];
    context.brush = stock_[WHITE_BRUSH];
    context.font = stock_[SYSTEM_FONT];
    context.palette = stock_[DEFAULT_PALETTE];
    // Device context handles are numbered from next_dc_, separately from object handles.
    const HDC hdc = free_handle<HDC>(contexts_, next_dc_, 1);
    contexts_.emplace(hdc, std::move(context));
    return hdc;
}

// Erases only the context. Objects that were selected into it stay in objects_.
void Gdi::close_dc(HDC hdc) {
    contexts_.erase(hdc);
}

HWND Gdi::window_of(HDC hdc) const {
    const DeviceContext* context = dc(hdc);
    return context ? context->window : HWND{};
}

std::shared_ptr<Surface> Gdi::surface_of(HDC hdc) const {
    const DeviceContext* context = dc(hdc);
    return context ? context->surface : nullptr;
}

// The argument is ignored, and the DC is marked as a memory DC so that SelectObject accepts
// bitmaps for it. Its limit covers only the single pixel of the default bitmap.
HDC Gdi::CreateCompatibleDC(HDC) {
    auto surface = get<Bitmap>(default_bitmap_)->surface;
    const HDC hdc = open_dc(surface, POINT{}, Area(RECT{0, 0, 1, 1}), HWND{});
    DeviceContext* context = dc(hdc);
    context->memory = true;
    context->bitmap = default_bitmap_;
    return hdc;
}

// Works like close_dc, but reports 0 when the handle was not open.
BOOL Gdi::DeleteDC(HDC hdc) {
    return contexts_.erase(hdc) != 0;
}

// The Canvas draws on the whole surface, offset by the DC's origin and bounded by its current
// clip.
std::optional<Canvas> Gdi::canvas(HDC hdc) {
    DeviceContext* context = dc(hdc);
    if (!context || !context->surface) return std::nullopt;
    return Canvas{*context->surface, context->origin, context->clip};
}

// Indices without an entry, such as 9 (between NULL_PEN and OEM_FIXED_FONT), return the null
// handle. HOLLOW_BRUSH is an alias of NULL_BRUSH and gives the same handle.
HGDIOBJ Gdi::GetStockObject(int object) {
    auto it = stock_.find(object);
    return it == stock_.end() ? HGDIOBJ{} : it->second;
}

HPEN Gdi::CreatePen(int style, int width, COLORREF color) {
    // Masking off the top byte keeps a stored colour from ever equalling CLR_INVALID. Only the x
    // of the width is used; y is set to 0.
    return CreatePenIndirect(LOGPEN{style, {width, 0}, color & 0xFFFFFF});
}

HPEN Gdi::CreatePenIndirect(const LOGPEN& pen) {
    return add(Pen{pen});
}

HBRUSH Gdi::CreateSolidBrush(COLORREF color) {
    return CreateBrushIndirect(LOGBRUSH{BS_SOLID, color & 0xFFFFFF, 0});
}

HBRUSH Gdi::CreateBrushIndirect(const LOGBRUSH& brush) {
    return add(Brush{brush});
}

HFONT Gdi::CreateFont(int height, int width, int escapement, int orientation, int weight,
                      BYTE italic, BYTE underline, BYTE strike_out, BYTE charset,
                      BYTE out_precision, BYTE clip_precision, BYTE quality, BYTE pitch_and_family,
                      std::string_view face_name) {
    LOGFONT font;
    font.lfHeight = static_cast<std::int16_t>(height);
    font.lfWidth = static_cast<std::int16_t>(width);
    font.lfEscapement = static_cast<std::int16_t>(escapement);
    font.lfOrientation = static_cast<std::int16_t>(orientation);
    font.lfWeight = static_cast<std::int16_t>(weight);
    font.lfItalic = italic;
    font.lfUnderline = underline;
    font.lfStrikeOut = strike_out;
    font.lfCharSet = charset;
    font.lfOutPrecision = out_precision;
    font.lfClipPrecision = clip_precision;
    font.lfQuality = quality;
    font.lfPitchAndFamily = pitch_and_family;
    // Copies at most 31 characters, so the last byte of the zero-filled array stays NUL. A longer
    // name is cut short rather than rejected.
    const std::size_t length = std::min(face_name.size(), font.lfFaceName.size() - 1);
    std::copy_n(face_name.begin(), length, font.lfFaceName.begin());
    return CreateFontIndirect(font);
}

HFONT Gdi::CreateFontIndirect(const LOGFONT& font) {
    LOGFONT kept = font;
    // Forcing the last byte to NUL means a caller's unterminated 32-character name is kept as its
    // first 31 characters.
    kept.lfFaceName.back() = '\0';
    return add(Font{kept, nullptr});
}

HPALETTE Gdi::CreatePalette(std::span<const PALETTEENTRY> entries) {
    if (entries.empty()) return {};
    return add(Palette{{entries.begin(), entries.end()}});
}

// Either an unknown DC or an unknown handle gives 0. Palettes also fall through to 0, because they
// are selected through SelectPalette.
HGDIOBJ Gdi::SelectObject(HDC hdc, HGDIOBJ object) {
    DeviceContext* context = dc(hdc);
    auto it = objects_.find(object);
    if (!context || it == objects_.end()) return {};
    auto swap_in = [object](HGDIOBJ& slot) { return std::exchange(slot, object); };
    if (std::holds_alternative<Pen>(it->second)) return swap_in(context->pen);
    if (std::holds_alternative<Brush>(it->second)) return swap_in(context->brush);
    if (std::holds_alternative<Font>(it->second)) return swap_in(context->font);
    if (const auto* bitmap = std::get_if<Bitmap>(&it->second)) {
        // Only memory DCs accept bitmaps. Selecting one replaces the surface, and resets both
        // limit and clip to the bitmap's full size, which undoes any clipping region.
        if (!context->memory) return {};
        context->surface = bitmap->surface;
        context->limit = Area(RECT{0, 0, bitmap->surface->width(), bitmap->surface->height()});
        context->clip = context->limit;
        return swap_in(context->bitmap);
    }
    if (const auto* region = std::get_if<Region>(&it->second)) {
        // A clipping region takes the place of the last one, inside the DC's own limits.
        Area on_surface = region->area;
        on_surface.move(context->origin.x, context->origin.y);
        context->clip = context->limit;
        context->clip.intersect(on_surface);
        const std::size_t pieces = context->clip.rects().size();
        // Instead of a previous object, a region selection returns its complexity as a number: no
        // rectangles, one, or several.
        return static_cast<HGDIOBJ>(pieces == 0   ? NULLREGION
                                    : pieces == 1 ? SIMPLEREGION
                                                  : COMPLEXREGION);
    }
    return {};
}

BOOL Gdi::DeleteObject(HGDIOBJ object) {
    // The shared default bitmap may back many memory DCs, so it is refused with 0. Stock objects
    // report success but stay in objects_.
    if (object == default_bitmap_) return 0;
    for (const auto& [id, handle] : stock_) {
        if (handle == object) return 1;
    }
    return objects_.erase(object) != 0;
}

template <typename Kind, typename Record>
int Gdi::copy_record(HGDIOBJ object, Record Kind::*field, Record& out, int size) const {
    // get returns null both for an unknown handle and for a handle of another kind, for example
    // asking for a LOGPEN of a brush.
    const Kind* found = get<Kind>(object);
    if (!found) return 0;
    out = found->*field;
    return size;
}

// The sizes are those of the old system's records.
int Gdi::GetObject(HGDIOBJ object, LOGPEN& pen) const {
    return copy_record(object, &Pen::pen, pen, 10);
}

int Gdi::GetObject(HGDIOBJ object, LOGBRUSH& brush) const {
    return copy_record(object, &Brush::brush, brush, 8);
}

int Gdi::GetObject(HGDIOBJ object, LOGFONT& font) const {
    return copy_record(object, &Font::font, font, 50);
}

int Gdi::GetObject(HGDIOBJ object, BITMAP& bitmap) const {
    const Bitmap* found = get<Bitmap>(object);
    if (!found) return 0;
    bitmap = BITMAP{};
    bitmap.bmWidth = found->surface->width();
    bitmap.bmHeight = found->surface->height();
    // Colour bitmaps report 24 bits per pixel whatever their source format was.
    bitmap.bmBitsPixel = found->monochrome ? 1 : 24;
    // Rows of whole 16-bit words.
    bitmap.bmWidthBytes = (bitmap.bmWidth * bitmap.bmBitsPixel + 15) / 16 * 2;
    return 14;
}

std::shared_ptr<Surface> Gdi::bitmap_surface(HBITMAP bitmap) const {
    const Bitmap* found = get<Bitmap>(bitmap);
    return found ? found->surface : nullptr;
}

// The background flag is ignored. Any handle that is not a palette leaves the DC unchanged and
// returns 0.
HPALETTE Gdi::SelectPalette(HDC hdc, HPALETTE palette, BOOL) {
    DeviceContext* context = dc(hdc);
    if (!context || !get<Palette>(palette)) return {};
    return std::exchange(context->palette, palette);
}

UINT Gdi::RealizePalette(HDC hdc) {
    const DeviceContext* context = dc(hdc);
    const Palette* palette = context ? get<Palette>(context->palette) : nullptr;
    // Reports the number of entries in the selected palette, for example 20 for the default
    // palette, or 0 for an unknown DC.
    return palette ? static_cast<UINT>(palette->entries.size()) : 0;
}

std::vector<PALETTEENTRY> Gdi::palette_entries(HPALETTE palette) const {
    const Palette* found = get<Palette>(palette);
    return found ? found->entries : std::vector<PALETTEENTRY>{};
}

COLORREF Gdi::set_color(HDC hdc, COLORREF DeviceContext::*field, COLORREF color) {
    DeviceContext* context = dc(hdc);
    // Returns the previous colour. The new one loses its top byte, and an unknown DC gives
    // CLR_INVALID.
    return context ? std::exchange(context->*field, color & 0xFFFFFF) : CLR_INVALID;
}

COLORREF Gdi::color_of(HDC hdc, COLORREF DeviceContext::*field) const {
    const DeviceContext* context = dc(hdc);
    return context ? context->*field : CLR_INVALID;
}

COLORREF Gdi::SetTextColor(HDC hdc, COLORREF color) {
    return set_color(hdc, &DeviceContext::text_color, color);
}

COLORREF Gdi::GetTextColor(HDC hdc) const {
    return color_of(hdc, &DeviceContext::text_color);
}

COLORREF Gdi::SetBkColor(HDC hdc, COLORREF color) {
    return set_color(hdc, &DeviceContext::bk_color, color);
}

COLORREF Gdi::GetBkColor(HDC hdc) const {
    return color_of(hdc, &DeviceContext::bk_color);
}

int Gdi::SetBkMode(HDC hdc, int mode) {
    DeviceContext* context = dc(hdc);
    // A mode other than OPAQUE or TRANSPARENT leaves the DC unchanged and returns 0, the same as
    // an unknown DC.
    if (!context || (mode != OPAQUE && mode != TRANSPARENT)) return 0;
    return std::exchange(context->bk_mode, mode);
}

int Gdi::GetBkMode(HDC hdc) const {
    const DeviceContext* context = dc(hdc);
    return context ? context->bk_mode : 0;
}

COLORREF Gdi::GetNearestColor(HDC hdc, COLORREF color) const {
    // Every colour is treated as displayable, so the answer is the colour itself without its top
    // byte.
    return dc(hdc) ? color & 0xFFFFFF : CLR_INVALID;
}

std::uint32_t Gdi::SetBrushOrg(HDC hdc, int x, int y) {
    DeviceContext* context = dc(hdc);
    if (!context) return 0;
    const POINT old = std::exchange(context->brush_origin, POINT{x, y});
    // Packs the old origin as y in the high word and x in the low word. Old (3, 5) gives
    // 0x00050003, and x = -1 gives 0xFFFF in the low word.
    return static_cast<std::uint32_t>((old.y & 0xFFFF) << 16 | (old.x & 0xFFFF));
}

std::optional<COLORREF> Gdi::pen_color(const DeviceContext& context) const {
    const Pen* pen = get<Pen>(context.pen);
    // A pen that is no longer in objects_, such as one that was deleted, draws black. Dashed and
    // dotted styles report their colour just like solid ones.
    if (!pen) return RGB(0, 0, 0);
    if (pen->pen.lopnStyle == PS_NULL) return std::nullopt;
    return pen->pen.lopnColor;
}

int Gdi::pen_width(const DeviceContext& context) const {
    const Pen* pen = get<Pen>(context.pen);
    // Width 0 and negative widths draw 1 pixel wide, and anything above 256 is capped at 256.
    return pen ? std::clamp(pen->pen.lopnWidth.x, 1, 256) : 1;
}

std::optional<COLORREF> Gdi::brush_color(HBRUSH brush) const {
    const Brush* found = get<Brush>(brush);
    // A missing brush fills white, and a null brush means the shape is not filled.
    if (!found) return RGB(255, 255, 255);
    if (found->brush.lbStyle == BS_NULL) return std::nullopt;
    return found->brush.lbColor;
}

}  // namespace platform
