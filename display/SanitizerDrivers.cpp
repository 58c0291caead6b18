/*
 * In builds with the address sanitizer, hands the leak checker its suppressions and keeps the GL
 * driver libraries loaded; in other builds pin_gl_drivers does nothing.
 */
#include "display/internal/SanitizerDrivers.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

#include <initializer_list>
#include <string>

#include "display/SanitizerSuppressions.h"

extern "C" const char* __lsan_default_suppressions() { return display::kLeakSuppressions; }
#endif

namespace display {

void pin_gl_drivers() {
#if defined(__SANITIZE_ADDRESS__)
  static const bool pinned = [] {
    const std::string dri = std::string(TB_DRI_DIR) + "/swrast_dri.so";
    // RTLD_NODELETE keeps a library mapped after its last dlclose, so leak reports can still name
    // it and match the suppressions.
    for (const char* lib : {"libGLX_mesa.so.0", "libEGL_mesa.so.0", dri.c_str()})
      dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    return true;
  }();
  (void)pinned;
#endif
}

}  // namespace display
