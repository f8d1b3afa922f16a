// The composite formatter over mixed arguments, and what it does with faulty items.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Client/Framework/Core/CompositeFormat.h"
#include "engine/core/log.h"

namespace {

using Client::Framework::Core::CompositeFormat;
using Client::Framework::Core::FormatArg;

struct Case {
    const char* text;
    std::vector<FormatArg> args;
    const char* expected;
    int logLines = 0;
};

void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        Engine::LogCapture log;
        EXPECT_EQ(CompositeFormat::Format(c.text, c.args), c.expected) << c.text;
        EXPECT_EQ(log.Count("Format:"), c.logLines) << c.text;
    }
}

TEST(CompositeFormat, ItemsTakeTheirArgumentByIndexWithAlignment) {
    Check({
        {"{0}個", {5}, "5個"},
        {"{1}と{0}", {"a", "b"}, "bとa"},
        {"{0}{0}", {"x"}, "xx"},
        {"{{0}}", {5}, "{0}"},
        {"{{{0}}}", {5}, "{5}"},
        {"[{0,3}] [{0,-3}]", {5}, "[  5] [5  ]"},
        {"[{0 , 4}]", {"ab"}, "[  ab]"},
        {"[{0,3}]", {"かなか"}, "[かなか]"},   // three UTF-16 units already
        {"[{0,4}]", {"かな"}, "[  かな]"},
        {"[{0,2}]", {"longer"}, "[longer]"},   // never cut
        {"{0}", {}, "{0}", 1},
    });
}

TEST(CompositeFormat, PlainTextsOfEachKind) {
    Check({
        {"{0}", {3.0}, "3"},
        {"{0}", {2.26}, "2.26"},
        {"{0}", {2.26f}, "2.26"},          // a float's own shortest text, not its double's
        {"{0}", {0.1 + 0.2}, "0.30000000000000004"},
        {"{0}", {-7}, "-7"},
        {"{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        {"{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        {"{0} {1}", {true, false}, "True False"},
        {"{0}", {std::nan("")}, "NaN"},
        {"{0} {1}", {INFINITY, -INFINITY}, "Infinity -Infinity"},
        {"{0}", {std::string("{1}")}, "{1}"},   // an argument is not scanned again
    });
}

TEST(CompositeFormat, NumberFormats) {
    Check({
        {"{0:D3}", {7}, "007"},
        {"{0:d3}", {-7}, "-007"},
        {"{0:D}", {42}, "42"},
        {"{0:D3}", {12345}, "12345"},
        {"{0:N0} {1:F1}", {12345, 2.26}, "12,345 2.3"},
        {"{0:N}", {1234567}, "1,234,567.00"},
        {"{0:N2}", {-1234.5}, "-1,234.50"},
        {"{0:N0}", {999}, "999"},
        {"{0:F}", {2}, "2.00"},
        {"{0:F0}", {2.5}, "3"},            // exact halves round away from zero
        {"{0:F0}", {-2.5}, "-3"},
        {"{0:F2}", {0.125}, "0.13"},
        {"{0:F2}", {1.005}, "1.00"},       // 1.005 is just below 1.005 as a double
        {"{0:F1}", {9.96}, "10.0"},        // the carry reaches a new digit
        {"{0:N1}", {999999.96}, "1,000,000.0"},
        {"{0:F1}", {-0.04}, "0.0"},        // rounds to zero: no minus sign
        {"{0:F3}", {2.26f}, "2.260"},
        {"{0:F2}", {1e20}, "100000000000000000000.00"},
        {"{0:F1}", {std::nan("")}, "NaN"},
        {"{0:D3}", {2.5}, "2.5"},          // D on a real: the plain text
        {"{0:N0}", {"text"}, "text"},
        {"{0:X4}", {255}, "255"},          // other formats: the plain text
        {"{0:F100}", {1.5}, "1.5"},        // a precision of more than two digits is another format
        {"{0,6:F1}", {2.26}, "   2.3"},
    });
}

TEST(CompositeFormat, FaultyItemsStayAsWrittenWithOneLogLineEach) {
    Check({
        {"{1}です", {7}, "{1}です", 1},
        {"残り{0", {1}, "残り{0", 1},
        {"{x}", {1}, "{x}", 1},
        {"}", {1}, "}", 1},
        {"{", {1}, "{", 1},
        {"a}b{0}", {1}, "a}b1", 1},
        {"{0,}", {1}, "{0,}", 1},
        {"{0,x}", {1}, "{0,x}", 1},
        {"{ 0}", {1}, "{ 0}", 1},
        {"{0:{", {1}, "{0:{", 2},            // "{0:" malformed, then "{" unclosed
        {"{ {0}}", {1}, "{ 1}", 2},          // stops before the next item; then a lone "}"
        {"{-1}", {1}, "{-1}", 1},
        {"{9999999}", {1}, "{9999999}", 1},  // more index digits than any argument list
        {"{0,99999}", {1}, "{0,99999}", 1},  // wider than 10000 units
        {"{1}{0}", {"a"}, "{1}a", 1},
    });
}

}  // namespace
