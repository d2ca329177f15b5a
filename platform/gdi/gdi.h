// The graphics calls: device contexts, pens, brushes, fonts, bitmaps, palettes and
// regions as handles, and the drawing primitives over in-memory surfaces.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/gdi/font_catalog.h"
#include "platform/gdi/gdi_types.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/surface.h"

namespace platform {

// EnumFonts calls it once per face or font; a 0 answer ends the enumeration.
using FONTENUMPROC =
    std::function<int(const LOGFONT&, const TEXTMETRIC&, int font_type, LPARAM data)>;

class Gdi {
  public:
    Gdi();
    ~Gdi();
    Gdi(const Gdi&) = delete;
    Gdi& operator=(const Gdi&) = delete;

    // Device contexts. The window manager opens the ones of windows over their surfaces;
    // `limit` is in surface pixels.
    HDC open_dc(std::shared_ptr<Surface> surface, POINT origin, const Area& limit, HWND window);
    void close_dc(HDC hdc);
    HWND window_of(HDC hdc) const;
    HDC CreateCompatibleDC(HDC hdc);
    BOOL DeleteDC(HDC hdc);
    // The whole surface a DC draws on, or null.
    std::shared_ptr<Surface> surface_of(HDC hdc) const;

    // Objects.
    HGDIOBJ GetStockObject(int object);
    HPEN CreatePen(int style, int width, COLORREF color);
    HPEN CreatePenIndirect(const LOGPEN& pen);
    HBRUSH CreateSolidBrush(COLORREF color);
    HBRUSH CreateBrushIndirect(const LOGBRUSH& brush);
    HFONT CreateFont(int height, int width, int escapement, int orientation, int weight,
                     BYTE italic, BYTE underline, BYTE strike_out, BYTE charset, BYTE out_precision,
                     BYTE clip_precision, BYTE quality, BYTE pitch_and_family,
                     std::string_view face_name);
    HFONT CreateFontIndirect(const LOGFONT& font);
    HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);
    HBITMAP CreateDIBitmap(HDC hdc, const BITMAPINFOHEADER& header, std::uint32_t init,
                           std::span<const std::uint8_t> bits, const BITMAPINFO& info, UINT usage);
    HPALETTE CreatePalette(std::span<const PALETTEENTRY> entries);
    HRGN CreateRectRgn(int left, int top, int right, int bottom);
    HRGN CreateRectRgnIndirect(const RECT& rect) {
        return CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
    }
    // Returns the object it replaced; 0 when the object cannot be selected.
    HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
    // Stock objects are never deleted; a DC whose object was deleted draws with the default.
    BOOL DeleteObject(HGDIOBJ object);
    BOOL UnrealizeObject(HGDIOBJ) { return 1; }
    // Each returns the bytes filled, 0 when the handle is not of that kind.
    int GetObject(HGDIOBJ object, LOGPEN& pen) const;
    int GetObject(HGDIOBJ object, LOGBRUSH& brush) const;
    int GetObject(HGDIOBJ object, LOGFONT& font) const;
    int GetObject(HGDIOBJ object, BITMAP& bitmap) const;
    // The surface of a bitmap, for drawing and presenting.
    std::shared_ptr<Surface> bitmap_surface(HBITMAP bitmap) const;

    // Palettes: a true-colour display takes every colour as it is.
    HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL background);
    UINT RealizePalette(HDC hdc);
    std::vector<PALETTEENTRY> palette_entries(HPALETTE palette) const;

    // Attributes.
    COLORREF SetTextColor(HDC hdc, COLORREF color);
    COLORREF GetTextColor(HDC hdc) const;
    COLORREF SetBkColor(HDC hdc, COLORREF color);
    COLORREF GetBkColor(HDC hdc) const;
    int SetBkMode(HDC hdc, int mode);
    int GetBkMode(HDC hdc) const;
    COLORREF GetNearestColor(HDC hdc, COLORREF color) const;
    std::uint32_t SetBrushOrg(HDC hdc, int x, int y);

    // Lines and shapes: the pen draws outlines, the brush fills.
    std::uint32_t MoveTo(HDC hdc, int x, int y);  // the previous position, y in the high word
    BOOL LineTo(HDC hdc, int x, int y);           // leaves out the end point
    BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom);
    BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom);
    // Counter-clockwise from the ray through (x1, y1) to the ray through (x2, y2).
    BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
    BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2);
    COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color);
    COLORREF GetPixel(HDC hdc, int x, int y) const;
    BOOL FloodFill(HDC hdc, int x, int y, COLORREF border);
    int FillRect(HDC hdc, const RECT& rect, HBRUSH brush);

    // Text: the top-left corner of the first cell at (x, y).
    BOOL TextOut(HDC hdc, int x, int y, std::string_view text);
    std::uint32_t GetTextExtent(HDC hdc, std::string_view text);  // height << 16 | width
    BOOL GetTextMetrics(HDC hdc, TEXTMETRIC& metrics);
    // With no face name, once per face; with one, once per height of that face.
    int EnumFonts(HDC hdc, std::optional<std::string_view> face, const FONTENUMPROC& callback,
                  LPARAM data);

    // Pictures.
    BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int source_x,
                int source_y, std::uint32_t rop);
    // Negative sizes mirror the picture. Monochrome and colour pixels carry over as in
    // carry_color.
    BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int source_x,
                    int source_y, int source_width, int source_height, std::uint32_t rop);
    // With empty `bits`, only fills in the header's image size. 1 bit per pixel gives the
    // colours black and white; 24 and 32 bits give none.
    int GetDIBits(HDC hdc, HBITMAP bitmap, UINT start, UINT lines, std::span<std::uint8_t> bits,
                  BITMAPINFO& info, UINT usage);
    // The source origin of a bottom-up DIB is its lower-left corner.
    int SetDIBitsToDevice(HDC hdc, int x, int y, int width, int height, int source_x, int source_y,
                          UINT start, UINT lines, std::span<const std::uint8_t> bits,
                          const BITMAPINFO& info, UINT usage);

    // Regions.
    int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);
    BOOL PtInRegion(HRGN region, int x, int y) const;
    int GetRgnBox(HRGN region, RECT& box) const;
    // A region's pixels; empty for what is not a region.
    Area region_area(HRGN region) const;
    HRGN CreateRgnFromArea(const Area& area);

    FontCatalog& fonts() { return fonts_; }

  private:
    struct Pen {
        LOGPEN pen;
    };
    struct Brush {
        LOGBRUSH brush;
    };
    struct Font {
        LOGFONT font;
        std::shared_ptr<RealizedFont> realized;
    };
    struct Bitmap {
        std::shared_ptr<Surface> surface;
        bool monochrome = false;  // black and white pixels only
    };
    struct Palette {
        std::vector<PALETTEENTRY> entries;
    };
    struct Region {
        Area area;
    };
    using Object = std::variant<Pen, Brush, Font, Bitmap, Palette, Region>;

    struct DeviceContext {
        std::shared_ptr<Surface> surface;
        POINT origin;
        Area limit;  // what the DC may ever touch, in surface pixels
        Area clip;   // the limit, narrowed by a selected clipping region
        HWND window;
        bool memory = false;
        HPEN pen;
        HBRUSH brush;
        HFONT font;
        HBITMAP bitmap;
        HPALETTE palette;
        COLORREF text_color = RGB(0, 0, 0);
        COLORREF bk_color = RGB(255, 255, 255);
        int bk_mode = OPAQUE;
        POINT position;
        POINT brush_origin;
    };

    HGDIOBJ add(Object object);
    template <typename T>
    const T* get(HGDIOBJ handle) const;
    template <typename Kind, typename Record>
    int copy_record(HGDIOBJ object, Record Kind::*field, Record& out, int size) const;
    DeviceContext* dc(HDC hdc);
    const DeviceContext* dc(HDC hdc) const;
    std::optional<Canvas> canvas(HDC hdc);
    COLORREF set_color(HDC hdc, COLORREF DeviceContext::*field, COLORREF color);
    COLORREF color_of(HDC hdc, COLORREF DeviceContext::*field) const;
    // The pen and brush colours to draw with, or none for the null ones.
    std::optional<COLORREF> pen_color(const DeviceContext& context) const;
    int pen_width(const DeviceContext& context) const;
    std::optional<COLORREF> brush_color(HBRUSH brush) const;
    std::shared_ptr<RealizedFont> font_of(const DeviceContext& context);
    bool monochrome(const DeviceContext& context) const;
    // A pixel copied between a monochrome and a colour bitmap: 0 (black) takes the
    // destination's text colour and 1 (white) its background colour; the other way, the
    // source's background colour becomes 1 and every other colour 0.
    COLORREF carry_color(const DeviceContext& from, const DeviceContext& to, COLORREF color) const;
    BOOL draw_ellipse_shape(HDC hdc, RECT box, std::optional<std::pair<POINT, POINT>> sweep,
                            bool filled);

    FontCatalog fonts_;
    std::map<HGDIOBJ, Object> objects_;
    std::map<int, HGDIOBJ> stock_;
    std::map<HDC, DeviceContext> contexts_;
    HBITMAP default_bitmap_;  // what a new memory DC holds: 1 x 1 pixel
    std::uint32_t next_object_ = 0x100;
    std::uint32_t next_dc_ = 1;
};

template <typename T>
const T* Gdi::get(HGDIOBJ handle) const {
    auto it = objects_.find(handle);
    return it == objects_.end() ? nullptr : std::get_if<T>(&it->second);
}

}  // namespace platform
