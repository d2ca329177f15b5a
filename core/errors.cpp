/*
 * Records a runtime error's code and text in the error state, and fills the %s marks of an error
 * format with names, in order.
 */
#include "core/errors.h"

#include <string>

#include "core/core_runtime.h"

namespace kova {

void raise_error(CoreRuntime& rt, std::int16_t code, std::string_view text) {
    rt.errors.ErrorCode = code;
    rt.errors.ErrorText = std::string(text);
}

std::string with_names(std::string_view format, std::initializer_list<std::string_view> names) {
    std::string text(format);
    std::size_t from = 0;
    for (const std::string_view name : names) {
        const auto at = text.find("%s", from);
        if (at == std::string::npos) break;
        text.replace(at, 2, name);
        // The search resumes after the inserted name, so a %s inside a name is never replaced;
        // names beyond the marks are ignored.
        from = at + name.size();
    }
    return text;
}

}  // namespace kova
