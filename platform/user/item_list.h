// The items of a list box or of a combo box's list: kept in order or sorted, drawn as
// rows with the selection highlighted.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/user/window_manager.h"

namespace platform {

class ItemList {
  public:
    explicit ItemList(bool sorted) : sorted_(sorted) {}

    // The new item's position.
    int add(std::string_view text);
    // At `position`, or at the end for -1; -1 when the position is past the end.
    int insert(int position, std::string_view text);
    // The number of items left, -1 for a position without an item.
    int remove(int position);
    void clear() { items_.clear(); }
    int count() const { return static_cast<int>(items_.size()); }
    bool has(int position) const { return position >= 0 && position < count(); }
    const std::string& at(int position) const { return items_[static_cast<std::size_t>(position)]; }
    // The first item after `after` (wrapping round) that starts with `prefix`, any case; -1.
    int find_prefix(int after, std::string_view prefix) const;

  private:
    bool sorted_;
    std::vector<std::string> items_;
};

struct ItemRows {
    int top = 0;        // the first item shown
    int selected = -1;  // -1 for none
    bool focused = false;
    int height = 1;  // of one row
    bool tab_stops = false;
};

// Draws the rows that fit in `area`, in the DC's colours, the selected one highlighted.
void draw_item_rows(WindowManager& user, HDC hdc, const RECT& area, HBRUSH background,
                    const ItemList& items, const ItemRows& rows);
// The height of one row in the system font.
int item_row_height(WindowManager& user);

}  // namespace platform
