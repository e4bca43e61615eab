#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "varnapi/print2/print_daten.h"

namespace test_support {

/// Print data made of plain members. Values are walked in the order in which they were added.
class FakePrintDaten : public varn::print2::IPrintDaten,
                       public varn::plugin2::iface::INutzdatenblock {
 public:
  struct Meta {
    std::string feldtyp = "String";
    std::string format;
    int nachkommastellen = -1;
    std::string sachbereich;
    std::string kennzahl;
  };

  struct Place {
    int usb = IPrintIdentifier::kNoUsb;
    int lfdNr = 1;
    int row = 1;
  };

  void add(std::string path, std::string text) { add(std::move(path), std::move(text), Place()); }
  void add(std::string path, std::string text, Place place) {
    values_.emplace_back(std::move(path), std::move(text), place);
  }

  std::string getWert(const IPrintIdentifier& id) const override {
    return dynamic_cast<const Value&>(id).text;
  }
  std::unique_ptr<IPrintDatenIterator> createIterator() const override {
    return std::make_unique<Iterator>(values_, 0);
  }
  std::unique_ptr<IPrintDatenIterator> createIteratorUnter(std::string_view path) const override {
    for (std::size_t i = 0; i < values_.size(); ++i) {
      const Value& value = values_[i];
      if (value.path == path && value.usb == Place().usb && value.indices == std::vector{1, 1}) {
        return std::make_unique<Iterator>(values_, i);
      }
    }
    return nullptr;
  }
  bool hasWerteUnter(std::string_view path) const override {
    return createIteratorUnter(path) != nullptr;
  }
  std::string getIdentifierText(const IPrintIdentifier& id) const override { return id.getName(); }
  std::string getFeldKennung(const IPrintIdentifier& id) const override { return id.getName(); }

  /// Knows the fields in `meta`, each by the last part of its path.
  std::optional<std::string> getFeldPfad(std::string_view number) const override {
    for (const auto& entry : meta) {
      if (entry.first.ends_with('/' + std::string(number))) return entry.first;
    }
    return std::nullopt;
  }

  std::string getKennzahl(const IPrintIdentifier& id) const override {
    return kennzahlenUnterdrueckt ? "" : metaOf(id).kennzahl;
  }
  std::string getSachbereich(const IPrintIdentifier& id) const override {
    return kennzahlenUnterdrueckt ? "" : metaOf(id).sachbereich;
  }
  void setKennzahlenUnterdrueckt(bool suppressed) override { kennzahlenUnterdrueckt = suppressed; }
  std::string getFeldtyp(const IPrintIdentifier& id) const override { return metaOf(id).feldtyp; }
  std::string getFormat(const IPrintIdentifier& id) const override { return metaOf(id).format; }
  std::string getSonderdruck(const IPrintIdentifier& /*id*/) const override { return {}; }
  int getNachkommastellen(const IPrintIdentifier& id) const override {
    return metaOf(id).nachkommastellen;
  }
  bool isErsteSeiteFeld(const IPrintIdentifier& /*id*/) const override { return false; }
  std::string getOberflaechenwert(std::string_view /*feldKennung*/,
                                  std::string_view wert) const override {
    const auto found = oberflaechenwerte.find(wert);
    return found != oberflaechenwerte.end() ? found->second : std::string(wert);
  }
  bool isReserved() const override { return false; }
  bool isPfadDV() const override { return false; }
  const varn::RequestOptions& getRequestOptions() const override { return options; }
  const varn::IFinanzamtsdatenService* getFinanzamtsdatenService() const override {
    return finanzamtsdaten;
  }
  /// A block that is no declaration.
  const INutzdatenblock& getNutzdatenblock() const override { return *this; }
  const std::string& getNutzdatenTicket() const override { return ticket; }
  int getIndex() const override { return 0; }
  int getAnzahl() const override { return 1; }
  std::string getPdfFileName() const override { return pdfFileName; }

  /// By path. A field that is not listed has the defaults.
  std::map<std::string, Meta> meta;
  /// By value, for all fields alike.
  std::map<std::string, std::string, std::less<>> oberflaechenwerte;
  bool kennzahlenUnterdrueckt = false;
  varn::RequestOptions options;
  const varn::IFinanzamtsdatenService* finanzamtsdaten = nullptr;
  std::string ticket = "1";
  std::string pdfFileName;

 private:
  struct Value final : IPrintIdentifier {
    Value(std::string name, std::string wert, Place place)
        : path(std::move(name)),
          text(std::move(wert)),
          usb(place.usb),
          indices{place.lfdNr, place.row} {}

    const std::string& getName() const override { return path; }
    std::span<const int> getIndizes() const override { return indices; }
    int getUsb() const override { return usb; }
    const std::string& getIndexLieferung() const override {
      static const std::string kDefault = "DEFAULT";
      return kDefault;
    }

    std::string path;
    std::string text;
    int usb;
    std::vector<int> indices;
  };

  class Iterator final : public IPrintDatenIterator {
   public:
    Iterator(const std::deque<Value>& values, std::size_t position)
        : values_(values), position_(position) {}

    bool hasNext() const override { return position_ < values_.size(); }
    void next() override { ++position_; }
    const IPrintIdentifier* getIdentifier() const override { return &values_[position_]; }
    std::string_view getWert() const override { return values_[position_].text; }

   private:
    const std::deque<Value>& values_;
    std::size_t position_;
  };

  Meta metaOf(const IPrintIdentifier& id) const {
    const auto found = meta.find(id.getName());
    return found != meta.end() ? found->second : Meta();
  }

  std::deque<Value> values_;
};

}  // namespace test_support
