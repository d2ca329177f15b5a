/*
 * Wraps a stdio FILE made from a descriptor and translates line ends in both directions. Reads
 * pass through raw_get, which stops at end of file or Ctrl-Z and stays stopped until seek clears
 * at_end_; get folds CR LF into "\n". write expands each "\n" into CR LF. The first failure of a
 * write or of close is kept in error_.
 */
#include "platform/kernel/dos_text_stream.h"

#include <errno.h>
#include <sys/stat.h>

namespace platform {
namespace {

constexpr int kCtrlZ = 0x1A;

// fdopen neither creates nor truncates, so these modes only have to agree with the flags the
// descriptor was opened with.
const char* stdio_mode(FileAccess access) {
    switch (access) {
        case FileAccess::Read:
            return "r";
        case FileAccess::Write:
            return "w";
        case FileAccess::Append:
            return "a";
        case FileAccess::ReadWrite:
            return "r+";
    }
    return "r";
}

}  // namespace

std::unique_ptr<DosTextStream> DosTextStream::open(FileDescriptor fd, FileAccess access) {
    std::FILE* file = fdopen(fd.get(), stdio_mode(access));
    if (!file) return nullptr;
    // Released only after fdopen succeeded, so on failure the FileDescriptor still closes it.
    fd.release();
    return std::unique_ptr<DosTextStream>(new DosTextStream(file));
}

DosTextStream::~DosTextStream() {
    close();
}

int DosTextStream::raw_get() {
    if (at_end_) return kEndOfFile;
    const int ch = std::getc(file_);
    // Ctrl-Z ends the text even when more bytes follow it in the file.
    if (ch == EOF || ch == kCtrlZ) {
        at_end_ = true;
        return kEndOfFile;
    }
    return ch;
}

int DosTextStream::get() {
    const int ch = raw_get();
    if (ch != '\r') return ch;
    // The byte after a CR is read with getc, not raw_get, so a Ctrl-Z there is pushed back and
    // ends the text on the next read. A CR not followed by LF is returned as it is.
    const int next = std::getc(file_);
    if (next == '\n') return '\n';
    if (next != EOF) std::ungetc(next, file_);
    return ch;
}

std::string DosTextStream::read_line(std::size_t limit) {
    std::string line;
    // A limit of 0 gives an empty line, and a line cut at the limit carries no "\n".
    while (line.size() < limit) {
        const int ch = get();
        if (ch == kEndOfFile) break;
        line += static_cast<char>(ch);
        if (ch == '\n') break;
    }
    return line;
}

bool DosTextStream::check_write(bool ok) {
    if (!ok && error_ == 0) error_ = errno != 0 ? errno : EIO;
    return ok;
}

bool DosTextStream::write(std::string_view bytes) {
    if (!file_) return false;
    // Cleared so check_write can tell whether this write set errno; when it did not, EIO is
    // recorded.
    errno = 0;
    for (std::size_t start = 0; start < bytes.size();) {
        const auto feed = bytes.find('\n', start);
        const std::size_t end = feed == std::string_view::npos ? bytes.size() : feed;
        const std::size_t count = end - start;
        if (std::fwrite(bytes.data() + start, 1, count, file_) != count) return check_write(false);
        if (feed == std::string_view::npos) break;
        if (std::fputs("\r\n", file_) == EOF) return check_write(false);
        start = feed + 1;
    }
    // fwrite may only buffer, so a failure can also first appear at close.
    return check_write(std::ferror(file_) == 0);
}

std::int64_t DosTextStream::position() const {
    return file_ ? std::ftell(file_) : -1;
}

bool DosTextStream::seek(std::int64_t position) {
    if (!file_ || position < 0 || std::fseek(file_, position, SEEK_SET) != 0) return false;
    // fseek also drops a byte that get pushed back.
    at_end_ = false;
    return true;
}

std::int64_t DosTextStream::length() const {
    struct stat info {};
    if (!file_ || fstat(fileno(file_), &info) != 0) return 0;
    return info.st_size;
}

int DosTextStream::close() {
    if (!file_) return 0;
    errno = 0;
    // Exchanged first, so a second close, including the destructor's, returns the kept error
    // without calling fclose. An earlier write failure is returned even when fclose succeeds.
    const int result = std::fclose(std::exchange(file_, nullptr));
    if (result != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
    return error_;
}

}  // namespace platform
