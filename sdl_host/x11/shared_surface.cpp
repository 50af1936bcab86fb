// The window's pixels in memory shared with the X server, put on the window on a connection of
// the program's own: the server copies them while the colony goes on, and the program waits
// only where it would write pixels the server has not finished reading (SDL's surface waits
// for the server at every update). The connection is its own so that the completion events
// come to this code, not to SDL's event loop.
#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstring>

#include "sdl_host/native_window.h"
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
                GC gc)
      : NativeSurface(image->width, image->height, image->bytes_per_line),
        display_(display),
        window_(window),
        image_(image),
        segment_(segment),
        gc_(gc),
        completion_(XShmGetEventBase(display) + ShmCompletion) {
    // The image names its segment by address: this copy's, not the caller's.
    image_->obdata = reinterpret_cast<char*>(&segment_);
  }

  ~SharedSurface() override {
    XShmDetach(display_, &segment_);
    XSync(display_, False);  // the server has let go of the memory
    shmdt(segment_.shmaddr);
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
  GC gc_;
  int completion_;
  bool reading_ = false;
};

}  // namespace

std::unique_ptr<NativeSurface> OpenNativeSurface(SDL_Window* window, int width, int height) {
  Display* sdl_display = nullptr;
  Window w = None;
  if (width <= 0 || height <= 0 || !X11Of(window, &sdl_display, &w)) return nullptr;
  const char* name = DisplayString(sdl_display);
  if (!LocalDisplay(name)) return nullptr;
  Display* display = XOpenDisplay(name);
  if (display == nullptr) return nullptr;
  XWindowAttributes attributes{};
  XImage* image = nullptr;
  XShmSegmentInfo segment{};
  segment.shmid = -1;
  segment.shmaddr = reinterpret_cast<char*>(-1);
  GC gc = nullptr;
  // Until the end of the set-up, an error means no surface, not a window lost.
  const XErrorsNoted errors;
  bool ok = XShmQueryExtension(display) && XGetWindowAttributes(display, w, &attributes) != 0 &&
            attributes.depth >= 24;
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
    segment.shmid =
        shmget(IPC_PRIVATE,
               static_cast<std::size_t>(image->bytes_per_line) * static_cast<std::size_t>(height),
               IPC_CREAT | 0600);
    ok = segment.shmid >= 0;
  }
  if (ok) {
    segment.shmaddr = static_cast<char*>(shmat(segment.shmid, nullptr, 0));
    ok = segment.shmaddr != reinterpret_cast<char*>(-1);
  }
  // Marked for removal as soon as it is attached, before the server is asked: it then goes
  // when the last of the two lets go, however the program ends (killed while the server has
  // not answered, the server gone). Linux lets the server attach a segment so marked.
  if (segment.shmid >= 0) shmctl(segment.shmid, IPC_RMID, nullptr);
  if (ok) {
    segment.readOnly = False;
    image->data = segment.shmaddr;
    XGCValues values{};
    values.graphics_exposures = False;
    gc = XCreateGC(display, w, GCGraphicsExposures, &values);
    ok = XShmAttach(display, &segment) != 0;
    XSync(display, False);  // a refused attach or a window gone shows here
    ok = ok && !errors.noted();
  }
  if (ok) return std::make_unique<SharedSurface>(display, w, image, segment, gc);
  if (segment.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment.shmaddr);
  if (image != nullptr) {
    image->data = nullptr;
    XDestroyImage(image);
  }
  // Closing the connection also frees the graphics context and a half-made attachment.
  XCloseDisplay(display);
  return nullptr;
}

}  // namespace zorlan
