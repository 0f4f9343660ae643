/*
 * Turns number texts into doubles, and doubles back into texts of a given shape. StrictNumberValue
 * accepts only a whole number text, while LeadingNumberValue reads whatever number begins a text.
 * Both rewrite what they read into one normalised form and parse it with ParseNormalised, which
 * tells an underflow (0) from an overflow (nullopt). PlainText, FixedFormat and FitNumberText all
 * start from ToDecimal15, so every value is first rounded to 15 significant digits and only then
 * rounded or cut by decimal places.
 */
#include "catalogue/numbers.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace rgm {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsExponentLetter(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// Parses a normalised number "[-]digits[.digits][e[-]digits]" (at least one
// mantissa digit). Returns nullopt when the magnitude is too large for a
// double and 0 when it is too small.
std::optional<double> ParseNormalised(const std::string& buf) {
  double value = 0;
  auto [ptr, ec] =
      std::from_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general);
  if (ec == std::errc() && ptr == buf.data() + buf.size()) return value;
  if (ec != std::errc::result_out_of_range) return std::nullopt;
  // Out of range: decide between underflow and overflow from the position of
  // the first significant digit and the exponent.
  std::size_t i = (buf[0] == '-') ? 1 : 0;
  long long integerDigits = 0;  // integer digits from the first significant one
  long long leadingFractionZeros = 0;
  bool seenPoint = false;
  bool found = false;
  for (; i < buf.size() && buf[i] != 'e'; ++i) {
    char c = buf[i];
    if (c == '.') {
      seenPoint = true;
      continue;
    }
    if (!found && c == '0') {
      if (seenPoint) ++leadingFractionZeros;
      continue;
    }
    found = true;
    if (!seenPoint) ++integerDigits;
  }
  if (!found) return 0.0;
  // magnitude is the power of ten of the first significant digit: "123.4" gives 2 and "0.004"
  // gives -3. Once the exponent is added, a sum below 0 means an underflow: "0.001e-400" sums to
  // -403 and returns 0, while "12e400" sums to 401 and returns nullopt.
  const long long magnitude = integerDigits > 0 ? integerDigits - 1 : -leadingFractionZeros - 1;
  long long exponent = 0;
  if (i < buf.size()) {
    ++i;
    bool negative = false;
    if (i < buf.size() && buf[i] == '-') negative = true, ++i;
    for (; i < buf.size(); ++i) {
      // Accumulation stops growing past 1e9, far beyond any double exponent, so a very long
      // exponent text cannot overflow long long.
      if (exponent < 1000000000LL) exponent = exponent * 10 + (buf[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  if (magnitude + exponent < 0) return 0.0;
  return std::nullopt;
}

struct Decimal15 {
  bool negative = false;
  std::string digits;  // exactly 15 digits, the first one not 0
  int exponent = 0;    // value = d.dddddddddddddd x 10^exponent
};

// The value rounded to 15 significant digits. value must be finite and not 0.
Decimal15 ToDecimal15(double value) {
  char buf[64];
  // Scientific notation with precision 14 gives one digit before the point and 14 after: 1234.5
  // prints as "1.23450000000000e+03", giving digits "123450000000000" and exponent 3.
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 14);
  std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
  Decimal15 d;
  std::size_t i = 0;
  if (text[i] == '-') d.negative = true, ++i;
  for (; i < text.size() && text[i] != 'e'; ++i) {
    if (text[i] != '.') d.digits.push_back(text[i]);
  }
  ++i;  // 'e'
  int exponent = 0;
  // from_chars does not accept a leading '+', so it is skipped.
  std::from_chars(text.data() + i + (text[i] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  d.exponent = exponent;
  return d;
}

}  // namespace

std::string_view TrimSpaces(std::string_view text) {
  std::size_t b = 0;
  std::size_t e = text.size();
  while (b < e && text[b] == ' ') ++b;
  // Fields are padded with long runs of spaces: drop them eight at a time.
  while (e - b >= 8 && text.substr(e - 8, 8) == "        ") e -= 8;
  while (e > b && text[e - 1] == ' ') --e;
  return text.substr(b, e - b);
}

double LeadingNumberValue(std::string_view text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  // Spaces, tabs and newlines are skipped after the sign and after every character read, so " - 1
  // 2.5x" reads as -12.5.
  auto skip = [&](std::size_t k) {
    while (k < n && (text[k] == ' ' || text[k] == '\t' || text[k] == '\n')) ++k;
    return k;
  };
  std::string buf;
  i = skip(i);
  if (i < n && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') buf.push_back('-');
    i = skip(i + 1);
  }
  bool anyDigit = false;
  bool point = false;
  while (i < n) {
    char c = text[i];
    if (IsDigit(c)) {
      anyDigit = true;
      buf.push_back(c);
    } else if (c == '.' && !point) {
      point = true;
      buf.push_back('.');
    } else {
      break;
    }
    i = skip(i + 1);
  }
  // No digit at all gives 0, and so does a value too large for a double.
  if (!anyDigit) return 0;
  if (buf.back() == '.') buf.pop_back();
  // An exponent is taken only when it has at least one digit: "3e" and "3e+" both read as 3.
  if (i < n && IsExponentLetter(text[i])) {
    std::size_t k = skip(i + 1);
    std::string exp = "e";
    if (k < n && (text[k] == '+' || text[k] == '-')) {
      if (text[k] == '-') exp.push_back('-');
      k = skip(k + 1);
    }
    bool expDigit = false;
    while (k < n && IsDigit(text[k])) {
      expDigit = true;
      exp.push_back(text[k]);
      k = skip(k + 1);
    }
    if (expDigit) buf += exp;
  }
  std::optional<double> v = ParseNormalised(buf);
  return v ? *v : 0.0;
}

std::optional<double> StrictNumberValue(std::string_view text) {
  // Only spaces around the number are allowed, none inside it: "3.5D2" gives 350, while "12abc",
  // "1e" and "" give nullopt, as does a value too large for a double.
  std::string_view t = TrimSpaces(text);
  std::size_t i = 0;
  const std::size_t n = t.size();
  std::string buf;
  if (i < n && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') buf.push_back('-');
    ++i;
  }
  bool anyDigit = false;
  bool point = false;
  for (; i < n; ++i) {
    char c = t[i];
    if (IsDigit(c)) {
      anyDigit = true;
      buf.push_back(c);
    } else if (c == '.' && !point) {
      point = true;
      buf.push_back('.');
    } else {
      break;
    }
  }
  if (!anyDigit) return std::nullopt;
  if (buf.back() == '.') buf.pop_back();
  if (i < n) {
    if (!IsExponentLetter(t[i])) return std::nullopt;
    ++i;
    buf.push_back('e');
    if (i < n && (t[i] == '+' || t[i] == '-')) {
      if (t[i] == '-') buf.push_back('-');
      ++i;
    }
    if (i == n) return std::nullopt;
    for (; i < n; ++i) {
      if (!IsDigit(t[i])) return std::nullopt;
      buf.push_back(t[i]);
    }
  }
  return ParseNormalised(buf);
}

std::string PlainText(double value) {
  if (!std::isfinite(value) || value == 0) return "0";
  Decimal15 d = ToDecimal15(value);
  std::string digits = d.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = d.negative ? "-" : "";
  const int e = d.exponent;
  // Plain notation for exponents from -4 to 14, otherwise scientific with a sign and at least two
  // exponent digits: 0.00012 gives "0.00012", 0.00001 gives "1E-05" and 1e15 gives "1E+15".
  if (e >= -4 && e <= 14) {
    if (e >= 0) {
      std::size_t intLen = static_cast<std::size_t>(e) + 1;
      if (digits.size() <= intLen) {
        out += digits;
        out.append(intLen - digits.size(), '0');
      } else {
        out += digits.substr(0, intLen);
        out += '.';
        out += digits.substr(intLen);
      }
    } else {
      out += "0.";
      out.append(static_cast<std::size_t>(-e - 1), '0');
      out += digits;
    }
    return out;
  }
  out += digits[0];
  if (digits.size() > 1) {
    out += '.';
    out += digits.substr(1);
  }
  out += 'E';
  out += e < 0 ? '-' : '+';
  int a = e < 0 ? -e : e;
  if (a < 10) out += '0';
  out += std::to_string(a);
  return out;
}

std::string FixedFormat(double value, int decimals, int minIntegerDigits) {
  if (decimals < 0) decimals = 0;
  if (decimals > 20) decimals = 20;
  if (minIntegerDigits < 1) minIntegerDigits = 1;
  // units: the rounded value as a whole number of 10^-decimals, in decimal
  // digits without leading zeros ("" for zero).
  std::string units;
  bool negative = false;
  if (std::isfinite(value) && value != 0) {
    Decimal15 d = ToDecimal15(value);
    negative = d.negative;
    // Digits up to position keep (exclusive) lie at or above 10^-decimals.
    const long long keep = static_cast<long long>(d.exponent) + 1 + decimals;
    // A negative keep means the value lies under a tenth of a unit, so it is zero. A keep of 0
    // rounds on the first digit alone: 0.006 with 2 decimals becomes one unit, "0.01".
    if (keep >= 0) {
      if (keep >= 15) {
        units = d.digits;
        units.append(static_cast<std::size_t>(keep - 15), '0');
      } else {
        units = d.digits.substr(0, static_cast<std::size_t>(keep));
        // Rounds half away from zero on the 15-digit form, and a run of nines carries: 9.996 with
        // 2 decimals gives "999", then "000" with a "1" put in front, printed as "10.00".
        if (d.digits[static_cast<std::size_t>(keep)] >= '5') {
          std::size_t k = units.size();
          while (k > 0 && units[k - 1] == '9') units[--k] = '0';
          if (k == 0) {
            units.insert(units.begin(), '1');
          } else {
            ++units[k - 1];
          }
        }
      }
      std::size_t z = 0;
      while (z < units.size() && units[z] == '0') ++z;
      units.erase(0, z);
    }
  }
  // A value rounded to nothing prints without a minus sign, never as "-0.00".
  if (units.empty()) negative = false;
  const std::size_t minLen = static_cast<std::size_t>(decimals + minIntegerDigits);
  // Zeros in front supply at least minIntegerDigits integer digits: MoneyFormat(3.5) is "03.50".
  if (units.size() < minLen) units.insert(0, minLen - units.size(), '0');
  std::string out = negative ? "-" : "";
  out += units.substr(0, units.size() - static_cast<std::size_t>(decimals));
  if (decimals > 0) {
    out += '.';
    out += units.substr(units.size() - static_cast<std::size_t>(decimals));
  }
  return out;
}

std::string MoneyFormat(double value) { return FixedFormat(value, 2, 2); }

std::string GramPriceFormat(double value) { return FixedFormat(value, 5, 2); }

namespace {

// The value's 15 significant digits rounded half away from zero to p digits,
// trailing zeros removed; *exponent as in Decimal15.
std::string RoundedDigits(const Decimal15& d, std::size_t p, int* exponent) {
  std::string digits = d.digits.substr(0, p);
  *exponent = d.exponent;
  if (p < d.digits.size() && d.digits[p] >= '5') {
    std::size_t k = digits.size();
    while (k > 0 && digits[k - 1] == '9') digits[--k] = '0';
    // A carry out of all p digits adds a digit in front, so the last digit is dropped and the
    // exponent raised: 9.99 rounded to 2 digits becomes "1" with exponent 1.
    if (k == 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++*exponent;
    } else {
      ++digits[k - 1];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  return digits;
}

std::string PlainNotation(const std::string& digits, int e) {
  // Digits "15" with exponent -3 give "0.0015"; with exponent 3 they give "1500".
  if (e < 0) return "0." + std::string(static_cast<std::size_t>(-e - 1), '0') + digits;
  const std::size_t intLen = static_cast<std::size_t>(e) + 1;
  if (digits.size() <= intLen) return digits + std::string(intLen - digits.size(), '0');
  return digits.substr(0, intLen) + "." + digits.substr(intLen);
}

std::string ShortExponentNotation(const std::string& digits, int e) {
  // Unlike PlainText, writes no '+' and no zero padding of the exponent: "1.5E-7", "1E20".
  std::string out(1, digits[0]);
  if (digits.size() > 1) out += "." + digits.substr(1);
  out += 'E';
  if (e < 0) out += '-';
  out += std::to_string(e < 0 ? -e : e);
  return out;
}

}  // namespace

std::optional<std::string> FitNumberText(std::string_view text, std::size_t width) {
  std::optional<double> v = StrictNumberValue(text);
  if (!v || !std::isfinite(*v)) return std::nullopt;
  // A text that already fits is returned exactly as typed.
  if (text.size() <= width) return std::string(text);
  // With no exponent, the text is cut unrounded when its integer part fits and the cut text is
  // still a number that has not turned a non-zero value into 0. "3.14159265" at width 8 gives
  // "3.141592", but "0.0000001" cuts to "0.000000" and goes on below.
  if (text.find_first_of("EeDd") == std::string_view::npos) {
    const std::size_t point = text.find('.');
    const std::size_t integerEnd = point == std::string_view::npos ? text.size() : point;
    const std::string_view cut = text.substr(0, width);
    std::optional<double> kept = StrictNumberValue(cut);
    if (integerEnd <= width && kept && (*kept != 0 || *v == 0)) return std::string(cut);
  }
  if (*v == 0) return width >= 1 ? std::optional<std::string>("0") : std::nullopt;
  const Decimal15 d = ToDecimal15(*v);
  const std::string sign = d.negative ? "-" : "";
  // Tries fewer and fewer rounded significant digits, each in plain form before exponent form.
  // "0.0000001" at width 8 gives "1E-7". "123456789" has no plain form that fits and first fits as
  // "1.2346E8", with 5 digits. Nullopt when not even one digit fits.
  for (std::size_t p = d.digits.size(); p >= 1; --p) {
    int e = 0;
    const std::string digits = RoundedDigits(d, p, &e);
    std::string plain = sign + PlainNotation(digits, e);
    if (plain.size() <= width) return plain;
    std::string shortExp = sign + ShortExponentNotation(digits, e);
    if (shortExp.size() <= width) return shortExp;
  }
  return std::nullopt;
}

}  // namespace rgm
