// The session-script reader on any text: never a crash, and every `@FILE` of a script it
// accepts reaches a file inside the script's folder, whichever way the name is resolved. The folder holds
// a file, a file in a sub-folder, a link to a file beside it, and links that lead out of it
// (to a file and to a folder outside), so the fuzzer has both kinds of names to find.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/session/Script.h"
#include "fuzz/FuzzInput.h"

namespace fs = std::filesystem;

namespace {

struct Folders {
  fs::path scripts;  // canonical
};

const Folders& folders() {
  static const Folders f = [] {
    const fs::path base = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                          ("tb_fuzz_script_" + std::to_string(::getpid()));
    fs::remove_all(base);
    static const fs::path made = base;
    std::atexit([] {
      std::error_code ec;
      fs::remove_all(made, ec);
    });
    fs::create_directories(base / "scripts" / "sub");
    fs::create_directories(base / "outside");
    std::ofstream(base / "scripts" / "doc.json") << "{}";
    std::ofstream(base / "scripts" / "AdsConfig_offline_check.json") << "{}";
    std::ofstream(base / "scripts" / "sub" / "inner.json") << "{}";
    std::ofstream(base / "outside" / "secret.json") << "{}";
    fs::create_symlink("doc.json", base / "scripts" / "same.json");
    fs::create_symlink("../outside/secret.json", base / "scripts" / "leak.json");
    fs::create_symlink("../outside", base / "scripts" / "out");
    return Folders{fs::canonical(base / "scripts")};
  }();
  return f;
}

bool inside(const fs::path& folder, const fs::path& file) {
  const auto rel = file.lexically_relative(folder);
  return !rel.empty() && *rel.begin() != ".." && *rel.begin() != ".";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Folders& f = folders();
  app::session::ScriptError error;
  const auto script = app::session::parse_script(fuzz::text_of(data, size), f.scripts / "fuzz.session", f.scripts, error);
  if (!script) return 0;
  for (const app::session::Command& c : script->commands) {
    // `remote set KEY @FILE`: the value is the file's text.
    if (c.name != "remote set" || c.args.size() < 2 || !c.args[1].starts_with("@")) continue;
    // Where the name can lead: with links followed as the system resolves it, by the name alone
    // ("missing/../doc.json" is doc.json), or with the part that exists resolved. Each that
    // reaches a file must stay inside, and one of them must reach one.
    const fs::path name(c.args[1].substr(1));
    bool reached = false;
    for (const fs::path& way : {f.scripts / name, f.scripts / name.lexically_normal()}) {
      std::error_code ec;
      for (const fs::path& target : {fs::canonical(way, ec), fs::weakly_canonical(way, ec)}) {
        std::error_code kind;
        if (target.empty() || !fs::is_regular_file(target, kind)) continue;
        reached = true;
        fuzz::require(inside(f.scripts, target), "an accepted @FILE resolves outside the script's folder");
      }
    }
    fuzz::require(reached, "an accepted @FILE reaches no file");
  }
  return 0;
}
