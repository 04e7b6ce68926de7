#include <cstdio>

int main() {
  std::puts("Tridrive: no scenes are registered yet.");
  return 0;
}
