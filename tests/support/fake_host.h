#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "varnapi/file_system_object.h"
#include "varnapi/hersteller.h"
#include "varnapi/host_context.h"
#include "varnapi/host_logger.h"
#include "varnapi/host_settings.h"
#include "varnapi/progress_reporter.h"
#include "varnapi/schluessel_pruefer.h"

namespace test_support {

struct LogLine {
  varn::LogLevel level;
  std::string text;

  bool operator==(const LogLine&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const LogLine& line) {
    return out << static_cast<int>(line.level) << ": " << line.text;
  }
};

struct ProgressReport {
  varn::ProgressStage stage;
  int done;
  int total;

  bool operator==(const ProgressReport&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const ProgressReport& report) {
    return out << static_cast<int>(report.stage) << ": " << report.done << '/' << report.total;
  }
};

struct Registration {
  varn::ServiceKind kind;
  std::string factoryExport;
  std::string datenart;
  varn::PluginInfo info;
};

/// A host context that keeps what it is told.
class FakeHostContext : public varn::HostContext {
 public:
  void setVersionInfo(std::string_view productVersion, std::string_view fileVersion,
                      std::string_view interfaceVersion) override {
    versions = {std::string(productVersion), std::string(fileVersion),
                std::string(interfaceVersion)};
  }
  void registerService(varn::ServiceKind kind, std::string_view factoryExport,
                       std::string_view datenart, const varn::PluginInfo& info) override {
    registrations.push_back({kind, std::string(factoryExport), std::string(datenart), info});
  }

  std::vector<std::string> versions;
  std::vector<Registration> registrations;
};

/// The host behind `getFactoryFuncById` for as long as it lives; one at a time. Without one, every
/// factory answers null. A test program that uses it links the target `fake_host`.
class FakeHost : public varn::HostLogger, public varn::HostSettings {
 public:
  template <class Object>
  using Maker = std::function<std::unique_ptr<Object>()>;

  FakeHost();
  ~FakeHost() override;

  FakeHost(const FakeHost&) = delete;
  FakeHost& operator=(const FakeHost&) = delete;

  void log(varn::LogLevel level, std::string_view text) override;
  std::optional<std::string> getText(std::string_view key) const override;
  std::optional<int> getInt(std::string_view key) const override;
  std::optional<bool> getBool(std::string_view key) const override;

  void set(std::string_view key, std::variant<std::string, int, bool> value);

  /// The texts logged at exactly this level.
  std::vector<std::string> linesAt(varn::LogLevel level) const;

  FakeHostContext context;
  std::vector<LogLine> lines;
  std::vector<ProgressReport> progress;

  /// The factories that answer null.
  std::set<varn::FactoryId> missingObjects;
  /// The factories that the host does not have. The plug-in keeps those of the logger and the
  /// settings for the process, so take these away through `missingObjects`.
  std::set<varn::FactoryId> missingFactories;

  /// Their factories answer null until a test sets them.
  Maker<varn::IFileSystemObject> makeFileSystemObject;
  Maker<varn::SchluesselPruefer> makeSchluesselPruefer;
  Maker<varn::IHersteller> makeHersteller;

 private:
  template <class T>
  std::optional<T> get(std::string_view key) const;

  std::map<std::string, std::variant<std::string, int, bool>, std::less<>> settings_;
};

}  // namespace test_support
