#pragma once
// A table of classes by registered name, each with fields written and read back through the
// registry and the operations it must offer, checked on one object that holds them all.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/registry/Registry.h"
#include "engine/registry/Target.h"

namespace level_test {

struct RegistryCase {
  const char* type;
  std::vector<std::pair<const char*, const char*>> fields;  // value null: read only
  std::vector<const char*> ops;
};

inline void expect_registered(engine::GameObject& holder, const std::vector<RegistryCase>& cases) {
  for (const RegistryCase& c : cases) {
    SCOPED_TRACE(c.type);
    const auto target = engine::Target::on(holder, c.type);
    ASSERT_TRUE(target.has_value());
    for (const auto& [field, value] : c.fields) {
      SCOPED_TRACE(field);
      const engine::FieldInfo* info = target->type().field(field);
      ASSERT_NE(info, nullptr);
      if (!value) {
        EXPECT_TRUE(target->get(field).has_value());
        continue;
      }
      EXPECT_TRUE(target->set(field, value));
      EXPECT_EQ(target->get(field), value);
    }
    for (const char* op : c.ops) EXPECT_NE(target->type().operation(op), nullptr) << op;
  }
}

}  // namespace level_test
