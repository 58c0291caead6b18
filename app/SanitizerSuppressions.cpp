// The leak checker reads its suppressions when the program starts, before the window's module
// is opened: the executable names what the window's libraries keep for the process.
#include "display/SanitizerSuppressions.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return display::kLeakSuppressions; }
#endif
