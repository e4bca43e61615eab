#include "services/loaded_library.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <link.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PanicHandler.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

#include "base/text.h"
#include "files/read_file.h"
#include "services/icu_memory.h"
#include "util/platform/descriptor.h"
#include "util/platform/refusal.h"

namespace varn::host {
namespace {

constinit std::mutex xercesMutex;
/// While Xerces-C starts: how many of the Unicode library's allocations had failed before.
constinit std::optional<std::uint64_t> icuFailedBeforeStart;

/// Whether an allocation of the Unicode library has failed while Xerces-C starts, which the
/// library tells Xerces-C as a failure that Xerces-C makes a reason of its own of.
bool icuRanOutWhileStarting() {
  return icuFailedBeforeStart && icuAllocationsFailed() != *icuFailedBeforeStart;
}

/// A name that leads the loader to the open file, and that no library loaded before has had: the
/// loader takes a name that it has loaded for that library again, however long ago, and a
/// descriptor's number comes back once it is closed.
std::string nameForLoader(int descriptor) {
  static constinit std::mutex namesMutex;
  static std::set<std::string> given;
  const std::scoped_lock lock(namesMutex);
  std::string name = "/proc/self/fd/" + std::to_string(descriptor);
  while (given.contains(name)) name.insert(std::string_view("/proc/self/fd/").size(), "./");
  given.insert(name);
  return name;
}

/// The span of addresses that the load segments of the ELF file at `descriptor` take, page-rounded;
/// 0 where it cannot be read.
std::size_t loadSpan(int descriptor) {
  ElfW(Ehdr) header{};
  if (::pread(descriptor, &header, sizeof header, 0) != sizeof header ||
      std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
      header.e_phentsize != sizeof(ElfW(Phdr))) {
    return 0;
  }
  std::vector<ElfW(Phdr)> segments(header.e_phnum);
  const auto size = static_cast<ssize_t>(segments.size() * sizeof(ElfW(Phdr)));
  if (::pread(descriptor, segments.data(), size, static_cast<off_t>(header.e_phoff)) != size) {
    return 0;
  }
  const auto page = static_cast<std::uintmax_t>(::sysconf(_SC_PAGESIZE));
  std::uintmax_t lowest = UINTMAX_MAX;
  std::uintmax_t highest = 0;
  for (const ElfW(Phdr) & segment : segments) {
    if (segment.p_type != PT_LOAD) continue;
    lowest = std::min<std::uintmax_t>(lowest, segment.p_vaddr / page * page);
    highest = std::max<std::uintmax_t>(highest, segment.p_vaddr + segment.p_memsz);
  }
  if (highest <= lowest) return 0;
  return static_cast<std::size_t>((highest - lowest + page - 1) / page * page);
}

/// What the loader's `reason` says, without the name of the library that it is said of, which the
/// loader puts first: `name`, or the name of a library that the plug-in needs, which holds no ": ".
/// Any other ": " is in what the loader says, such as the name of a missing symbol, which the
/// library chooses freely.
std::string_view withoutLibrary(std::string_view reason, std::string_view name) {
  if (reason.starts_with(name) && reason.substr(name.size()).starts_with(": ")) {
    return reason.substr(name.size() + 2);
  }
  const std::size_t colon = reason.find(": ");
  return colon == std::string_view::npos ? reason : reason.substr(colon + 2);
}

/// Whether the loader's `reason` for not loading the library at `descriptor`, which it opened as
/// `name`, is a lack of memory; `byDescriptor` where `name` leads to the descriptor.
bool isLackOfMemory(std::string_view reason, int descriptor, std::string_view name,
                    bool byDescriptor) {
  const std::string shown(name);
  // Where it cannot copy the name that it is given, it says that no file has it; so the system is
  // asked whether the name still leads to a file, which only a descriptor's name answers for the
  // very file: a path may have been taken away or put back since.
  if (reason ==
      shown + ": cannot open shared object file: " + std::generic_category().message(ENOENT)) {
    return byDescriptor && ::access(shown.c_str(), F_OK) == 0;
  }
  // The loader says "LIBRARY: WORDS" or only "WORDS", each followed by ": " and the system's words
  // for an error number where it has one; its own words hold no ": ".
  const std::string ranOut = ": " + std::generic_category().message(ENOMEM);
  const bool systemRanOut = reason.ends_with(ranOut);
  if (systemRanOut) reason.remove_suffix(ranOut.size());
  const std::string_view words = withoutLibrary(reason, name);
  if (words.find(": ") != std::string_view::npos) return false;
  if (systemRanOut) return true;
  // The loader keeps an error number of its own, so that where it cannot allocate its books it
  // gives no reason but these words of its own, each of which it says of that alone.
  static constexpr std::array<std::string_view, 13> kLoaderRanOut = {
      "cannot create shared object descriptor",
      "cannot allocate memory for program header",
      "cannot create cache for search path",
      "cannot create RUNPATH/RPATH copy",
      "cannot create search path array",
      "cannot allocate dependency buffer",
      "cannot allocate dependency list",
      "cannot allocate symbol search list",
      "cannot allocate name record",
      "cannot create scope list",
      "cannot extend global scope",
      "cannot allocate version reference table",
      "out of memory"};
  if (std::ranges::find(kLoaderRanOut, words) != kLoaderRanOut.end()) return true;
  // Where the mapping of the library's segments fails, the loader gives no reason, and a file
  // system that forbids execution or a malformed library are said alike. So the system is asked:
  // the loader reserves the whole span at once, and a lack of memory refuses that too.
  if (reason != shown + ": failed to map segment from shared object") return false;
  const std::size_t span = loadSpan(descriptor);
  // Without a limit, or beyond it, the span fails for want of addresses that no memory could give:
  // a library that asks for that is malformed.
  rlimit addresses{};
  if (span == 0 || ::getrlimit(RLIMIT_AS, &addresses) != 0 || addresses.rlim_cur == RLIM_INFINITY ||
      span > addresses.rlim_cur) {
    return false;
  }
  void* const mapped = ::mmap(nullptr, span, PROT_READ, MAP_PRIVATE, descriptor, 0);
  if (mapped != MAP_FAILED) {
    ::munmap(mapped, span);
    return false;
  }
  return errno == ENOMEM;
}

void* openLibrary(const std::filesystem::path& file) {
  // A name without a slash would be looked for among the system's libraries.
  const std::filesystem::path path = file.is_absolute() ? file : "." / file;
  const std::string shown = base::escapeControls(path.native());
  // Opened first, as any file that is read, so that the loader takes the very file that the links
  // on the way were allowed to lead to; without waiting for a writer of a pipe.
  int descriptor = -1;
  try {
    descriptor = openToRead(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } catch (const util::platform::Refusal& refusal) {
    throw HostError("cannot load the plug-in: " + shown + ": " + refusal.what());
  }
  if (descriptor < 0) {
    const int error = errno;
    throw HostError("cannot load the plug-in: " + shown + ": " +
                    std::generic_category().message(error));
  }
  // Closed however this ends, also where memory runs out on the way.
  const util::platform::Descriptor closed(descriptor);
  struct stat status {};
  const bool isRegular = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
  // Without /proc, the loader can only look the path up again.
  const std::string opened = nameForLoader(descriptor);
  const bool byDescriptor = ::access(opened.c_str(), F_OK) == 0;
  void* const handle =
      isRegular ? ::dlopen(byDescriptor ? opened.c_str() : path.c_str(), RTLD_NOW | RTLD_LOCAL)
                : nullptr;
  std::string reason = isRegular && handle == nullptr ? ::dlerror() : "";
  const bool ranOut =
      handle == nullptr && isRegular &&
      isLackOfMemory(reason, descriptor, byDescriptor ? opened : path.native(), byDescriptor);
  if (ranOut) throw std::bad_alloc();
  if (!isRegular) {
    throw HostError("cannot load the plug-in: " + base::escapeControls(file.native()) +
                    ": not a regular file");
  }
  if (handle == nullptr) {
    if (byDescriptor && reason.starts_with(opened)) reason.replace(0, opened.size(), path.native());
    throw HostError("cannot load the plug-in: " + base::escapeControls(reason));
  }
  return handle;
}

std::string_view withoutYear(std::string_view datenart) {
  return datenart.substr(0, datenart.rfind('_'));
}

/// Xerces-C's own handler of what it cannot throw ends the process with a status of its own.
class PanicAsFailure final : public xercesc::PanicHandler {
 public:
  void panic(const PanicReasons reason) override {
    // What the library says where its static data cannot be made, which takes only memory; it
    // names that reason "Unknown reason".
    if (reason == Panic_AllStaticInitErr || icuRanOutWhileStarting()) throw std::bad_alloc();
    throw HostError(std::string("cannot initialise Xerces-C: ") + getPanicReasonString(reason));
  }
};

}  // namespace

void throwForUnknownException() {
  try {
    throw;
  } catch (const xercesc::OutOfMemoryException&) {
    throw std::bad_alloc();
  } catch (...) {
    throw PluginFailure("the plug-in failed with an unknown exception");
  }
}

LoadedLibrary::XercesUse::XercesUse() {
  const std::scoped_lock lock(xercesMutex);
  // Outlives every use, as the library demands.
  static PanicAsFailure panicHandler;
  // Before Xerces-C first uses the Unicode library.
  watchIcuMemory();
  icuFailedBeforeStart = icuAllocationsFailed();
  const struct Started {
    ~Started() { icuFailedBeforeStart.reset(); }
  } started;
  try {
    xercesc::XMLPlatformUtils::Initialize(xercesc::XMLUni::fgXercescDefaultLocale, nullptr,
                                          &panicHandler);
  } catch (const xercesc::OutOfMemoryException&) {
    throw std::bad_alloc();
  } catch (const xercesc::XMLException&) {
    if (icuRanOutWhileStarting()) throw std::bad_alloc();
    throw HostError("cannot initialise Xerces-C");
  }
}

LoadedLibrary::XercesUse::~XercesUse() {
  const std::scoped_lock lock(xercesMutex);
  // The process may be ending for want of memory; what the library keeps goes with it.
  try {
    xercesc::XMLPlatformUtils::Terminate();
  } catch (...) {
  }
}

LoadedLibrary::LoadedLibrary(const std::filesystem::path& file)
    : handle_(openLibrary(file), ::dlclose) {
  auto* const getTypes = findExport<decltype(varn_plugin_get_types)>("varn_plugin_get_types");
  auto* const start = findExport<decltype(varn_plugin2_initialize)>("varn_plugin2_initialize");

  Context context;
  const bool started = callPlugin(context.settings(), [&] {
    std::vector<int> types;
    getTypes(&types);
    return std::ranges::find(types, plugin2::kPluginType) != types.end() && start(&context);
  });
  if (!started) {
    throw HostError("the plug-in " + base::escapeControls(file.native()) +
                    " does not start in this host");
  }
  manifest_ = context.manifest();
}

void* LoadedLibrary::findSymbol(const std::string& name) const {
  void* const symbol = ::dlsym(handle_.get(), name.c_str());
  if (symbol == nullptr) throw HostError("the plug-in does not export " + name);
  return symbol;
}

const Registration& LoadedLibrary::findRegistration(ServiceKind kind,
                                                    std::string_view datenart) const {
  for (const Registration& registration : manifest_.registrations) {
    if (registration.kind != kind) continue;
    if (datenart == registration.datenart || datenart == withoutYear(registration.datenart)) {
      return registration;
    }
  }
  throw HostError("the plug-in has registered no service of kind " +
                  std::to_string(static_cast<int>(kind)) + " for " + std::string(datenart));
}

}  // namespace varn::host
