// The window's pixels put on the window on a connection of the program's own. Where the X server
// can see the program's memory, they lie in shared memory: the server copies them while the
// colony goes on, and the program waits only where it would write pixels the server has not
// finished reading (SDL's surface waits for the server at every update). Where it cannot (a
// server reached over the network, one in another IPC namespace, which would read a segment of
// its own by the same id), they are sent in requests, with no shared memory at all: SDL's
// surface would put them in a segment any user can open. The connection is its own so that the
// completion events come to this code, not to SDL's event loop.
// The memory itself: x11/shared_memory.cpp.
#include <SDL.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <bit>
#include <cstring>
#include <vector>

#include "sdl_host/native_window.h"
#include "sdl_host/x11/shared_memory.h"
#include "sdl_host/x11/x11_window.h"

namespace zorlan {

namespace {

// Only a server on this machine can see the program's memory: ":0" or "unix:0". A server
// reached over the network ("host:0") could attach a segment of its own machine with the same
// id; other names take SDL's way.
bool LocalDisplay(const char* name) {
  return name != nullptr && (name[0] == ':' || std::strncmp(name, "unix:", 5) == 0);
}

class SharedSurface final : public NativeSurface {
 public:
  SharedSurface(Display* display, Window window, XImage* image, const XShmSegmentInfo& segment,
                std::size_t mapped, GC gc)
      : NativeSurface(image->width, image->height, image->bytes_per_line, SDL_PIXELFORMAT_RGB888,
                      true),
        display_(display),
        window_(window),
        image_(image),
        segment_(segment),
        mapped_(mapped),
        gc_(gc),
        completion_(XShmGetEventBase(display) + ShmCompletion) {
    // The image names its segment by address: this copy's, not the caller's.
    image_->obdata = reinterpret_cast<char*>(&segment_);
  }

  ~SharedSurface() override {
    XShmDetach(display_, &segment_);
    XSync(display_, False);  // the server has let go of the memory
    LetGo(segment_, mapped_);
    image_->data = nullptr;  // the shared memory is not XDestroyImage's to free
    XDestroyImage(image_);
    XFreeGC(display_, gc_);
    XCloseDisplay(display_);
  }

  std::uint32_t* Pixels() override {
    if (reading_) {
      // The put is done when its completion event has come; where it has not, a round trip
      // ends the wait either way (a put the server refused, on a window gone, sends none).
      XEvent event;
      if (!XCheckTypedEvent(display_, completion_, &event)) XSync(display_, False);
      while (XCheckTypedEvent(display_, completion_, &event)) {
      }
      reading_ = false;
    }
    return reinterpret_cast<std::uint32_t*>(segment_.shmaddr);
  }

  void Show(const SDL_Rect* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      const SDL_Rect& r = rects[i];
      // One completion event, for the last: the server takes requests in order.
      XShmPutImage(display_, window_, gc_, image_, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                   static_cast<unsigned>(r.h), i == count - 1);
    }
    XFlush(display_);
    reading_ = count > 0;
  }

 private:
  Display* display_;
  Window window_;
  XImage* image_;
  XShmSegmentInfo segment_;
  std::size_t mapped_;
  GC gc_;
  int completion_;
  bool reading_ = false;
};

// The pixels in the program's memory, sent to the server in a request for each rectangle shown.
class PlainSurface final : public NativeSurface {
 public:
  PlainSurface(Display* display, Window window, XImage* image, std::vector<std::uint32_t> pixels,
               std::uint32_t format, GC gc)
      : NativeSurface(image->width, image->height, image->bytes_per_line, format, false),
        display_(display),
        window_(window),
        image_(image),
        pixels_(std::move(pixels)),
        gc_(gc) {
    image_->data = reinterpret_cast<char*>(pixels_.data());
  }

  ~PlainSurface() override {
    image_->data = nullptr;  // the pixels are not XDestroyImage's to free
    XDestroyImage(image_);
    XFreeGC(display_, gc_);
    XCloseDisplay(display_);
  }

  std::uint32_t* Pixels() override { return pixels_.data(); }

  void Show(const SDL_Rect* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      const SDL_Rect& r = rects[i];
      XPutImage(display_, window_, gc_, image_, r.x, r.y, r.x, r.y, static_cast<unsigned>(r.w),
                static_cast<unsigned>(r.h));
    }
    XFlush(display_);
  }

 private:
  Display* display_;
  Window window_;
  XImage* image_;
  std::vector<std::uint32_t> pixels_;
  GC gc_;
};

// Whether the server reads the program's own segment: it copies a pattern drawn in a pixmap of
// its own into the segment's first pixels, which must then hold it here. A server in another IPC
// namespace attaches whatever segment has the same id there, and says nothing.
bool ServerSeesSegment(Display* display, Window window, const XWindowAttributes& attributes,
                       XShmSegmentInfo* segment) {
  constexpr unsigned kWide = 4;
  const unsigned long pattern[kWide] = {0x123456, 0xA5C35A, 0x5A3CA5, 0xFEDCBA};
  auto* shared = reinterpret_cast<std::uint32_t*>(segment->shmaddr);
  std::memset(shared, 0, kWide * sizeof *shared);
  const Pixmap pixmap =
      XCreatePixmap(display, window, kWide, 1, static_cast<unsigned>(attributes.depth));
  const GC gc = XCreateGC(display, pixmap, 0, nullptr);
  for (unsigned x = 0; x < kWide; ++x) {
    XSetForeground(display, gc, pattern[x]);
    XDrawPoint(display, pixmap, gc, static_cast<int>(x), 0);
  }
  XImage* probe =
      XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                      segment->shmaddr, segment, kWide, 1);
  bool seen = probe != nullptr && XShmGetImage(display, pixmap, probe, 0, 0, AllPlanes) != 0;
  XSync(display, False);
  for (unsigned x = 0; seen && x < kWide; ++x)
    seen = (shared[x] & 0xFFFFFF) == pattern[x];
  if (probe != nullptr) {
    probe->data = nullptr;  // the segment's, not XDestroyImage's
    XDestroyImage(probe);
  }
  XFreeGC(display, gc);
  XFreePixmap(display, pixmap);
  return seen;
}

// The plain surface, where SDL has a name for the visual's pixels.
std::unique_ptr<NativeSurface> OpenPlainSurface(Display* display, Window w,
                                                const XWindowAttributes& attributes, int width,
                                                int height) {
  // SDL gives its windows a DirectColor visual where there is one, and writes its pixels as
  // TrueColor ones, as is done here.
  if (attributes.visual->c_class != TrueColor && attributes.visual->c_class != DirectColor)
    return nullptr;
  XImage* image =
      XCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap, 0,
                   nullptr, static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (image == nullptr) return nullptr;
  // The pixels in this machine's order; the server turns them into its own.
  image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  const auto r = static_cast<Uint32>(image->red_mask), g = static_cast<Uint32>(image->green_mask),
             b = static_cast<Uint32>(image->blue_mask);
  std::uint32_t format = SDL_MasksToPixelFormatEnum(image->bits_per_pixel, r, g, b, 0);
  // A deep-colour visual (10 bits a colour in 32) is named by SDL only with its 2 spare bits as
  // alpha, which the server ignores.
  if (format == SDL_PIXELFORMAT_UNKNOWN && image->bits_per_pixel == 32)
    format = SDL_MasksToPixelFormatEnum(32, r, g, b, ~(r | g | b));
  if (format == SDL_PIXELFORMAT_UNKNOWN || image->bits_per_pixel < 8) {
    XDestroyImage(image);
    return nullptr;
  }
  std::vector<std::uint32_t> pixels(
      (static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height) + 3) / 4);
  XGCValues values{};
  values.graphics_exposures = False;
  const GC gc = XCreateGC(display, w, GCGraphicsExposures, &values);
  return std::make_unique<PlainSurface>(display, w, image, std::move(pixels), format, gc);
}

// The shared surface on `display`, where the server attaches the program's own memory; null
// (everything it made undone) where not.
std::unique_ptr<NativeSurface> OpenSharedSurface(Display* display, Window w,
                                                 const XWindowAttributes& attributes, int width,
                                                 int height) {
  XShmSegmentInfo segment{};
  segment.shmid = -1;
  segment.shmaddr = reinterpret_cast<char*>(-1);
  segment.readOnly = False;
  std::size_t mapped = 0;
  XImage* image = nullptr;
  GC gc = nullptr;
  bool attached = false;
  // Until the end of the set-up, an error means no surface, not a window lost.
  const XErrorsNoted errors;
  bool ok = XShmQueryExtension(display) && attributes.depth >= 24;
  if (ok) {
    image = XShmCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth),
                            ZPixmap, nullptr, &segment, static_cast<unsigned>(width),
                            static_cast<unsigned>(height));
    ok = image != nullptr && image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 &&
         image->green_mask == 0xFF00 && image->blue_mask == 0xFF;
  }
  if (ok) {
    // The pixels in this machine's order; the server turns them into its own.
    image->byte_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
    const std::size_t bytes =
        static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height);
    if (AttachDescriptor(display, bytes, &segment)) {
      mapped = bytes;
      attached = true;
    } else {
      attached = AttachSegment(display, bytes, &segment);
    }
    ok = attached;
  }
  if (ok) {
    image->data = segment.shmaddr;
    XGCValues values{};
    values.graphics_exposures = False;
    gc = XCreateGC(display, w, GCGraphicsExposures, &values);
    XSync(display, False);  // a refused attach or a window gone shows here
    ok = !errors.noted() && ServerSeesSegment(display, w, attributes, &segment) && !errors.noted();
  }
  if (ok) return std::make_unique<SharedSurface>(display, w, image, segment, mapped, gc);
  if (attached) XShmDetach(display, &segment);
  if (gc != nullptr) XFreeGC(display, gc);
  XSync(display, False);  // the server has let go of the memory
  LetGo(segment, mapped);
  if (image != nullptr) {
    image->data = nullptr;
    XDestroyImage(image);
  }
  return nullptr;
}

}  // namespace

std::unique_ptr<NativeSurface> OpenNativeSurface(SDL_Window* window, int width, int height) {
  Display* sdl_display = nullptr;
  Window w = None;
  if (width <= 0 || height <= 0 || !X11Of(window, &sdl_display, &w)) return nullptr;
  const char* name = DisplayString(sdl_display);
  Display* display = XOpenDisplay(name);
  if (display == nullptr) return nullptr;
  XWindowAttributes attributes{};
  bool found = false;
  {
    const XErrorsNoted errors;
    found = XGetWindowAttributes(display, w, &attributes) != 0;
    XSync(display, False);
    found = found && !errors.noted();
  }
  std::unique_ptr<NativeSurface> surface;
  if (found && LocalDisplay(name))
    surface = OpenSharedSurface(display, w, attributes, width, height);
  if (found && surface == nullptr)
    surface = OpenPlainSurface(display, w, attributes, width, height);
  // Closing the connection also frees what a surface not made left on it.
  if (surface == nullptr) XCloseDisplay(display);
  return surface;
}

}  // namespace zorlan
