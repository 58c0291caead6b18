#pragma once

namespace display {

// In sanitised builds: keeps Mesa's GL drivers loaded for the life of the process. Mesa loads
// them with dlopen and unloads them with the last context; what they keep for the process is
// then reported as leaked from addresses no longer mapped, which no suppression can name.
// Pinned, the reports name the drivers and the checker's suppressions (display/SanitizerSuppressions.h) leave them
// out, so it keeps watching our own code. Does nothing in other builds.
void pin_gl_drivers();

}  // namespace display
