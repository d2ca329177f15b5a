// A program fixture: a kasm program with its expectations in ";!" lines beside it.
//   ;! exit N                 kova's exit status (default 0)
//   ;! message TEXT           the next message box line, "MessageBox [CAPTION]: TEXT"
//   ;! answer A[,A...]        as --answer: button ids for message boxes, dialog steps
//   ;! menu C[,C...]          as --menu: menu choices clicked when kova is idle
//   ;! args TEXT              the program's argument string
//   ;! screen TEXT            the next row of the text screen left at the end
//   ;! pixel X Y RRGGBB       the colour of a client pixel of the main window at the end
//   ;! file NAME BYTES        a file on the C: drive (a fresh folder) before the run
//   ;! folder NAME            an empty folder on C: before the run
//   ;! readonly NAME          a file on C: made read-only before the run
//   ;! link NAME TARGET       a symbolic link on C: to a host path (such as /dev/full)
//   ;! drive LETTER NAME      maps a second drive letter to a folder on C:
//   ;! expect NAME BYTES      the bytes of a file on C: after the run
//   ;! missing NAME           a file on C: that must be gone after the run
//   ;! stdin TEXT             the next line of input in terminal mode (--tty)
//   ;! stdout TEXT            the next line written in terminal mode
//   ;! trace TEXT             the next line of the statement trace (--trace)
// NAME is a path below the folder; BYTES take the escapes \r \n \t \\ and \xHH.
//   ;! keys TEXT              typed as --keys types it
//   ;! script LINE            a line of a --script file
// keys, answer, menu and script lines form one queue of scripted input, in their order.
// When a fixture has "message" lines, the message boxes must be exactly those, in order;
// when it has "screen" lines, the screen must show exactly those rows; the same for
// "stdout" and "trace". A fixture with "stdin" or "stdout" lines runs in terminal mode.
#pragma once

#include <gtest/gtest.h>
#include <cstdint>

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/user/scripted_input.h"
#include "tests/support/temp_folder.h"

namespace kova::testing {

struct Fixture {
    std::string path;
    std::string source;
    int exit_status = 0;
    std::vector<std::string> messages;
    std::string arguments;
    std::vector<std::string> screen;
    struct Pixel {
        int x = 0;
        int y = 0;
        std::uint32_t rgb = 0;  // 0xRRGGBB
    };
    std::vector<Pixel> pixels;
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::pair<std::string, std::string>> expected_files;
    std::vector<std::string> missing_files;
    std::vector<std::string> folders;
    std::vector<std::string> read_only;
    std::vector<std::pair<std::string, std::string>> links;
    std::vector<std::pair<char, std::string>> drives;
    std::string stdin_text;  // the "stdin" lines, each with its line end
    std::vector<std::string> stdout_lines;
    std::vector<std::string> trace;
    bool terminal = false;
    std::deque<platform::ScriptStep> script;
    std::string script_error;  // a line that is no scripted input
};

Fixture read_fixture(const std::string& path);

// Every fixture below tests/programs, in a stable order.
std::vector<std::string> fixture_paths();

// Writes the fixture's files, folders, read-only marks and links into its drive C:.
void prepare_drive_c(const Fixture& fixture, const TempFolder& drive_c);

// A test's name made of its fixture's path below tests/programs.
std::string fixture_test_name(const ::testing::TestParamInfo<std::string>& info);

}  // namespace kova::testing
