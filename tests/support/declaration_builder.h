/*
 * Assembles the XML of a declaration in memory for tests. Fields are collected in a map ordered by
 * sub-area, field number and row, and both writers walk that map between a shared head and tail.
 * vds nests the fields of a sub-area in an Usb element, while nds lists all fields in one Vordruck
 * and names the sub-area in a child element. Nothing is written before one of them is called, so a
 * builder can be changed and written again.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

namespace test_support {

/// Where a value stands: in a sub-area (a municipality) or on the main form, and in which row.
struct Place {
  // Empty stands for the main form.
  std::optional<int> usb;
  int row = 1;
};

/// Writes whole deliveries in either notation. It starts as a valid declaration of a GmbH that is
/// apportioned by wages; a test changes what it is about. Values are escaped; the public members
/// are XML as they stand.
class DeclarationBuilder {
 public:
  // With the default of 2, the sub-areas 1 and 2 get the values 50001 and 50002 in field 4101003.
  // With 0 only the main form is filled.
  explicit DeclarationBuilder(int establishments = 2) {
    set("4100301", "Müller & Söhne GmbH").set("4100401", "Schreinerei").set("4100810", "35");
    set("4100601", "80335").set("4100602", "München").set("4100922", "1");
    for (int usb = 1; usb <= establishments; ++usb) {
      set("4101009", "80331", {usb});
      set("4101002", "Gemeinde " + std::to_string(usb), {usb});
      set("4101103", "0" + std::to_string(9100000 + usb), {usb});
      set("4101003", std::to_string(50000 + usb), {usb});
    }
  }

  // Replaces a value already held at the same place, so a test can override the defaults set by
  // the constructor.
  DeclarationBuilder& set(const std::string& field, std::string value, Place place = {}) {
    values_[{place.usb, field, place.row}] = std::move(value);
    return *this;
  }

  // Does nothing if no value is held at that place. The row must match too.
  DeclarationBuilder& remove(const std::string& field, Place place = {}) {
    values_.erase({place.usb, field, place.row});
    return *this;
  }

  /// A company without a tax number.
  DeclarationBuilder& firstRegistration() {
    ordNrArt = "O";
    steuernummer.clear();
    return *this;
  }

  std::string vds() const {
    std::string xml = head();
    std::optional<int> open;
    for (const auto& [key, value] : values_) {
      const auto& [usb, field, row] = key;
      // An empty optional sorts before any number, so the main form's fields come first and stay
      // outside any Usb. Once a sub-area is open, usb is never empty again, which makes the
      // dereference below valid.
      if (usb != open) {
        xml += (open ? "</Usb>\n<Usb" : "<Usb") + attribute("nr", std::to_string(*usb)) + ">\n";
        open = usb;
      }
      xml += feld(field, row, value) + " lfdNr=\"1\"/>\n";
    }
    // append returns a reference, so without the move the whole text would be copied.
    return std::move(xml.append(open ? "</Usb>\n" : "").append(kTail));
  }

  std::string nds() const {
    std::string xml = head() + "<Vordruck lfdNr=\"1\">\n";
    for (const auto& [key, value] : values_) {
      const auto& [usb, field, row] = key;
      xml += feld(field, row, value);
      // The field tag is still open here: a sub-area gets a child element and a closing tag, the
      // main form just the short end.
      xml += usb ? "><Kz" + attribute("usb", std::to_string(*usb)) + "/></Feld>\n" : "/>\n";
    }
    return std::move(xml.append("</Vordruck>\n").append(kTail));
  }

  std::string empfaenger = R"(<Empfaenger id="F">9198</Empfaenger>)";
  // This and ordNrArt pass through attribute and are escaped; the other public strings go into the
  // text unchanged, so an & in them has to be written as XML.
  std::string version = "2";
  std::string ordNrArt = "S";
  std::string steuernummer = "9198012345675";
  std::string copyright = "Muster-Software GmbH";
  std::string rueckuebermittlung = R"(<Rueckuebermittlung bescheid="nein"/>)";

 private:
  // Closes in reverse order what head leaves open. The two must be changed together.
  static constexpr std::string_view kTail =
      "</Jahressteuererklaerung></Nutzdaten></Nutzdatenblock></DatenTeil></Velmor>\n";

  static std::string attribute(const std::string& name, std::string_view value) {
    std::string xml = ' ' + name + "=\"";
    for (const char c : value) {
      // A raw line break in an attribute would reach the reader as a space, so it is written as a
      // character reference, too. An & becomes &#38; and the bytes of an umlaut pass unchanged.
      const bool isMarkup = c == '&' || c == '<' || c == '"' || c == '\n';
      xml += isMarkup ? "&#" + std::to_string(c) + ';' : std::string(1, c);
    }
    return xml + '"';
  }

  // Leaves the tag open, because the two notations end it differently.
  static std::string feld(const std::string& field, int row, const std::string& value) {
    return "<Feld" + attribute("nr", field) + attribute("index", std::to_string(row)) +
           attribute("wert", value);
  }

  std::string head() const {
    std::string xml =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Velmor xmlns=\"http://varn.example/velmorxml/schema/v11\">\n"
        "<TransferHeader/><DatenTeil><Nutzdatenblock>\n"
        "<NutzdatenHeader version=\"11\"><NutzdatenTicket>42</NutzdatenTicket>";
    xml += empfaenger + "</NutzdatenHeader>\n";
    xml += "<Nutzdaten><Jahressteuererklaerung" + attribute("version", version) + ">\n";
    xml += R"(<Vorsatz unterfallart="21" vorgang="01")" + attribute("ordNrArt", ordNrArt) + ">\n";
    // An empty number leaves out the element altogether, as firstRegistration needs it.
    if (!steuernummer.empty()) xml += "<StNr>" + steuernummer + "</StNr>";
    xml +=
        "<Zeitraum>2017</Zeitraum><AbsName>Erika Müller</AbsName>\n"
        "<AbsStr>Werkstattweg 4</AbsStr><AbsPlz>80335</AbsPlz><AbsOrt>München</AbsOrt>\n";
    return xml + "<Copyright>" + copyright + "</Copyright>" + rueckuebermittlung + "</Vorsatz>\n";
  }

  /// By sub-area, field and row; the main form comes first.
  std::map<std::tuple<std::optional<int>, std::string, int>, std::string> values_;
};

}  // namespace test_support
