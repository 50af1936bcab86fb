// The careful write on Windows: a fresh temporary name made exclusively beside the target,
// flushed, and moved over the target only when whole (MoveFileExW, which never replaces where
// asked not to); standard output ("-") and devices (NUL, CON, ...) written through. Paths are
// UTF-8 here and UTF-16 at the system's edge.
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <direct.h>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <random>
#include <string>

#include "files/careful_file.h"
#include "files/careful_file_parts.h"
#include "platform/win32/wide_text.h"

namespace zorlan {

namespace careful {

void CatchEndSignals(void (*handler)(int)) {
  // Signals that a program has its own plans for are left to it.
  for (const int sig : {SIGINT, SIGTERM}) {
    const auto before = std::signal(sig, handler);
    if (before != SIG_DFL) std::signal(sig, before);
  }
}

void RemoveName(const char* path) {
  _unlink(path);
}

void RemoveFolderName(const char* path) {
  _rmdir(path);
}

}  // namespace careful

namespace {

// The system's words for its last error.
std::string SystemReason(DWORD error) {
  char buffer[512];
  const DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                 nullptr, error, 0, buffer, sizeof buffer, nullptr);
  std::string why(buffer, n);
  while (!why.empty() && (why.back() == '\r' || why.back() == '\n' || why.back() == '.'))
    why.pop_back();
  return why.empty() ? "Windows error " + std::to_string(error) : why;
}

// A device name (NUL, CON, PRN, AUX, COM1-9, LPT1-9, with any extension) or a \\.\ path:
// written through, never renamed over.
bool IsDevice(const std::string& path) {
  if (path.rfind("\\\\.\\", 0) == 0) return true;
  std::string base = careful::BaseName(path);
  const std::size_t back = base.rfind('\\');
  if (back != std::string::npos) base = base.substr(back + 1);
  base = base.substr(0, base.find('.'));
  for (char& c : base)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (base == "NUL" || base == "CON" || base == "PRN" || base == "AUX") return true;
  return base.size() == 4 && (base.rfind("COM", 0) == 0 || base.rfind("LPT", 0) == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

bool Look(const std::string& path, long long* size, long long* written, bool* read_only = nullptr) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(WideText(path).c_str(), GetFileExInfoStandard, &data)) return false;
  if (read_only != nullptr) *read_only = (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  *size = static_cast<long long>(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
  *written = static_cast<long long>(data.ftLastWriteTime.dwHighDateTime) << 32 |
             data.ftLastWriteTime.dwLowDateTime;
  return true;
}

}  // namespace

namespace careful {

void RemoveFile(const std::string& path) {
  _wunlink(WideText(path).c_str());
}

bool Flush(int fd) {
  return _commit(fd) == 0;
}

}  // namespace careful

int DuplicateDescriptor(int fd) {
  return _dup(fd);
}

int MakeFolder(const std::string& path, bool) {
  return _wmkdir(WideText(path).c_str());
}

bool CloseDescriptor(int fd) {
  return _close(fd) == 0;
}

std::FILE* OpenStream(int fd) {
  return _fdopen(fd, "wb");
}

CarefulFile::CarefulFile(const std::string& path, Mode mode) : path_(path), mode_(mode) {
  target_ = path;
  if (path == "-") {
    through_ = standard_output_ = true;
    return;
  }
  if (IsDevice(path)) {
    through_ = true;
    return;
  }
  bool read_only = false;
  target_existed_ = Look(path, &seen_size_, &seen_written_, &read_only);
  // A file its owner made read-only is not replaced.
  if (target_existed_ && read_only && mode_ == Mode::kReplace) refusal_ = EACCES;
}

bool CarefulFile::Open(std::string* error) {
  Abandon();
  errno = 0;
  if (through_) {
    if (standard_output_) {
      fd_ = _dup(1);
      if (fd_ >= 0) _setmode(fd_, _O_BINARY);
    } else {
      fd_ = _wopen(WideText(path_).c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
    }
    if (fd_ < 0) {
      *error = "cannot write " + path_ + ": " + ErrnoReason(errno);
      return false;
    }
    return true;
  }
  if (refusal_ != 0) {
    *error = "cannot write " + path_ + ": " + ErrnoReason(refusal_);
    return false;
  }
  const std::string folder = careful::Folder(target_);
  const std::string base = careful::BaseName(target_);
  const std::string stem = base.size() > 200 ? folder + "/.zorlan" : target_;
  std::random_device device;
  constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
    std::string name = stem + ".";
    for (int i = 0; i < 6; ++i)
      name += kLetters[device() % (sizeof kLetters - 1)];
    name += ".part";
    fd_ = _wopen(WideText(name).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                 _S_IREAD | _S_IWRITE);
    if (fd_ >= 0) temp_ = name;
    if (fd_ < 0 && errno != EEXIST) break;
  }
  if (fd_ < 0) {
    *error = "cannot write " + path_ + ": " + ErrnoReason(errno);
    return false;
  }
  slot_ = careful::Remember(temp_);
  return true;
}

bool CarefulFile::PutInPlace(std::string* why, bool* exists) {
  DWORD flags = MOVEFILE_WRITE_THROUGH;
  if (mode_ == Mode::kReplace) {
    // Another writer put its file in place while this one wrote: its file stays.
    long long size = 0, written = 0;
    const bool exists_now = Look(target_, &size, &written);
    if (exists_now != target_existed_ ||
        (exists_now && (size != seen_size_ || written != seen_written_))) {
      *why = "another program wrote it while this one did; its file was kept";
      return false;
    }
    flags |= MOVEFILE_REPLACE_EXISTING;
  }
  if (MoveFileExW(WideText(temp_).c_str(), WideText(target_).c_str(), flags)) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) {
    *exists = true;
    *why = "a file of that name is there already";
  } else {
    *why = SystemReason(error);
  }
  return false;
}

}  // namespace zorlan
