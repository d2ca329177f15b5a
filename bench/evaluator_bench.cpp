// The evaluator on its own: arithmetic on variables, an array element and a string join,
// against the same arithmetic in native code.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "expressions/evaluator.h"
#include "expressions/string_storage.h"
#include "platform/platform.h"
#include "runtime/runtime.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// (A# * 3 + B%) / 2 - C#(I%) with A# at 0, B% at 8, I% at 10, C#() at 16.
const Bytes kArithmetic = {1, 4,   0, 0, 2,  1, 3, 0, '*', 1,  1, 8, 0,  '+', 2,   1, 2,
                           0, '/', 1, 1, 10, 0, 1, 6, 4,   16, 0, 1, 10, 0,   '-', 0};
// "abc" + "defgh" = "abcdefgh"
const Bytes kStrings = {2,   5, 'a', 'b', 'c', 0,   2,   5,   'd', 'e', 'f', 'g', 'h', 0,
                        '+', 2, 5,   'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 0,   '=', 0};

// Headless platform options with virtual time in place of the wall clock.
platform::PlatformOptions virtual_time() {
    platform::PlatformOptions options;
    options.virtual_time = true;
    return options;
}

// Holds one runtime loaded with a fixed expression and variable block, so the timed loop only
// evaluates, with no setup inside it.
class EvaluatorBench {
  public:
    explicit EvaluatorBench(const Bytes& code)
        : platform_(platform::Platform::headless(virtual_time(), log_)), rt_(*platform_) {
        rt_.program.Code = kova::CodeBlock(code);
        // 256 zeroed bytes cover every offset the expressions read: the A# double at 0, the B%
        // int16 at 8, the I% int16 at 10 and the C#() doubles from 16.
        rt_.program.VariableBlock.assign(256, 0);
        const double a = 7.5;
        const double element = 1.25;
        const std::int16_t b = 4;
        const std::int16_t i = 3;
        std::memcpy(&rt_.program.VariableBlock[0], &a, sizeof a);
        std::memcpy(&rt_.program.VariableBlock[8], &b, sizeof b);
        std::memcpy(&rt_.program.VariableBlock[10], &i, sizeof i);
        // With I% = 3, C#(3) lies at 16 + 3 * 8 = 40, so the expression gives (7.5 * 3 + 4) / 2 -
        // 1.25 = 13.25 - 1.25 = 12.
        std::memcpy(&rt_.program.VariableBlock[16 + 3 * 8], &element, sizeof element);
        kova::CreateStringStorage(rt_, 256);
    }
    // Evaluates the code from offset 0 each time and reads its numeric result.
    double run() {
        kova::Evaluate(rt_, 0);
        return kova::number_result(rt_);
    }

  private:
    std::ostringstream log_;
    std::unique_ptr<platform::Platform> platform_;
    kova::Runtime rt_;
};

void BM_EvaluateArithmetic(benchmark::State& state) {
    EvaluatorBench bench(kArithmetic);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.run());
}
BENCHMARK(BM_EvaluateArithmetic);

void BM_EvaluateStringJoinAndCompare(benchmark::State& state) {
    EvaluatorBench bench(kStrings);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.run());
}
BENCHMARK(BM_EvaluateStringJoinAndCompare);

// The same arithmetic in native code, with the element read directly rather than indexed;
// DoNotOptimize on a and b keeps the compiler from folding the expression to a constant.
void BM_NativeArithmetic(benchmark::State& state) {
    double a = 7.5, element = 1.25;
    std::int16_t b = 4;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        benchmark::DoNotOptimize((a * 3 + b) / 2 - element);
    }
}
BENCHMARK(BM_NativeArithmetic);

}  // namespace
