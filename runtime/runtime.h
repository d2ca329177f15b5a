// The interpreter's whole state: each layer's state on top of the one below, with the
// dispatch tables of the opcode and function lists. A test builds a fresh one; nothing
// else in kova holds mutable state.
#pragma once

#include "host/host_runtime.h"

namespace kova {

struct Runtime : HostRuntime {
    explicit Runtime(platform::Platform& host_platform);
};

// Adapts a layer's handler to the dispatch signature: every CoreRuntime is a Runtime.
template <auto Handler>
void call(CoreRuntime& rt) {
    Handler(static_cast<Runtime&>(rt));
}

}  // namespace kova
