// Regions as sets of rectangles that do not overlap.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/geometry.h"

namespace platform {
namespace {

// The parts of `a` outside `b`: up to four bands.
void subtract(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    const RECT cut = intersect(a, b);
    if (is_empty(cut)) {
        out.push_back(a);
        return;
    }
    for (const RECT& part :
         {RECT{a.left, a.top, a.right, cut.top}, RECT{a.left, cut.bottom, a.right, a.bottom},
          RECT{a.left, cut.top, cut.left, cut.bottom},
          RECT{cut.right, cut.top, a.right, cut.bottom}}) {
        if (!is_empty(part)) out.push_back(part);
    }
}

std::vector<RECT> difference(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    std::vector<RECT> result = a;
    for (const RECT& hole : b) {
        std::vector<RECT> next;
        for (const RECT& r : result)
            subtract(r, hole, next);
        result = std::move(next);
    }
    return result;
}

std::vector<RECT> overlap(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    std::vector<RECT> result;
    for (const RECT& x : a) {
        for (const RECT& y : b) {
            const RECT both = intersect(x, y);
            if (!is_empty(both)) result.push_back(both);
        }
    }
    return result;
}

std::vector<RECT> join(const std::vector<RECT>& a, const std::vector<RECT>& b) {
    std::vector<RECT> result = a;
    for (const RECT& r : difference(b, a))
        result.push_back(r);
    return result;
}

int kind_of(const std::vector<RECT>& rects) {
    return rects.empty() ? NULLREGION : rects.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

HRGN Gdi::CreateRectRgn(int left, int top, int right, int bottom) {
    const RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right),
                 std::max(top, bottom)};
    return add(Region{is_empty(r) ? std::vector<RECT>{} : std::vector<RECT>{r}});
}

int Gdi::CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
    const Region* first = get<Region>(a);
    const Region* second = get<Region>(b);
    if (!get<Region>(dest) || !first || (mode != RGN_COPY && !second)) return ERROR;
    std::vector<RECT> result;
    switch (mode) {
        case RGN_AND:
            result = overlap(first->rects, second->rects);
            break;
        case RGN_OR:
            result = join(first->rects, second->rects);
            break;
        case RGN_XOR:
            result = join(difference(first->rects, second->rects),
                          difference(second->rects, first->rects));
            break;
        case RGN_DIFF:
            result = difference(first->rects, second->rects);
            break;
        case RGN_COPY:
            result = first->rects;
            break;
        default:
            return ERROR;
    }
    std::get<Region>(objects_.at(dest)).rects = std::move(result);
    return kind_of(std::get<Region>(objects_.at(dest)).rects);
}

BOOL Gdi::PtInRegion(HRGN region, int x, int y) const {
    const Region* found = get<Region>(region);
    if (!found) return 0;
    return std::any_of(found->rects.begin(), found->rects.end(), [x, y](const RECT& r) {
        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
    });
}

int Gdi::GetRgnBox(HRGN region, RECT& box) const {
    const Region* found = get<Region>(region);
    if (!found) return ERROR;
    box = RECT{};
    for (const RECT& r : found->rects) {
        box = unite(box, r);
    }
    return kind_of(found->rects);
}

std::vector<RECT> Gdi::region_rects(HRGN region) const {
    const Region* found = get<Region>(region);
    return found ? found->rects : std::vector<RECT>{};
}

}  // namespace platform
