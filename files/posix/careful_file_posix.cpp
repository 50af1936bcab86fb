// The careful write on POSIX systems: a fresh temporary name made exclusively (mkostemps), links
// followed one hop at a time, fsync, and a rename that never replaces where asked not to
// (renameat2's RENAME_NOREPLACE, or a hard link).
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/careful_file.h"
#include "files/careful_file_parts.h"

namespace zorlan {

namespace careful {

// Signals that a program has its own plans for (it ends cleanly and drops its writers itself,
// or ignores them) are left to it.
void CatchEndSignals(void (*handler)(int)) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) != 0 || (old.sa_flags & SA_SIGINFO) != 0 ||
        old.sa_handler != SIG_DFL) {
      continue;
    }
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(sig, &action, nullptr);
  }
}

void RemoveName(const char* path) {
  unlink(path);
}

void RemoveFolderName(const char* path) {
  rmdir(path);
}

void RemoveFile(const std::string& path) {
  unlink(path.c_str());
}

bool Flush(int fd) {
  return fsync(fd) == 0;
}

}  // namespace careful

namespace {

using careful::BaseName;
using careful::Folder;

bool StartsWith(const std::string& s, const char* prefix) {
  return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// A link that stands for an open descriptor (/proc/PID/fd/N, /dev/fd/N): what it names is
// that descriptor's file, which a rename would not reach.
bool IsDescriptorLink(const std::string& link) {
  char* folder = realpath(Folder(link).c_str(), nullptr);
  if (folder == nullptr) return false;
  const std::string f = std::string(folder) + "/";
  std::free(folder);
  return StartsWith(f, "/proc/") || StartsWith(f, "/dev/fd/");
}

long long ModifiedNs(const struct stat& st) {
  return static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
}

mode_t CurrentUmask() {
  const mode_t mask = umask(0);
  umask(mask);
  return mask;
}

}  // namespace

int DuplicateDescriptor(int fd) {
  return fcntl(fd, F_DUPFD_CLOEXEC, 3);
}

int MakeFolder(const std::string& path, bool private_to_owner) {
  return mkdir(path.c_str(), private_to_owner ? 0700 : 0777);
}

bool CloseDescriptor(int fd) {
  return close(fd) == 0;
}

std::FILE* OpenStream(int fd) {
  return fdopen(fd, "wb");
}

CarefulFile::CarefulFile(const std::string& path, Mode mode) : path_(path), mode_(mode) {
  if (path == "-") {
    through_ = standard_output_ = true;
    return;
  }
  // Follow links one at a time: a link to a regular file is kept, and the file it names is
  // replaced; a link to a descriptor is written through.
  std::string at = path;
  constexpr int kMostHops = 40;
  int hops = 0;
  for (; hops < kMostHops; ++hops) {
    struct stat st {};
    if (lstat(at.c_str(), &st) != 0) break;  // a new file (or an error Open will report)
    if (S_ISLNK(st.st_mode)) {
      if (IsDescriptorLink(at)) {
        through_ = true;
        break;
      }
      std::vector<char> next(PATH_MAX + 1);
      const ssize_t n = readlink(at.c_str(), next.data(), PATH_MAX);
      if (n <= 0) break;
      const std::string text(next.data(), static_cast<std::size_t>(n));
      at = text[0] == '/' ? text : Folder(at) + "/" + text;
      continue;
    }
    if (!S_ISREG(st.st_mode)) {
      through_ = true;
    } else {
      target_existed_ = true;
      seen_ = st;
    }
    break;
  }
  if (hops == kMostHops) refusal_ = ELOOP;  // still a link: a loop, or a chain too long to trust
  target_ = at;
  if (through_) {
    struct stat out {
    }, st{};
    standard_output_ = fstat(STDOUT_FILENO, &out) == 0 && stat(path.c_str(), &st) == 0 &&
                       out.st_dev == st.st_dev && out.st_ino == st.st_ino;
  }
}

bool CarefulFile::Open(std::string* error) {
  Abandon();
  errno = 0;
  if (through_) {
    // Standard output is written where it stands (its offset, its append mode), not opened anew.
    fd_ = standard_output_
              ? fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3)
              : open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ < 0) {
      *error = "cannot write " + path_ + ": " + ErrnoReason(errno);
      return false;
    }
    return true;
  }
  // A file its owner cannot write is not replaced behind their back, though the folder would
  // let a rename do it.
  if (refusal_ == 0 && mode_ == Mode::kReplace && target_existed_ &&
      faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) {
    refusal_ = errno;
  }
  if (refusal_ != 0) {
    *error = "cannot write " + path_ + ": " + ErrnoReason(refusal_);
    return false;
  }
  const std::string folder = Folder(target_);
  const std::string base = BaseName(target_);
  // A name too long for a suffix gets a short one of its own.
  std::string name = (base.size() > 200 ? folder + "/.zorlan" : target_) + ".XXXXXX.part";
  std::vector<char> buffer(name.begin(), name.end());
  buffer.push_back('\0');
  // The name is made and remembered with the end signals held back: one that came between
  // would end the process before the name was remembered for its handler to remove (seen on a
  // busy machine). Held back, it comes once the handler is there.
  sigset_t ends, before;
  sigemptyset(&ends);
  for (int sig : {SIGTERM, SIGINT, SIGHUP})
    sigaddset(&ends, sig);
  pthread_sigmask(SIG_BLOCK, &ends, &before);
  fd_ = mkostemps(buffer.data(), 5, O_CLOEXEC);
  const int made_errno = errno;
  if (fd_ >= 0) {
    temp_ = buffer.data();
    slot_ = careful::Remember(temp_);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (fd_ < 0) {
    *error = "cannot write " + path_ + ": " + ErrnoReason(made_errno);
    return false;
  }
  // As the file would have been made by open(): the old file's permissions, or the umask's.
  fchmod(fd_, target_existed_ ? seen_.st_mode & 0777 : (0666 & ~CurrentUmask()));
  return true;
}

bool CarefulFile::PutInPlace(std::string* why, bool* exists) {
  if (mode_ == Mode::kKeepExisting) {
    // Never over a file that is there: renameat2 refuses it, or a hard link does where the file
    // system has no such rename.
    const auto refused = [&] {
      if (errno == EEXIST) *exists = true;
      *why = errno == EEXIST ? "a file of that name is there already" : ErrnoReason(errno);
      return false;
    };
    if (renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) != 0) {
      if (errno != EINVAL && errno != ENOSYS) return refused();
      if (link(temp_.c_str(), target_.c_str()) != 0) return refused();
      unlink(temp_.c_str());
    }
    return true;
  }
  // Another writer put its file in place while this one wrote (two runs on one target): its
  // file is whole and was reported as written, so it stays.
  struct stat st {};
  const bool exists_now = lstat(target_.c_str(), &st) == 0;
  if (exists_now != target_existed_ ||
      (exists_now && (st.st_dev != seen_.st_dev || st.st_ino != seen_.st_ino ||
                      st.st_size != seen_.st_size || ModifiedNs(st) != ModifiedNs(seen_)))) {
    *why = "another program wrote it while this one did; its file was kept";
    return false;
  }
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
    *why = ErrnoReason(errno);
    return false;
  }
  return true;
}

}  // namespace zorlan
