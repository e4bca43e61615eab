#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "varnapi/factory.h"

namespace varn {

/// The keys of the settings that the plug-in reads.
namespace setting {

/// Text: a print template or the path of one; empty for the plug-in's own.
inline constexpr std::string_view kPrintTemplate = "druck.vorlage";
/// Integer: how many errors the result document lists at most.
inline constexpr std::string_view kMaxErrors = "validieren.fehler_max";
/// Integer: how many hints the result document lists at most.
inline constexpr std::string_view kMaxHints = "validieren.hinweise_max";
/// Text: the time that the rules take for now, as YYYYMMDDhhmmss; empty for the real time.
inline constexpr std::string_view kTestDate = "test.datum";
/// Boolean: whether the rule runtime logs its debug and trace lines.
inline constexpr std::string_view kDebugRules = "log.regeln";

}  // namespace setting

/// The host's settings. The host owns them; they live at least as long as the context for which
/// they were obtained. A key that is unknown, or cannot be read as the type asked for, has no
/// value.
class HostSettings {
 public:
  static constexpr FactoryId kFactoryId = FactoryId::kSettings;
  using Factory = const HostSettings* (*)(const HostContext&);

  virtual ~HostSettings() = default;

  virtual std::optional<std::string> getText(std::string_view key) const = 0;
  virtual std::optional<int> getInt(std::string_view key) const = 0;
  virtual std::optional<bool> getBool(std::string_view key) const = 0;
};

}  // namespace varn
