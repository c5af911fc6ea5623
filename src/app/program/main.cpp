// Program entry. The start-up sequence is built up in app/startup.*; until the windows
// exist this entry says so instead of pretending to open one.
#include <cstdio>

int main(int, char**) {
  std::fputs("quillmere: start-up is not built yet; no window opens\n", stderr);
  return 1;
}
