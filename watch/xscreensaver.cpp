// Listing the viewer in xscreensaver's programs.
#include "watch/xscreensaver.h"

#include <vector>

namespace zorlan {

namespace {

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    const std::size_t stop = end == std::string_view::npos ? text.size() : end;
    lines.emplace_back(text.substr(at, stop - at));
    at = stop + 1;
  }
  return lines;
}

bool Continues(const std::string& line) {
  return !line.empty() && line.back() == '\\';
}

// The line that starts resource `name` ("programs:" or "*programs:"), and the index past the
// last line of its value (lines ending in a backslash go on); none where there is none.
std::optional<std::pair<std::size_t, std::size_t>> Resource(const std::vector<std::string>& lines,
                                                            std::string_view name) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::size_t first = lines[i].find_first_not_of(" \t");
    if (first == std::string::npos || lines[i].compare(first, name.size(), name) != 0) continue;
    std::size_t end = i + 1;
    while (end - 1 < lines.size() && Continues(lines[end - 1]) && end < lines.size())
      ++end;
    return std::pair{i, end};
  }
  return std::nullopt;
}

}  // namespace

std::optional<ProgramsList> ListInXscreensaver(const std::optional<std::string>& file,
                                               const std::optional<std::string>& defaults,
                                               std::string_view program, const std::string& command,
                                               std::string* why) {
  const std::string entry = "\t\t\t \"Zorlan\"  " + command + "\t\t\t    \\n\\";
  std::vector<std::string> lines = Lines(file.value_or(""));
  if (const auto range = Resource(lines, "programs:")) {
    const auto [first, end] = *range;
    for (std::size_t i = first; i < end; ++i) {
      if (lines[i].find(program) != std::string::npos) return ProgramsList{*file, false};
    }
    std::string& header = lines[first];
    const std::string rest = header.substr(header.find(':') + 1);
    if (Continues(header)) {
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first) + 1, entry);
    } else {
      // A list written on one line: the entry first, then what was there.
      header = header.substr(0, header.find(':') + 1) + "\t\\";
      std::vector<std::string> added = {entry};
      if (rest.find_first_not_of(" \t") != std::string::npos) added.push_back("\t\t" + rest);
      lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first) + 1, added.begin(),
                   added.end());
    }
  } else {
    // No list of the user's: xscreensaver's own, with the entry first.
    if (!defaults) {
      *why = "xscreensaver's own list of screensavers was not found (is xscreensaver installed?)";
      return std::nullopt;
    }
    const std::vector<std::string> stock = Lines(*defaults);
    const auto listed = Resource(stock, "*programs:");
    if (!listed) {
      *why = "xscreensaver's defaults name no programs";
      return std::nullopt;
    }
    if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
    std::string header = stock[listed->first];
    header.erase(0, header.find('*') + 1);
    if (!Continues(header)) header = "programs:\t\\";
    lines.push_back(header);
    lines.push_back(entry);
    for (std::size_t i = listed->first + 1; i < listed->second; ++i)
      lines.push_back(stock[i]);
    // The stock header held the first entry on its own line: it stays.
    const std::string& stock_header = stock[listed->first];
    const std::string stock_rest = stock_header.substr(stock_header.find(':') + 1);
    if (!Continues(stock_header) && stock_rest.find_first_not_of(" \t") != std::string::npos)
      lines.push_back("\t\t" + stock_rest);
    if (Continues(lines.back())) lines.back().pop_back();
  }
  std::string text;
  for (const std::string& line : lines)
    text.append(line).append("\n");
  return ProgramsList{text, true};
}

}  // namespace zorlan
