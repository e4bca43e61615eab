/*
 * Implements the host's factory lookup for a test program and routes it to the one living
 * `FakeHost` through a shared pointer, which the constructor sets and the destructor clears. The
 * factories read that pointer when they are called, not when they are fetched, so one that was
 * kept serves the next host too. Logger and settings are the fake itself; the other objects are
 * made anew on each call.
 */
#include "support/fake_host.h"

#include <utility>

namespace test_support {
namespace {

FakeHost* current = nullptr;

class RecordingProgress : public varn::ProgressReporter {
 public:
  void report(varn::ProgressStage stage, int done, int total) override {
    // Goes to the host that is current when the report arrives, so one must be alive while a
    // reporter is in use.
    current->progress.push_back({stage, done, total});
  }
};

template <class Object>
bool offers() {
  // The null check comes first, as the set belongs to the host.
  return current != nullptr && !current->missingObjects.contains(Object::kFactoryId);
}

varn::HostLogger* getLogger() {
  return offers<varn::HostLogger>() ? current : nullptr;
}

const varn::HostSettings* getSettings(const varn::HostContext& /*context*/) {
  return offers<varn::HostSettings>() ? current : nullptr;
}

std::unique_ptr<varn::ProgressReporter> makeProgress(const varn::HostContext& /*context*/) {
  return offers<varn::ProgressReporter>() ? std::make_unique<RecordingProgress>() : nullptr;
}

// The member to call is a template argument, so the lambda needs no capture. An unset maker gives
// null, where calling the empty `std::function` would throw.
template <class Object, FakeHost::Maker<Object> FakeHost::*maker>
varn::FactoryFunc factoryOf() {
  return varn::toFactoryFunc<Object>([](const varn::HostContext&) -> std::unique_ptr<Object> {
    return offers<Object>() && current->*maker ? (current->*maker)() : nullptr;
  });
}

varn::FactoryFunc findFactory(varn::FactoryId id) {
  // Here the factory itself is null, whereas `missingObjects` leaves a factory that answers null.
  // Without a host the factories are still handed out.
  if (current != nullptr && current->missingFactories.contains(id)) return nullptr;
  switch (id) {
    case varn::FactoryId::kSettings:
      return varn::toFactoryFunc<varn::HostSettings>(getSettings);
    case varn::FactoryId::kFileSystemObject:
      return factoryOf<varn::IFileSystemObject, &FakeHost::makeFileSystemObject>();
    case varn::FactoryId::kProgressReporter:
      return varn::toFactoryFunc<varn::ProgressReporter>(makeProgress);
    case varn::FactoryId::kSchluesselPruefer:
      return factoryOf<varn::SchluesselPruefer, &FakeHost::makeSchluesselPruefer>();
    case varn::FactoryId::kHersteller:
      return factoryOf<varn::IHersteller, &FakeHost::makeHersteller>();
    case varn::FactoryId::kLogger:
      return varn::toFactoryFunc<varn::HostLogger>(getLogger);
  }
  return nullptr;
}

}  // namespace

FakeHost::FakeHost() {
  current = this;
}
FakeHost::~FakeHost() {
  current = nullptr;
}

void FakeHost::log(varn::LogLevel level, std::string_view text) {
  lines.push_back({level, std::string(text)});
}

template <class T>
std::optional<T> FakeHost::get(std::string_view key) const {
  const auto found = settings_.find(key);
  // The stored type must match exactly: a setting stored as the int 1 is empty for `getBool`, just
  // like a key that was never set.
  if (found == settings_.end() || !std::holds_alternative<T>(found->second)) return std::nullopt;
  return std::get<T>(found->second);
}

std::optional<std::string> FakeHost::getText(std::string_view key) const {
  return get<std::string>(key);
}
std::optional<int> FakeHost::getInt(std::string_view key) const {
  return get<int>(key);
}
std::optional<bool> FakeHost::getBool(std::string_view key) const {
  return get<bool>(key);
}

void FakeHost::set(std::string_view key, std::variant<std::string, int, bool> value) {
  // Replaces an earlier value of the key, even one of another type.
  settings_.insert_or_assign(std::string(key), std::move(value));
}

std::vector<std::string> FakeHost::linesAt(varn::LogLevel level) const {
  std::vector<std::string> texts;
  for (const LogLine& line : lines) {
    if (line.level == level) texts.push_back(line.text);
  }
  return texts;
}

}  // namespace test_support

varn::FactoryFunc varn::getFactoryFuncById(FactoryId id) {
  return test_support::findFactory(id);
}
