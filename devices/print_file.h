// The temporary file that collects LPRINT output until it goes to the printer.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace kova {

struct PrintFile {
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::string Name;  // made at process start, deleted at clean-up or with the session
    std::unique_ptr<std::FILE, Closer> Stream;
    bool ReceivedOutput = false;

    PrintFile() = default;
    PrintFile(const PrintFile&) = delete;
    PrintFile& operator=(const PrintFile&) = delete;
    // A session torn down before its program's end leaves no file behind.
    ~PrintFile() { remove(); }

    // Opens (and empties) the file for writing; false when it cannot be created.
    bool open();
    // Opens it again for writing after what it holds.
    bool reopen_for_appending();
    // Writes bytes of an LPRINT item; marks the file as holding output.
    void write(std::string_view bytes);
    void close() { Stream.reset(); }
    // Closes the file and removes it from the disk.
    void remove();
};

}  // namespace kova
