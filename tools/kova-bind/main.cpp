// kova-bind IMAGE -o APP [--runtime KOVA]: writes a stand-alone executable, a copy of
// kova with the image behind it and a trailer that marks it as bound.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "host/bound_image.h"

namespace {

// Status 2 marks a usage error, apart from 1 for read and write failures.
int usage() {
    std::cerr << "usage: kova-bind IMAGE -o APP [--runtime KOVA]\n";
    return 2;
}

std::vector<char> read_all(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    std::string image_path, output_path, runtime_path;
    // "-o" and "--runtime" take the next argument. The first argument not starting with '-' is the
    // image, and a second one, an unknown flag or a flag with nothing after it, gives the usage
    // message.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-o" && i + 1 < argc) {
            output_path = argv[++i];
        } else if (arg == "--runtime" && i + 1 < argc) {
            runtime_path = argv[++i];
        } else if (image_path.empty() && arg.rfind("-", 0) != 0) {
            image_path = arg;
        } else {
            return usage();
        }
    }
    if (image_path.empty() || output_path.empty()) return usage();
    if (runtime_path.empty()) {
        // kova is installed beside kova-bind.
        runtime_path =
            (std::filesystem::path(kova::own_executable_path()).parent_path() / "kova").string();
    }

    std::vector<char> runtime = read_all(runtime_path);
    // An empty result covers both a runtime that cannot be opened and an empty file.
    if (runtime.empty()) {
        std::cerr << "kova-bind: cannot read the runtime " << runtime_path << "\n";
        return 1;
    }
    // Binding a bound executable again replaces its image.
    if (auto offset = kova::read_bound_image_offset(runtime_path)) runtime.resize(*offset);
    // The image is opened separately because read_all gives an empty vector for an unreadable
    // file, while an empty image is still written.
    std::ifstream image_file(image_path, std::ios::binary);
    if (!image_file) {
        std::cerr << "kova-bind: cannot read " << image_path << "\n";
        return 1;
    }
    const std::vector<char> image = read_all(image_path);

    // The output is the runtime bytes, then the image, then a trailer that records the runtime
    // size, which is where the image begins.
    std::ofstream out(output_path, std::ios::binary | std::ios::trunc);
    out.write(runtime.data(), static_cast<std::streamsize>(runtime.size()));
    out.write(image.data(), static_cast<std::streamsize>(image.size()));
    const std::string trailer = kova::make_bound_trailer(runtime.size());
    out.write(trailer.data(), static_cast<std::streamsize>(trailer.size()));
    out.close();
    // The stream state is checked after close, so failures while writing or flushing are also
    // reported.
    if (!out) {
        std::cerr << "kova-bind: cannot write " << output_path << "\n";
        return 1;
    }
    ::chmod(output_path.c_str(), 0755);
    return 0;
}
