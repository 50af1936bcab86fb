// General runtime services: random numbers, number text, checked arithmetic.
#include "core/runtime/runtime_services.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <optional>
#include <string>

namespace zorlan {

namespace {

std::uint64_t SplitMix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ULL;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

void RandomGenerator::Reseed(std::int64_t v) {
  state_ = SplitMix(state_ ^ SplitMix(static_cast<std::uint64_t>(v)));
}

float RandomGenerator::NextRandom() {
  state_ = SplitMix(state_);
  // 24 bits fill a float's mantissa exactly, so the largest value is the largest float below 1.
  return static_cast<float>(state_ >> 40) * (1.0f / 16777216.0f);
}

std::optional<DecimalNumber> ScanDecimal(std::string_view t) {
  DecimalNumber d;
  std::size_t i = 0;
  const std::size_t n = t.size();
  while (i < n && IsBlank(t[i]))
    ++i;
  if (i < n && (t[i] == '+' || t[i] == '-')) d.negative = t[i++] == '-';
  std::size_t mantissa_digits = 0;
  for (; i < n && IsDigit(t[i]); ++i, ++d.point, ++mantissa_digits)
    d.digits += t[i];
  if (i < n && t[i] == '.') {
    for (++i; i < n && IsDigit(t[i]); ++i, ++mantissa_digits)
      d.digits += t[i];
  }
  if (mantissa_digits == 0) return std::nullopt;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    bool exponent_negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) exponent_negative = t[i++] == '-';
    std::size_t exponent_digits = 0;
    for (; i < n && IsDigit(t[i]); ++i, ++exponent_digits)
      d.exponent = std::min(d.exponent * 10 + (t[i] - '0'), 1'000'000L);
    if (exponent_digits == 0) return std::nullopt;
    if (exponent_negative) d.exponent = -d.exponent;
  }
  while (i < n && IsBlank(t[i]))
    ++i;
  if (i != n) return std::nullopt;
  // Leading zeros say nothing; trailing zeros after the point neither.
  std::size_t lead = 0;
  while (lead < d.digits.size() && d.digits[lead] == '0')
    ++lead;
  d.point -= static_cast<long>(lead);
  d.digits.erase(0, lead);
  while (!d.digits.empty() && d.digits.back() == '0')
    d.digits.pop_back();
  return d;
}

std::optional<std::uint64_t> WholeNumber(std::string_view text, std::uint64_t most) {
  if (text.empty()) return std::nullopt;
  std::uint64_t v = 0;
  for (const char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (v > (most - digit) / 10) return std::nullopt;
    v = v * 10 + digit;
  }
  return v;
}

double RoundHalfEven(double v) {
  const double lower = std::floor(v);
  const double diff = v - lower;
  if (diff < 0.5) return lower;
  if (diff > 0.5) return lower + 1.0;
  return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

void ThrowOverflow(std::string_view what) {
  throw RunTimeError("overflow in " + std::string(what));
}

std::int16_t CheckedToInt16(double v, std::string_view what) {
  if (!(v >= -32768.0 && v <= 32767.0)) ThrowOverflow(what);
  return static_cast<std::int16_t>(v);
}

std::int16_t TextToInt16(std::string_view t, std::string_view what) {
  if (!IsNumberText(t))
    throw RunTimeError("type mismatch: \"" + Abbreviate(t) + "\" is not a number");
  const std::string name = std::string(what) + " " + Abbreviate(t);
  const std::optional<long> rounded = RoundDecimalText(t);
  if (!rounded || *rounded < -32768 || *rounded > 32767) ThrowOverflow(name);
  return static_cast<std::int16_t>(*rounded);
}

std::optional<long> RoundDecimalText(std::string_view t) {
  // Decided from the digits themselves: through a double, 15.4999999999999999 would first
  // become 15.5 and then round to 16.
  const std::optional<DecimalNumber> number = ScanDecimal(t);
  if (!number) return std::nullopt;
  const std::string& digits = number->digits;
  if (digits.empty()) return 0;
  const long whole_digits = number->point + number->exponent;
  if (whole_digits > 9) return std::nullopt;  // at least 10^9: far outside any count
  long whole = 0;
  for (long k = 0; k < whole_digits; ++k)
    whole = whole * 10 + (k < static_cast<long>(digits.size()) ? digits[k] - '0' : 0);
  // The fraction's digits start at whole_digits (before the first digit when it is negative).
  int up;  // -1 below a half, 0 a half exactly, 1 above
  if (whole_digits < 0) {
    up = -1;
  } else if (whole_digits >= static_cast<long>(digits.size())) {
    up = -2;  // no fraction
  } else {
    const char first = digits[static_cast<std::size_t>(whole_digits)];
    const bool more = static_cast<long>(digits.size()) > whole_digits + 1;
    up = first > '5' || (first == '5' && more) ? 1 : first == '5' ? 0 : -1;
  }
  if (up == 1 || (up == 0 && whole % 2 == 1)) ++whole;
  return number->negative ? -whole : whole;
}

std::string JoinArguments(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::string Abbreviate(std::string_view text, std::size_t max_chars) {
  std::string quoted;
  const std::string_view shown = text.substr(0, max_chars);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const auto c = static_cast<unsigned char>(shown[i]);
    // C0 controls and DEL; and the C1 controls as UTF-8 writes them (U+0080 to U+009F, which
    // some terminals obey as they do ESC [).
    const bool c1 = c == 0xC2 && i + 1 < shown.size() &&
                    static_cast<unsigned char>(shown[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(shown[i + 1]) <= 0x9F;
    if (c >= 0x20 && c != 0x7F && !c1) {
      quoted += shown[i];
      continue;
    }
    const unsigned code = c1 ? static_cast<unsigned char>(shown[++i]) : c;
    constexpr std::string_view kHex = "0123456789abcdef";
    switch (code) {
      case '\n':
        quoted += "\\n";
        break;
      case '\r':
        quoted += "\\r";
        break;
      case '\t':
        quoted += "\\t";
        break;
      default:
        quoted += c1 ? "\\u00" : "\\x";
        quoted += kHex[code >> 4];
        quoted += kHex[code & 15];
    }
  }
  if (text.size() <= max_chars) return quoted;
  return quoted + "... (" + std::to_string(text.size()) + " characters)";
}

namespace {
char g_program_name[64] = "zorlan";
}  // namespace

void NameProgram(const char* name) {
  std::snprintf(g_program_name, sizeof g_program_name, "%s", name);
}

const char* ProgramName() {
  return g_program_name;
}

void Complain(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::fprintf(stderr, "%s: ", g_program_name);
  std::vfprintf(stderr, format, args);
  std::fputc('\n', stderr);
  va_end(args);
}

}  // namespace zorlan
