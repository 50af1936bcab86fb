// The shared memory of the window's pixels: a memfd passed to the server, or a System V segment.
#include "sdl_host/x11/shared_memory.h"

#include <X11/Xlib-xcb.h>
#include <sys/ipc.h>
#include <sys/mman.h>
#include <sys/shm.h>
#include <unistd.h>
#include <xcb/shm.h>

#include <cstdint>
#include <cstdlib>

namespace zorlan {

bool AttachDescriptor(Display* display, std::size_t bytes, XShmSegmentInfo* segment) {
  xcb_connection_t* connection = XGetXCBConnection(display);
  xcb_shm_query_version_reply_t* version =
      xcb_shm_query_version_reply(connection, xcb_shm_query_version(connection), nullptr);
  const bool takes_descriptors =
      version != nullptr && (version->major_version > 1 || version->minor_version >= 2);
  std::free(version);
  if (!takes_descriptors) return false;
  const int fd = memfd_create("zorlan-window", MFD_CLOEXEC);
  if (fd < 0) return false;
  void* memory = MAP_FAILED;
  if (ftruncate(fd, static_cast<off_t>(bytes)) == 0)
    memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  if (memory == MAP_FAILED) {
    close(fd);
    return false;
  }
  const auto id = static_cast<std::uint32_t>(XAllocID(display));
  // The request takes the descriptor: it is closed once sent (or not, the connection lost).
  xcb_generic_error_t* error =
      xcb_request_check(connection, xcb_shm_attach_fd_checked(connection, id, fd, 0));
  if (error != nullptr || xcb_connection_has_error(connection) != 0) {
    std::free(error);
    munmap(memory, bytes);
    return false;
  }
  segment->shmseg = id;
  segment->shmaddr = static_cast<char*>(memory);
  return true;
}

bool AttachSegment(Display* display, std::size_t bytes, XShmSegmentInfo* segment) {
  segment->shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (segment->shmid < 0) return false;
  segment->shmaddr = static_cast<char*>(shmat(segment->shmid, nullptr, 0));
  // Marked for removal as soon as it is attached, before the server is asked: it then goes
  // when the last of the two lets go, however the program ends (killed while the server has
  // not answered, the server gone). Linux lets the server attach a segment so marked.
  shmctl(segment->shmid, IPC_RMID, nullptr);
  if (segment->shmaddr == reinterpret_cast<char*>(-1)) return false;
  if (XShmAttach(display, segment) != 0) return true;
  shmdt(segment->shmaddr);
  segment->shmaddr = reinterpret_cast<char*>(-1);
  return false;
}

void LetGo(const XShmSegmentInfo& segment, std::size_t mapped) {
  if (segment.shmaddr == reinterpret_cast<char*>(-1)) return;
  if (mapped > 0)
    munmap(segment.shmaddr, mapped);
  else
    shmdt(segment.shmaddr);
}

}  // namespace zorlan
