// The level file reader on any text: never throws, a file refused whole keeps nothing and says
// why in one line, and every level it keeps holds together: an object's parent is an earlier
// object of the level, and a route leads to an object of the level. The first byte picks the
// file the text is read as.
#include <set>

#include "content/LevelData.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  constexpr std::size_t kFiles = std::size(content::kLevelFiles);
  const char* name = content::kLevelFiles[data[0] % kFiles];
  const content::LevelFile file = content::read_level_file(name, fuzz::text_of(data + 1, size - 1));
  if (file.refused)
    fuzz::require(file.levels.empty() && file.errors.size() == 1,
                  "a file refused whole kept a level or gave several reasons");
  for (const content::LevelSpec& level : file.levels) {
    std::set<std::string> made;
    for (const content::ObjectSpec& o : level.objects) {
      fuzz::require(o.parent.empty() || made.count(o.parent) > 0, "a kept object under a parent made after it, or none");
      made.insert(o.name);
    }
    for (const content::RouteSpec& r : level.routes)
      fuzz::require(made.count(r.goal) > 0, "a kept route to an object the level lacks");
  }
  return 0;
}
