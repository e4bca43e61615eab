#pragma once

#include <algorithm>
#include <set>
#include <span>
#include <type_traits>

#include "ruleruntime/engine/ruleapi/value_sets.h"
#include "ruleruntime/values/dates/qel_date.h"
#include "ruleruntime/values/rule_values.h"

namespace velmorrules_45_0 {

/// Folds values into an aggregate, and decides in which direction missing ones make it uncertain.
/// It serves one aggregate. `format` is that of the values' field and may be null.
template <class In, class Out>
class Combiner {
 public:
  virtual ~Combiner() = default;

  /// The aggregate when some value takes no part in the run.
  static Out getUngueltigenWert() {
    if constexpr (std::is_same_v<Out, QELDate>) {
      return UNGUELTIGES_DATUM;
    } else if constexpr (std::is_same_v<Out, QELString>) {
      return UNGUELTIGER_STRING;
    } else {
      return UNGUELTIGE_ZAHL;
    }
  }

  /// `zusatz` tells that a template with a filter took part.
  virtual Out getErgebnis(bool zusatz) const = 0;

  /// With `lueckePruefen`, a number that stands for an empty field is a gap rather than a zero.
  virtual void hinzufuegen(const In& wert, const IFormatDefinition* format, bool lueckePruefen) = 0;

  /// Notes that there are instances whose values it will not see.
  virtual void markiereUnsicher(const IFormatDefinition* format) = 0;
};

/// After a gap, the running value's flags give way to those that a gap causes.
/// Serves one aggregate; not thread-safe.
class NumberCombiner : public Combiner<QELRationalNumber, QELRationalNumber> {
 public:
  class FirstValueCombinerNumber;
  class MinWertCombiner;
  class MaxWertCombiner;
  class SummeCombiner;

  QELRationalNumber getErgebnis(bool zusatz) const final;
  void hinzufuegen(const QELRationalNumber& wert, const IFormatDefinition* format,
                   bool lueckePruefen) final;
  void markiereUnsicher(const IFormatDefinition* format) final;

 private:
  /// The running value combined with `wert`.
  virtual QELRationalNumber kombiniere(const QELRationalNumber& wert) const = 0;
  virtual bool kannGroesserBeiLuecke() const = 0;
  virtual bool kannKleinerBeiLuecke(const IFormatDefinition* format) const = 0;

  bool unsicher_ = false;
  bool kannKleinerGesammelt_ = false;
  bool nochKeinWert_ = true;
  QELRationalNumber bisher_{ZAHL_NULL};
};

class NumberCombiner::FirstValueCombinerNumber final : public NumberCombiner {
  QELRationalNumber kombiniere(const QELRationalNumber& wert) const override {
    return nochKeinWert_ ? wert : bisher_;
  }
  bool kannGroesserBeiLuecke() const override { return nochKeinWert_; }
  bool kannKleinerBeiLuecke(const IFormatDefinition* /*format*/) const override {
    return nochKeinWert_;
  }
};

class NumberCombiner::MinWertCombiner final : public NumberCombiner {
  QELRationalNumber kombiniere(const QELRationalNumber& wert) const override {
    return nochKeinWert_ ? wert : bisher_.min(wert);
  }
  bool kannGroesserBeiLuecke() const override { return false; }
  bool kannKleinerBeiLuecke(const IFormatDefinition* /*format*/) const override { return true; }
};

class NumberCombiner::MaxWertCombiner final : public NumberCombiner {
  QELRationalNumber kombiniere(const QELRationalNumber& wert) const override {
    return nochKeinWert_ ? wert : bisher_.max(wert);
  }
  bool kannGroesserBeiLuecke() const override { return true; }
  bool kannKleinerBeiLuecke(const IFormatDefinition* /*format*/) const override { return false; }
};

class NumberCombiner::SummeCombiner final : public NumberCombiner {
  QELRationalNumber kombiniere(const QELRationalNumber& wert) const override {
    return bisher_.addiere(wert);
  }
  bool kannGroesserBeiLuecke() const override { return true; }
  bool kannKleinerBeiLuecke(const IFormatDefinition* format) const override;
};

/// Serves one aggregate; not thread-safe.
class DateCombiner : public Combiner<QELDate, QELDate> {
 public:
  class MaxValueCombiner;
  class MinValueCombiner;

  QELDate getErgebnis(bool zusatz) const final {
    return zusatz || unsicher_ ? bisher_.alsUnbestimmt() : bisher_;
  }
  void hinzufuegen(const QELDate& wert, const IFormatDefinition* /*format*/,
                   bool /*lueckePruefen*/) final {
    bisher_ = kombiniere(wert);
  }
  void markiereUnsicher(const IFormatDefinition* /*format*/) final { unsicher_ = true; }

 private:
  /// The running value combined with `wert`.
  virtual QELDate kombiniere(const QELDate& wert) const = 0;

  QELDate bisher_ = LEERES_DATUM;
  bool unsicher_ = false;
};

class DateCombiner::MaxValueCombiner final : public DateCombiner {
  QELDate kombiniere(const QELDate& wert) const override {
    return QELDate::spaeteres(bisher_, wert);
  }
};

class DateCombiner::MinValueCombiner final : public DateCombiner {
  QELDate kombiniere(const QELDate& wert) const override {
    return QELDate::frueheres(bisher_, wert);
  }
};

/// The first date, with the flags of everything up to it.
/// Serves one aggregate; not thread-safe.
class FirstValueCombinerDate final : public Combiner<QELDate, QELDate> {
 public:
  QELDate getErgebnis(bool zusatz) const override;
  void hinzufuegen(const QELDate& wert, const IFormatDefinition* format,
                   bool lueckePruefen) override;
  void markiereUnsicher(const IFormatDefinition* /*format*/) override { unsicher_ = true; }

 private:
  QELDate wert_ = LEERES_DATUM;
  bool unsicher_ = false;
};

/// The first text that is not empty, whatever is missing before it.
/// Serves one aggregate; not thread-safe.
class FirstValueCombinerString final : public Combiner<QELString, QELString> {
 public:
  QELString getErgebnis(bool /*zusatz*/) const override { return wert_; }
  void hinzufuegen(const QELString& wert, const IFormatDefinition* /*format*/,
                   bool /*lueckePruefen*/) override {
    if (!wert_.hasWert() && wert.hasWert()) wert_ = wert;
  }
  void markiereUnsicher(const IFormatDefinition* /*format*/) override {}

 private:
  QELString wert_ = UNBESTIMMTER_STRING;
};

/// Serves one aggregate; not thread-safe.
template <class T>
class NumberOfDifferentValuesCombiner final : public Combiner<T, QELRationalNumber> {
 public:
  QELRationalNumber getErgebnis(bool zusatz) const override {
    const bool unbestimmt = zusatz || std::ranges::any_of(werte_, &T::isUnbestimmt);
    return QELRationalNumber(std::ssize(werte_), std::ranges::any_of(werte_, &T::isUngueltig),
                             /*kannGroesserSein=*/unbestimmt || unsicher_,
                             /*kannKleinerSein=*/unbestimmt);
  }
  void hinzufuegen(const T& wert, const IFormatDefinition* format,
                   bool /*lueckePruefen*/) override {
    if (wert.hasWert()) {
      werte_.insert(wert);
    } else {
      markiereUnsicher(format);
    }
  }
  void markiereUnsicher(const IFormatDefinition* /*format*/) override { unsicher_ = true; }

 private:
  std::conditional_t<std::is_same_v<T, QELRationalNumber>, Zahlenmenge, std::set<T>> werte_;
  bool unsicher_ = false;
};

/// The aggregate of values that are taken as they are: none counts as a gap.
template <class Werte, class ConcreteCombiner>
auto kombiniereWerte(const Werte& werte, ConcreteCombiner combiner) {
  for (const auto& wert : werte) combiner.hinzufuegen(wert, nullptr, /*lueckePruefen=*/false);
  return combiner.getErgebnis(/*zusatz=*/false);
}

QELRationalNumber maxWertAusMenge(const Zahlenmenge& werte);
QELRationalNumber minWertAusMenge(const Zahlenmenge& werte);
QELDate maxWertAusListe(std::span<const QELDate> werte);
QELDate minWertAusListe(std::span<const QELDate> werte);

}  // namespace velmorrules_45_0
