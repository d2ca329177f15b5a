/*
 * Reads a program fixture's ";!" directive lines into a Fixture, lists every fixture file and
 * names its test, and fills a scratch drive C: with the files the fixture asks for. read_fixture
 * keeps the whole file as the program source and walks it line by line. Keys, answer, menu and
 * script lines go through add_steps, which appends their scripted input steps to one queue in line
 * order or sets script_error. File, expect and link values are split and unescaped by named_bytes.
 * prepare_drive_c is used after read_fixture and before the program starts.
 */
#include "tests/programs/fixture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <variant>

namespace kova::testing {
namespace {

// The steps of one keys, answer, menu or script line, appended to the fixture's queue.
void add_steps(Fixture& fixture, const std::string& key, const std::string& value) {
    using Kind = platform::ScriptStep::Kind;
    // Each branch ends in either a list of steps or a reason for failure, so all four kinds of
    // input line are reported through the one check below.
    std::variant<std::deque<platform::ScriptStep>, std::string> steps;
    if (key == "keys") {
        steps = platform::key_steps(platform::unescape_keys(value));
    } else if (key == "script") {
        auto parsed = platform::parse_script(value);
        if (auto* error = std::get_if<platform::ScriptError>(&parsed)) {
            steps = error->reason;
        } else {
            steps = std::get<std::deque<platform::ScriptStep>>(std::move(parsed));
        }
    } else {
        steps = platform::listed_steps(key == "answer" ? Kind::Answer : Kind::Menu, value);
    }
    // A bad line adds no steps and overwrites script_error, so only the last bad line is named;
    // steps from good lines stay queued.
    if (auto* reason = std::get_if<std::string>(&steps)) {
        fixture.script_error = key + " " + value + ": " + *reason;
        return;
    }
    for (platform::ScriptStep& step : std::get<std::deque<platform::ScriptStep>>(steps))
        fixture.script.push_back(std::move(step));
}

// A backslash as the last character is kept as it is, and an unknown escape such as \q gives the
// bare letter. "\x" needs two characters after the x: "\x4" at the end yields "x4", because the
// else branch copies the 'x' and the loop then copies the '4'.
std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char kind = text[++i];
        if (kind == 'x' && i + 2 < text.size()) {
            // std::stoi reads as many hex digits as it finds and throws std::invalid_argument if
            // there are none.
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += kind == 'r' ? '\r' : kind == 'n' ? '\n' : kind == 't' ? '\t' : kind;
        }
    }
    return out;
}

// "NAME BYTES": the name up to the first blank, the unescaped rest.
std::pair<std::string, std::string> named_bytes(const std::string& value) {
    // Only the first blank splits, so the bytes may hold blanks of their own; a value with no
    // blank gives a name with empty bytes.
    const auto blank = value.find(' ');
    if (blank == std::string::npos) return {value, ""};
    return {value.substr(0, blank), unescaped(value.substr(blank + 1))};
}

}  // namespace

Fixture read_fixture(const std::string& path) {
    Fixture fixture;
    fixture.path = path;
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    fixture.source = text.str();

    std::istringstream lines(fixture.source);
    for (std::string line; std::getline(lines, line);) {
        // Only lines that start with ";!" and a blank count; all other lines and unknown keys are
        // ignored without error.
        if (line.rfind(";! ", 0) != 0) continue;
        const std::string directive = line.substr(3);
        const auto blank = directive.find(' ');
        const std::string key = directive.substr(0, blank);
        // A key with no value gets an empty value; for "exit" this makes std::stoi throw.
        const std::string value = blank == std::string::npos ? "" : directive.substr(blank + 1);
        if (key == "exit") {
            fixture.exit_status = std::stoi(value);
        } else if (key == "message") {
            fixture.messages.push_back(value);
        } else if (key == "answer" || key == "menu" || key == "keys" || key == "script") {
            add_steps(fixture, key, value);
        } else if (key == "args") {
            fixture.arguments = value;
        } else if (key == "screen") {
            fixture.screen.push_back(value);
        } else if (key == "pixel") {
            std::istringstream fields(value);
            Fixture::Pixel pixel;
            // X and Y are read as decimal, and the colour is read as hex once std::hex is set,
            // matching the RRGGBB form.
            fields >> pixel.x >> pixel.y >> std::hex >> pixel.rgb;
            fixture.pixels.push_back(pixel);
        } else if (key == "file") {
            fixture.files.push_back(named_bytes(value));
        } else if (key == "expect") {
            fixture.expected_files.push_back(named_bytes(value));
        } else if (key == "missing") {
            fixture.missing_files.push_back(value);
        } else if (key == "folder") {
            fixture.folders.push_back(value);
        } else if (key == "readonly") {
            fixture.read_only.push_back(value);
        } else if (key == "link") {
            fixture.links.push_back(named_bytes(value));
        } else if (key == "drive" && value.size() > 2) {
            fixture.drives.emplace_back(value[0], value.substr(2));
        } else if (key == "stdin") {
            // std::getline strips the line end, so it is put back here; any stdin or stdout line
            // puts the fixture in terminal mode.
            fixture.stdin_text += value + "\n";
            fixture.terminal = true;
        } else if (key == "stdout") {
            fixture.stdout_lines.push_back(value);
            fixture.terminal = true;
        } else if (key == "trace") {
            fixture.trace.push_back(value);
        }
    }
    return fixture;
}

std::vector<std::string> fixture_paths() {
    std::vector<std::string> paths;
    // KOVA_SOURCE_DIR comes from the build. The list is sorted because the order of a directory
    // walk is unspecified.
    const auto root = std::filesystem::path(KOVA_SOURCE_DIR) / "tests" / "programs";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() == ".kas") paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::string fixture_test_name(const ::testing::TestParamInfo<std::string>& info) {
    const auto root = std::filesystem::path(KOVA_SOURCE_DIR) / "tests" / "programs";
    // "io/read-file.kas" below the root becomes "io_read_file": the extension is dropped and every
    // character that is not a letter or digit turns into '_', as gtest names allow.
    std::string name = std::filesystem::relative(info.param, root).replace_extension().string();
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    }
    return name;
}

void prepare_drive_c(const Fixture& fixture, const TempFolder& drive_c) {
    namespace fs = std::filesystem;
    // Files are written before the read-only marks are set, because fs::permissions throws if the
    // path does not exist yet.
    for (const auto& [name, bytes] : fixture.files)
        drive_c.write(name, bytes);
    for (const std::string& name : fixture.folders)
        drive_c.make_folder(name);
    for (const std::string& name : fixture.read_only) {
        fs::permissions(drive_c.path() / name,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
    }
    // Link targets are host paths used as given and are not checked to exist.
    for (const auto& [name, target] : fixture.links)
        fs::create_symlink(target, drive_c.path() / name);
}

}  // namespace kova::testing
