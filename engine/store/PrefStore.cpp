/*
 * Serves reads from a map that the constructor fills once from the backend. A change goes to the
 * backend first, then to the map whatever the backend answered, and the caller gets that answer.
 * tell() reports to one process-wide observer on both sides of the backend call, the second time
 * only on success. When SQLite yields no backend, open() substitutes the memory one, so the other
 * methods need no special case.
 */
#include "engine/store/PrefStore.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// Merges the lambdas' call operators into one overload set, from which std::visit picks by the
// held type.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;
}  // namespace

PrefType pref_type(const PrefValue& value) {
  return std::visit(Overloaded{[](std::int32_t) { return PrefType::Int; }, [](float) { return PrefType::Float; },
                               [](const std::string&) { return PrefType::String; }},
                    value);
}

int stored_tag(PrefType type) {
  switch (type) {
    case PrefType::Int: return 0;
    case PrefType::Float: return 1;
    case PrefType::String: return 2;
  }
  return -1;
}

// Inverts stored_tag by trying each type, so the numbers stand in one place: 2 gives String, 3
// gives nothing. A new type must join this list as well.
std::optional<PrefType> type_of_stored_tag(std::int64_t tag) {
  for (const PrefType t : {PrefType::Int, PrefType::Float, PrefType::String})
    if (stored_tag(t) == tag) return t;
  return std::nullopt;
}

namespace {
class MemoryBackend final : public PrefBackend {
 public:
  std::vector<PrefEntry> load_all() override { return {}; }
  // Reports success without storing anything, since PrefStore's own map holds the value.
  bool write(const std::string&, const PrefValue&) override { return true; }
  bool remove(const std::string&) override { return true; }
  bool remove_all() override { return true; }
  std::string describe() const override { return "memory"; }
  bool persistent() const override { return false; }
};
}  // namespace

std::unique_ptr<PrefBackend> make_memory_backend() { return std::make_unique<MemoryBackend>(); }

PrefStore::PrefStore(std::unique_ptr<PrefBackend> backend) : backend_(std::move(backend)) {
  for (auto& e : backend_->load_all()) values_[e.key] = std::move(e.value);
}

std::unique_ptr<PrefStore> PrefStore::in_memory() { return std::make_unique<PrefStore>(make_memory_backend()); }

std::unique_ptr<PrefStore> PrefStore::open(const std::filesystem::path& data_dir, Log& log) {
  auto backend = make_sqlite_backend(data_dir / kFileName, log);
  if (!backend) {
    log.error("PrefStore: no usable store file in " + data_dir.string() + "; keeping values in memory this run");
    backend = make_memory_backend();
  }
  return std::make_unique<PrefStore>(std::move(backend));
}

std::int32_t PrefStore::get_int(std::string_view key, std::int32_t def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  // The held type must match exactly: an int 3 read through get_float gives the default, not 3.0.
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : def;
}

float PrefStore::get_float(std::string_view key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : def;
}

std::string PrefStore::get_string(std::string_view key, std::string_view def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(def);
  const auto* v = std::get_if<std::string>(&it->second);
  return v ? *v : std::string(def);
}

bool PrefStore::has_key(std::string_view key) const { return values_.find(key) != values_.end(); }

namespace {
std::function<void(const PrefChange&)>& change_observer() {
  static std::function<void(const PrefChange&)> observer;
  return observer;
}
}  // namespace

void PrefStore::observe_changes(std::function<void(const PrefChange&)> observer) {
  change_observer() = std::move(observer);
}

void PrefStore::tell(PrefChange::Stage stage, PrefChange::Kind kind, std::string_view key, const PrefValue* value) const {
  // Calling an empty std::function throws, hence the first test.
  if (change_observer() && backend_->persistent()) change_observer()(PrefChange{stage, kind, key, value});
}

bool PrefStore::set(std::string_view key, PrefValue value) {
  std::string k(key);
  tell(PrefChange::Stage::Writing, PrefChange::Kind::Set, k, &value);
  const bool kept = backend_->write(k, value);
  if (kept) tell(PrefChange::Stage::Kept, PrefChange::Kind::Set, k, &value);
  // Comes last because it moves from k and value, which both tell() calls point into. The
  // observer's view and pointer are therefore good only during its call.
  values_.insert_or_assign(std::move(k), std::move(value));
  return kept;
}

bool PrefStore::delete_key(std::string_view key) {
  auto it = values_.find(key);
  // An absent key reaches neither the backend nor the observer.
  if (it == values_.end()) return true;
  tell(PrefChange::Stage::Writing, PrefChange::Kind::Remove, it->first, nullptr);
  const bool kept = backend_->remove(it->first);
  if (kept) tell(PrefChange::Stage::Kept, PrefChange::Kind::Remove, it->first, nullptr);
  // Erasing ends the life of it->first, which the backend and the observer are given above, so it
  // must follow them.
  values_.erase(it);
  return kept;
}

bool PrefStore::delete_all() {
  tell(PrefChange::Stage::Writing, PrefChange::Kind::RemoveAll, {}, nullptr);
  const bool kept = backend_->remove_all();
  if (kept) tell(PrefChange::Stage::Kept, PrefChange::Kind::RemoveAll, {}, nullptr);
  values_.clear();
  return kept;
}

std::vector<PrefEntry> PrefStore::entries() const {
  std::vector<PrefEntry> out;
  out.reserve(values_.size());
  // The map's ordering makes the copies come out sorted by key.
  for (const auto& [k, v] : values_) out.push_back(PrefEntry{k, v});
  return out;
}

}  // namespace engine
