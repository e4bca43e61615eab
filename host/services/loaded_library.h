#pragma once

#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <string_view>

#include "services/context.h"
#include "services/host_error.h"
#include "services/manifest.h"
#include "services/settings.h"
#include "services/thread_log.h"
#include "varnapi/plugin_exports.h"

namespace varn::host {

/// Within a handler of an exception that is no `std::exception`: throws a new `std::bad_alloc`
/// where it is the parser library's lack of memory, else `PluginFailure`.
[[noreturn]] void throwForUnknownException();

/// Runs `call`, which enters a plug-in, with the log of `settings`. Whatever it throws leaves as
/// `PluginFailure`, because the plug-in's own exceptions cannot outlive its code, and lack of
/// memory, the parser library's too, as a new `std::bad_alloc`.
template <class Call>
auto callPlugin(const Settings& settings, const Call& call) {
  ThreadLog log(settings);
  try {
    return call();
  } catch (const std::bad_alloc&) {
    throw std::bad_alloc();
  } catch (const std::exception& error) {
    throw PluginFailure(std::string("the plug-in failed: ") + error.what());
  } catch (...) {
    throwForUnknownException();
  }
}

/// A plug-in's shared library, loaded and started, with Xerces-C initialised for as long as it
/// lives. It must outlive all that its services have made. Thread-safe; throws `HostError`.
class LoadedLibrary {
 public:
  /// Throws `std::bad_alloc` where memory runs out while the library is loaded.
  explicit LoadedLibrary(const std::filesystem::path& file);

  const Manifest& manifest() const { return manifest_; }

  /// A new service from the factory registered for a data type, whose year may be left out.
  template <class Service>
  std::unique_ptr<Service> createService(std::string_view datenart,
                                         const Settings& settings = {}) const {
    auto* const factory = findExport<plugin2::ServiceFactory<Service>>(
        findRegistration(Service::kKind, datenart).factoryExport);
    std::unique_ptr<Service> service(callPlugin(
        settings, [&] { return factory(std::make_unique<Context>(settings).release()); }));
    if (!service) throw HostError("the plug-in made no service for " + std::string(datenart));
    return service;
  }

 private:
  /// Xerces-C counts its users, but not atomically.
  class XercesUse {
   public:
    XercesUse();
    XercesUse(const XercesUse&) = delete;
    XercesUse& operator=(const XercesUse&) = delete;
    ~XercesUse();
  };

  template <class Function>
  Function* findExport(const std::string& name) const {
    return reinterpret_cast<Function*>(findSymbol(name));
  }

  void* findSymbol(const std::string& name) const;
  const Registration& findRegistration(ServiceKind kind, std::string_view datenart) const;

  XercesUse xerces_;
  std::unique_ptr<void, int (*)(void*)> handle_;
  Manifest manifest_;
};

}  // namespace varn::host
