/*
 * Checks the number reading and writing helpers against tables of text and values.
 * LeadingNumberValue reads whatever number starts a text, passing over spaces even inside it, and
 * yields 0 when nothing can be read; StrictNumberValue accepts a whole number text only and
 * otherwise gives no value. PlainText writes a value with at most 15 significant digits, while
 * MoneyFormat and GramPriceFormat give two and five decimals with at least two integer digits.
 */
#include "catalogue/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace rgm {
namespace {

// Reading stops at the first character that cannot continue the number: "1,5" gives 1 and "7\0 8"
// gives 7. D works as E for the exponent, an exponent with no digits is ignored ("3E+" gives 3),
// and both overflow and underflow give 0.
TEST(Numbers, LeadingNumberValue) {
  struct Case {
    std::string text;
    double value;
  };
  const Case cases[] = {
      {"12.50 le kg", 12.5},
      {"1,5", 1},
      {"", 0},
      {"     ", 0},
      {"abc", 0},
      {"12.5abc", 12.5},
      {" 1 2 . 5 ", 12.5},
      {"\t\n-3", -3},
      {"+4", 4},
      {"- 5", -5},
      {".5", 0.5},
      {"5.", 5},
      {"1.2.3", 1.2},
      {"1E3", 1000},
      {"1e-2x", 0.01},
      {"2D2", 200},
      {"1 E + 2", 100},
      {"3E", 3},
      {"3E+", 3},
      {"3Ex", 3},
      {"-", 0},
      {".", 0},
      {"0200", 200},
      {std::string("7\0"
                   "8",
                   3),
       7},
      {"\xC3\xA9"
       "5",
       0},
      {"1e999", 0},
      {"1e-999", 0},
      {"02.50     ", 2.5},
      {"1,234.5", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LeadingNumberValue(c.text), c.value) << "[" << c.text << "]";
}

// Spaces are allowed around the number but a tab is not ("\t5" is refused). Overflow gives no
// value, yet "1e-999" underflows to 0, and "2d-1" reads as 0.2.
TEST(Numbers, StrictNumberValue) {
  struct Case {
    std::string text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"12.50     ", 12.5},
      {"  -3", -3},
      {"+4", 4},
      {".5", 0.5},
      {"5.", 5},
      {"1E3", 1000},
      {"2d-1", 0.2},
      {"0", 0},
      {"00.01250", 0.0125},
      {"1e-999", 0},
      {"12.5abc", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {".", std::nullopt},
      {"-", std::nullopt},
      {"1.2.3", std::nullopt},
      {"1 2", std::nullopt},
      {"\t5", std::nullopt},
      {"1,5", std::nullopt},
      {"1E", std::nullopt},
      {"1E+", std::nullopt},
      {"E5", std::nullopt},
      {"1e999", std::nullopt},
      {std::string("5\0", 2), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StrictNumberValue(c.text), c.value) << "[" << c.text << "]";
  }
}

// Rounding to 15 significant digits hides binary error, so 0.1 + 0.2 prints 0.3. Values below
// 0.0001, or of 1E+15 and above, use E with at least two exponent digits, while 123456789012345
// stays plain. Infinity, NaN and -0 print "0".
TEST(Numbers, PlainText) {
  struct Case {
    double value;
    std::string text;
  };
  const Case cases[] = {
      {2.5, "2.5"},
      {12, "12"},
      {0.407385, "0.407385"},
      {0.00001, "1E-05"},
      {0.000015, "1.5E-05"},
      {0.0001, "0.0001"},
      {0.1 + 0.2, "0.3"},
      {1.004 + 1.004, "2.008"},
      {-3, "-3"},
      {0, "0"},
      {-0.0, "0"},
      {123456789012345, "123456789012345"},
      {1e15, "1E+15"},
      {1234.5678, "1234.5678"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {1e100, "1E+100"},
      {std::numeric_limits<double>::infinity(), "0"},
      {std::nan(""), "0"},
  };
  for (const Case& c : cases) EXPECT_EQ(PlainText(c.value), c.text) << c.value;
}

// Both formats round half away from zero after rounding to 15 digits, so 2.675 and 1.005, stored
// just below in binary, become 02.68 and 01.01. A money value that rounds to zero loses its sign
// (-0.001 gives 00.00), while the gram price keeps -00.00100.
TEST(Numbers, MoneyAndGramPriceFormats) {
  struct Case {
    double value;
    std::string money;
    std::string gram;
  };
  const Case cases[] = {
      {12.5, "12.50", "12.50000"},
      {5.2, "05.20", "05.20000"},
      {123.456, "123.46", "123.45600"},
      {2.675, "02.68", "02.67500"},
      {1.005, "01.01", "01.00500"},
      {0.0125, "00.01", "00.01250"},
      {0.003333, "00.00", "00.00333"},
      {0.00123456, "00.00", "00.00123"},
      {0.000005, "00.00", "00.00001"},
      {0.0000049999, "00.00", "00.00000"},
      {0.5, "00.50", "00.50000"},
      {0.005, "00.01", "00.00500"},
      {0.004999, "00.00", "00.00500"},
      {99.995, "100.00", "99.99500"},
      {9.999999, "10.00", "10.00000"},
      {0, "00.00", "00.00000"},
      {-5.2, "-05.20", "-05.20000"},
      {-2.675, "-02.68", "-02.67500"},
      {-0.001, "00.00", "-00.00100"},
      {1e15, "1000000000000000.00", "1000000000000000.00000"},
      // Rounded to 15 significant digits first (444464444449.995), then to
      // the cent: up to 5e-15 of the value beyond half a cent.
      {444464444449.99451, "444464444450.00", "444464444449.99500"},
      {1e-20, "00.00", "00.00000"},
      {std::numeric_limits<double>::infinity(), "00.00", "00.00000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MoneyFormat(c.value), c.money) << c.value;
    EXPECT_EQ(GramPriceFormat(c.value), c.gram) << c.value;
  }
}

}  // namespace
}  // namespace rgm
