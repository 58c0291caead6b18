// Mesa loads its drivers with dlopen and unloads them when the last context goes; what they
// keep for the process is then reported by the leak checker from addresses no longer mapped,
// which no suppression can name. Holding the drivers loaded lets the reports name them, and
// the suppressions below keep the checker on our own code only.
#include <dlfcn.h>

#include <initializer_list>

namespace {

struct KeepDrivers {
  KeepDrivers() {
    for (const char* lib : {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  }
} keep_drivers;

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libGLX_mesa.so\nleak:libEGL_mesa.so\nleak:libLLVM\nleak:libX11.so\n"
         "leak:libxcb\nleak:libdbus\nleak:libgallium\n";
}
