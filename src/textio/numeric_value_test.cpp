#include "textio/numeric_value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace zentra {
namespace {

TEST(NumericValueTest, Readings) {
  struct Case {
    std::string text;
    double value;
  } cases[] = {
      {"12:", 12},        {"08", 8},          {"", 0},        {" 5", 5},
      {"-3", -3},         {"1.5E2", 150},     {"3a", 3},      {"abc", 0},
      {"1 2", 12},        {"&H1F", 31},       {"12%", 12},    {"&hff", 255},
      {"&h1a", 26},       {"&HaB", 171},      {"&o7a", 7},    {"&HFFFF", -1},
      {"&H8000", -32768}, {"&H7FFF", 32767},  {"&O17", 15},   {"&o177777", -1},
      {"&H10000", 65536}, {"&", 0},           {"&X12", 0},    {"& H1F", 0},
      {"&H 1F", 0},       {"&HG", 0},         {"\t\n 7", 7},  {"- 3", -3},
      {"+4", 4},          {"-", 0},           {"1.2.3", 1.2}, {"2d3", 2000},
      {"1e", 1},          {"1e-", 1},         {"1E+2", 100},  {"5-3", 5},
      {"\r7", 7},         {" 4 5 . 5", 45.5}, {".5", 0.5},    {"1e1e1", 10},
      {"1,5", 1},         {"--3", 0},         {"e5", 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(numericValue(c.text), c.value) << testing::PrintToString(c.text);
  }
}

TEST(NumericValueTest, OnlyTheFirst255CharactersCount) {
  EXPECT_DOUBLE_EQ(numericValue(std::string(254, ' ') + "7"), 7);
  EXPECT_DOUBLE_EQ(numericValue(std::string(255, ' ') + "7"), 0);
}

TEST(NumericValueTest, HugeExponentsDoNotCrash) {
  EXPECT_TRUE(std::isinf(numericValue("1e999")));
  EXPECT_DOUBLE_EQ(numericValue("1e-999"), 0);
}

// Texts of digits, blanks and signs take a short way; they must read exactly
// as the decimal rule says, sign of zero included, and past the 15 digits
// a double counts exactly.
TEST(NumericValueTest, WholeNumbersReadAsTheirDecimalSpelling) {
  auto spelledValue = [](const std::string& text) {
    std::string spelling;
    for (char c : text) {
      if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
        continue;
      bool sign = (c == '+' || c == '-') && spelling.empty();
      if (!sign && !(c >= '0' && c <= '9'))
        break;
      spelling += c;
    }
    bool digits = spelling.find_first_of("0123456789") != std::string::npos;
    return digits ? std::strtod(spelling.c_str(), nullptr) : 0.0;
  };
  std::mt19937 random(7);
  const std::string alphabet = "0123456789000  \t+-:x";
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int i = round % 24; i > 0; --i)
      text += alphabet[pick(random)];
    double value = numericValue(text);
    double expected = spelledValue(text);
    EXPECT_EQ(value, expected) << testing::PrintToString(text);
    EXPECT_EQ(std::signbit(value), std::signbit(expected)) << testing::PrintToString(text);
  }
}

// Fractions and exponents must come out correctly rounded, as the C
// library's own reading gives them, on every C++ library the program is
// built with: the boundaries of the normal and subnormal ranges, exact
// halfway cases, mantissas longer than any double holds, and random ones.
TEST(NumericValueTest, DecimalsAreCorrectlyRounded) {
  std::vector<std::string> spellings = {"0.1",
                                        "1e23",
                                        "-0.0",
                                        "-1e-400",
                                        "9007199254740993.0",
                                        "9007199254740993.00000000001",
                                        "2.2250738585072011e-308",
                                        "2.2250738585072014e-308",
                                        "4.9e-324",
                                        "2.4703282292062327e-324",
                                        "2.4703282292062328e-324",
                                        "1.7976931348623157e308",
                                        "1.7976931348623158e308",
                                        "1.7976931348623159e308",
                                        "-1.8e308",
                                        "123456789012345678901234567890.5e-20",
                                        "0.5e0",
                                        "7.",
                                        "-.25",
                                        "1e-5",
                                        std::string("1.") + std::string(200, '0') + "1"};
  std::mt19937 random(13);
  std::uniform_int_distribution<int> digit(0, 9), length(1, 25), exponent(-340, 320);
  for (int round = 0; round < 20000; ++round) {
    std::string mantissa;
    for (int i = length(random); i > 0; --i)
      mantissa += static_cast<char>('0' + digit(random));
    mantissa.insert(static_cast<size_t>(digit(random)) % (mantissa.size() + 1), ".");
    spellings.push_back((round % 3 ? "" : "-") + mantissa + "e" + std::to_string(exponent(random)));
  }
  for (const std::string& spelling : spellings) {
    double value = numericValue(spelling);
    double expected = std::strtod(spelling.c_str(), nullptr);
    EXPECT_EQ(value, expected) << spelling;
    EXPECT_EQ(std::signbit(value), std::signbit(expected)) << spelling;
  }
}

// Blanks and then digits, the form of nearly every field of a logon list,
// are counted straight off; they must read as their digits say, eight
// bytes of them as well as one or two.
TEST(NumericValueTest, BlanksThenDigitsReadAsTheirDigits) {
  struct Case {
    std::string text;
    double value;
  } cases[] = {
      {"", 0},          {"   ", 0},  {"7", 7},
      {" 7", 7},        {"07", 7},   {"  0", 0},
      {"999", 999},     {" 45", 45}, {"12345678", 12345678},
      {"   00042", 42},
  };
  for (const Case& c : cases)
    EXPECT_EQ(numericValue(c.text), c.value) << testing::PrintToString(c.text);
}

// Every text of one or two bytes, and random longer ones near the form:
// where it is blanks and digits alone, numericValue reads it as its digits,
// the blanks passed over wherever they stand.
TEST(NumericValueTest, EveryShortFieldOfBlanksAndDigitsReadsAsItsDigits) {
  auto check = [](const std::string& text) {
    if (text.find_first_not_of(" 0123456789") != std::string::npos)
      return;
    std::string digits;
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits),
                 [](char c) { return c != ' '; });
    double value = digits.empty() ? 0 : std::stod(digits);
    EXPECT_EQ(numericValue(text), value) << testing::PrintToString(text);
  };
  for (int a = 0; a < 256; ++a) {
    check(std::string(1, static_cast<char>(a)));
    for (int b = 0; b < 256; ++b)
      check({static_cast<char>(a), static_cast<char>(b)});
  }
  std::mt19937 random(11);
  const std::string alphabet = "0123456789    /:-.+\t";
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (int i = round % 10; i > 0; --i)
      text += alphabet[pick(random)];
    check(text);
  }
}

TEST(RoundHalfEvenTest, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    double rounded;
  } cases[] = {{2.5, 2},
               {3.5, 4},
               {-2.5, -2},
               {4.5, 4},
               {1.49, 1},
               {-0.5, 0},
               {2147483647, 2147483647},
               {2147483647.5, 2147483648.0},
               {-2147483648.4, -2147483648.0}};
  for (const Case& c : cases)
    EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
}

}  // namespace
}  // namespace zentra
