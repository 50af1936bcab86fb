// What the program does about its surroundings before anything else, and while it runs:
// standard streams that were closed, writes to a closed pipe, signals that ask it to end, the
// X server's errors, and a session bus nobody asked for.
#pragma once

#include <string>

namespace zorlan {

// Descriptors 0, 1 and 2 open (on /dev/null where they were closed, output read-only, so that
// writes there still fail as on a closed stream), so that nothing opened later, the X
// connection above all, lands on them; SIGPIPE ignored, so that a failed write to
// standard error is only a failed write, and a write past the file-size limit fails too
// (the shared picture's memory then falls back). Call first thing in main.
void GuardStandardStreams();

// The program needs a few descriptors beyond the standard three (the X connections, a message
// box's pipe): where the soft limit allows fewer it is raised, as far as the hard limit lets it;
// where even that is too low, false, with a message that names the limit.
bool EnoughDescriptors(std::string* error);

// The X and GTK libraries need more stack than a very low limit allows (with 16 KiB Xlib's
// locale code overruns it and the process dies on SIGSEGV with no word): a soft limit below
// what they need is raised, as far as the hard limit lets it, for this process, its threads
// and the box processes it starts; where even that is too low, false, with a message that
// names the limit. Call before any library runs. (Below about 20 KiB the system's loader can
// run out of stack before main; nothing here reaches that.)
bool EnoughStack(std::string* error);

// SIGTERM, SIGINT and SIGHUP ask the program to end as a close of its window does; the window
// looks at EndRequested whenever it handles events. A program that has not ended a second
// later (blocked on an X server that does not answer) ends then, with status 0.
void CatchEndSignals();
bool EndRequested();
// Called (in the signal handler: async-signal-safe calls only) when a program that has not
// ended in time is ended at once; SayLastWords is how the platform's handler calls it.
void OnForcedEnd(void (*last_words)());
void SayLastWords();

// The program needs no D-Bus session: without one, the D-Bus library that SDL loads would
// start a bus of its own that outlives the program.
void RefuseSessionBusAutolaunch();

// The name the lines below start with: NameProgram (core/runtime/runtime_services.h).

// On X (`driver` "x11"): Xlib's default handlers print a raw protocol dump and exit. These say
// one line instead: a lost connection (the client killed, the server gone) ends the process at
// once with status 1; a request on a window that is gone (destroyed from outside) is remembered
// for WindowLost. Nothing elsewhere.
void WatchDisplayErrors(const char* driver);
bool WindowLost();
// The window's destruction was seen in its own events.
void MarkWindowLost();
// Where the window is lost: says so in one line and ends the program with status 1 (throws
// ProgramEnd).
void EndIfWindowLost();

}  // namespace zorlan
