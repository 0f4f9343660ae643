// The number rules of the program: how numbers are read from text and how
// they are written as text. The decimal point is always "." whatever the
// locale, and no thousands separator is ever read or written. All of these
// work on decimal text and never depend on the process locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rgm {

// The leading-number value. Spaces, tabs and line feeds are skipped wherever
// they occur; then an optional sign, digits with at most one ".", and an
// optional exponent ("E", "e", "D" or "d", optional sign, at least one digit)
// are read; reading stops at the first other character. Never fails: a text
// without digits gives 0 ("12.50 le kg" gives 12.5, "1,5" gives 1, "" gives
// 0). A value too large for a double also gives 0; one too small gives 0.
double LeadingNumberValue(std::string_view text);

// The strict number value. Apart from spaces before and after it, the whole
// text must be an optional sign, digits with at most one "." (at least one
// digit), and an optional exponent ("E", "e", "D" or "d", optional sign, at
// least one digit). Anything else, and a value too large for a double, gives
// nullopt; a value too small for a double gives 0.
std::optional<double> StrictNumberValue(std::string_view text);

// The plain text form: the value rounded to 15 significant digits, written
// without trailing zeros after the point and without a point for whole
// numbers ("2.5", "12", "0.407385", "-3"). Values from 0.0001 up to below
// 1E+15 in magnitude are written in fixed notation, others in exponent form
// ("1E-05", "1.5E+15"). Zero, negative zero and non-finite values give "0".
std::string PlainText(double value);

// The money format "0#.#0": rounded to 2 decimals, always 2 decimals, at
// least two integer digits ("12.50", "05.20", "123.46", "00.50", "-05.20").
// Rounding is half away from zero, applied to the value rounded to 15
// significant digits (2.675 gives "02.68"). A value that rounds to zero has
// no sign. Non-finite values give "00.00".
std::string MoneyFormat(double value);

// The gram-price format "0#.####0": as MoneyFormat with 5 decimals
// (0.0125 gives "00.01250", 0.003333 gives "00.00333").
std::string GramPriceFormat(double value);

// Rounds as the two formats above do, to any number of decimals (0 to 20),
// with at least minIntegerDigits integer digits.
std::string FixedFormat(double value, int decimals, int minIntegerDigits);

// A number text (as PlainText, MoneyFormat or a typed price writes it) made
// to fit a record field of width characters without losing its magnitude.
// A text that fits is kept. A longer one whose integer part fits is cut
// after width characters, so only fraction digits go ("1234.5678" in 8 gives
// "1234.567"). Otherwise the value is written again with as many significant
// digits as fit, rounded half away from zero, in plain notation or in a short
// exponent form ("123456789.5" in 8 gives "1.2346E8", "1.23456789012E+15" in
// 10 gives "1.23457E15", "-1.5E-07" in 8 gives "-1.5E-7"); both number
// readers take these forms. nullopt when the text is not a number by the
// strict number value, or when not even one significant digit fits ("100" in
// 2).
std::optional<std::string> FitNumberText(std::string_view text, std::size_t width);

// Removes spaces (only the space character) at both ends.
std::string_view TrimSpaces(std::string_view text);

}  // namespace rgm
