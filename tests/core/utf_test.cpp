/*
 * Checks UTF-8 and UTF-16 conversion and the splitting of text into grapheme clusters. Malformed
 * text is no error: conversion puts U+FFFD in its place, while splitting keeps the stray unit as
 * it is.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/utf.h"

namespace {

TEST(Utf, KanaAreOneUnitAndBadInputBecomesReplacementCharacters) {
    EXPECT_EQ(Engine::ToUtf16("きゃ"), std::u16string(u"きゃ"));
    EXPECT_EQ(Engine::ToUtf16("きゃ").size(), 2u);
    EXPECT_EQ(Engine::ToUtf8(u"クリア"), "クリア");
    // The literal is split because "\xffb" would read as one long hex escape. The bad byte costs
    // one replacement character and the b after it survives.
    EXPECT_EQ(Engine::ToUtf16("a\xff" "b"), std::u16string(u"a\uFFFDb"));
    // A lone surrogate (an input field cut mid-pair) can't be encoded.
    EXPECT_EQ(Engine::ToUtf8(std::u16string{u'x', char16_t(0xD83D)}), "x\xEF\xBF\xBD");
    // The two surrogates have to be joined into one four-byte sequence, not encoded one by one.
    EXPECT_EQ(Engine::ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
}

}  // namespace

namespace {

TEST(Utf, GraphemeClustersKeepPairsMarksAndSequencesWhole) {
    struct Case {
        std::u16string text;
        std::vector<std::u16string> clusters;
    };
    const Case cases[] = {
        {u"あい", {u"あ", u"い"}},
        {u"\U0001F600a", {u"\U0001F600", u"a"}},            // a surrogate pair
        {u"か\u3099e\u0301", {u"か\u3099", u"e\u0301"}},      // combining marks
        {u"\r\n\n", {u"\r\n", u"\n"}},
        {u"\U0001F468\u200D\U0001F467!", {u"\U0001F468\u200D\U0001F467", u"!"}},
        {std::u16string{u'x', char16_t(0xD800)}, {u"x", std::u16string{char16_t(0xD800)}}},
        {u"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::u16string> got;
        // The clusters are views into the case's text, so they are copied before comparing.
        for (std::u16string_view v : Engine::GraphemeClusters(c.text)) got.emplace_back(v);
        EXPECT_EQ(got, c.clusters) << Engine::ToUtf8(c.text);
    }
    EXPECT_EQ(Engine::FirstCodePoint(u"\U0001F600"), U'\U0001F600');
    // A code point is less than a cluster: the combining mark is left out.
    EXPECT_EQ(Engine::FirstCodePoint(u"か\u3099"), U'か');
    EXPECT_EQ(Engine::FirstCodePoint(std::u16string{char16_t(0xDC00)}), U'\uFFFD');
    // Empty text answers zero, not the replacement character a lone surrogate gets.
    EXPECT_EQ(Engine::FirstCodePoint(u""), U'\0');
}

}  // namespace
