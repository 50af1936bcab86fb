// Number text, rounding, palette and the random generator.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "core/picture/color.h"
#include "core/runtime/runtime_services.h"
#include "tests/test_support.h"

namespace zorlan {
namespace {

struct NumberCase {
  std::string text;
  std::optional<int> value;  // nullopt: not a number
};

class NumberTextTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, ReadsOrRejects) {
  const NumberCase& c = GetParam();
  EXPECT_EQ(IsNumberText(c.text), c.value.has_value()) << '"' << c.text << '"';
  if (c.value) {
    EXPECT_EQ(TextToInt16(c.text, "x"), *c.value) << '"' << c.text << '"';
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, NumberTextTest,
    ::testing::Values(
        NumberCase{"15", 15}, NumberCase{" 7 ", 7}, NumberCase{"+7", 7}, NumberCase{"-0.4", 0},
        NumberCase{"1.5", 2}, NumberCase{"2.5", 2}, NumberCase{"3.5", 4}, NumberCase{"-2.5", -2},
        NumberCase{"1e3", 1000}, NumberCase{"1.6E+1", 16}, NumberCase{".5", 0}, NumberCase{"5.", 5},
        NumberCase{"32767", 32767}, NumberCase{"-32768", -32768}, NumberCase{"1e-400", 0},
        NumberCase{"\t12\t", 12}, NumberCase{"15.4999999999999999", 15},
        NumberCase{"32767.4999999999999999", 32767}, NumberCase{"2.5000000000000000001", 3},
        NumberCase{"0.5", 0}, NumberCase{"-0.5", 0}, NumberCase{"-32768.5", -32768},
        NumberCase{"00032767", 32767}, NumberCase{"3.2767e4", 32767},
        NumberCase{"327670e-1", 32767}, NumberCase{"0.000e5", 0}, NumberCase{"", std::nullopt},
        NumberCase{" ", std::nullopt}, NumberCase{"abc", std::nullopt},
        NumberCase{"/?", std::nullopt}, NumberCase{"/h", std::nullopt},
        NumberCase{"0x10", std::nullopt}, NumberCase{"1,000", std::nullopt},
        NumberCase{"nan", std::nullopt}, NumberCase{"inf", std::nullopt},
        NumberCase{"-inf", std::nullopt}, NumberCase{"7 8", std::nullopt},
        NumberCase{"1e", std::nullopt}, NumberCase{"+", std::nullopt},
        NumberCase{".", std::nullopt}, NumberCase{"--1", std::nullopt},
        NumberCase{"1.2.3", std::nullopt}),
    [](const auto& info) { return testing::NameForText(info.param.text); });

TEST(TextToInt16, OutsideTheRangeIsAnOverflowError) {
  for (const char* text : {"32767.5", "32768", "-32769", "99999", "1e400", "-1e5", "1234567890",
                           "-32768.5000000000000001", "1e99999999999999999999"}) {
    try {
      TextToInt16(text, "the ant count");
      ADD_FAILURE() << text << " converted";
    } catch (const RunTimeError& e) {
      EXPECT_EQ(std::string(e.what()), std::string("overflow in the ant count ") + text);
    }
  }
}

TEST(TextToInt16, ALongNumberIsAbbreviatedInTheError) {
  const std::string digits(100'000, '9');
  try {
    TextToInt16(digits, "the ant count");
    ADD_FAILURE() << "converted";
  } catch (const RunTimeError& e) {
    EXPECT_LT(std::string(e.what()).size(), 120u);
  }
}

// A quoted text stays on its line and sends the terminal nothing: control characters (a line
// break, an escape sequence, UTF-8's C1 controls) are written as escapes; other UTF-8 stays.
TEST(Abbreviate, QuotesControlCharactersAsEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"--x\ny", "--x\\ny"},
      {"a\rb\tc", "a\\rb\\tc"},
      {"--\x1b]0;pwned\x07", "--\\x1b]0;pwned\\x07"},
      {"del\x7f", "del\\x7f"},
      {"csi\xc2\x9b"
       "2J",
       "csi\\u009b2J"},
      {"j\xc3\xbcrgen \xe6\x97\xa5", "j\xc3\xbcrgen \xe6\x97\xa5"},
  };
  for (const auto& [text, want] : cases)
    EXPECT_EQ(Abbreviate(text), want);
  EXPECT_EQ(Abbreviate(std::string(50, '\n'), 2), "\\n\\n... (50 characters)");
}

// Halves on the screen's bounds are in the bounds table (startup_test.cpp); these are the
// negative ones no screen gives.
TEST(RoundHalfEven, NegativeHalvesGoToEven) {
  EXPECT_EQ(RoundHalfEven(-0.5), 0);
  EXPECT_EQ(RoundHalfEven(-1.5), -2);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
}

// The classic text-mode order: bit 0 blue, bit 1 green, bit 2 red, bit 3 bright; plain
// channels half on, bright ones full on, and the two greys in between (7 light, 8 dark).
TEST(Palette, ClassicSixteenColoursInTheirOrder) {
  for (int i = 0; i < 16; ++i) {
    const int on = i == 7 ? 0xC0 : i == 8 ? 0x80 : i & 8 ? 0xFF : 0x80;
    const int grey_bits = i == 8 ? 7 : i & 7;
    const Color want = ((grey_bits & 4 ? on : 0) << 16) | ((grey_bits & 2 ? on : 0) << 8) |
                       (grey_bits & 1 ? on : 0);
    EXPECT_EQ(PaletteColor(i), want) << i;
  }
  EXPECT_THROW(PaletteColor(16), RunTimeError);
  EXPECT_THROW(PaletteColor(-1), RunTimeError);
}

TEST(RandomGenerator, ReseedingWithTheSameValueStillGivesNewDraws) {
  RandomGenerator rng;
  float last = -1;
  int repeats = 0;
  for (int i = 0; i < 1000; ++i) {
    rng.Reseed(42);
    const float r = rng.NextRandom();
    EXPECT_GE(r, 0.0f);
    EXPECT_LT(r, 1.0f);
    if (r == last) ++repeats;
    last = r;
  }
  EXPECT_EQ(repeats, 0);
}

TEST(RandomGenerator, SameStartSameDraws) {
  RandomGenerator a(7), b(7);
  for (int i = 0; i < 10; ++i) {
    a.Reseed(i % 60);
    b.Reseed(i % 60);
    EXPECT_EQ(a.NextRandom(), b.NextRandom());
  }
}

TEST(JoinArguments, SingleBlanksBetweenArguments) {
  const char* argv[] = {"zorlan", "7", "8", " x "};
  EXPECT_EQ(JoinArguments(4, argv), "7 8  x ");
  EXPECT_EQ(JoinArguments(1, argv), "");
}

}  // namespace
}  // namespace zorlan
