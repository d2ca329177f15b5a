#include "devices/print_file.h"

#include <cstdio>

namespace kova {

bool PrintFile::open() {
    Stream.reset(Name.empty() ? nullptr : std::fopen(Name.c_str(), "wt"));
    ReceivedOutput = false;
    return Stream != nullptr;
}

void PrintFile::remove() {
    close();
    if (!Name.empty()) std::remove(Name.c_str());
}

}  // namespace kova
