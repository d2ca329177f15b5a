// Raising runtime errors: the failing statement records the error and finishes; the
// check after the statement acts on it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/error_table.h"

namespace kova {

struct CoreRuntime;

// Records an error with its own text.
void raise_error(CoreRuntime& rt, std::int16_t code, std::string_view text);
inline void raise_error(CoreRuntime& rt, const ErrorInfo& error) {
    raise_error(rt, error.code, error.text);
}

// An error text with the names in place of its %s marks, in order.
std::string with_names(std::string_view format, std::initializer_list<std::string_view> names);

}  // namespace kova
