// The placement document reader on any text: it never throws, and reading is a function of the
// text alone (the same text reads the same twice).
#include "fuzz/FuzzInput.h"
#include "revora/PlacementDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::text_of(data, size);
  const auto first = revora::read_placement_document(text);
  if (first) {
    const auto again = revora::read_placement_document(text);
    fuzz::require(again && *again == *first, "the same placement document read differently twice");
  }
  return 0;
}
