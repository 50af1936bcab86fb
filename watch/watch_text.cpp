// The viewer's title and shell quoting.
#include "watch/watch_text.h"

#include <cstdio>

namespace zorlan {

namespace {

std::string WithSeparators(double v) {
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.0f", v);
  const std::string s = digits;
  std::string out;
  const std::size_t start = s[0] == '-' ? 1 : 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (i > start && (s.size() - i) % 3 == 0) out += ',';
    out += s[i];
  }
  return out;
}

}  // namespace

std::string WatchTitle(double gens, int ants, double rate, bool unpaced, bool paused) {
  return "Zorlan watch - Gens=" + WithSeparators(gens) + " - Ants=" + WithSeparators(ants) + " - " +
         (unpaced ? std::string("unpaced") : WithSeparators(rate) + " gens/s") + " - " +
         (paused ? "paused" : "running");
}

std::string ShellQuote(const std::string& text) {
  std::string q = "'";
  for (const char c : text)
    q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

}  // namespace zorlan
