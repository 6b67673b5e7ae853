// Runs a program and reports, from the X server's own notifications, when each of its top-level
// windows first becomes viewable, and how much it draws.
//
//   mapwait PROGRAM [ARGS...]
//
// Prints, one line each, flushed at once:
//   exec REALTIME_NS                  just before execve, in the child
//   pid PID
//   map N MS_SINCE_EXEC REALTIME_NS WINDOW TITLE   the Nth window of the program to become
//                                     viewable, and its _NET_WM_NAME at that moment
//   paint N MS_SINCE_EXEC             the program's first drawing into its Nth window: the drawing
//                                     after the server's clear of the newly mapped window
//   damage OPS RECTS PIXELS           on SIGUSR1: drawing into the program's windows since the
//                                     last report (an op may damage several rectangles)
//   exit STATUS
// SIGTERM and SIGINT are passed on to the program; mapwait ends when the program does.
//
// A window is the program's when its _NET_WM_PID names the program; frames and pop-ups
// (override-redirect) are not counted. Pure xcb, so the DAMAGE extension needs no extra library.
#define _GNU_SOURCE
#include <errno.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/signalfd.h>
#include <sys/uio.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

enum { kMaxWindows = 256 };

typedef struct {
  xcb_window_t id;
  int reported;
  int number;  // in the order the program's windows became viewable; 0 for none of its own
  int drawings;
} Tracked;

static xcb_connection_t* conn;
static xcb_atom_t net_wm_pid;
static xcb_atom_t net_wm_name;
static xcb_atom_t utf8_string;
static pid_t child;
static Tracked tracked[kMaxWindows];
static int tracked_count;
static int mapped_count;
static int64_t exec_ns;

static xcb_extension_t damage_extension = {"DAMAGE", 0};
static uint8_t damage_event = 0;  // 0: no DAMAGE extension
static uint64_t damage_ops, damage_rects, damage_pixels;

static int64_t now_ns(clockid_t clock) {
  struct timespec ts;
  clock_gettime(clock, &ts);
  return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

static xcb_atom_t intern(const char* name) {
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, (uint16_t)strlen(name), name), NULL);
  xcb_atom_t atom = reply != NULL ? reply->atom : XCB_ATOM_NONE;
  free(reply);
  return atom;
}

// Sends a request of the DAMAGE extension; xcb fills in the major opcode and the length.
static void damage_request(uint8_t minor, const uint32_t* words, size_t count, int checked) {
  uint32_t request[4] = {0};
  request[0] = (uint32_t)minor << 8;
  memcpy(&request[1], words, count * sizeof(uint32_t));
  struct iovec parts[4];
  parts[2].iov_base = request;
  parts[2].iov_len = (1 + count) * sizeof(uint32_t);
  parts[3].iov_base = NULL;
  parts[3].iov_len = 0;
  xcb_protocol_request_t info = {2, &damage_extension, minor, checked ? 0 : 1};
  unsigned int sequence =
      xcb_send_request(conn, checked ? XCB_REQUEST_CHECKED : 0, parts + 2, &info);
  if (checked) {
    xcb_generic_error_t* error = NULL;
    free(xcb_wait_for_reply(conn, sequence, &error));
    free(error);
  }
}

static void setup_damage(void) {
  const xcb_query_extension_reply_t* ext = xcb_get_extension_data(conn, &damage_extension);
  if (ext == NULL || !ext->present) return;
  // QueryVersion first: the server speaks DAMAGE only to clients that asked.
  uint32_t version[2] = {1, 1};
  damage_request(0, version, 2, 1);
  damage_event = ext->first_event;
}

static void watch_damage(xcb_window_t window) {
  if (damage_event == 0) return;
  // Raw rectangles: one event per drawing, no need to subtract.
  uint32_t create[3] = {xcb_generate_id(conn), window, 0};
  damage_request(1, create, 3, 0);
}

static int belongs_to_child(xcb_window_t window) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      conn, xcb_get_property(conn, 0, window, net_wm_pid, XCB_ATOM_CARDINAL, 0, 1), NULL);
  int ours = reply != NULL && xcb_get_property_value_length(reply) == 4 &&
             *(uint32_t*)xcb_get_property_value(reply) == (uint32_t)child;
  free(reply);
  return ours;
}

static void print_title(xcb_window_t window) {
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      conn, xcb_get_property(conn, 0, window, net_wm_name, utf8_string, 0, 256), NULL);
  if (reply != NULL)
    fwrite(xcb_get_property_value(reply), 1, (size_t)xcb_get_property_value_length(reply), stdout);
  free(reply);
}

static void check_viewable(void) {
  for (int i = 0; i < tracked_count; ++i) {
    Tracked* t = &tracked[i];
    if (t->reported) continue;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(conn, xcb_get_window_attributes(conn, t->id), NULL);
    int viewable = attributes != NULL && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    if (!viewable) continue;
    t->reported = 1;
    if (!belongs_to_child(t->id)) continue;
    int64_t real = now_ns(CLOCK_REALTIME);
    t->number = ++mapped_count;
    printf("map %d %.1f %lld 0x%x ", t->number, (double)(real - exec_ns) / 1e6, (long long)real,
           t->id);
    print_title(t->id);
    putchar('\n');
    fflush(stdout);
    watch_damage(t->id);
  }
}

static void track(xcb_window_t window) {
  if (tracked_count == kMaxWindows) return;
  tracked[tracked_count++] = (Tracked){window, 0, 0, 0};
  // Its own map notification, wherever the window manager reparents it.
  uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  xcb_change_window_attributes(conn, window, XCB_CW_EVENT_MASK, &mask);
  check_viewable();  // in case it was mapped before the mask took effect
}

static void handle(xcb_generic_event_t* event) {
  uint8_t type = event->response_type & 0x7F;
  if (type == XCB_CREATE_NOTIFY) {
    const xcb_create_notify_event_t* create = (const xcb_create_notify_event_t*)event;
    if (!create->override_redirect) track(create->window);
  } else if (type == XCB_MAP_NOTIFY) {
    check_viewable();
  } else if (damage_event != 0 && type == damage_event) {
    // xcb_damage_notify_event_t: level (bit 7: more follow) in byte 1, the drawable at 4, area w
    // and h at 20 and 22.
    const uint8_t* raw = (const uint8_t*)event;
    uint32_t drawable;
    uint16_t w, h;
    memcpy(&drawable, raw + 4, 4);
    memcpy(&w, raw + 20, 2);
    memcpy(&h, raw + 22, 2);
    for (int i = 0; i < tracked_count; ++i) {
      Tracked* t = &tracked[i];
      if (t->id != drawable || t->number == 0 || (raw[1] & 0x80) != 0) continue;
      // The first is the server clearing the window as it maps it.
      if (++t->drawings == 2) {
        printf("paint %d %.1f\n", t->number, (double)(now_ns(CLOCK_REALTIME) - exec_ns) / 1e6);
        fflush(stdout);
      }
    }
    ++damage_rects;
    damage_pixels += (uint64_t)w * h;
    if ((raw[1] & 0x80) == 0) ++damage_ops;
  }
}

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: %s PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  conn = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(conn)) {
    fprintf(stderr, "mapwait: no X display\n");
    return 2;
  }
  xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(conn)).data->root;
  net_wm_pid = intern("_NET_WM_PID");
  net_wm_name = intern("_NET_WM_NAME");
  utf8_string = intern("UTF8_STRING");
  setup_damage();
  uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_void_cookie_t selected =
      xcb_change_window_attributes_checked(conn, root, XCB_CW_EVENT_MASK, &mask);
  free(xcb_request_check(conn, selected));  // the mask is in place before the program starts

  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGCHLD);
  sigaddset(&signals, SIGUSR1);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  sigprocmask(SIG_BLOCK, &signals, NULL);
  int signal_fd = signalfd(-1, &signals, SFD_CLOEXEC);

  int64_t* shared_exec =
      mmap(NULL, sizeof(int64_t), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  child = fork();
  if (child == 0) {
    sigprocmask(SIG_UNBLOCK, &signals, NULL);
    close(xcb_get_file_descriptor(conn));
    __atomic_store_n(shared_exec, now_ns(CLOCK_REALTIME), __ATOMIC_RELEASE);
    execvp(argv[1], argv + 1);
    fprintf(stderr, "mapwait: cannot run %s: %s\n", argv[1], strerror(errno));
    _exit(127);
  }
  // The child stamps the moment right before execve; fork to that takes microseconds.
  while (__atomic_load_n(shared_exec, __ATOMIC_ACQUIRE) == 0) sched_yield();
  exec_ns = *shared_exec;
  printf("pid %d\nexec %lld\n", (int)child, (long long)exec_ns);
  fflush(stdout);

  struct pollfd fds[2] = {{xcb_get_file_descriptor(conn), POLLIN, 0}, {signal_fd, POLLIN, 0}};
  int status = 0;
  for (;;) {
    xcb_generic_event_t* event;
    while ((event = xcb_poll_for_event(conn)) != NULL) {
      handle(event);
      free(event);
    }
    xcb_flush(conn);
    if (xcb_connection_has_error(conn)) break;
    if (poll(fds, 2, -1) < 0 && errno != EINTR) break;
    if (fds[1].revents & POLLIN) {
      struct signalfd_siginfo info;
      if (read(signal_fd, &info, sizeof info) != sizeof info) continue;
      if (info.ssi_signo == SIGUSR1) {
        printf("damage %llu %llu %llu\n", (unsigned long long)damage_ops,
               (unsigned long long)damage_rects, (unsigned long long)damage_pixels);
        fflush(stdout);
        damage_ops = damage_rects = damage_pixels = 0;
      } else if (info.ssi_signo == SIGCHLD) {
        if (waitpid(child, &status, WNOHANG) == child) break;
      } else {
        kill(child, (int)info.ssi_signo);
      }
    }
  }
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
  }
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  printf("exit %d\n", code);
  return code;
}
