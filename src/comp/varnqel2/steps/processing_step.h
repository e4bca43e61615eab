#pragma once

#include <string_view>
#include <typeinfo>

#include "comp/varnqel2/model/qel_erkl_daten.h"
#include "comp/varnqel2/steps/verarbeitungs_kontext.h"
#include "comp/varnqel2/steps/vorgangs_ergebnis.h"
#include "varnapi/request.h"
#include "varnapi/result_code.h"

namespace varn::qel2 {

/// One check or enrichment of a `Subject`, or a tree of them. A step keeps nothing between runs,
/// and lets exceptions pass.
template <class... Subject>
class IStep {
 public:
  virtual ~IStep() = default;

  /// A step that files errors or hints says so in its code.
  virtual ResultCode run(Subject&... subject, const VerarbeitungsKontext& kontext,
                         VorgangsErgebnis& ergebnis) const = 0;

  /// How many steps of this tree are of the class that `typeid` calls `name`.
  virtual int isType(std::string_view name) const { return name == typeid(*this).name() ? 1 : 0; }
};

/// A step over the whole delivery.
using IProcessingStep = IStep<Request>;

/// A step over one data block.
using INutzdatenProcessingStep = IStep<const RequestOptions, QELDaten>;

/// A step over one declaration.
using IErklProcessingStep = IStep<const RequestOptions, QELErklDaten>;

}  // namespace varn::qel2
