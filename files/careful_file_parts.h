// The careful write's parts that each platform provides (posix/, win32/), and the ones they
// share from careful_file.cpp. Not for use outside files.
#pragma once

#include <cstdio>
#include <string>

namespace zorlan::careful {

// Shared: a slot for a temporary name, removed by RemoveUnfinishedFiles (-1 where none is
// free: the name is then not removed by a signal; nothing else changes); the slot let go.
int Remember(const std::string& temp);
void Forget(int slot);
// The folder a path is in ("." for none), and its last part.
std::string Folder(const std::string& path);
std::string BaseName(const std::string& path);

// The platform's: `handler` (which removes the temporary names) for the signals that end the
// process, where the program has no plans of its own for them; removing a name, safe in a
// signal handler.
void CatchEndSignals(void (*handler)(int));
void RemoveName(const char* path);
// Removing an empty folder (one that is not empty stays); safe in a signal handler.
void RemoveFolderName(const char* path);
// Removing a file; flushing a descriptor's bytes to the disk (false, errno set, on failure).
void RemoveFile(const std::string& path);
bool Flush(int fd);

}  // namespace zorlan::careful
