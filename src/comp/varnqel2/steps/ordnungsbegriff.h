#pragma once

#include <string>

#include "comp/varnqel2/model/qel_erkl_daten.h"
#include "comp/varnqel2/steps/verarbeitungs_kontext.h"
#include "varnapi/request_options.h"

namespace varn::qel2 {

/// How a data type forms the ordering key, which stands in for the tax number of a new case.
class IOrdnungsbegriff {
 public:
  virtual ~IOrdnungsbegriff() = default;

  /// A key formed from whatever the declaration holds; the caller checks its length.
  virtual std::string getOrdnungsbegriff(const RequestOptions& options,
                                         const QELErklDaten& erklaerung,
                                         const VerarbeitungsKontext& kontext) const = 0;
};

}  // namespace varn::qel2
