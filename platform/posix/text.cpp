// The command line and the environment as they are: their bytes are the UTF-8 the programs use.
#include <cstdlib>

#include "platform/text.h"

namespace zorlan {

Utf8Arguments::Utf8Arguments(int argc, char** argv) : words_(argv, argv + argc) {
  for (std::string& w : words_)
    pointers_.push_back(w.data());
  pointers_.push_back(nullptr);
}

std::string Utf8Environment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace zorlan
