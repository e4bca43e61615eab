#pragma once

#include <map>
#include <memory>
#include <string_view>

#include "comp/varnqel2/print/formatter/formatter.h"

namespace varn::print2::businesslogic::formatter {

/// Owns the formatter of each field type. Immutable, so any thread may use it.
class FormatterFactory {
 public:
  static const FormatterFactory& getInstance();

  /// An unknown type is logged as an error, and formatted like "String".
  const Formatter& getFormatter(std::string_view feldformat) const;

 private:
  FormatterFactory();

  std::map<std::string_view, std::shared_ptr<const Formatter>> formatters_;
};

}  // namespace varn::print2::businesslogic::formatter
