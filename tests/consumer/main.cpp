// Loads the host's native library at run time, as a game's platform side loads its .so, and
// runs the host in it: the layer's code runs from inside a shared library.
#include <dlfcn.h>

#include <cstdio>

int main() {
  void* library = dlopen(ARPG_CONSUMER_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "arpg_consumer: %s\n", dlerror());
    return 1;
  }
  using Entry = int (*)();
  auto run = reinterpret_cast<Entry>(dlsym(library, "arpg_consumer_run"));
  if (!run) {
    std::fprintf(stderr, "arpg_consumer: %s\n", dlerror());
    dlclose(library);
    return 1;
  }
  int code = run();
  dlclose(library);
  return code;
}
