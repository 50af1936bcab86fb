// The careful write, what every platform shares: the slots of temporary names, paths, and
// writing a whole file through a stream. A signal handler cannot be handed an object, so the
// temporary names that exist at any moment are kept in a few fixed slots, which the handler
// removes.
#include "files/careful_file.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>

#include "files/careful_file_parts.h"
#include "platform/folders.h"

namespace zorlan {

namespace {

constexpr int kSlots = 8;
constexpr std::size_t kSlotPath = 4096;
char g_temp[kSlots][kSlotPath];
volatile std::sig_atomic_t g_temp_used[kSlots];
bool g_handlers_installed = false;

// The series of files being written: its names' stem and suffix, how many stand, its folder.
char g_series_stem[kSlotPath], g_series_suffix[kSlotPath], g_series_folder[kSlotPath];
volatile std::sig_atomic_t g_series_written = 0;
volatile std::sig_atomic_t g_series_folder_made = 0;
constexpr int kSeriesDigits = 8;

// Copies `from` into `to` (room `room`, at least 1) and returns where it ended.
char* CopyName(char* to, const char* from, std::size_t room) {
  std::size_t i = 0;
  for (; from[i] != '\0' && i + 1 < room; ++i)
    to[i] = from[i];
  to[i] = '\0';
  return to + i;
}

// The series' file `number` into `path`; safe in a signal handler.
void SeriesName(char* path, std::size_t room, long number) {
  char* at = CopyName(path, g_series_stem, room);
  const std::size_t used = static_cast<std::size_t>(at - path);
  if (used + kSeriesDigits + 1 >= room) return;
  for (int d = kSeriesDigits - 1; d >= 0; --d) {
    at[d] = static_cast<char>('0' + number % 10);
    number /= 10;
  }
  CopyName(at + kSeriesDigits, g_series_suffix, room - used - kSeriesDigits);
}

void RemoveSeries() {
  char path[2 * kSlotPath];
  for (long n = g_series_written; n >= 1; --n) {
    SeriesName(path, sizeof path, n);
    careful::RemoveName(path);
  }
  g_series_written = 0;
  if (g_series_folder_made != 0) careful::RemoveFolderName(g_series_folder);
  g_series_folder_made = 0;
}

void OnEndSignal(int sig) {
  RemoveUnfinishedFiles();
  // Then end as the signal would have ended the process.
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

void InstallHandlers() {
  if (g_handlers_installed) return;
  g_handlers_installed = true;
  careful::CatchEndSignals(OnEndSignal);
}

}  // namespace

void RemoveUnfinishedFiles() {
  for (int i = 0; i < kSlots; ++i) {
    if (g_temp_used[i] != 0) careful::RemoveName(g_temp[i]);
  }
  RemoveSeries();
}

FileSeries::FileSeries(const std::string& folder, const std::string& prefix,
                       const std::string& suffix, bool made_folder)
    : stem_(folder + "/" + prefix), suffix_(suffix) {
  // A name too long for the handler's buffers is still written; a signal then leaves it.
  if (stem_.size() < kSlotPath && suffix_.size() < kSlotPath && folder.size() < kSlotPath) {
    CopyName(g_series_stem, stem_.c_str(), kSlotPath);
    CopyName(g_series_suffix, suffix_.c_str(), kSlotPath);
    CopyName(g_series_folder, folder.c_str(), kSlotPath);
    g_series_folder_made = made_folder ? 1 : 0;
    InstallHandlers();
  }
}

FileSeries::~FileSeries() {
  if (!kept_) RemoveSeries();
}

std::string FileSeries::Path(long number) const {
  std::string digits = std::to_string(number);
  if (digits.size() < kSeriesDigits) digits.insert(0, kSeriesDigits - digits.size(), '0');
  return stem_ + digits + suffix_;
}

void FileSeries::Written(long number) {
  g_series_written = static_cast<std::sig_atomic_t>(number);
}

void FileSeries::Keep() {
  kept_ = true;
  g_series_written = 0;
  g_series_folder_made = 0;
}

bool CarefulFile::Retarget(const std::string& path) {
  if (through_ || standard_output_ || target_existed_ ||
      careful::Folder(path) != careful::Folder(target_)) {
    return false;
  }
  path_ = target_ = path;
  return true;
}

namespace careful {

int Remember(const std::string& temp) {
  if (temp.size() >= kSlotPath) return -1;
  InstallHandlers();
  for (int i = 0; i < kSlots; ++i) {
    if (g_temp_used[i] != 0) continue;
    std::memcpy(g_temp[i], temp.c_str(), temp.size() + 1);
    g_temp_used[i] = 1;
    return i;
  }
  return -1;
}

void Forget(int slot) {
  if (slot >= 0) g_temp_used[slot] = 0;
}

// The last separator in a path (on Windows a backslash or a slash).
std::size_t LastSeparator(const std::string& path) {
  for (std::size_t i = path.size(); i-- > 0;)
    if (IsFolderSeparator(path[i])) return i;
  return std::string::npos;
}

std::string Folder(const std::string& path) {
  const std::size_t slash = LastSeparator(path);
  if (slash == std::string::npos) return ".";
  return slash == 0 ? path.substr(0, 1) : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = LastSeparator(path);
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace careful

CarefulFile::~CarefulFile() {
  Abandon();
}

void CarefulFile::Abandon() {
  if (fd_ >= 0) CloseDescriptor(fd_);
  fd_ = -1;
  if (!temp_.empty()) careful::RemoveFile(temp_);
  temp_.clear();
  careful::Forget(slot_);
  slot_ = -1;
}

bool CarefulFile::Commit(std::string* error, bool* exists) {
  bool existed = false;
  if (exists != nullptr) *exists = false;
  if (fd_ < 0) {
    *error = "cannot write " + path_ + ": it was not opened";
    return false;
  }
  auto fail = [&](const std::string& why) {
    *error = "cannot write " + path_ + ": " + why;
    Abandon();
    return false;
  };
  const int fd = fd_;
  fd_ = -1;
  if (through_) return CloseDescriptor(fd) ? true : fail(ErrnoReason(errno));
  if (!careful::Flush(fd)) {
    const int saved = errno;
    CloseDescriptor(fd);
    return fail(ErrnoReason(saved));
  }
  if (!CloseDescriptor(fd)) return fail(ErrnoReason(errno));
  std::string why;
  if (!PutInPlace(&why, &existed)) {
    if (exists != nullptr) *exists = existed;
    return fail(why);
  }
  temp_.clear();
  careful::Forget(slot_);
  slot_ = -1;
  return true;
}

std::string ErrnoReason(int error_number) {
  return error_number != 0 ? std::strerror(error_number) : "no reason given";
}

bool WriteWholeFile(CarefulFile& file, const StreamWriter& write, std::string* error,
                    bool* exists) {
  if (exists != nullptr) *exists = false;
  if (!file.Open(error)) return false;
  auto fail = [&](const std::string& why) {
    *error = "cannot write " + file.path() + ": " + why;
    file.Abandon();
    return false;
  };
  const int copy = DuplicateDescriptor(file.fd());
  std::FILE* out = copy >= 0 ? OpenStream(copy) : nullptr;
  if (out == nullptr) {
    const int saved = errno;
    if (copy >= 0) CloseDescriptor(copy);
    return fail(ErrnoReason(saved));
  }
  std::string why;
  bool ok = false;
  try {
    errno = 0;
    ok = write(out, &why);
  } catch (const std::bad_alloc&) {
    why = "out of memory";
  }
  int saved = errno;
  if (std::fclose(out) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (!ok) return fail(why.empty() ? ErrnoReason(saved) : why);
  return file.Commit(error, exists);
}

bool WriteWholeFile(const std::string& path, const StreamWriter& write, std::string* error,
                    CarefulFile::Mode mode) {
  CarefulFile file(path, mode);
  return WriteWholeFile(file, write, error);
}

}  // namespace zorlan
