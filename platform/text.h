// Text in UTF-8 from the system, as every path and text in the programs is: the command line,
// the environment, paths. On Windows the system speaks UTF-16 (the ANSI forms the C runtime
// gives lose every letter outside the code page); elsewhere the bytes are taken as they are.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zorlan {

// The command line in UTF-8.
class Utf8Arguments {
 public:
  Utf8Arguments(int argc, char** argv);
  int argc() const { return static_cast<int>(pointers_.size()) - 1; }
  char** argv() { return pointers_.data(); }

 private:
  std::vector<std::string> words_;
  std::vector<char*> pointers_;  // into words_, then a null
};

// An environment variable's value in UTF-8, empty where it is not set.
std::string Utf8Environment(const char* name);

// A path in UTF-8 as the file system takes it.
std::filesystem::path Utf8Path(const std::string& utf8);

}  // namespace zorlan
