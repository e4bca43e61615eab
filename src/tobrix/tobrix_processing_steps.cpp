#include "tobrix/tobrix_processing_steps.h"

#include <memory>
#include <string>
#include <utility>

#include "comp/varnqel2/model/field_path.h"
#include "comp/varnqel2/rulebridge/qel_validator.h"
#include "comp/varnqel2/steps/declaration_enrichments.h"
#include "comp/varnqel2/steps/delivery_checks.h"
#include "comp/varnqel2/steps/delivery_enrichments.h"
#include "comp/varnqel2/steps/field_checks.h"
#include "comp/varnqel2/steps/header_checks.h"
#include "comp/varnqel2/steps/header_words.h"
#include "comp/varnqel2/steps/step_adapters.h"
#include "ruleruntime/values/meta_keys.h"
#include "tobrix/data_types.h"
#include "tobrix/tobrix_ordnungsmerkmal.h"
#include "util/convert.h"
#include "util/utf8.h"

namespace varn::tobrix {
namespace {

using std::make_unique;
using velmorrules_45_0::IMetaDatenartVZApp;
using velmorrules_45_0::IVRValidator;

constexpr std::string_view kDigitalSigniert = "4100013";
constexpr std::string_view kBundesfinanzamtsnummer = "Bundesfinanzamtsnummer";

constexpr int kFirstYearWithoutOrdnungsbegriff = 2020;

constexpr char kTakeoverRecipient[] = "OP";

int assessmentYear(const IMetaDatenartVZApp& meta) {
  return util::toInt(util::digitsOnly(getProperty(meta, velmorrules_45_0::keys::kVZ)));
}

std::unique_ptr<qel2::IErklProcessingStep> makeSpecialChecks() {
  auto steps = make_unique<qel2::ErklProcessingSteps>("Spezielle Vorsatz-Checks für die Tobrix");
  steps->add(make_unique<qel2::CheckErklEmpfaenger>());
  return steps;
}

std::unique_ptr<qel2::IErklProcessingStep> makeEnrichments(const IMetaDatenartVZApp& meta) {
  auto steps = make_unique<qel2::ErklProcessingSteps>("Anreicherungen für die Tobrix");
  steps->add(make_unique<qel2::AnreichernTeleNummer>());
  if (assessmentYear(meta) < kFirstYearWithoutOrdnungsbegriff) {
    steps->add(
        make_unique<qel2::AnreichernOrdnungsbegriff>(make_unique<TobrixOrdnungsmerkmal>(meta)));
  }
  steps->add(make_unique<qel2::AnreichernESt1A>(meta));
  return steps;
}

std::unique_ptr<qel2::INutzdatenProcessingStep> makeBlockChain(const IVRValidator& validator) {
  const IMetaDatenartVZApp& meta = validator.getMeta();
  const auto field = [&](std::string_view number) {
    return qel2::QELIdentifier::first(qel2::fieldPathFromMeta(number, meta));
  };

  auto steps = make_unique<qel2::NutzdatenProcessingSteps>("");
  steps->add(make_unique<qel2::CheckAuthentification>(field(kDigitalSigniert)));
  steps->add(make_unique<qel2::CheckVorsatz>());
  steps->add(make_unique<qel2::CheckNotParsableUntersachbereiche>());
  steps->add(make_unique<qel2::ErklProcessingStepAdapter>(makeSpecialChecks()));
  steps->add(make_unique<qel2::CheckEingefuegtKennzeichen>(meta));
  // Between the check that would refuse this field and the validation that is to check it.
  steps->add(make_unique<qel2::AnreichernContent>(&qel2::QELDaten::getEmpfaenger,
                                                  field(kBundesfinanzamtsnummer)));
  steps->add(make_unique<qel2::QelValidator>(validator));
  steps->add(make_unique<qel2::ErklProcessingStepAdapter>(makeEnrichments(meta)));
  return steps;
}

}  // namespace

TobrixProcessingSteps::TobrixProcessingSteps(const IVRValidator& validator,
                                             std::string_view datenart)
    : steps_(std::string(datenart) + "-Verarbeitung") {
  steps_.add(make_unique<qel2::NoSammeldatenAllowed>());
  steps_.add(make_unique<qel2::CheckNutzdatenTickets>());
  steps_.add(make_unique<qel2::CheckPrintWriteAccess>());
  steps_.add(make_unique<qel2::LoopNutzdaten>(makeBlockChain(validator)));
  if (datenart == kTobrixDueWym.datenart) {
    steps_.add(make_unique<qel2::AnreichernControlData>(&RequestOptions::setEmpfaengerId,
                                                        qel2::kEmpfaengerLand));
    steps_.add(make_unique<qel2::AnreichernControlData>(&RequestOptions::setEmpfaenger,
                                                        kTakeoverRecipient));
  } else {
    steps_.add(make_unique<qel2::AnreichernEmpfaenger>());
  }
}

}  // namespace varn::tobrix
