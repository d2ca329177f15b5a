// A program run headless with picture files at hand, and the pixels, numbers and repaints
// of its main window.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/session.h"

namespace kova::testing {

class PictureProgram : public ::testing::Test {
  protected:
    struct Name {
        std::string placeholder;
        std::string path;
    };
    // Runs the program, with each placeholder standing for its temporary file's DOS name,
    // until it spins.
    void start(std::string source, const std::vector<Name>& names = {}) {
        for (const Name& name : names) {
            const std::string dos_name = temp_dos_name(name.path);
            for (std::size_t at; (at = source.find(name.placeholder)) != std::string::npos;)
                source.replace(at, name.placeholder.size(), dos_name);
        }
        ASSERT_TRUE(session_.start_image(assemble_or_fail(source)));
        if (drive_c_) session_.use_drive_c(*drive_c_);
        session_.map_temp_drive();
        ASSERT_FALSE(session_.run_at_most(3000));
    }
    platform::HWND main() { return session_.rt().host.MainWindow; }
    platform::COLORREF at(int x, int y) {
        const platform::HDC hdc = session_.user().GetDC(main());
        const platform::COLORREF color = session_.rt().platform.gdi().GetPixel(hdc, x, y);
        session_.user().ReleaseDC(main(), hdc);
        return color;
    }
    double number(std::size_t offset) {
        double value;
        std::memcpy(&value, session_.rt().program.VariableBlock.data() + offset, sizeof value);
        return value;
    }
    void repaint() {
        session_.user().InvalidateRect(main(), nullptr, 1);
        session_.user().UpdateWindow(main());
    }

    Session session_;
    std::optional<std::string> drive_c_;  // the only drive, when set before start
};

}  // namespace kova::testing
