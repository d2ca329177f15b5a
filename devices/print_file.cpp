/*
 * Manages the LPRINT collection file by its Name. open empties the file, and reopen_for_appending
 * keeps what it holds. write marks output as received even when no stream is open, and remove
 * closes the file and then deletes it.
 */
#include "devices/print_file.h"

#include <cstdio>

namespace kova {

bool PrintFile::open() {
    Stream.reset(Name.empty() ? nullptr : std::fopen(Name.c_str(), "wt"));
    ReceivedOutput = false;
    return Stream != nullptr;
}

bool PrintFile::reopen_for_appending() {
    Stream.reset(Name.empty() ? nullptr : std::fopen(Name.c_str(), "at"));
    return Stream != nullptr;
}

void PrintFile::write(std::string_view bytes) {
    ReceivedOutput = true;
    if (Stream) std::fwrite(bytes.data(), 1, bytes.size(), Stream.get());
}

void PrintFile::remove() {
    close();
    if (!Name.empty()) std::remove(Name.c_str());
}

}  // namespace kova
