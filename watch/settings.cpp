// The settings text, and the user's folders.
#include "watch/settings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "core/family/rule.h"
#include "core/runtime/runtime_services.h"
#include "options/option_reader.h"
#include "picture_files/careful_file.h"

namespace zorlan {

namespace {

std::string Env(const char* name) {
  return Utf8Environment(name);
}

// The configuration folder: $XDG_CONFIG_HOME where it is an absolute path (the only kind the
// convention allows), else ~/.config; on Windows, the user's roaming application data.
std::string ConfigHome() {
#ifdef _WIN32
  const std::string app_data = Env("APPDATA");
  if (!app_data.empty()) return app_data;
#endif
  const std::string xdg = Env("XDG_CONFIG_HOME");
  if (!xdg.empty() && xdg[0] == '/') return xdg;
  const std::string home = Env("HOME");
  return !home.empty() && home[0] == '/' ? home + "/.config" : "";
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(Utf8Path(path), ec);
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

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
    const std::string_view line = Trim(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    if (line.empty() || line[0] == '#') continue;
    const std::size_t eq = line.find('=');
    const std::string_view name = Trim(line.substr(0, eq));
    const std::string_view value = eq == std::string_view::npos ? "" : Trim(line.substr(eq + 1));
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
      good = value.empty() || value == "random" || ReadRule(value, nullptr).has_value();
      if (good) (name == "rule" ? s.rule : s.saver_rule) = value;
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
  const std::string config = ConfigHome();
  return config.empty() ? "" : config + "/zorlan/watch.conf";
}

SmallFile ReadSmallFile(const std::string& path, std::string* text, std::string* why,
                        std::size_t largest) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status st = fs::status(Utf8Path(path), ec);
  if (st.type() == fs::file_type::not_found) return SmallFile::kAbsent;
  if (ec) {
    *why = Abbreviate(path, 4096) + " cannot be read: " + ec.message();
    return SmallFile::kRefused;
  }
  if (st.type() != fs::file_type::regular) {
    *why = Abbreviate(path, 4096) + " is not a regular file";
    return SmallFile::kRefused;
  }
  const std::uintmax_t size = fs::file_size(Utf8Path(path), ec);
  if (!ec && size > largest) {
    *why = Abbreviate(path, 4096) + " is larger than " + std::to_string(largest / 1024) + " KiB";
    return SmallFile::kRefused;
  }
  std::ifstream in(Utf8Path(path), std::ios::binary);
  if (!in) {
    *why = Abbreviate(path, 4096) + " cannot be read";
    return SmallFile::kRefused;
  }
  // No more than the largest, even from a file that grows while it is read.
  std::string read(largest + 1, '\0');
  in.read(read.data(), static_cast<std::streamsize>(read.size()));
  read.resize(static_cast<std::size_t>(in.gcount()));
  if (read.size() > largest) {
    *why = Abbreviate(path, 4096) + " is larger than " + std::to_string(largest / 1024) + " KiB";
    return SmallFile::kRefused;
  }
  *text = std::move(read);
  return SmallFile::kRead;
}

bool NameTaken(const std::string& path) {
  std::error_code ec;
  const auto st = std::filesystem::symlink_status(Utf8Path(path), ec);
  return st.type() != std::filesystem::file_type::not_found;
}

std::string PicturesFolderIn(std::string_view user_dirs, std::string_view home) {
  std::string found;
  while (!user_dirs.empty()) {
    const std::size_t end = user_dirs.find('\n');
    std::string_view line = Trim(user_dirs.substr(0, end));
    user_dirs.remove_prefix(end == std::string_view::npos ? user_dirs.size() : end + 1);
    constexpr std::string_view kName = "XDG_PICTURES_DIR=";
    if (line.substr(0, kName.size()) != kName) continue;
    line.remove_prefix(kName.size());
    // The file's own form: "$HOME/Pictures" or "/an/absolute/path", in double quotes.
    if (line.size() < 2 || line.front() != '"' || line.back() != '"') continue;
    line = line.substr(1, line.size() - 2);
    if (line.find_first_of("\"\\`") != std::string_view::npos) continue;
    constexpr std::string_view kHome = "$HOME";
    if (line.substr(0, kHome.size()) == kHome &&
        (line.size() == kHome.size() || line[kHome.size()] == '/')) {
      if (home.empty()) continue;
      found = std::string(home) + std::string(line.substr(kHome.size()));
    } else if (!line.empty() && line[0] == '/') {
      found = std::string(line);
    }
  }
  return found;
}

std::string PicturesFolder(std::string* note) {
#ifdef _WIN32
  // Windows names it by the user's profile.
  (void)note;
  const std::string folder = Env("USERPROFILE") + "\\Pictures";
#else
  const std::string config = ConfigHome();
  if (config.empty()) return "";
  std::string text, why;
  if (ReadSmallFile(config + "/user-dirs.dirs", &text, &why) == SmallFile::kRefused) *note = why;
  const std::string folder = PicturesFolderIn(text, Env("HOME"));
#endif
  // A folder that is named but not there (the name only, or a removed folder): the working
  // folder, as where nothing is named; the viewer makes no folders of the user's.
  return IsFolder(folder) ? folder : "";
}

}  // namespace zorlan
