/*
 * Finds repeated values and repeated or skipped rows. For whole rows, rowsAround spans the
 * candidates, readRow turns each into a key, and linkEqualRows groups equal keys into the cache
 * that wiederholungNichtEindeutig then queries. Single values are compared in a set that lives for
 * one call.
 */
#include <algorithm>
#include <array>
#include <cstddef>
#include <map>
#include <memory_resource>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "ruleruntime/engine/ruleapi/operands.h"
#include "ruleruntime/engine/ruleapi/repetition_cache.h"
#include "ruleruntime/engine/ruleapi/runtime_controller.h"

namespace velmorrules_45_0 {
namespace {

/// One entry per template; none where the row leaves the field empty.
using RowValues = std::vector<std::optional<ValueKey>>;

bool isPresent(const std::optional<ValueKey>& wert) {
  return wert.has_value();
}

/// Empty when some value is not relevant.
RowValues readRow(const RuntimeController& controller, const IterationState& zeile,
                  Templates templates) {
  RowValues werte;
  for (const IdentifierTemplate& vorlage : templates) {
    const RtInternalIdentifier id = firstInstance(zeile, vorlage);
    const InstanceStatus status = controller.getStatus(id, /*streng=*/false);
    // The empty result drops the whole row, since linkEqualRows keeps a row only if it finds a
    // present value in it.
    if (status == InstanceStatus::kNotRelevant) return {};
    std::optional<ValueKey>& wert = werte.emplace_back();
    if (status == InstanceStatus::kPresent) {
      // A text key borrows the stored value, so the context must leave that value alone while the
      // key is in use.
      wert =
          toValueKey(controller.getKontext().getWert(id), controller.istFeldTypZahl(id.getName()));
    }
  }
  return werte;
}

IterationSpace rowsAround(const IterationState& state, std::span<const int> ebenen, int ebene,
                          ValidationContext& kontext) {
  // Levels that are not opened keep the state's index. State {2, 3, 4} with level 1 open, a
  // maximum of 5 there and a highest row of 9 spans {2, 1, 1} to {2, 5, 9}.
  IndexVector untere = state.getIndizes();
  IndexVector obere = untere;
  for (const int offene : ebenen) {
    const auto level = static_cast<std::size_t>(offene);
    untere.at(level) = 1;
    obere.at(level) = kontext.getMaxEbenenwert(level);
  }
  untere.back() = 1;
  obere.back() = kontext.getMaxLetzterIndex();
  return {std::move(untere), std::move(obere), &kontext.getInstanzRegister(), ebene};
}

void linkEqualRows(const RuntimeController& controller, const IterationSpace& zeilen,
                   Templates templates, RepetitionNotUniqueErrorCache& cache) {
  // Empty fields are part of the key and compare equal, so two rows that both read (A, empty)
  // share a group, while (A, B) gets its own.
  std::map<RowValues, std::vector<IndexVector>> gruppen;
  for (const IterationState& zeile : zeilen) {
    RowValues werte = readRow(controller, zeile, templates);
    if (std::ranges::any_of(werte, isPresent)) {
      gruppen[std::move(werte)].push_back(zeile.getIndizes());
    }
  }
  for (auto& [werte, gruppe] : gruppen) {
    // A lone row has no partner. Rows of one group have the same fields filled, so the key tells
    // for all of them whether the match is certain.
    if (gruppe.size() > 1)
      cache.addGruppe(std::move(gruppe), std::ranges::all_of(werte, isPresent));
  }
}

}  // namespace

ValidType RuntimeController::werteNichtEindeutig(const IterationState& state,
                                                 Templates templates) const {
  // The first template decides for all, so values of later templates are compared the same way.
  const bool alsZahl = !templates.empty() && istFeldTypZahl(templates.front().getName());
  // The few rows of one form instance need no heap.
  constexpr std::size_t kInlineBytes = 1024;
  std::array<std::byte, kInlineBytes> buffer;
  // Declaration order counts: the set must be destroyed before the resource, and that before the
  // buffer. Once the buffer is used up, the resource turns to its default upstream.
  std::pmr::monotonic_buffer_resource memory(buffer.data(), buffer.size());
  std::pmr::set<ValueKey> bisherige(&memory);
  bool unsicher = false;
  for (const IdentifierTemplate& vorlage : templates) {
    const auto repeats = [&](const RtInternalIdentifier& id) {
      // The flag stays set once a filtered template has supplied a present value, even if the
      // repeat is found between two others.
      unsicher = unsicher || isFiltered(vorlage);
      return !bisherige.insert(toValueKey(kontext_.getWert(id), alsZahl)).second;
    };
    if (anyPresent(state, vorlage, Reach::kForm, repeats)) return holds(unsicher);
  }
  return ValidType::FALSCH;
}

ValidType RuntimeController::zeilenNichtAufsteigend(const IterationState& state,
                                                    Templates templates) const {
  if (logger_.isDebugEnabled()) logger_.debug("zeilenNichtAufsteigend");
  const int zeile = state.get(2);
  // Row 1 has no predecessor, so that test comes first; for row 4 the indices passed on end in 3.
  return unbestimmtIf(zeile != 1 && einerBelegt(state, templates) != ValidType::FALSCH &&
                      istVorherigeZeileLeer({state.get(0), state.get(1), zeile - 1}, templates));
}

bool RuntimeController::istVorherigeZeileLeer(const IndexVector& indizes,
                                              Templates templates) const {
  const IterationState zeile(indizes);
  return std::ranges::all_of(templates, [&](const IdentifierTemplate& vorlage) {
    // The strict test keeps a field that is not relevant from passing as empty, so such a row does
    // not count as a gap.
    return getStatus(firstInstance(zeile, vorlage), /*streng=*/true) == InstanceStatus::kMissing;
  });
}

ValidType RuntimeController::wiederholungNichtEindeutig(const IterationState& state,
                                                        Templates templates,
                                                        std::span<const int> ebenen,
                                                        RepetitionNotUniqueErrorCache& cache,
                                                        int ebene) const {
  // Later calls trust the first fill, even if it linked nothing. One cache therefore suits only
  // calls with the same templates and levels, whose states agree on the levels that are not
  // opened.
  if (!cache.isGefuellt()) {
    linkEqualRows(*this, rowsAround(state, ebenen, ebene, kontext_), templates, cache);
    cache.setGefuellt();
  }
  if (cache.isSicher(state.getIndizes())) return ValidType::WAHR;
  return unbestimmtIf(cache.isUnsicher(state.getIndizes()));
}

}  // namespace velmorrules_45_0
