/*
 * Turns the number of a failed check into a German sentence for the user. The texts stand in a
 * constant table that is searched on each request, and a number that is not in it gets a general
 * sentence, so a caller always has something to show.
 */
#include "services/error_texts.h"

#include <algorithm>
#include <iterator>
#include <string_view>

namespace varn::host {
namespace {

// The view points into a string literal, which lasts as long as the code does, so an entry owns
// nothing.
struct ErrorText {
  int number;
  std::string_view text;
};

// Sorted by number for the reader only, as the search runs from front to back; were a number
// listed twice, the first text would win. Figures within the texts, such as the 50 characters in
// 10411, are mere words: nothing here enforces them, so they have to agree with the checks that
// report these numbers.
constexpr ErrorText kTexts[] = {
    {6,
     "Das Element Copyright im Vorsatz fehlt oder ist leer. Bitte nennen Sie dort den Hersteller "
     "der Software."},
    {10010,
     "Der Empfänger im NutzdatenHeader passt nicht zur Steuernummer. Er muss die Finanzamtsnummer "
     "sein, mit der die Steuernummer beginnt (ihre ersten vier Ziffern)."},
    {10150,
     "Das Element ArtRueckuebermittlung muss \"INTERNET\" enthalten, wenn der Bescheid "
     "elektronisch abgeholt werden soll (bescheid=\"ja\"), und sonst leer sein."},
    {10151,
     "Das Attribut bescheid des Elements Rueckuebermittlung fehlt oder ist leer. Bitte geben Sie "
     "an, ob der Bescheid elektronisch abgeholt werden soll."},
    {10152,
     R"(Das Attribut bescheid des Elements Rueckuebermittlung muss "ja" oder "nein" lauten.)"},
    {10153,
     "Das Element SchluesselRueckuebermittlung fehlt. Bei einer Übermittlung ohne Signatur kann "
     "der Bescheid nur mit einem öffentlichen Schlüssel abgeholt werden."},
    {10155,
     "Das Element SchluesselRueckuebermittlung muss leer sein, wenn der Bescheid nicht "
     "elektronisch abgeholt werden soll (bescheid=\"nein\")."},
    {10158,
     "Das Element AdresseRueckuebermittlung muss leer sein, wenn der Bescheid nicht elektronisch "
     "abgeholt werden soll (bescheid=\"nein\")."},
    {10411, "Das Element Copyright darf höchstens 50 Zeichen lang sein."},
    {10412, "Das Element ArtRueckuebermittlung darf höchstens 10 Zeichen lang sein."},
    {10413, "Das Element SchluesselRueckuebermittlung darf höchstens 2997 Zeichen lang sein."},
    {10414, "Das Element AdresseRueckuebermittlung darf höchstens 290 Zeichen lang sein."},
    {10421, "Das Attribut version des Elements Jahressteuererklaerung fehlt oder ist leer."},
    {10422,
     "Im NutzdatenHeader ist kein Finanzamt als Empfänger genannt. Bitte geben Sie im Element "
     "Empfaenger die vierstellige Finanzamtsnummer mit id=\"F\" an."},
    {10432, "Das Attribut version des Elements Jahressteuererklaerung muss \"2\" lauten."},
    {10441,
     "Die Erklärung ist im Feld 4100013 als digital signiert gekennzeichnet, wird aber nicht "
     "authentifiziert übermittelt. Bitte übermitteln Sie sie authentifiziert oder lassen Sie das "
     "Feld weg."},
    {10442,
     "Die Erklärung wird authentifiziert übermittelt, ist aber nicht als digital signiert "
     "gekennzeichnet. Bitte tragen Sie im Feld 4100013 \"X\" ein."},
};

}  // namespace

std::string ErrorTexts::getFehlertext(int nummer) const {
  // Compares `nummer` with the `number` member of each entry and gives the end of the table when
  // none matches, so the result may be dereferenced only after the test below.
  const ErrorText* found = std::ranges::find(kTexts, nummer, &ErrorText::number);
  if (found != std::end(kTexts)) return std::string(found->text);
  // For example, 10416 lies between listed numbers but has no entry, and gives "Die Prüfung 10416
  // ist fehlgeschlagen."
  return "Die Prüfung " + std::to_string(nummer) + " ist fehlgeschlagen.";
}

}  // namespace varn::host
