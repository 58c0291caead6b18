#pragma once
#include <string>
#include <string_view>

namespace engine {

// Text that came from outside (a store file, a log line quoting one) made safe to print on a
// terminal, one entry a line: nothing in it can move the cursor, start a control sequence or
// reorder what follows. Backslash, tab, newline and carriage return become \\ \t \n \r; other
// control bytes and bytes that are not UTF-8 become \xNN; C1 controls (U+0080..U+009F),
// bidirectional formatting marks and line or paragraph separators become \uNNNN. Everything
// else, other languages and symbols included, is kept as it is.
std::string printable(std::string_view text);

// At most `max_bytes` of `text` for repeating it in a message, cut where a character starts and
// followed by "... (N bytes)" when cut; a text that fits is given as it is. A word of a megabyte
// named in an error line then costs the line a few dozen bytes.
std::string excerpt(std::string_view text, std::size_t max_bytes = 64);

}  // namespace engine
