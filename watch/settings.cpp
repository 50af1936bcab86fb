// The settings text, and where it is kept.
#include "watch/settings.h"

#include <algorithm>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/family/rule.h"
#include "core/runtime/runtime_services.h"
#include "files/careful_file.h"
#include "options/option_reader.h"
#include "options/run_description.h"
#include "platform/folders.h"

namespace zorlan {

namespace {

std::optional<bool> OnOff(std::string_view v) {
  if (v == "on") return true;
  if (v == "off") return false;
  return std::nullopt;
}

}  // namespace

std::string FormatSettings(const WatchSettings& s) {
  std::ostringstream out;
  out << "# zorlan-watch's settings, written when it ends\n"
      << "rate=" << static_cast<long long>(s.rate) << "\n"
      << "unpaced=" << (s.unpaced ? "on" : "off") << "\n"
      << "zoom=" << (s.zoom < 0 ? "1/" + std::to_string(-s.zoom) : std::to_string(s.zoom)) << "\n"
      << "outlines=" << (s.outlines ? "on" : "off") << "\n"
      << "info=" << (s.info ? "on" : "off") << "\n"
      << "rule=" << s.rule << "\n"
      << "saver_rule=" << s.saver_rule << "\n";
  return out.str();
}

std::optional<WatchSettings> ParseSettings(std::string_view text, std::string* why) {
  WatchSettings s;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = TrimBlanks(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::size_t eq = line.find('=');
    const std::string_view name = TrimBlanks(line.substr(0, eq));
    const std::string_view value =
        eq == std::string_view::npos ? "" : TrimBlanks(line.substr(eq + 1));
    bool good = eq != std::string_view::npos;
    if (!good) {
    } else if (name == "rate") {
      const auto r = WholeNumber(std::string(value), 1ULL << 26);
      good = r && *r > 0;
      if (good) s.rate = static_cast<double>(*r);
    } else if (name == "zoom") {
      const bool out = value.substr(0, 2) == "1/";
      const auto z = WholeNumber(std::string(out ? value.substr(2) : value), 64);
      good = z && *z >= 1 && (out ? (*z & (*z - 1)) == 0 : *z <= 32);
      if (good) s.zoom = out && *z > 1 ? -static_cast<int>(*z) : static_cast<int>(*z);
    } else if (name == "rule" || name == "saver_rule") {
      good = value.empty() || value == kRandomRule || value == kGalleryRule ||
             ReadRule(value, nullptr).has_value();
      if (good) (name == "rule" ? s.rule : s.saver_rule) = KeptRuleWord(value);
    } else if (name == "unpaced" || name == "outlines" || name == "info") {
      const auto b = OnOff(value);
      good = b.has_value();
      if (good) (name == "unpaced" ? s.unpaced : name == "outlines" ? s.outlines : s.info) = *b;
    } else {
      good = false;
    }
    if (!good) {
      *why = "line " + std::to_string(number) + " (" + Abbreviate(line) + ")";
      return std::nullopt;
    }
  }
  return s;
}

bool WriteSettings(const std::string& path, const WatchSettings& settings, std::string* error) {
  const std::string text = FormatSettings(settings);
  // The folders on the way, as private as the convention has them.
  const std::string folder = path.substr(0, path.rfind('/'));
  MakeFolder(folder.substr(0, folder.rfind('/')), true);
  MakeFolder(folder, true);
  return WriteWholeFile(
      path,
      [&](std::FILE* out, std::string* why) {
        if (std::fputs(text.c_str(), out) >= 0) return true;
        *why = ErrnoReason(errno);
        return false;
      },
      error);
}

std::string SettingsPath() {
  const std::string config = ConfigFolder();
  return config.empty() ? "" : config + "/zorlan/watch.conf";
}

SettingsPlace SettingsFile(const std::string& path) {
  if (path.empty()) return {};
  return {path,
          [path](std::string* text, std::string* why) { return ReadSmallFile(path, text, why); },
          [path](const WatchSettings& settings, std::string* error) {
            return WriteSettings(path, settings, error);
          }};
}

RuleChoices SaverRuleChoices(const std::string& saver_rule) {
  RuleChoices c;
  c.labels = {"The program's own ants, a colour each",
              "A rule made at random, a new one each start",
              "A random rule of the gallery, a new one each start"};
  c.words = {"", std::string(kRandomRule), std::string(kGalleryRule)};
  for (const GalleryRule& g : Gallery()) {
    c.labels.push_back(std::string(g.name) + ": " + std::string(g.about));
    c.words.emplace_back(g.name);
  }
  const std::string kept = KeptRuleWord(saver_rule);
  const auto at = std::find(c.words.begin(), c.words.end(), kept);
  if (at == c.words.end()) {
    c.labels.push_back("The rule kept now: " + Abbreviate(kept, 200));
    c.words.push_back(kept);
    c.current = static_cast<int>(c.words.size()) - 1;
  } else {
    c.current = static_cast<int>(at - c.words.begin());
  }
  return c;
}

}  // namespace zorlan
