#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comp/varnqel2/model/value_map.h"
#include "ruleruntime/values/daten.h"
#include "util/shared_text.h"
#include "varnapi/nutzdaten.h"
#include "varnapi/print_daten_iterator.h"

namespace varn::util::xml {
class XmlStreamWriter;
}  // namespace varn::util::xml

namespace varn::qel2 {

/// One data block of a delivery: the texts of its `NutzdatenHeader` and its field values. A copy is
/// independent of its original. Used by one thread at a time. The operations on values throw
/// `std::invalid_argument` for an identifier without indices.
class QELDaten : public velmorrules_45_0::IDaten, public plugin2::iface::INutzdatenblock {
 public:
  /// `rootPath` goes in front of every identifier's text.
  explicit QELDaten(std::string rootPath) : rootPath_(std::move(rootPath)) {}

  // The values.

  std::string getWert(const IIdentifier* id) const override;
  std::string getIdentifierText(const IIdentifier* id) const override;
  std::unique_ptr<velmorrules_45_0::IDatenIterator> createDatenIterator() const override;
  std::unique_ptr<plugin2::iface::IPrintDatenIterator> createPrintDatenIterator() const;

  /// Stores a value in place of any earlier one.
  void addWert(const IIdentifier& id, std::string wert) override;

  /// Stores a value unless `id` already has one, and answers whether it did.
  bool insertWert(const IIdentifier& id, std::string wert);

  const ValueMap& getWerte() const { return werte_; }
  /// Replaces all values, which ends every walk over them.
  void setWerte(ValueMap werte) { werte_ = std::move(werte); }

  /// Logs the identifiers, but not the values.
  virtual void dump() const;

  // The header.

  const std::string& getNutzdatenTicket() const override { return nutzdatenTicket_; }
  /// The same text, to be held by every finding of the block.
  const util::SharedText& shareNutzdatenTicket() const { return nutzdatenTicket_; }
  const std::string& getVersion() const { return version_; }
  const std::string& getEmpfaengerId() const { return empfaengerId_; }
  const std::string& getEmpfaenger() const { return empfaenger_; }
  const std::string& getProduktName() const { return produktName_; }
  const std::string& getProduktVersion() const { return produktVersion_; }
  const std::string& getDatenLieferant() const { return datenLieferant_; }

  void setNutzdatenTicket(std::string text) { nutzdatenTicket_ = std::move(text); }
  void setVersion(std::string text) { version_ = std::move(text); }
  void setEmpfaengerId(std::string text) { empfaengerId_ = std::move(text); }
  void setEmpfaenger(std::string text) { empfaenger_ = std::move(text); }
  void setProduktName(std::string text) { produktName_ = std::move(text); }
  void setProduktVersion(std::string text) { produktVersion_ = std::move(text); }
  void setDatenLieferant(std::string text) { datenLieferant_ = std::move(text); }

  const std::vector<std::string>& getZusatzInfos() const { return zusatzInfos_; }
  void addZusatzInfo(std::string text) { zusatzInfos_.push_back(std::move(text)); }

  /// Writes the `NutzdatenHeader` element. A non-empty `extraInfo` follows the block's own info
  /// texts, unless they fill the element already.
  void writeNutzdatenHeader(util::xml::XmlStreamWriter& xml, std::string_view extraInfo) const;

 private:
  std::string rootPath_;
  util::SharedText nutzdatenTicket_;
  std::string version_;
  std::string empfaengerId_;
  std::string empfaenger_;
  std::string produktName_;
  std::string produktVersion_;
  std::string datenLieferant_;
  std::vector<std::string> zusatzInfos_;
  ValueMap werte_;
};

}  // namespace varn::qel2
