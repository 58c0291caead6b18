#pragma once
// The terminal as the front end uses it (ncurses): keys without waiting, lines drawn at
// positions, its size read again when it is resized. The terminal is given back as it was on
// destruction and also when the process dies of a signal (a crash, a kill, a hang-up): the
// handler restores the saved terminal modes, leaves the alternate screen, shows the cursor and
// then dies of the same signal.
#include <string>
#include <vector>

namespace app::terminal {

// Keys beyond plain characters, as Screen::key reports them.
enum SpecialKey : int {
  kKeyNone = -1,
  kKeyUp = 0x1000,
  kKeyDown,
  kKeyLeft,
  kKeyRight,
  kKeyEscape,
  kKeyResize,
  kKeyQuit,  // Ctrl-C or F10
};

class Screen {
 public:
  // Takes over the terminal; false in `ok()` (and the reason) when standard input and output
  // are no terminal ncurses can use.
  Screen();
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

  // The next key, or kKeyNone when none is waiting.
  int key();
  int width() const;
  int height() const;

  // A new picture: lines from the top, each cut to the width; `reverse` rows drawn inverted.
  void draw(const std::vector<std::string>& lines, const std::vector<int>& reverse_rows = {});

 private:
  bool ok_ = false;
  std::string error_;
};

}  // namespace app::terminal
