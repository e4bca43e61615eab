/*
 * Works out which mandatory fields go with a given set of fields. The caller's identifiers are
 * translated to internal ones, summarised by form, first index and usb, and the result is
 * translated back. If the summary reports a single form, the mandatory fields of that form are the
 * basis, otherwise the general ones; the rules under kAdditivPflichtfeld then add to them. Fields
 * that disagree on their usb, and errors that rethrowIfNoVerdict does not pass on, give an empty
 * std::any.
 */
#include "ruleruntime/meta/pflichtfelder.h"

#include <exception>
#include <memory>
#include <tuple>
#include <vector>

#include "ruleruntime/meta/lokale_pflicht_info.h"
#include "ruleruntime/meta/meta_datenart.h"
#include "ruleruntime/meta/not_defined.h"
#include "ruleruntime/values/no_verdict.h"

namespace velmorrules_45_0 {
namespace {

using ExterneFelder = std::set<const IIdentifier*>;
using InterneFelder = std::set<RtInternalIdentifier>;

InterneFelder toInternalIdentifiers(const ExterneFelder& externe,
                                    const IMetaDataValidierung& meta) {
  InterneFelder interne;
  for (const IIdentifier* feld : externe) {
    // The set holds pointers and may contain null, which must be caught before the name is read.
    // Both errors end as an empty answer in getPflichtFelder.
    if (feld == nullptr) throw feldNichtDefiniert("");
    if (!meta.hasMetaFeld(feld->getName())) throw feldNichtDefiniert(feld->getName());
    interne.emplace(meta.getUniqueName(feld->getName()), feld->getIndizes(), feld->getUsb());
  }
  return interne;
}

bool hatEinheitlicheUsb(const InterneFelder& felder) {
  std::set<int> usbs;
  for (const RtInternalIdentifier& feld : felder) usbs.insert(feld.getUsb());
  // Fields without a usb agree with any other: kNoUsb beside 2 is uniform, 2 beside 3 is not.
  usbs.erase(kNoUsb);
  return !felder.empty() && usbs.size() <= 1;
}

/// Any instance of the field in that copy of its form.
RtInternalIdentifier inVordruck(const MetaFeld& feld, int lfdNr, int usb) {
  std::vector<int> indizes(getProperty(feld, keys::kMaxIndices).size(), kAnyIndex);
  // The first index selects the copy of the form; the others stay open. With three levels and
  // number 2 the result is 2, any, any. A field always has at least its line level, so the first
  // index exists.
  indizes.at(0) = lfdNr;
  return {feld.getUniqueName(), indizes, usb};
}

InterneFelder buildPflichtfelder(const MetaDatenartVZApp& root) {
  InterneFelder pflicht;
  for (const MetaFeld* feld : root.getPflichtListe()) {
    for (const int lfdNr : feld->getPflichtfeldListe()) {
      pflicht.insert(inVordruck(*feld, lfdNr, kNoUsb));
    }
  }
  return pflicht;
}

InterneFelder buildVordruckPflichtfelder(const MetaDatenartVZApp& root,
                                         const VordruckZusammenfassung& ort) {
  InterneFelder pflicht;
  // Reads the first form without a test, so the caller must have made sure that there is one.
  for (const MetaFeld* feld : root.getVordruckPflichtListe(*ort.vordrucke.begin())) {
    for (const int lfdNr : feld->getVordruckPflichtfeldListe()) {
      // Without a common index the numbers are taken as listed. With common index 2, a listed 2 or
      // kAnyIndex yields copy 2, and a listed 1 yields nothing.
      if (ort.gemeinsamerIndex == kAnyIndex) {
        pflicht.insert(inVordruck(*feld, lfdNr, ort.usb));
      } else if (lfdNr == kAnyIndex || lfdNr == ort.gemeinsamerIndex) {
        pflicht.insert(inVordruck(*feld, ort.gemeinsamerIndex, ort.usb));
      }
    }
  }
  return pflicht;
}

InterneFelder getAdditivePflichtfelder(const MetaDatenartVZApp& root,
                                       const InterneFelder& vorhanden) {
  const VordruckZusammenfassung ort(vorhanden, root);
  InterneFelder pflicht =
      ort.hatEinenVordruck() ? buildVordruckPflichtfelder(root, ort) : buildPflichtfelder(root);
  // Runs last, because each rule gets the set collected so far.
  for (const MetaLokalePflichtInfo& info : getProperty(root, keys::kAdditivPflichtfeld)) {
    info.addPflichtfelder(vorhanden, ort.usb, pflicht);
  }
  return pflicht;
}

std::any toExternalIdentifiers(const InterneFelder& interne, const IMetaDataValidierung& meta) {
  // Owns the new identifiers while the set holds bare pointers to them, so an exception midway
  // frees them all.
  std::vector<std::unique_ptr<IIdentifier>> eigene;
  std::any ergebnis;
  auto& externe = ergebnis.emplace<ExterneFelder>();
  for (const RtInternalIdentifier& feld : interne) {
    eigene.push_back(std::make_unique<RtExternalIdentifier>(meta.getPfadName(feld.getName()),
                                                            feld.getIndizes(), feld.getUsb()));
    // The set is ordered by address, so its order says nothing about the fields.
    externe.insert(eigene.back().get());
  }
  // They pass to the caller only now that nothing can fail any more.
  for (auto& identifier : eigene) std::ignore = identifier.release();
  return ergebnis;
}

}  // namespace

VordruckZusammenfassung::VordruckZusammenfassung(const InterneFelder& felder,
                                                 const MetaDatenartVZApp& root) {
  const auto ersterIndex = [](const RtInternalIdentifier& feld) {
    return IndexVector(feld.getIndizes()).at(0);
  };
  if (!felder.empty()) gemeinsamerIndex = ersterIndex(*felder.begin());
  for (const RtInternalIdentifier& feld : felder) {
    vordrucke.insert(root.getVordruckName(feld));
    // One deviation makes the index kAnyIndex for good: 2 and 2 stay 2, while 2 and 3, or 2 and
    // kAnyIndex, become kAnyIndex.
    if (gemeinsamerIndex != kAnyIndex && gemeinsamerIndex != ersterIndex(feld)) {
      gemeinsamerIndex = kAnyIndex;
    }
    // The last usb found wins; since getPflichtFelder has checked that they agree, the order does
    // not matter there.
    if (feld.getUsb() != kNoUsb) usb = feld.getUsb();
  }
}

std::any getPflichtFelder(const MetaDatenartVZApp& root, const ParameterListe& parameter) {
  try {
    const IMetaDataValidierung& meta = root.getMetaDataValidierung();
    const InterneFelder vorhanden =
        toInternalIdentifiers(std::any_cast<const ExterneFelder&>(parameter.at(0)), meta);
    // This std::any holds nothing at all, unlike a successful answer without fields, which holds
    // an empty set.
    if (!hatEinheitlicheUsb(vorhanden)) return {};
    return toExternalIdentifiers(getAdditivePflichtfelder(root, vorhanden), meta);
  } catch (const std::exception&) {
    // Taken for no fields, a lack of memory would hide a field that is missing.
    rethrowIfNoVerdict();
    return {};
  }
}

}  // namespace velmorrules_45_0
