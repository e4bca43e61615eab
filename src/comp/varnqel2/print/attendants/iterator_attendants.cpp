/*
 * Fills the variables from which the layouts print a field, and formats the field's value. The
 * hooks for form, USB and row note where the run stands. The start of a block or row also sets a
 * flag, on which the next onFeld sets the space above the field and clears the flag. onFeld then
 * publishes Sachbereich, value and Kennzahl, with formatFeldwert choosing the formatter by the
 * field's format. The hooks hand state to each other through the variables of the run, so their
 * order matters.
 */
#include "comp/varnqel2/print/attendants/iterator_attendants.h"

#include <optional>
#include <string_view>

#include "comp/varnqel2/logging/logger.h"
#include "comp/varnqel2/print/attendants/key_texts.h"
#include "comp/varnqel2/print/formatter/formatter_factory.h"
#include "comp/varnqel2/print/print_variables.h"
#include "util/convert.h"
#include "util/text.h"
#include "varnapi/print2/variable_names.h"

namespace varn::print2 {
namespace {

namespace formatter = businesslogic::formatter;
using qel2::logDebug;
using qel2::logError;
using Scope = FormatState::variable_scope_t;

/// 1 until the first field of a block or row has been printed.
constexpr std::string_view kAbstandAusstehend = "setzeAbstandVorErstemFeld";

// The caller must test for null and skip its step; the printing goes on. The log names the scope
// by its number.
FormatStateVariables* getVariables(FormatState& state, Scope scope) {
  FormatStateVariables* variables = state.getVariables(scope);
  if (variables == nullptr) {
    logError("Kann auf den Variablenspeicher mit Gueltigkeitsbereich " +
             std::to_string(static_cast<int>(scope)) + " nicht zugreifen - wird ignoriert!");
  }
  return variables;
}

// Like getVariables for the local scope, but its message says that the hook stops, so callers do
// nothing more on null.
FormatStateVariables* getLocalsOrAbort(FormatState& state) {
  FormatStateVariables* locals = state.getVariables(Scope::kLocal);
  if (locals == nullptr) {
    logError("Kein lokaler Gueltigkeitsbereich fuer Variablen verfuegbar - Abbruch");
  }
  return locals;
}

// Logs on every miss, so a caller that asks twice leaves two lines.
const DataSetServiceVarnDataImpl* getDataSetService(FormatState& state) {
  const DataSetServiceVarnDataImpl* service = DataSetServiceVarnDataImpl::find(state);
  if (service == nullptr) {
    logError("Kann Service " + DataSetServiceVarnDataImpl::getDataSetServiceName() +
             " zum Zugriff auf VarnData nicht auffinden - wird ignoriert");
  }
  return service;
}

void setAbstandVorErstemFeld(FormatState& state, FormatStateVariables& locals) {
  const std::string setting = "layout.pdf.zeilenabstand.erstesFeldImBlock";
  const std::optional<std::string> configured = locals.getStringVariable(setting);
  // Only a missing variable gives "5". A configured text is passed on as it stands, even an empty
  // one.
  const std::string abstand = configured.value_or("5");
  if (!configured) {
    logDebug("Abstandswert nicht als Variable '" + setting +
             "' in der Seitenbeschreibung definiert - ignoriere und benutze Default: " + abstand);
  }
  locals.setStringVariable("haru.platzDavor", abstand);
  // The space goes to the locals that were passed in, but the flag is cleared in the store that
  // getScopeVariables returns. If there is none, the flag is not touched.
  if (FormatStateVariables* block = state.getScopeVariables(Scope::kLocal)) {
    block->setIntVariable(kAbstandAusstehend, 0);
  }
}

void setAndLog(VariableStore& locals, const std::string& name, const std::string& text) {
  locals.setStringVariable(name, text);
  logDebug('\t' + name + "\t:\t" + text);
}

}  // namespace

// Only arms the flag. The space itself waits for the first field, because the layout's setting is
// read there.
void BasicIteratorAttendant::onBlockBegin(FormatState& state) {
  if (FormatStateVariables* locals = getLocalsOrAbort(state)) {
    locals->setIntVariable(kAbstandAusstehend, 1);
  }
}

void BasicIteratorAttendant::onFeld(FormatState& state, const Instance& /*element*/,
                                    const DataField& field) {
  FormatStateVariables* locals = getLocalsOrAbort(state);
  if (locals == nullptr) return;
  const std::string kennung = field.getKennung();
  logDebug("Befuellung des Contexts mit Context-ID=" + std::to_string(locals->getContextId()) +
           "mit Werten aus Feld mit Kennung = " + kennung);
  // Must come before the value is published only in the sense that it belongs to this field: it
  // consumes the flag, so later fields of the same block or row are printed without the extra
  // space.
  if (locals->getIntVariable(kAbstandAusstehend) == 1) setAbstandVorErstemFeld(state, *locals);

  locals->setStringVariable(getPrintOutput_VAR_FIELD_SBKEY(), "99");
  // Without a Sachbereich the variable is not written at all, rather than set to an empty text.
  // The Kennzahl below is treated the same way.
  if (const std::string sachbereich = field.getSachbereich(); !sachbereich.empty()) {
    setAndLog(*locals, getPrintOutput_VAR_FIELD_SB(), sachbereich);
  } else {
    logDebug("Kein Sachbereich fuer Feld mit ID=" + kennung + " gesetzt");
  }

  // One call gives both texts: the one for the value, which is always published, and kzWert, which
  // is published only together with a Kennzahl.
  const formatter::FormattedValue value = formatFeldwert(state, field);
  locals->setStringVariable(getPrintOutput_VAR_FIELD_VALUE(), value.text);
  if (const std::string kennzahl = field.getKennzahl(); !kennzahl.empty()) {
    setAndLog(*locals, getPrintOutput_VAR_FIELD_KZ(), kennzahl);
    locals->setStringVariable(getPrintOutput_VAR_FIELD_KZVALUE(), value.kzWert);
  } else {
    logDebug("Keine Kennzahl fuer Feld mit ID=" + kennung + " gesetzt");
  }
}

// The number is stored as text, and the name is the descriptor of the form's template, not a name
// taken from the instance.
void BasicIteratorAttendant::onVordruckBegin(FormatState& state, const Instance& form, int lfdNr) {
  if (FormatStateVariables* locals = getVariables(state, Scope::kLocal)) {
    locals->setStringVariable("vordrucknr", std::to_string(lfdNr));
    locals->setStringVariable("vordruck.name", form.getTemplate().getDescriptor());
  }
}

void BasicIteratorAttendant::onUntersachbereichBegin(FormatState& state,
                                                     const Instance& /*element*/, int usb) {
  if (FormatStateVariables* locals = getVariables(state, Scope::kLocal)) {
    locals->setStringVariable("untersachbereich.aktuellerUSB", std::to_string(usb));
  }
}

// Arms the same flag as onBlockBegin, so that the first field of every row, and not just of the
// block, gets the space above it.
void BasicIteratorAttendant::onMehrfachblockBegin(FormatState& state, const Instance& /*element*/,
                                                  int mzi) {
  if (FormatStateVariables* locals = getVariables(state, Scope::kLocal)) {
    locals->setStringVariable("mzibereich.aktuellerMZI", std::to_string(mzi));
    locals->setIntVariable(kAbstandAusstehend, 1);
  }
}

// Virtual, so a derived attendant can replace the formatting while onFeld keeps publishing the
// result.
formatter::FormattedValue BasicIteratorAttendant::formatFeldwert(FormatState& state,
                                                                 const DataField& field) const {
  const formatter::Formatter& formatter =
      formatter::FormatterFactory::getInstance().getFormatter(field.getFormat());
  formatter::FieldContext context{
      field, state, getText(getVariables(state, Scope::kLocal), variable::kVeranlagungszeitraum)};
  // The print data are optional. Without the service the context keeps its initial printDaten and
  // the value is formatted all the same; the log then has two lines, one from getDataSetService
  // and one from here.
  if (const DataSetServiceVarnDataImpl* service = getDataSetService(state)) {
    context.printDaten = service->getPrintDaten();
  } else {
    logError("DataSetService nicht gefunden - wird ignoriert");
  }
  return formatter.format(context);
}

std::string BasicIteratorAttendant::getRechtsformText(const DataField& field) const {
  // A value that converts to 0 matches no key and so gives "Schlüssel unbekannt".
  return std::string(rechtsformText(util::toInt(field.getValue(), 0)));
}

std::string BasicIteratorAttendant::getReligionText(FormatState& state, const DataField& field,
                                                    int year) const {
  const DataSetServiceVarnDataImpl* service = getDataSetService(state);
  // The log is to show two misses.
  if (service == nullptr) service = getDataSetService(state);
  if (service == nullptr) return {};
  logDebug("Veranlagerungszeitraum fuer Religion: " + std::to_string(year));
  logDebug("Religionskey wird ersetzt");

  const std::string key = field.getValue();
  std::string text(religionText(key, year));
  // Only key "10" goes on to the free text; for the others the name from the table is final.
  if (key != kSonstigeReligion) return text;
  logDebug("freieReligionField gelesen.");
  const std::string number = util::substringAfterLast(field.getKennung(), "/");
  // For a Kennung that ends in "/0100402" this looks up field 0100422. If no value is found, the
  // name from the table stays: "Sonstige" from 2012 on, "sonstige" before.
  return findFeldwert(*service, religionFreitextFeld(number)).value_or(text);
}

// istSachbereichswechsel compares the current field with what is stored here. If a field's own
// Sachbereich were stored before that question is asked, the field would be compared with itself
// and no change would be seen. Fields without a Sachbereich leave the stored one alone.
void ErklIteratorAttendant::afterFeld(FormatState& state, const Instance& /*element*/,
                                      const DataField& field) {
  const std::string sachbereich = field.getSachbereich();
  if (sachbereich.empty()) return;
  if (FormatStateVariables* globals = getVariables(state, Scope::kGlobal)) {
    const std::string name = getContext_KEY_LETZTER_SB();
    globals->setStringVariable(name, sachbereich);
    logDebug("Setze >" + name + "< auf >" + sachbereich + '<');
  }
}

}  // namespace varn::print2
