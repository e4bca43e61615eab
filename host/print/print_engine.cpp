/*
 * Makes one PDF from a page description and the data of a print request, then writes it to its
 * file. The description is parsed and its global variables and fixations are evaluated; the data
 * is walked through the layouts onto a canvas, and the finished pages are decorated last. Only
 * then is the file touched, so a faulty description leaves it alone. Faults in the description and
 * refusals by the file system are logged and become result codes, while lack of memory leaves as
 * `std::bad_alloc`.
 */
#include "print/print_engine.h"

#include <filesystem>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "files/file_replacement.h"
#include "files/left_words.h"
#include "files/output_group.h"
#include "files/output_lock.h"
#include "files/output_locks.h"
#include "print/create_instance.h"
#include "print/data_set.h"
#include "print/element.h"
#include "print/layouts.h"
#include "print/pdf_canvas.h"
#include "print/run_state.h"
#include "print/typesetter.h"
#include "print/walker.h"
#include "util/platform/system_path.h"
#include "varnapi/print2/fixation.h"
#include "varnapi/print2/print_util.h"
#include "varnapi/print2/variable_names.h"

namespace varn::host {
namespace {

constexpr std::string_view kEngineVersion = "1, 0, 0, 0";
// The one class accepted for the component "FormatTemplateRenderer". It is only compared, never
// created through the factory.
constexpr std::string_view kRendererClass = "FormatTemplateRendererIndexed";

// The first match counts. A child without a "name" is compared as if its name were empty.
const Element& namedChild(const Element& parent, std::string_view childName,
                          std::string_view name) {
  for (const Element* child : parent.all(childName)) {
    if (child->get("name") == name) return *child;
  }
  throw TemplateError("Es fehlt die " + std::string(childName) + " \"" + std::string(name) + '"');
}

// The debug setting outranks the request: with it on, even a preview runs in debug mode.
print2::PrintMode printMode(const PrintSettings& settings, const RequestOptions& options) {
  if (settings.debug) return print2::PrintMode::kDebug;
  return options.isVorschau() ? print2::PrintMode::kPreview : print2::PrintMode::kLive;
}

/// One PDF in the making. Borrows all that it is made with.
class PrintRun {
 public:
  PrintRun(const Element& root, const print2::ObjectFactory& classes, print2::IPrintDaten& daten,
           HostLogger& logger)
      : root_(root),
        classes_(classes),
        logger_(logger),
        data_(daten, logger),
        state_(WorkLimit::forData(data_.valueCount(), data_.textSize())) {
    state_.addService(DataSet::getDataSetServiceName(), data_);
  }

  void render(OperatingMode operatingMode, print2::PrintMode mode, PdfCanvas& canvas) {
    // Compiled first, so that a fault in any layout ends the run before a fixation is evaluated.
    const Layouts layouts(root_, classes_, state_);
    const Element& fixations = root_.child("fixierungen");
    setGlobals(fixations, operatingMode, mode);
    // In document order, after the globals are set: a fixation is given the state that already
    // holds them and the results of those before it.
    for (const Element* fixation : fixations.all("fixierungsklasse")) runFixation(*fixation);
    const Attendants attendants = createAttendants(operatingMode);

    Typesetter typesetter(canvas, layouts.margins(), state_.work());
    Walker(state_, data_, attendants, layouts, typesetter).walk(root_.child("laufdaten"));
    typesetter.finish();

    // A second pass, because the total is known only when all data has been set. Pages count from
    // 0 on the canvas but from 1 in the variable: of three pages the last gets 3 for both number
    // and total.
    for (int page = 0; page < canvas.pageCount(); ++page) {
      RunState::Frame frame(state_);
      frame.setIntVariable("haru.seitennummer", page + 1);
      frame.setIntVariable("haru.seitengesamt", canvas.pageCount());
      // Rendered anew for each page, as the layouts may use the page variables of this frame.
      for (const Element* output : fixations.all("ausgabe")) {
        typesetter.decorate(page, layouts.render(*output));
      }
    }
  }

 private:
  void setGlobals(const Element& fixations, OperatingMode operatingMode, print2::PrintMode mode) {
    RunState::Frame& globals = state_.globals();
    for (const Element* list : fixations.all("globalevariablen")) {
      globals.setVariables(list->variables());
    }
    // The engine's own variables follow the description's lists, which matters where a list uses
    // one of these names.
    globals.setVariable("varn.betriebsmodus", std::to_string(static_cast<int>(operatingMode)));
    globals.setStringVariable("varn.print.varnPrintVersion", kEngineVersion);
    globals.setIntVariable(print2::getVARNPRINT2_CONTEXT_PRINT_MODE(), static_cast<int>(mode));
  }

  // Everything the fixation puts out becomes global, whether announced or not; an announced
  // variable that is missing only gives a warning. With "a,b" announced and a and c delivered, a
  // and c are set and b is logged.
  void runFixation(const Element& element) {
    const auto fixation = createInstance<print2::FormatFixationExternalClass>(
        classes_, element.require("klassenname"));
    const std::vector<std::string> expected =
        print2::PrintUtil_splitStringX(element.get("exportvariablen"), ',');
    print2::SimplyTypedMap out;
    fixation->evaluate(state_, expected, element.variables(), out);
    state_.globals().setVariables(out);
    for (const std::string& name : expected) {
      if (out.hasVariable(name)) continue;
      logger_.log(LogLevel::kWarning, "Druck: Die Variable " + name + " wurde nicht exportiert");
    }
    fixation->finalize();
  }

  // The operating mode picks the configuration. Its renderer names the attendants to use,
  // separated by commas, and they are created in that order; a name without a matching component
  // is a `TemplateError`.
  Attendants createAttendants(OperatingMode operatingMode) const {
    const Element& configuration =
        namedChild(root_.child("konfigurationen"), "konfiguration",
                   operatingMode == OperatingMode::kServer ? "server" : "swhersteller");
    const Element& renderer = namedChild(configuration, "komponente", "FormatTemplateRenderer");
    const std::string& rendererClass = renderer.require("klassenname");
    if (rendererClass != kRendererClass) rejectClass(rendererClass);

    Attendants attendants;
    const std::string names =
        renderer.variables().getStringVariable("benutzeKomponenten").value_or("");
    for (const std::string& name : print2::PrintUtil_splitStringX(names, ',')) {
      const Element& component = namedChild(configuration, "komponente", name);
      const auto& attendant = attendants.emplace_back(
          createInstance<print2::IteratorAttendant>(classes_, component.require("klassenname")));
      // An attendant gets its variables before it is told to configure itself.
      attendant->setConfigVariables(component.variables());
      attendant->configure();
    }
    return attendants;
  }

  const Element& root_;
  const print2::ObjectFactory& classes_;
  HostLogger& logger_;
  // Must stay declared before the state, whose work limit is computed from it and which refers to
  // it as a service; members are destroyed in reverse order, so it also outlives the state.
  DataSet data_;
  RunState state_;
};

}  // namespace

ResultCode PrintEngine::createPdf(const Request& request, print2::IPrintDaten& daten,
                                  const print2::ObjectFactory& classes,
                                  const PropertyList& /*properties*/,
                                  std::string_view pageDescription, bool /*severalBlocks*/,
                                  bool /*passThrough*/) {
  // Outlives the block below, at whose end the element tree and the run are gone; writing needs
  // nothing but the finished pages.
  PdfCanvas canvas;
  try {
    const Element root = Element::parse(pageDescription);
    if (root.name != "varnprint") root.reject();
    PrintRun(root, classes, daten, logger_)
        .render(settings_.operatingMode, printMode(settings_, request.getOptions()), canvas);
  } catch (const TemplateError& error) {
    logger_.log(LogLevel::kError, std::string("Die Druckvorlage ist fehlerhaft: ") + error.what());
    return ResultCode::kFailed;
  }

  try {
    const std::filesystem::path path = util::toSystemPath(daten.getPdfFileName());
    std::optional<OutputLock> held = locks_ != nullptr ? locks_->take(path) : std::nullopt;
    // The lock, if one was taken, moves into the replacement and is held as long as that needs it.
    auto file = held ? std::make_unique<FileReplacement>(path, std::move(*held))
                     : std::make_unique<FileReplacement>(path);
    // With a group the file is only written here, not committed. Without one it is committed at
    // once, and what that reports is logged as warnings.
    if (outputs_ != nullptr) {
      // Before it is written, so that where something else than a refusal of the file ends the
      // print, the group still says what it leaves once it is abandoned.
      canvas.writeTo(outputs_->add(std::move(file)));
    } else {
      // Those that earlier work on this thread, or on one with the same id, left unsaid.
      forgetUnsaid();
      // Made before, so that the lines of what the file leaves are taken without allocating.
      std::vector<std::string> unsaid = roomForNotes();
      try {
        canvas.writeTo(*file);
        for (const std::string& note : file->commit()) logger_.log(LogLevel::kWarning, note);
      } catch (const std::bad_alloc&) {
        // What the file leaves, in words made before, where memory is found for saying it.
        file.reset();
        takeUnsaid(unsaid);
        for (const std::string& note : unsaid) logger_.log(LogLevel::kWarning, note);
        throw;
      }
    }
  } catch (const std::system_error& error) {
    // Lines kept where the file was let go while the refusal went by: none stays for a later print.
    std::vector<std::string> unsaid;
    takeUnsaid(unsaid);
    for (const std::string& note : unsaid) logger_.log(LogLevel::kWarning, note);
    logger_.log(LogLevel::kError, std::string(kPdfNotWritten) + error.what());
    // Where the system had no memory for it, as any other lack of memory.
    if (error.code() == std::errc::not_enough_memory) throw std::bad_alloc();
    return ResultCode::kPdfNotWritable;
  }
  return ResultCode::kOk;
}

}  // namespace varn::host
