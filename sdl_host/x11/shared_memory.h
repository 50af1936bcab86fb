// The memory the program and the X server share for the window's pixels: an anonymous file whose
// descriptor is passed to the server where it can take one (it has no name, so nothing can be
// left of it however the program ends, and the server maps the very memory the program
// writes); else a System V segment, marked for removal as soon as the program has it.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include <cstddef>

namespace zorlan {

// The memory handed to the server as a descriptor; false, with nothing made, where the server
// (before MIT-SHM 1.2) or the system cannot.
bool AttachDescriptor(Display* display, std::size_t bytes, XShmSegmentInfo* segment);
// A System V segment attached by the server; false, with nothing left, where not.
bool AttachSegment(Display* display, std::size_t bytes, XShmSegmentInfo* segment);
// The memory of a segment: mapped from an anonymous file (`mapped` its length), or a System V
// segment (`mapped` 0).
void LetGo(const XShmSegmentInfo& segment, std::size_t mapped);

}  // namespace zorlan
