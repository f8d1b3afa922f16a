// Rich text made of many '<' and one far '>' (100 KB): read as the plain text
// it is (but for the one tag the '>' closes), in one pass (bench/text_bench.cpp holds it under 5 ms; the old scan
// took 5 s for 70 KB and repeated that at every layout).
#include <gtest/gtest.h>

#include "engine/ui/text.h"

namespace {

TEST(HostileRichText, ManyOpenTagsAndOneFarCloseStayText) {
    std::string text;
    while (text.size() < 100 * 1024) text += "<size=1";
    const std::string shown = text;
    text += ">";   // the last "<size=1>" is a tag with nothing after it
    const auto spans = Engine::Text::ParseRichText(text, true, Engine::Color{0, 0, 0, 1}, 20, Engine::FontStyle::Normal);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].fontSize, 20);
    EXPECT_EQ(spans[0].text, std::u32string(shown.begin(), shown.end() - 7));
}

}  // namespace
