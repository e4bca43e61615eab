/*
 * Reads the stored text of an instance as a date, as one end of a date range, or as a partly known
 * date with a given pattern. Each reader fetches the text through getStringWert and, if there is
 * none, answers with noDate, which keeps the text's flags. Otherwise the field's format or the
 * caller's pattern decides how the text is parsed.
 */
#include "ruleruntime/engine/ruleapi/runtime_controller.h"
#include "ruleruntime/values/dates/date_range_text.h"
#include "ruleruntime/values/dates/display_settings.h"
#include "ruleruntime/values/dates/partial_date.h"
#include "ruleruntime/values/dates/qel_date.h"
#include "ruleruntime/values/formats/date_formats.h"

namespace velmorrules_45_0 {
namespace {

/// No date, with the flags of the text that holds none.
QELDate noDate(const QELString& text) {
  return QELDate(Zeitpunkt(), text.isUnbestimmt(), text.isUngueltig());
}

QELDate readRangeEnd(const QELString& text, const IFormatDefinition* format, DatumGrenzeMarke marke,
                     const ValidationContext& kontext) {
  // A field without a format is treated like one without text, but a format of another kind makes
  // the result invalid below.
  if (!text.hasWert() || format == nullptr) return noDate(text);
  const auto* bereich = dynamic_cast<const FormatDefinitionDatumBereich*>(format);
  if (bereich == nullptr) return UNGUELTIGES_DATUM;

  const std::string& muster = bereich->getFormat();
  const int jahr = kontext.getMeta().getVeranlagungsjahr();
  // The text is split into both ends first, with the range's own separator and year-change
  // setting; marke then picks the one to be parsed.
  const auto enden =
      parseDatumBereich(text.getWert(), bereich->getBereichTrenner(), muster,
                        kontext.getDarstellung().isDatumNullenOptionalAnwendbar(muster), jahr,
                        bereich->getJahreswechsel());
  return QELDate(parseDatumMitMuster(
      marke == DatumGrenzeMarke::MARKE_ANFANG ? enden.start : enden.ende, marke, jahr));
}

}  // namespace

QELDate RuntimeController::getDatumWert(const RtInternalIdentifier& id) const {
  const QELString text = getStringWert(id);
  // The cast gives null both for a field without a format and for one whose format is not a date,
  // so either case ends in noDate, unlike in readRangeEnd.
  const auto* format =
      dynamic_cast<const FormatDefinitionDatum*>(meta_.getFormatDefinition(id.getName()));
  if (!text.hasWert() || format == nullptr) return noDate(text);

  TeilbekanntesDatum datum(text.getWert(), format->getFormat());
  // Unknown parts are filled in only where the format allows them, and then towards the beginning
  // of the possible period.
  if (format->isTeilbekanntErlaubt()) datum.vervollstaendige(DatumGrenzeMarke::MARKE_ANFANG);
  return QELDate(parseDatumFuerTeil(datum, meta_.getVeranlagungsjahr()));
}

QELDate RuntimeController::getDatumsbereichBeginn(const RtInternalIdentifier& id) const {
  return readRangeEnd(getStringWert(id), meta_.getFormatDefinition(id.getName()),
                      DatumGrenzeMarke::MARKE_ANFANG, kontext_);
}

QELDate RuntimeController::getDatumsbereichEnde(const RtInternalIdentifier& id) const {
  return readRangeEnd(getStringWert(id), meta_.getFormatDefinition(id.getName()),
                      DatumGrenzeMarke::MARKE_ENDE, kontext_);
}

QELDate RuntimeController::getTeilbekanntesDatum(const RtInternalIdentifier& id, bool anfang,
                                                 std::string_view muster) const {
  const QELString text = getStringWert(id);
  if (!text.hasWert()) return noDate(text);

  TeilbekanntesDatum datum(text.getWert(), muster);
  // Has to be asked before the completion: an unknown day or month can be filled in, but an
  // unknown year makes the date invalid.
  if (datum.isJahrUnbekannt()) return UNGUELTIGES_DATUM;
  datum.vervollstaendige(getDatumGrenzeMarke(anfang));
  // Text and pattern are both taken from datum after its completion, so that they fit each other;
  // the parameter muster describes the text as it was stored.
  return QELDate(parseDatum(datum.getDatumText(), datum.getMuster()));
}

}  // namespace velmorrules_45_0
