#pragma once
// The one rule for a file name that comes from outside (a picture named by a script): 1 to 64
// letters, digits, '-', '_' and inner dots, not starting with a dot and without "..", so it
// names a file inside the folder it is written to and nothing else.
#include <string>
#include <string_view>

namespace engine {

inline constexpr std::size_t kPlainNameMax = 64;

bool is_plain_name(std::string_view name);

// What a plain name must be, for error lines.
inline constexpr std::string_view kPlainNameRule =
    "1 to 64 letters, digits, '-', '_' and inner dots, not starting with '.'";

}  // namespace engine
