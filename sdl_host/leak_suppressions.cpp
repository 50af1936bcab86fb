// For the sanitizer build of a program on SDL: leaks that the system's X, SDL, D-Bus, GTK and
// font libraries keep until exit are theirs, not ours. Compiled into each such program (the
// sanitizer looks these up in the program, not in a library it links).
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libX11.so\nleak:libSDL2\nleak:libdbus\nleak:libxcb\nleak:libfontconfig\n"
         "leak:libXi\nleak:libXcursor\nleak:libcairo\nleak:libgtk-3\nleak:libgdk-3\n"
         "leak:libglib-2.0\nleak:libgobject-2.0\nleak:libgio-2.0\nleak:libpango\n"
         "leak:libharfbuzz\nleak:libfreetype\n";
}
// And says nothing of them: the program's standard error is part of what the tests check.
extern "C" const char* __lsan_default_options() {
  return "print_suppressions=0";
}
#endif
