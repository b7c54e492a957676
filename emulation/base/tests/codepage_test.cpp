// Characters into a code page's bytes and double-byte pairs back, through
// the system's converters.
#include <gtest/gtest.h>

#include <string>

#include "emulbase/codepage.h"

namespace ql {
namespace {

struct PairCase {
  int32_t codePage;
  uint8_t lead;
  uint8_t trail;
  char16_t character;
};

TEST(CodePage, PairsBackToTheirCharacter) {
  for (const PairCase& c : {PairCase{950, 0xA4, 0xA4, u'\u4e2d'}, PairCase{936, 0xD6, 0xD0, u'\u4e2d'},
                            PairCase{932, 0x93, 0xFA, u'\u65e5'}, PairCase{949, 0xB0, 0xA1, u'\uac00'}}) {
    EXPECT_EQ(DecodeCodePagePair(c.lead, c.trail, c.codePage), c.character) << c.codePage;
    EXPECT_EQ(EncodeInCodePage(c.character, c.codePage), std::string({static_cast<char>(c.lead), static_cast<char>(c.trail)}))
        << c.codePage;
  }
}

TEST(CodePage, WhatDoesNotConvertIsAQuestionMarkOrNothing) {
  // A lead byte with a trail byte outside the code page's range, two single
  // bytes, an unknown code page.
  EXPECT_EQ(DecodeCodePagePair(0x81, 0x20, 936), u'?');
  EXPECT_EQ(DecodeCodePagePair(0x41, 0x42, 936), u'?');
  EXPECT_EQ(DecodeCodePagePair(0xA4, 0xA4, 99999), u'?');
  EXPECT_EQ(EncodeInCodePage(u'\u4e2d', 99999), "");
  EXPECT_EQ(EncodeInCodePage(u'\u20ac', 437), "");
}

TEST(CodePage, Utf8IsCodePage65001) {
  EXPECT_EQ(EncodeInCodePage(u'\u20ac', kUtf8CodePage), "\xe2\x82\xac");
  EXPECT_EQ(DecodeCodePagePair(0xC3, 0xA9, kUtf8CodePage), u'\u00e9');
}

}  // namespace
}  // namespace ql
