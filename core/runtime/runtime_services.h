// General runtime services: random numbers, number text, checked 16-bit arithmetic and the
// run-time error that ends the program.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zorlan {

// A run-time error: not caught by the program, reported by the host, which ends with status 1.
class RunTimeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The random generator. Reseed mixes its value into the state instead of replacing it, so two
// draws differ even when the same value is given before each.
class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t state = 0x5A0B1A2D3C4E5F60ULL) : state_(state) {}
  void Reseed(std::int64_t v);
  float NextRandom();  // 0 <= r < 1
  std::uint64_t state() const { return state_; }

 private:
  std::uint64_t state_;
};

// A decimal number as its text says it: optional blanks around it, an optional sign, digits
// with an optional point, an optional exponent. The value is 0.digits x 10^(point + exponent),
// with no leading or trailing zeros in `digits` (empty for zero).
struct DecimalNumber {
  bool negative = false;
  std::string digits;
  long point = 0;
  long exponent = 0;  // clamped to +-1,000,000: past that only "huge" or "tiny" matters
};
// The one reader of the number grammar; nothing when the text is not a number.
std::optional<DecimalNumber> ScanDecimal(std::string_view t);

// Decimal numbers with optional surrounding blanks, sign, fraction and exponent.
inline bool IsNumberText(std::string_view t) {
  return ScanDecimal(t).has_value();
}
// Nearest integer, halves to even; throws RunTimeError (overflow) outside the 16-bit range.
// `what` names the value in the error message.
std::int16_t TextToInt16(std::string_view t, std::string_view what);
// The nearest integer to a number text, halves to even, exactly as its decimal digits say;
// nothing when it is not a number or lies beyond a billion.
std::optional<long> RoundDecimalText(std::string_view t);

// Plain decimal digits (nothing else: no sign, blank, point or exponent) for a value up to
// `most`; nothing otherwise. For the tools' command lines.
std::optional<std::uint64_t> WholeNumber(std::string_view text, std::uint64_t most);

// Rounds half to even in double precision, as the start-up bounds need.
double RoundHalfEven(double v);

// Checked 16-bit arithmetic: an overflow is a run-time error, as in every integer operation
// of the program on coordinates and counts.
[[noreturn]] void ThrowOverflow(std::string_view what);

inline std::int16_t CheckedAdd16(std::int16_t a, int b) {
  std::int16_t out;
  if (__builtin_add_overflow(a, b, &out)) ThrowOverflow("16-bit coordinate arithmetic");
  return out;
}

std::int16_t CheckedToInt16(double v, std::string_view what);

// A line of a text file without the blanks and tabs about it (and a CR before its LF).
std::string_view TrimBlanks(std::string_view s);

// Arguments after the program name, joined by single blanks.
std::string JoinArguments(int argc, const char* const* argv);

// The name the program's lines start with ("zorlan" unless told; at most 63 bytes), kept
// where a signal handler can read it.
void NameProgram(const char* name);
const char* ProgramName();
// A line on standard error that starts with the program's name: "zorlan-sim: cannot ...". The
// one way the programs and tools say what went wrong.
[[gnu::format(printf, 1, 2)]] void Complain(const char* format, ...);

// Quotes a text in a message: shortened (a 100,000-character argument must not become the
// box), and its control characters written as escapes (\n, \x1b), so that a message stays one
// line and nothing it quotes reaches a terminal as a command.
std::string Abbreviate(std::string_view text, std::size_t max_chars = 40);

}  // namespace zorlan
