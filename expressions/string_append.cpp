/*
 * Runs S = S + part for a string variable S. It evaluates the part, then writes the part's bytes
 * after S's bytes in S's own pool slot when the slot has room. Otherwise it fetches S, joins the
 * part to it and stores the result. Either way two StringStack entries are dropped and the
 * ProgramCounter moves past the terminator.
 */
#include "expressions/string_append.h"

#include "expressions/evaluator.h"
#include "expressions/expression_runtime.h"
#include "expressions/string_storage.h"
#include "expressions/variable_block.h"

namespace kova {

std::int64_t let_appended(ExpressionRuntime& rt, std::uint16_t variable, std::uint32_t part) {
    const std::int64_t terminator = evaluate_appended_part(rt, variable, part);
    if (terminator < 0) return -1;
    rt.loop.ProgramCounter = static_cast<std::uint32_t>(terminator) + 1;
    EvaluatorState& ev = rt.evaluator;
    StringTemporary& tail = ev.StringStack.top();
    StringDescriptor descriptor = load_descriptor(rt, variable);
    const std::uint32_t length = std::uint32_t{descriptor.length} + tail.length;
    const std::span<const std::uint8_t> added = tail.bytes();
    // A tail whose block holds fewer bytes than its length, or a joined length over 65535, takes
    // the join path; JoinTemporaries raises the error for the latter.
    if (added.size() == tail.length && length <= 0xFFFF &&
        AppendInPlace(rt, descriptor.id, descriptor.length, added)) {
        descriptor.length = static_cast<std::uint16_t>(length);
        store_descriptor(rt, variable, descriptor);
    } else {
        // Read, joined and stored as the whole expression and its store would.
        StringTemporary joined = FetchString(rt, descriptor.id, descriptor.length);
        JoinTemporaries(rt, joined, tail);
        store_string(rt, variable, joined.bytes());
    }
    ev.StringStack.drop(2);
    ev.ContextFlag = 0;
    return terminator;
}

}  // namespace kova
