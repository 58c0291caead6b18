/*
 * Puts the terminal under ncurses and gives it back. The constructor reads the terminal modes,
 * starts ncurses, then puts a handler on each signal in kSignals; the destructor undoes this if
 * ok_ was reached. In between, the caller polls key() and hands whole pictures to draw(). The
 * saved modes and previous handlers are file globals because a signal handler has no object to
 * reach them through, so they serve one Screen at a time.
 */
#include "app/terminal/Screen.h"

#include <csignal>
#include <cstdio>

#include <curses.h>
#include <termios.h>
#include <unistd.h>

namespace app::terminal {

namespace {

struct termios g_saved;
// Set once g_saved has been filled, so the handler never applies modes that were not read.
volatile std::sig_atomic_t g_have_saved = 0;
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTERM, SIGHUP, SIGQUIT, SIGINT};
struct sigaction g_previous[sizeof kSignals / sizeof kSignals[0]];

// Only async-signal-safe calls: the saved modes back, the normal screen and cursor back.
extern "C" void restore_and_die(int sig) {
  if (g_have_saved) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
  static const char reset[] = "\033[0m\033[?25h\033[?1049l\r\n";
  [[maybe_unused]] const auto n = ::write(STDOUT_FILENO, reset, sizeof reset - 1);
  for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i)
    if (kSignals[i] == sig) ::sigaction(sig, &g_previous[i], nullptr);
  // The signal is blocked while its own handler runs, so the raised one waits and takes the
  // default action when this returns.
  std::signal(sig, SIG_DFL);
  ::raise(sig);
}

}  // namespace

Screen::Screen() {
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    error_ = "standard input and output must be a terminal";
    return;
  }
  // Read before newterm, which changes the modes.
  if (::tcgetattr(STDIN_FILENO, &g_saved) == 0) g_have_saved = 1;
  if (!newterm(nullptr, stdout, stdin)) {
    error_ = "the terminal type is unknown to ncurses (TERM)";
    return;
  }
  for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) {
    struct sigaction sa{};
    sa.sa_handler = restore_and_die;
    sigemptyset(&sa.sa_mask);
    ::sigaction(kSignals[i], &sa, &g_previous[i]);
  }
  raw();  // Ctrl-C arrives as a key, so quitting is an ordinary end
  noecho();
  nodelay(stdscr, TRUE);
  keypad(stdscr, TRUE);
  // Milliseconds ncurses waits after an Esc byte to tell the key itself from the start of an arrow
  // key's sequence.
  set_escdelay(25);
  curs_set(0);
  ok_ = true;
}

Screen::~Screen() {
  if (!ok_) return;
  endwin();
  for (std::size_t i = 0; i < sizeof kSignals / sizeof kSignals[0]; ++i) ::sigaction(kSignals[i], &g_previous[i], nullptr);
  if (g_have_saved) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_saved);
  g_have_saved = 0;
}

int Screen::key() {
  const int k = getch();
  switch (k) {
    case ERR: return kKeyNone;
    case KEY_UP: return kKeyUp;
    case KEY_DOWN: return kKeyDown;
    case KEY_LEFT: return kKeyLeft;
    case KEY_RIGHT: return kKeyRight;
    case KEY_RESIZE: return kKeyResize;
    case KEY_F(10):
    case 3: return kKeyQuit;
    case 27: return kKeyEscape;
    // Other function keys and bytes above 127 also become kKeyNone, which ends a caller's loop
    // that reads until kKeyNone.
    default: return k >= 0 && k < 128 ? k : kKeyNone;
  }
}

int Screen::width() const { return getmaxx(stdscr); }
int Screen::height() const { return getmaxy(stdscr); }

void Screen::draw(const std::vector<std::string>& lines, const std::vector<int>& reverse_rows) {
  erase();
  const int h = getmaxy(stdscr), w = getmaxx(stdscr);
  for (int row = 0; row < h && row < static_cast<int>(lines.size()); ++row) {
    bool rev = false;
    for (int r : reverse_rows) rev = rev || r == row;
    if (rev) attron(A_REVERSE);
    mvaddnstr(row, 0, lines[static_cast<std::size_t>(row)].c_str(), w);
    if (rev) attroff(A_REVERSE);
  }
  refresh();
}

}  // namespace app::terminal
