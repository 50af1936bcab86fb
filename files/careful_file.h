// Files written as careful Unix tools write them: the bytes go to a fresh temporary name made
// exclusively beside the target and are renamed over it only when whole; a device, a FIFO or a
// link to a descriptor is written through; "-" is standard output. Nothing the writer did not
// create is removed, and a signal that ends the process leaves no temporary file behind.
#pragma once

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <string>

namespace zorlan {

// Removes the temporary files of the writers not yet committed, and the files of a series not
// kept; safe in a signal handler, for a program that ends at once from one of its own.
void RemoveUnfinishedFiles();

// Numbered files that stand only with the whole run that writes them, as a run's frames: each
// is written carefully as it comes (CarefulFile at Path), and said written; unless the run
// keeps them, they are removed when the series ends, or a signal ends the process, and the
// folder with them where the run made it. One series at a time.
class FileSeries {
 public:
  // Files `folder`/`prefix`NNNNNNNN`suffix`, numbered from 1.
  FileSeries(const std::string& folder, const std::string& prefix, const std::string& suffix,
             bool made_folder);
  ~FileSeries();
  FileSeries(const FileSeries&) = delete;
  FileSeries& operator=(const FileSeries&) = delete;

  std::string Path(long number) const;
  // Files 1 to `number` are there.
  void Written(long number);
  // The run succeeded: its files stay.
  void Keep();

 private:
  std::string stem_, suffix_;
  bool kept_ = false;
};

// A copy of an open descriptor, not inherited by other programs (for a library that closes the
// one it is given); closing one (false, errno set, where that failed); a binary stream on one.
int DuplicateDescriptor(int fd);
// Makes a folder (as mkdir does, with errno set on failure), readable by its owner alone where
// `private_to_owner`: 0 when made.
int MakeFolder(const std::string& path, bool private_to_owner = false);
bool CloseDescriptor(int fd);
std::FILE* OpenStream(int fd);

class CarefulFile {
 public:
  enum class Mode {
    // The target is replaced, unless another writer put something there after this one was
    // made: then that is kept and Commit says so.
    kReplace,
    // An existing target is never replaced: Commit fails with EEXIST.
    kKeepExisting,
  };

  // Decides where the bytes for `path` go and remembers what is at the target now.
  CarefulFile(const std::string& path, Mode mode);
  CarefulFile(const CarefulFile&) = delete;
  CarefulFile& operator=(const CarefulFile&) = delete;
  // A file not committed is removed (the temporary one; a target written through is left).
  ~CarefulFile();

  // The path as given, for messages.
  const std::string& path() const { return path_; }
  // Whether the bytes go straight to their target (a device, a FIFO, standard output).
  bool written_through() const { return through_; }
  // Whether the target is this process's standard output ("-" or a link to it), where nothing
  // else may be printed.
  bool is_standard_output() const { return standard_output_; }

  // Opens the place to write to; false, and why, on failure.
  bool Open(std::string* error);
  // The open descriptor; it stays this object's.
  int fd() const { return fd_; }
  // Flushes the bytes to disk and puts them in place. False, and why, on failure, after which
  // nothing of this writer is left. `exists` is set where a kKeepExisting target was there.
  bool Commit(std::string* error, bool* exists = nullptr);
  // Drops what was written (a temporary file is removed).
  void Abandon();
  // A new file's bytes go to `path`, in the same folder, instead: a name known only once it is
  // written. False where the target is no new file of its own (a device, one that was there).
  bool Retarget(const std::string& path);

 private:
  // The platform's part of Commit: the whole temporary file put at the target, as the mode
  // says; false, and why, where not (`exists` where a kKeepExisting target was there).
  bool PutInPlace(std::string* why, bool* exists);

  std::string path_, target_, temp_;
  Mode mode_;
  bool through_ = false;
  bool standard_output_ = false;
  int fd_ = -1;
  int slot_ = -1;
  // What was at the target when this writer was made (on Windows its size and last write
  // time stand for the rest).
  bool target_existed_ = false;
  // Why the target cannot be written at all, as an errno (a loop of links; a file its owner
  // made read-only, which the shell's > would refuse too), found before anything is written.
  int refusal_ = 0;
  struct stat seen_ {};
  long long seen_size_ = 0, seen_written_ = 0;
};

// Writes `path` through `write`, which writes to the stream it is given and says whether that
// worked (with a reason in `why` where it has one better than errno's). False, and why, on
// failure: nothing is left but what was there before. `exists` as for Commit.
using StreamWriter = std::function<bool(std::FILE* out, std::string* why)>;
bool WriteWholeFile(CarefulFile& file, const StreamWriter& write, std::string* error,
                    bool* exists = nullptr);
bool WriteWholeFile(const std::string& path, const StreamWriter& write, std::string* error,
                    CarefulFile::Mode mode = CarefulFile::Mode::kReplace);

// errno's words, or "no reason given" where errno is 0.
std::string ErrnoReason(int error_number);

}  // namespace zorlan
