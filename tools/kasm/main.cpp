// kasm: assembles .kas text into a ProgramImage, or disassembles an image into text.
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/kasm/kasm.h"

namespace {

// Exit status 1 means the source had errors; 2 covers bad arguments and files that cannot be read
// or written.
constexpr int kSourceErrors = 1;
constexpr int kUsageError = 2;

constexpr const char* kUsage =
    "usage: kasm SOURCE.kas -o OUT.img        assemble\n"
    "       kasm --disassemble IMAGE [-o OUT.kas]   disassemble (to stdout without -o)\n"
    "       kasm --help\n";

struct Options {
    bool disassemble = false;
    std::string input;
    std::optional<std::string> output;
};

// Arguments may come in any order, with one input path and at most one -o; any other argument
// starting with '-' or a second input rejects the command line.
std::optional<Options> parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--disassemble") {
            options.disassemble = true;
        } else if (arg == "-o" && i + 1 < argc && !options.output) {
            options.output = argv[++i];
        } else if (!arg.starts_with("-") && options.input.empty()) {
            options.input = arg;
        } else {
            return std::nullopt;
        }
    }
    // Assembling needs -o because the image is binary; disassembly without -o goes to standard
    // output.
    if (options.input.empty() || (!options.disassemble && !options.output)) return std::nullopt;
    return options;
}

std::optional<std::string> read_file(const std::string& path) {
    // Binary mode keeps every byte and line ending of the input exactly as stored.
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

bool write_file(const std::string& path, const std::string& contents) {
    std::ofstream out(path, std::ios::binary);
    out << contents;
    // Success is judged after the flush, so a write that fails while emptying the buffer is still
    // reported.
    return static_cast<bool>(out.flush());
}

int run(const Options& options) {
    const std::optional<std::string> input = read_file(options.input);
    if (!input) {
        std::cerr << "kasm: cannot read " << options.input << "\n";
        return kUsageError;
    }
    std::string output;
    if (options.disassemble) {
        // The file's bytes are taken as the image unchanged.
        output = kasm::disassemble(std::vector<std::uint8_t>(input->begin(), input->end()));
    } else {
        const kasm::AssembleResult result = kasm::assemble(*input);
        // Every diagnostic is printed as file:line: message before the run stops with the
        // source-error status.
        for (const kasm::Diagnostic& error : result.errors) {
            std::cerr << options.input << ":" << error.line << ": " << error.message << "\n";
        }
        if (!result.ok()) return kSourceErrors;
        output.assign(result.image.begin(), result.image.end());
    }
    if (!options.output) {
        std::cout << output;
        return 0;
    }
    if (!write_file(*options.output, output)) {
        std::cerr << "kasm: cannot write " << *options.output << "\n";
        return kUsageError;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // --help is honoured only alone; mixed with other arguments it is a usage error.
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::cout << kUsage;
        return 0;
    }
    const std::optional<Options> options = parse_options(argc, argv);
    if (!options) {
        std::cerr << kUsage;
        return kUsageError;
    }
    return run(*options);
}
