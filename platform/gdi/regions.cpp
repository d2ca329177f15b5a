// Regions as areas: sets of rectangles that do not overlap.
#include "platform/gdi/gdi.h"

namespace platform {
namespace {

// Counts the area's non-overlapping rectangles: none gives NULLREGION, one gives SIMPLEREGION, and
// more gives COMPLEXREGION. CombineRgn and GetRgnBox both report this value.
int kind_of(const Area& area) {
    const std::size_t pieces = area.rects().size();
    return pieces == 0 ? NULLREGION : pieces == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

// The corners are put in order first, so (10, 20, 0, 5) makes the same region as (0, 5, 10, 20).
HRGN Gdi::CreateRectRgn(int left, int top, int right, int bottom) {
    return add(Region{Area(RECT{std::min(left, right), std::min(top, bottom), std::max(left, right),
                                std::max(top, bottom)})});
}

HRGN Gdi::CreateRgnFromArea(const Area& area) {
    return add(Region{area});
}

// The result is built on a copy of a's area and is written into dest only once the mode is known
// to be valid. So dest may be a or b, and an unknown mode leaves dest unchanged. The b handle is
// checked only for modes that read it.
int Gdi::CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
    const Region* first = get<Region>(a);
    const Region* second = get<Region>(b);
    if (!get<Region>(dest) || !first || (mode != RGN_COPY && !second)) return ERROR;
    Area result = first->area;
    switch (mode) {
        case RGN_AND:
            result.intersect(second->area);
            break;
        case RGN_OR:
            result.add(second->area);
            break;
        // XOR is built as the union of the two one-sided differences: b minus a, added to a minus
        // b.
        case RGN_XOR: {
            Area other = second->area;
            other.subtract(first->area);
            result.subtract(second->area);
            result.add(other);
            break;
        }
        case RGN_DIFF:
            result.subtract(second->area);
            break;
        case RGN_COPY:
            break;
        default:
            return ERROR;
    }
    Area& kept = std::get<Region>(objects_.at(dest)).area;
    kept = std::move(result);
    return kind_of(kept);
}

BOOL Gdi::PtInRegion(HRGN region, int x, int y) const {
    const Region* found = get<Region>(region);
    return found && found->area.contains(x, y);
}

int Gdi::GetRgnBox(HRGN region, RECT& box) const {
    const Region* found = get<Region>(region);
    if (!found) return ERROR;
    box = found->area.bounds();
    return kind_of(found->area);
}

Area Gdi::region_area(HRGN region) const {
    const Region* found = get<Region>(region);
    // A handle that is not a region yields an empty area instead of an error.
    return found ? found->area : Area{};
}

}  // namespace platform
