#include "textio/numeric_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>

#include "textio/failure.h"

namespace zentra {
namespace {

TEST(NumericValueTest, Readings) {
  struct Case {
    std::string text;
    double value;
  } cases[] = {
      {"12:", 12},    {"08", 8},          {"", 0},
      {" 5", 5},      {"-3", -3},         {"1.5E2", 150},
      {"3a", 3},      {"abc", 0},         {"1 2", 12},
      {"&H1F", 31},   {"12%", 12},        {"&hff", 255},
      {"&HFFFF", -1}, {"&H8000", -32768}, {"&H7FFF", 32767},
      {"&O17", 15},   {"&o177777", -1},   {"&H10000", 65536},
      {"&", 0},       {"&X12", 0},        {"& H1F", 0},
      {"&H 1F", 0},   {"&HG", 0},         {"\t\n 7", 7},
      {"- 3", -3},    {"+4", 4},          {"-", 0},
      {"1.2.3", 1.2}, {"2d3", 2000},      {"1e", 1},
      {"1e-", 1},     {"1E+2", 100},      {"5-3", 5},
      {"\r7", 7},     {" 4 5 . 5", 45.5}, {".5", 0.5},
      {"1e1e1", 10},  {"1,5", 1},         {"--3", 0},
      {"e5", 0},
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

TEST(RoundToInt32Test, HalvesGoToTheEvenNeighbour) {
  struct Case {
    double value;
    int32_t rounded;
  } cases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {4.5, 4}, {1.49, 1}, {-0.5, 0}, {2147483647, 2147483647}};
  for (const Case& c : cases)
    EXPECT_EQ(roundToInt32(c.value), c.rounded) << c.value;
}

TEST(RoundToInt32Test, LeavingTheRangeIsAnOverflow) {
  for (double value : {2147483647.5, -2147483649.0, HUGE_VAL, -HUGE_VAL}) {
    try {
      roundToInt32(value);
      ADD_FAILURE() << value;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.message(), message::kOverflow);
    }
  }
  EXPECT_EQ(roundToInt32(-2147483648.4), -2147483647 - 1);
}

}  // namespace
}  // namespace zentra
