/*
 * Reads and writes the trailer that ties an appended ProgramImage to the kova executable.
 * read_bound_image_offset takes the file's last 16 bytes, checks the magic in bytes 8 to 15 and
 * decodes the little-endian offset from bytes 0 to 7; make_bound_trailer writes that same layout.
 * read_executable_binding checks the trailer against where the ELF file's own bytes end, as
 * elf_length computes from its headers, to tell a plain, bound or damaged executable apart.
 */
#include "host/bound_image.h"

#include <elf.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

namespace kova {
namespace {

constexpr std::string_view kMagic = "KOVABIND";

template <typename Record>
bool read_record(std::ifstream& file, std::uint64_t offset, Record& record) {
    file.seekg(static_cast<std::streamoff>(offset));
    // A short read or a seek past the end gives false, which turns into an unreadable table.
    return static_cast<bool>(file.read(reinterpret_cast<char*>(&record), sizeof record));
}

// Where the ELF file's own bytes end: past its last segment, section and header table.
// None for a file that is no 64-bit ELF file or whose tables cannot be read.
std::optional<std::uint64_t> elf_length(std::ifstream& file) {
    Elf64_Ehdr header{};
    if (!read_record(file, 0, header)) return std::nullopt;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64) {
        return std::nullopt;
    }
    // The end grows to the furthest of the header, both header tables, each segment's file bytes
    // and each section's bytes. SHT_NOBITS sections are skipped because they occupy no bytes in
    // the file.
    std::uint64_t end = sizeof header;
    end = std::max<std::uint64_t>(
        end, header.e_phoff + std::uint64_t{header.e_phnum} * header.e_phentsize);
    end = std::max<std::uint64_t>(
        end, header.e_shoff + std::uint64_t{header.e_shnum} * header.e_shentsize);
    for (unsigned i = 0; i < header.e_phnum; ++i) {
        Elf64_Phdr segment{};
        if (!read_record(file, header.e_phoff + std::uint64_t{i} * header.e_phentsize, segment)) {
            return std::nullopt;
        }
        end = std::max<std::uint64_t>(end, segment.p_offset + segment.p_filesz);
    }
    for (unsigned i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section{};
        if (!read_record(file, header.e_shoff + std::uint64_t{i} * header.e_shentsize, section)) {
            return std::nullopt;
        }
        if (section.sh_type != SHT_NOBITS) {
            end = std::max<std::uint64_t>(end, section.sh_offset + section.sh_size);
        }
    }
    return end;
}

}  // namespace

std::optional<std::uint64_t> read_bound_image_offset(const std::string& path) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const std::streamoff size = file.tellg();
    if (size < static_cast<std::streamoff>(kBoundTrailerSize)) return std::nullopt;
    std::array<char, kBoundTrailerSize> trailer{};
    file.seekg(size - static_cast<std::streamoff>(kBoundTrailerSize));
    if (!file.read(trailer.data(), trailer.size())) return std::nullopt;
    if (std::string_view(trailer.data() + 8, 8) != kMagic) return std::nullopt;
    std::uint64_t offset = 0;
    // Byte 7 is the most significant. For example, bytes 01 02 followed by six zeros give 0x0201,
    // which is 513.
    for (int i = 7; i >= 0; --i)
        offset = (offset << 8) | static_cast<std::uint8_t>(trailer[i]);
    // The image must start no later than the trailer. An offset equal to size minus 16 means an
    // empty image. The size was already checked to be at least 16, so the subtraction cannot wrap.
    if (offset > static_cast<std::uint64_t>(size) - kBoundTrailerSize) return std::nullopt;
    return offset;
}

ExecutableBinding read_executable_binding(const std::string& path) {
    using State = ExecutableBinding::State;
    const std::optional<std::uint64_t> offset = read_bound_image_offset(path);
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    // tellg gives -1 when the file cannot be opened, and that is clamped to a size of 0.
    const auto size = static_cast<std::uint64_t>(std::max<std::streamoff>(file.tellg(), 0));
    const std::optional<std::uint64_t> own_length = file ? elf_length(file) : std::nullopt;
    // Without the executable's own length only the trailer can tell.
    if (!own_length) return offset ? ExecutableBinding{State::Bound, *offset} : ExecutableBinding{};
    // Nothing follows the ELF bytes, so the file is plain whatever its last 16 bytes hold.
    if (size <= *own_length) return {};
    // Bytes follow the program: kova-bind put the image right behind it.
    if (offset && *offset == *own_length) return {State::Bound, *offset};
    // Bytes follow the program, but either no trailer was found or it points somewhere other than
    // the end of the ELF bytes.
    return {State::Damaged, 0};
}

std::string make_bound_trailer(std::uint64_t image_offset) {
    std::string trailer;
    for (int i = 0; i < 8; ++i)
        trailer += static_cast<char>((image_offset >> (8 * i)) & 0xFF);
    trailer += kMagic;
    return trailer;
}

std::string own_executable_path() {
    std::error_code error;
    // The link is read through /proc; any error gives an empty path.
    auto path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : path.string();
}

}  // namespace kova
