// The user's files on every system: small files read with care, names looked at, and the
// pictures folder a user-dirs.dirs text names.
#include "platform/folders.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "core/runtime/runtime_services.h"
#include "platform/text.h"

namespace zorlan {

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

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_directory(Utf8Path(path), ec);
}

std::string PicturesFolderIn(std::string_view user_dirs, std::string_view home) {
  std::string found;
  while (!user_dirs.empty()) {
    const std::size_t end = user_dirs.find('\n');
    std::string_view line = TrimBlanks(user_dirs.substr(0, end));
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

}  // namespace zorlan
