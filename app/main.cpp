// The program: the desktop window, or with --headless the script runner.
#include <cstdio>

int main(int argc, char** argv) {
  std::fprintf(stderr, "gushmore: not built yet\n");
  return 2;
}
