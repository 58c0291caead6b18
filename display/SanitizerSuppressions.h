#pragma once
// What the leak checker of sanitised builds leaves out: what the window's libraries and Mesa's
// GL drivers keep for the life of the process. The checker reads it from the program it starts
// with (__lsan_default_suppressions), so a program that opens the window's code later (the
// application's window module) names it too; header only, for that reason.
namespace display {

inline constexpr const char* kLeakSuppressions =
    "leak:swrast_dri.so\nleak:kms_swrast_dri.so\nleak:libGLX_mesa.so\nleak:libEGL_mesa.so\nleak:libLLVM\n"
    "leak:libX11.so\nleak:libxcb\nleak:libdbus\nleak:libgallium\nleak:libSDL2\n";

}  // namespace display
