#!/usr/bin/env bash
# The layering check on small trees of its own: a clean tree passes; each planted offence (an
# upward include, a private header used from another folder, a wrong or missing link) fails with
# a line that names it.
set -uo pipefail
check="${1:?usage: check_layers_test.sh path/to/check_layers.sh}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

# A tree that keeps every rule.
make_tree() {
  local t="$1"
  mkdir -p "$t"/{engine/core/internal,platform,state,revora,frontend,display,app,tests/engine,bench}
  echo 'tb_library(engine DEPS glm::glm SQLite::SQLite3)' >"$t/engine/CMakeLists.txt"
  printf 'tb_library(platform\n  DEPS engine nlohmann_json::nlohmann_json)\n' >"$t/platform/CMakeLists.txt"
  echo 'tb_library(state DEPS platform)' >"$t/state/CMakeLists.txt"
  echo 'tb_library(revora DEPS state)' >"$t/revora/CMakeLists.txt"
  echo 'tb_library(frontend DEPS revora)' >"$t/frontend/CMakeLists.txt"
  echo 'tb_library(display DEPS engine SDL2::SDL2)' >"$t/display/CMakeLists.txt"
  printf 'target_link_libraries(torquebound PRIVATE engine display)\nforeach(lib platform state revora frontend)\nendforeach()\n' \
    >"$t/app/CMakeLists.txt"
  printf '#pragma once\n#include <vector>\n' >"$t/engine/core/World.h"
  printf '#include "engine/core/World.h"\n#include "Log.h"\n' >"$t/engine/core/World.cpp"
  echo '// the log' >"$t/engine/core/Log.h"
  echo '#pragma once' >"$t/engine/core/internal/Pool.h"
  printf '#include "internal/Pool.h"\n' >"$t/engine/core/Pool.cpp"
  printf '#include "engine/core/internal/Pool.h"\n' >"$t/tests/engine/test_pool.cpp"
  printf '#pragma once\n#include "engine/core/World.h"\n' >"$t/platform/Service.h"
  printf '#include "platform/Service.h"\n#include "Keys.h"\n' >"$t/state/Keys.cpp"
  echo '#pragma once' >"$t/state/Keys.h"
  printf '#include "state/Keys.h"\n#include "../platform/Service.h"\n' >"$t/revora/Revora.cpp"
  echo '#pragma once' >"$t/revora/Revora.h"
  printf '#include "revora/Revora.h"\n#include "engine/core/World.h"\n' >"$t/frontend/Menu.cpp"
  printf '#include "engine/core/World.h"\n#include <SDL2/SDL.h>\n' >"$t/display/Window.cpp"
  printf '#include "display/Window.h"\n#include "frontend/Menu.h"\n' >"$t/app/main.cpp"
  printf '#include "engine/core/World.h"\n// #include "revora/Revora.h" is only a comment\n' >"$t/tests/engine/test_world.cpp"
  printf '#include "frontend/Menu.h"\n#include "display/Window.h"\n' >"$t/bench/bench_menu.cpp"
}

expect() {
  local name="$1" want_rc="$2" want_text="$3" tree="$4"
  local out rc
  out="$(bash "$check" "$tree" 2>&1)"
  rc=$?
  if [[ "$rc" != "$want_rc" || "$out" != *"$want_text"* ]]; then
    echo "FAIL: $name: exit $rc (wanted $want_rc), output:"
    echo "$out" | sed 's/^/    /'
    echo "  wanted a line containing: $want_text"
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
}

make_tree "$work/clean"
expect "a clean tree passes" 0 "layering: ok" "$work/clean"

# Each case: a name, a file of the tree, what to append to it ("=" first: replace it), the line
# the check must print.
cases=(
  "upward include|engine/core/World.h|#include \"platform/Service.h\"|engine/core/World.h:3 includes \"platform/Service.h\": platform is above engine"
  "upward include with spaces|state/Keys.cpp|  #  include  \"revora/Revora.h\"|state/Keys.cpp:3 includes \"revora/Revora.h\": revora is above state"
  "upward include through ..|platform/Service.h|#include \"../frontend/Menu.h\"|platform/Service.h:3 includes \"../frontend/Menu.h\": frontend is above platform"
  "angle brackets|revora/Revora.h|#include <frontend/Menu.h>|revora/Revora.h:2 includes \"frontend/Menu.h\": frontend is above revora"
  "a test above its layer|tests/engine/test_world.cpp|#include \"state/Keys.h\"|tests/engine/test_world.cpp:3 includes \"state/Keys.h\": state is above engine"
  "a private header from another folder|frontend/Menu.cpp|#include \"engine/core/internal/Pool.h\"|frontend/Menu.cpp:3 includes \"engine/core/internal/Pool.h\": engine/core/internal/ is private to engine/core"
  "display beyond the engine|display/Window.cpp|#include \"platform/Service.h\"|display/Window.cpp:3 includes \"platform/Service.h\": display depends on the engine only"
  "display used by the game|frontend/Menu.cpp|#include \"display/Window.h\"|frontend/Menu.cpp:3 includes \"display/Window.h\": display is used only by app"
  "a link line upward|state/CMakeLists.txt|=tb_library(state DEPS platform revora)|state/CMakeLists.txt links revora: revora is above state"
  "a link to display|revora/CMakeLists.txt|=tb_library(revora DEPS state display)|revora/CMakeLists.txt links display: display is used only by app"
  "a missing link|frontend/CMakeLists.txt|=tb_library(frontend DEPS engine)|frontend/CMakeLists.txt does not link revora, which frontend/Menu.cpp:1 includes"
  "app without a link|app/CMakeLists.txt|=target_link_libraries(torquebound PRIVATE engine frontend)|app/CMakeLists.txt does not link display, which app/main.cpp:1 includes"
  "no library line|state/CMakeLists.txt|=add_library(state STATIC Keys.cpp)|state/CMakeLists.txt has no tb_library(...) line"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name file text want <<<"$c"
  tree="$work/${name// /_}"
  make_tree "$tree"
  if [[ "$text" == =* ]]; then
    echo "${text#=}" >"$tree/$file"
  else
    echo "$text" >>"$tree/$file"
  fi
  expect "$name" 1 "$want" "$tree"
done

# Several offences are all reported, and counted.
make_tree "$work/many"
echo '#include "app/main.h"' >>"$work/many/engine/core/Log.h"
echo '#include "frontend/Menu.h"' >>"$work/many/state/Keys.h"
expect "every offence is reported" 1 "layering: 2 offence(s)" "$work/many"

if ((failures)); then
  echo "$failures case(s) failed"
  exit 1
fi
