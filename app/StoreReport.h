#pragma once
// Reports every change of the persistent store on a file descriptor, for a checker in another
// process (the crash test kills the game at random moments and requires every change reported
// as kept to be in the store afterwards). Turned on by TORQUEBOUND_STORE_REPORT_FD=N.
//
// One line per stage of a change, written with a single write() so a killed process leaves at
// most its last line cut short:
//
//   W S <key> <tag> <value>    about to write; <tag> is the store file's type tag
//   K S <key> <tag> <value>    the write is on disk
//   W R <key> / K R <key>      a key removed
//   W A - / K A -              every key removed
//
// Keys and values are hexadecimal bytes ("-" for none): an int's decimal text, a float's 32 bits
// bit pattern as a decimal number, a string's own bytes.
#include <optional>
#include <string>

#include "engine/store/PrefStore.h"

namespace app {

// The line of one stage of a change, with its newline.
std::string store_report_line(const engine::PrefChange& change);

// Installs the reporter when the environment names a descriptor; false when it names none or
// one that is not a number.
bool report_store_changes_from_environment();

}  // namespace app
