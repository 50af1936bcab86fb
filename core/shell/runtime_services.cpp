// General runtime services shared by both windows.
#include "core/shell/runtime_services.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace zorlan {

// Checks palette indices and command-line numbers, and supplies the program's random numbers.
// RandomGenerator runs its state through SplitMix on every draw and every reseed. TextToInt16
// chains four steps: IsNumberText checks the shape of the text, strtod reads it, RoundHalfEven
// rounds it, and CheckedToInt16 checks the range. Each failure is thrown as a RunTimeError, and
// Abbreviate keeps quoted text in the message short.
Color PaletteColor(int n) {
  if (n < 0 || n > 15) throw RunTimeError("invalid palette index " + std::to_string(n));
  return kPalette[n];
}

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

// The seed is mixed on its own before it is folded into the current state, so the result depends
// on both the seed and everything drawn before.
void RandomGenerator::Reseed(std::int64_t v) {
  state_ = SplitMix(state_ ^ SplitMix(static_cast<std::uint64_t>(v)));
}

float RandomGenerator::NextRandom() {
  state_ = SplitMix(state_);
  // 24 bits fill a float's mantissa exactly, so the largest value is the largest float below 1.
  return static_cast<float>(state_ >> 40) * (1.0f / 16777216.0f);
}

// Accepts optional blanks, a sign, digits with at most one point, an exponent with at least one
// digit, and trailing blanks. So " -1.5e3 " passes, while ".", "1e" and empty text fail.
bool IsNumberText(std::string_view t) {
  std::size_t i = 0;
  const std::size_t n = t.size();
  while (i < n && IsBlank(t[i]))
    ++i;
  if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
  std::size_t digits = 0;
  while (i < n && IsDigit(t[i]))
    ++i, ++digits;
  if (i < n && t[i] == '.') {
    ++i;
    while (i < n && IsDigit(t[i]))
      ++i, ++digits;
  }
  // This check comes before the exponent, so text such as "e5" with no mantissa digits is
  // rejected.
  if (digits == 0) return false;
  if (i < n && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exp_digits = 0;
    while (i < n && IsDigit(t[i]))
      ++i, ++exp_digits;
    if (exp_digits == 0) return false;
  }
  while (i < n && IsBlank(t[i]))
    ++i;
  return i == n;
}

// Ties go to the even neighbour. 2.5 gives 2 and 3.5 gives 4. For -2.5, floor is -3 with diff 0.5,
// and fmod(-3, 2) is -1, so the result is -2.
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
  // Written as a negation so that NaN fails the test as well.
  if (!(v >= -32768.0 && v <= 32767.0)) ThrowOverflow(what);
  return static_cast<std::int16_t>(v);
}

std::int16_t TextToInt16(std::string_view t, std::string_view what) {
  if (!IsNumberText(t))
    throw RunTimeError("type mismatch: \"" + Abbreviate(t) + "\" is not a number");
  // The text is validated above, so strtod reads exactly it; the program never changes the
  // C locale, so the decimal point is '.'.
  const std::string copy(t);
  errno = 0;
  const double v = std::strtod(copy.c_str(), nullptr);
  const std::string name = std::string(what) + " " + Abbreviate(t);
  // strtod sets ERANGE on overflow and on underflow. Only a result larger than 1 in size is
  // treated as overflow; an underflow goes on and rounds to 0.
  if (errno == ERANGE && std::fabs(v) > 1.0) ThrowOverflow(name);
  return CheckedToInt16(RoundHalfEven(v), name);
}

// Joins argv[1] onward with single spaces, so an argument that held spaces reads the same as
// several arguments. With argc at most 1 the text is empty.
std::string JoinArguments(int argc, const char* const* argv) {
  std::string text;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) text += ' ';
    text += argv[i];
  }
  return text;
}

// With max_chars 4, a 10-character text gives its first 4 characters followed by "... (10
// characters)".
std::string Abbreviate(std::string_view text, std::size_t max_chars) {
  if (text.size() <= max_chars) return std::string(text);
  return std::string(text.substr(0, max_chars)) + "... (" + std::to_string(text.size()) +
         " characters)";
}

}  // namespace zorlan
