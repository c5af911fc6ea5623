/* Watches the X display for a top-level window with a given title and prints two wall-clock
 * times in nanoseconds since the epoch: when the window was first seen mapped (viewable), and
 * when the pixel at its centre first had the given colour, i.e. when it had been drawn. One
 * process that polls every millisecond in itself, so the measurement costs the same for every
 * program and no process is started per look. Gives up after 30 s (exit code 1).
 * Usage: window_watch <title> <red> <green> <blue> */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

static long long now_ns(void) {
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

static int shift_of(unsigned long mask) {
  int shift = 0;
  while (mask != 0 && (mask & 1) == 0) {
    mask >>= 1;
    ++shift;
  }
  return shift;
}

/* The viewable top-level window with this title, or None. */
static Window find_window(Display* display, const char* title) {
  Window root_return, parent, *children = NULL;
  unsigned int count = 0;
  Window found = None;
  if (!XQueryTree(display, DefaultRootWindow(display), &root_return, &parent, &children, &count)) {
    return None;
  }
  for (unsigned int i = count; i-- > 0 && found == None;) {
    XWindowAttributes attributes;
    char* name = NULL;
    if (!XGetWindowAttributes(display, children[i], &attributes) ||
        attributes.map_state != IsViewable) {
      continue;
    }
    if (XFetchName(display, children[i], &name) && name != NULL) {
      if (strcmp(name, title) == 0) found = children[i];
      XFree(name);
    }
  }
  if (children != NULL) XFree(children);
  return found;
}

static int ignore_errors(Display* display, XErrorEvent* error) {
  (void)display;
  (void)error;
  return 0; /* a window may go between two requests */
}

int main(int argc, char** argv) {
  if (argc != 5) {
    fprintf(stderr, "usage: %s <title> <red> <green> <blue>\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(NULL);
  if (display == NULL) return 2;
  XSetErrorHandler(ignore_errors);
  const unsigned long want[3] = {strtoul(argv[2], NULL, 10), strtoul(argv[3], NULL, 10),
                                 strtoul(argv[4], NULL, 10)};
  const long long deadline = now_ns() + 30000000000LL;
  long long mapped = 0;
  const struct timespec pause = {0, 1000000};
  while (now_ns() < deadline) {
    Window window = find_window(display, argv[1]);
    if (window != None) {
      if (mapped == 0) mapped = now_ns();
      XWindowAttributes attributes;
      if (XGetWindowAttributes(display, window, &attributes)) {
        XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1,
                                  1, AllPlanes, ZPixmap);
        if (image != NULL) {
          const unsigned long pixel = XGetPixel(image, 0, 0);
          const unsigned long got[3] = {(pixel & image->red_mask) >> shift_of(image->red_mask),
                                        (pixel & image->green_mask) >> shift_of(image->green_mask),
                                        (pixel & image->blue_mask) >> shift_of(image->blue_mask)};
          XDestroyImage(image);
          if (got[0] == want[0] && got[1] == want[1] && got[2] == want[2]) {
            printf("%lld %lld\n", mapped, now_ns());
            XCloseDisplay(display);
            return 0;
          }
        }
      }
    }
    nanosleep(&pause, NULL);
  }
  XCloseDisplay(display);
  return 1;
}
