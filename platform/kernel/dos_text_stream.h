// A buffered text file as a DOS program sees it: a written "\n" is stored as CR LF, CR LF
// or LF reads as "\n", and Ctrl-Z ends the text.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "platform/kernel/file_services.h"

namespace platform {

class DosTextStream {
  public:
    static constexpr int kEndOfFile = -1;

    // Takes the descriptor over; none when the stream cannot be made.
    static std::unique_ptr<DosTextStream> open(FileDescriptor fd, FileAccess access);
    ~DosTextStream();
    DosTextStream(const DosTextStream&) = delete;
    DosTextStream& operator=(const DosTextStream&) = delete;

    // The next byte, or kEndOfFile when a read finds no more text (which sets at_end).
    int get();
    // Set by a read that found the end, cleared by a seek.
    bool at_end() const { return at_end_; }
    // Up to `limit` bytes of the next line, its line end included when it fits.
    std::string read_line(std::size_t limit);

    // Writes the bytes; false when the file cannot take them (error() says why).
    bool write(std::string_view bytes);
    // The errno of the first write that failed, else 0.
    int error() const { return error_; }

    // The byte position in the file, and a move to one; -1 and false on failure.
    std::int64_t position() const;
    bool seek(std::int64_t position);
    // The file's length on disk; output still buffered is not counted.
    std::int64_t length() const;

    // Writes what is buffered and closes the file: the errno of a failure, else 0.
    int close();

  private:
    explicit DosTextStream(std::FILE* file) : file_(file) {}
    int raw_get();
    bool check_write(bool ok);

    std::FILE* file_;
    bool at_end_ = false;
    int error_ = 0;
};

}  // namespace platform
