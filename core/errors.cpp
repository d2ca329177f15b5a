#include "core/errors.h"

#include <string>

#include "core/core_runtime.h"

namespace kova {

void raise_error(CoreRuntime& rt, std::int16_t code, std::string_view text) {
    rt.errors.ErrorCode = code;
    rt.errors.ErrorText = std::string(text);
}

}  // namespace kova
