// --tty: kova as a runner of text programs for pipes and scripts. What the program prints
// is also written to `out` as UTF-8 as it happens; `in` is the keyboard: INPUT reads its
// lines and INKEY$ its next byte when one is ready. At the end of `in` no key comes any more.
#pragma once

#include <cstdio>

namespace kova {

struct HostRuntime;

void connect_terminal(HostRuntime& rt, std::FILE* out, int in);

}  // namespace kova
