// ENVIRON, SET DATE and SET TIME. The date and time move the clock this program reads,
// never the machine's: the checks of the texts are those of setting the real clock.
#include <stdlib.h>

#include <ctime>
#include <string>

#include "core/errors.h"
#include "devices/device_runtime.h"
#include "devices/file_names.h"
#include "devices/handlers.h"

namespace kova {
namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = 2099;
constexpr int kCentury = 1900;

// The number the C library reads at a 0-based position of the text, up to `end`; 0 when
// the text is shorter.
int number_at(const std::string& text, std::size_t at, std::size_t end = std::string::npos) {
    if (at >= text.size()) return 0;
    return std::atoi(text.substr(at, end == std::string::npos ? end : end - at).c_str());
}

std::tm program_now(const DeviceRuntime& rt) {
    const std::time_t now = std::time(nullptr) + rt.functions.ClockOffsetSeconds;
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// Moves the program's clock to a local time; false when no such time exists (February 30).
bool move_program_clock(DeviceRuntime& rt, std::tm wanted) {
    const std::tm asked = wanted;
    wanted.tm_isdst = -1;
    const std::time_t when = std::mktime(&wanted);
    if (when == static_cast<std::time_t>(-1) || wanted.tm_mday != asked.tm_mday ||
        wanted.tm_mon != asked.tm_mon || wanted.tm_hour != asked.tm_hour) {
        return false;
    }
    rt.functions.ClockOffsetSeconds = static_cast<std::int64_t>(when) - std::time(nullptr);
    return true;
}

bool set_date(DeviceRuntime& rt, const std::string& text) {
    const int month = number_at(text, 0, 2);
    const int day = number_at(text, 3, 5);
    int year = number_at(text, 6);
    if (year < 100) year += kCentury;
    if (month < 1 || month > 12 || day < 1 || day > 31 || year < kFirstYear || year > kLastYear) {
        return false;
    }
    std::tm date = program_now(rt);
    date.tm_mday = day;
    date.tm_mon = month - 1;
    date.tm_year = year - kCentury;
    move_program_clock(rt, date);  // a day the month lacks is not reported
    return true;
}

bool set_time(DeviceRuntime& rt, const std::string& text) {
    if (text.size() < 2) return false;
    ClockSetting setting = rt.files.Clock;
    setting.hour = number_at(text, 0, 2);
    if (text.size() > 4) setting.minute = number_at(text, 3);
    if (text.size() > 7) setting.second = number_at(text, 6);
    if (setting.hour < 0 || setting.hour > 24 || setting.minute < 0 || setting.minute > 59 ||
        setting.second < 0 || setting.second > 59) {
        return false;
    }
    std::tm time = program_now(rt);
    time.tm_hour = setting.hour;
    time.tm_min = setting.minute;
    time.tm_sec = setting.second;
    if (!move_program_clock(rt, time)) return false;  // hour 24
    rt.files.Clock = setting;
    return true;
}

// NAME=value defines or replaces NAME, NAME= removes it; false when the text has no name.
bool set_environment(const std::string& text) {
    const auto equals = text.find('=');
    if (equals == std::string::npos || equals == 0) return false;
    const std::string name = text.substr(0, equals);
    const std::string value = text.substr(equals + 1);
    if (value.empty()) return ::unsetenv(name.c_str()) == 0;
    return ::setenv(name.c_str(), value.c_str(), 1) == 0;
}

void on_setting_text(DeviceRuntime& rt, bool (*set)(DeviceRuntime&, const std::string&)) {
    ++rt.loop.ProgramCounter;
    const std::string text = take_name_operand(rt);
    if (!set(rt, text)) raise_error(rt, errors::IllegalFunctionCall);
}

}  // namespace

void op_environ(DeviceRuntime& rt) {
    on_setting_text(rt,
                    [](DeviceRuntime&, const std::string& text) { return set_environment(text); });
}

void op_set_date(DeviceRuntime& rt) {
    on_setting_text(rt, set_date);
}

void op_set_time(DeviceRuntime& rt) {
    on_setting_text(rt, set_time);
}

}  // namespace kova
