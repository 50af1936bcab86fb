// Reading a tool's command line from its table.
#include "options/option_reader.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "core/runtime/runtime_services.h"
#include "core/runtime/version.h"

namespace zorlan {

namespace {

std::string Number(std::uint64_t v) {
  return std::to_string(v);
}

// Hexadecimal digits only, at most `most`.
std::optional<std::uint64_t> HexNumber(std::string_view digits, std::uint64_t most) {
  if (digits.empty() || digits.size() > 16) return std::nullopt;
  std::uint64_t v = 0;
  for (const char c : digits) {
    const int d = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
    if (d < 0) return std::nullopt;
    v = v * 16 + static_cast<std::uint64_t>(d);
  }
  if (v > most) return std::nullopt;
  return v;
}

}  // namespace

OptionReader::OptionReader(std::string program, std::string words, std::string about,
                           std::vector<OptionRow> options, std::string after)
    : program_(std::move(program)),
      words_(std::move(words)),
      about_(std::move(about)),
      after_(std::move(after)),
      options_(std::move(options)) {}

const OptionRow* OptionReader::Find(std::string_view name) const {
  for (const OptionRow& o : options_) {
    if (o.name == name || (!o.alias.empty() && o.alias == name)) return &o;
  }
  return nullptr;
}

std::string OptionReader::Takes(const OptionRow& o) {
  const std::string name(o.name);
  switch (o.kind) {
    case OptionRow::kFlag:
      return name + " takes no value";
    case OptionRow::kWhole:
      return name + " takes a whole number from " + Number(o.least) + " to " + Number(o.most) +
             (o.hex_too ? " (or 0x and hexadecimal digits)" : "");
    case OptionRow::kSize:
      return name + " takes WxH, each a whole number from " + Number(o.least) + " to " +
             Number(o.most);
    case OptionRow::kText:
      return name + " takes a text";
    case OptionRow::kPath:
      return name + " takes a path, not an empty text";
  }
  return name;
}

bool OptionReader::Parse(const OptionRow& o, const std::string& text, OptionValue* v) const {
  v->text = text;
  switch (o.kind) {
    case OptionRow::kFlag:
    case OptionRow::kText:
      return true;
    case OptionRow::kPath:
      return !text.empty();
    case OptionRow::kWhole: {
      const auto n =
          o.hex_too && text.size() > 2 && (text[1] == 'x' || text[1] == 'X') && text[0] == '0'
              ? HexNumber(std::string_view(text).substr(2), o.most)
              : WholeNumber(text, o.most);
      if (!n || *n < o.least) return false;
      v->whole = *n;
      return true;
    }
    case OptionRow::kSize: {
      const std::size_t x = text.find('x');
      if (x == std::string::npos) return false;
      const auto w = WholeNumber(std::string_view(text).substr(0, x), o.most);
      const auto h = WholeNumber(std::string_view(text).substr(x + 1), o.most);
      if (!w || !h || *w < o.least || *h < o.least) return false;
      v->size = {static_cast<int>(*w), static_cast<int>(*h)};
      return true;
    }
  }
  return false;
}

ReadEnd OptionReader::Read(int argc, const char* const* argv, const Word& word) const {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return {ReadEnd::kHelp, Help()};
    if (arg == "--version")
      return {ReadEnd::kVersion, program_ + " " + std::string(kVersion) + "\n"};
    const OptionRow* o = Find(arg);
    if (o == nullptr) {
      if (arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9'))
        return Refusal("unknown option " + Abbreviate(arg));
      if (!word) return Refusal("unexpected " + Abbreviate(arg));
      word(arg);
      continue;
    }
    OptionValue value;
    if (o->kind != OptionRow::kFlag) {
      if (i + 1 >= argc) return Refusal("missing value after " + arg + ": " + Takes(*o));
      if (!Parse(*o, argv[++i], &value)) return Refusal(Takes(*o));
    }
    if (const std::string why = o->take(value); !why.empty()) return Refusal(why);
  }
  return {};
}

std::string OptionReader::Write() const {
  std::string line = program_;
  for (const OptionRow& o : options_)
    if (o.write) line += o.write();
  return line;
}

std::string ShellQuote(const std::string& text) {
  std::string q = "'";
  for (const char c : text)
    q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string WithHelpHint(std::string_view program, std::string_view why) {
  std::string line(why);
  return line.append(" (").append(program).append(" --help lists the options)");
}

std::string ShellWord(const std::string& text) {
  const bool plain = !text.empty() && text.find_first_not_of(
                                          "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                          "0123456789,._+-/:=@") == std::string::npos;
  return plain ? text : ShellQuote(text);
}

ReadEnd OptionReader::Refusal(const std::string& why) const {
  return {ReadEnd::kRefused, program_ + ": " + WithHelpHint(program_, why) + "\n"};
}

int OptionReader::Finish(const ReadEnd& end) const {
  switch (end.kind) {
    case ReadEnd::kRun:
      return 0;
    case ReadEnd::kHelp:
    case ReadEnd::kVersion:
      std::fputs(end.text.c_str(), stdout);
      return WroteAll(stdout, program_, end.kind == ReadEnd::kHelp ? "the help" : "the version")
                 ? 0
                 : 1;
    case ReadEnd::kRefused:
      std::fputs(end.text.c_str(), stderr);
      return 2;
  }
  return 2;
}

std::string OptionReader::Help() const {
  std::string usage = "usage: ";
  usage.append(program_);
  if (!words_.empty()) usage.append(" ").append(words_);
  std::string lines;
  std::size_t widest = 0;
  for (const OptionRow& o : options_) {
    const std::size_t width = o.name.size() + (o.value_name.empty() ? 0 : o.value_name.size() + 1);
    widest = std::max(widest, width);
  }
  for (const OptionRow& o : options_) {
    std::string left(o.name);
    if (!o.value_name.empty()) left.append(" ").append(o.value_name);
    usage.append(" [").append(left).append("]");
    lines.append("  ").append(left).append(widest - left.size() + 2, ' ').append(o.help);
    lines.push_back('\n');
  }
  // The usage wrapped where it passes 96 columns, under the program's name.
  std::string wrapped;
  std::size_t column = 0;
  const std::size_t indent = 7 + program_.size() + 1;
  std::size_t start = 0;
  while (start < usage.size()) {
    std::size_t end = usage.find(" [", start + 1);
    if (end == std::string::npos) end = usage.size();
    const std::string piece = usage.substr(start, end - start);
    if (column + piece.size() > 96 && column > indent) {
      wrapped.push_back('\n');
      wrapped.append(indent - 1, ' ');
      column = indent - 1;
    }
    wrapped += piece;
    column += piece.size();
    start = end;
  }
  lines += "  --help, --version\n";
  return wrapped + "\n" + about_ + lines + after_;
}

bool WroteAll(std::FILE* out, std::string_view program, std::string_view what) {
  errno = 0;
  const bool flushed = std::fflush(out) == 0;
  if (flushed && std::ferror(out) == 0) return true;
  // A write that failed earlier left its reason behind only if nothing came after it.
  const char* reason = !flushed && errno != 0 ? std::strerror(errno) : "a write failed";
  std::fprintf(stderr, "%.*s: cannot write %.*s: %s\n", static_cast<int>(program.size()),
               program.data(), static_cast<int>(what.size()), what.data(), reason);
  return false;
}

}  // namespace zorlan
