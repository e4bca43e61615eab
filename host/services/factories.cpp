/*
 * Maps each factory id to a function that supplies one of the host's services. Most of them make a
 * new object, which gets the settings of the calling context if its constructor takes them; the
 * settings service is the context itself, and the logger comes from `ThreadLog::current`.
 */
#include <memory>
#include <string_view>
#include <type_traits>

#include "services/context.h"
#include "services/local_file.h"
#include "services/public_key_checker.h"
#include "services/thread_log.h"
#include "varnapi/factory.h"
#include "varnapi/hersteller.h"
#include "varnapi/progress_reporter.h"

namespace varn::host {
namespace {

class ProgressRelay final : public ProgressReporter {
 public:
  explicit ProgressRelay(const Settings& settings) : settings_(settings) {}

  void report(ProgressStage stage, int done, int total) override {
    if (settings_.onProgress) settings_.onProgress(stage, done, total);
  }

 private:
  // A reference into the context, not a copy, so the context must outlive this object.
  const Settings& settings_;
};

class ListedHersteller final : public IHersteller {
 public:
  explicit ListedHersteller(const Settings& settings) : settings_(settings) {}

  void setHerstellerId(std::string_view id) override {
    // Each call replaces the previous answer; until the first one, `pruefe` refuses everything.
    listed_ = settings_.herstellerIds.contains(id);
  }
  bool pruefe(HerstellerPruefung pruefung) const override {
    // Being listed is not enough: any other kind of check is answered with false, even for a
    // listed id.
    return listed_ && pruefung == HerstellerPruefung::kRueckuebermittlung;
  }

 private:
  const Settings& settings_;
  bool listed_ = false;
};

// Points at the context's own `HostSettings` part, so nothing is allocated and the pointer is
// valid only as long as the context.
const HostSettings* settingsOf(const HostContext& context) {
  return &Context::of(context);
}

template <class Interface, class Object>
FactoryFunc factoryOf() {
  return toFactoryFunc<Interface>([](const HostContext& context) -> std::unique_ptr<Interface> {
    // Decided at compile time for each `Object`; the branch not taken is discarded, so a class
    // without a constructor for settings still compiles.
    if constexpr (std::is_constructible_v<Object, const Settings&>) {
      return std::make_unique<Object>(Context::of(context).settings());
    } else {
      return std::make_unique<Object>();
    }
  });
}

}  // namespace
}  // namespace varn::host

varn::FactoryFunc varn::getFactoryFuncById(FactoryId id) {
  switch (id) {
    case FactoryId::kSettings:
      return toFactoryFunc<HostSettings>(host::settingsOf);
    case FactoryId::kFileSystemObject:
      return host::factoryOf<IFileSystemObject, host::LocalFile>();
    case FactoryId::kProgressReporter:
      return host::factoryOf<ProgressReporter, host::ProgressRelay>();
    case FactoryId::kSchluesselPruefer:
      return host::factoryOf<SchluesselPruefer, host::PublicKeyChecker>();
    case FactoryId::kHersteller:
      return host::factoryOf<IHersteller, host::ListedHersteller>();
    case FactoryId::kLogger:
      return toFactoryFunc<HostLogger>(host::ThreadLog::current);
  }
  // Reached by an id that no case names.
  return nullptr;
}
