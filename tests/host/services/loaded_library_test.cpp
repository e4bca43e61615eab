#include "services/loaded_library.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <link.h>
#include <unistd.h>
#include <xercesc/util/OutOfMemoryException.hpp>

#include "services/host_error.h"
#include "support/failing_new.h"
#include "support/temp_directory.h"

namespace varn::host {
namespace {

TEST(CallPlugin, TakesTheParserLibrarysLackOfMemoryForOneAndAnyOtherFailureForThePlugins) {
  EXPECT_THROW(callPlugin({}, [] { throw xercesc::OutOfMemoryException(); }), std::bad_alloc);
  EXPECT_THROW(callPlugin({}, [] { throw std::bad_alloc(); }), std::bad_alloc);
  EXPECT_THROW(callPlugin({}, [] { throw 1; }), PluginFailure);
  EXPECT_THROW(callPlugin({}, [] { throw std::runtime_error("x"); }), PluginFailure);
}

std::size_t openDescriptors() {
  // The iterator's own is counted each time alike.
  return static_cast<std::size_t>(
      std::distance(std::filesystem::directory_iterator("/proc/self/fd"), {}));
}

// Whichever allocation fails while a file is tried as the plug-in, its descriptor is closed: a host
// that tries again would otherwise run out of them.
TEST(LoadedLibrary, LeavesNoDescriptorOpenWhereMemoryRunsOutWhileItLoads) {
  const test_support::TempDirectory directory;
  const std::string notALibrary = directory.write("plugin.so", "no library");
  const std::size_t before = openDescriptors();
  for (long number = 0;; ++number) {
    bool reachedTheEnd = false;
    try {
      test_support::failingAllocation(number, [&] {
        try {
          const LoadedLibrary library(notALibrary);
          ADD_FAILURE() << number << ": loaded";
        } catch (const HostError&) {
          reachedTheEnd = test_support::failing_new::left >= 0;
        }
      });
    } catch (const std::bad_alloc&) {
      // As it may be.
    }
    EXPECT_EQ(openDescriptors(), before) << number;
    if (reachedTheEnd) break;
    ASSERT_LT(number, 10000);
  }
}

/// A library of this machine's kind that asks for `span` bytes of addresses: one load segment,
/// which holds the headers and an empty dynamic section.
std::string libraryOfSpan(std::uint64_t span) {
  ElfW(Ehdr) header{};
  std::ifstream("/proc/self/exe", std::ios::binary)
      .read(reinterpret_cast<char*>(&header), sizeof header);
  header.e_type = ET_DYN;
  header.e_entry = header.e_shoff = 0;
  header.e_shnum = header.e_shstrndx = 0;
  header.e_phoff = sizeof header;
  header.e_phnum = 2;
  const std::uint64_t dynamic = sizeof header + 2 * sizeof(ElfW(Phdr));
  const ElfW(Phdr) segments[] = {{.p_type = PT_LOAD,
                                  .p_flags = PF_R,
                                  .p_filesz = dynamic + sizeof(ElfW(Dyn)),
                                  .p_memsz = span,
                                  .p_align = static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE))},
                                 {.p_type = PT_DYNAMIC,
                                  .p_flags = PF_R,
                                  .p_offset = dynamic,
                                  .p_vaddr = dynamic,
                                  .p_paddr = dynamic,
                                  .p_filesz = sizeof(ElfW(Dyn)),
                                  .p_memsz = sizeof(ElfW(Dyn)),
                                  .p_align = 8}};
  const ElfW(Dyn) end{};
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  bytes.append(reinterpret_cast<const char*>(segments), sizeof segments);
  bytes.append(reinterpret_cast<const char*>(&end), sizeof end);
  return bytes;
}

// A library that asks for more addresses than any memory could give is malformed: the loader's
// words for it stand, and no lack of memory is said.
TEST(LoadedLibrary, TakesASpanThatNoMemoryCouldHoldForTheFilesFault) {
  const test_support::TempDirectory directory;
  const std::string huge = directory.write("plugin.so", libraryOfSpan(std::uint64_t{1} << 62));
  EXPECT_THAT([&] { const LoadedLibrary library(huge); },
              ::testing::ThrowsMessage<HostError>(
                  ::testing::HasSubstr(": failed to map segment from shared object")));
}

/// The library that needs a function that no library has, with `name` for that function's name.
std::string libraryMissing(const std::string& name) {
  std::ifstream file(TOBRIX_UNDEFINED_SYMBOL_LIBRARY, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(file), {}};
  const std::string placeholder = "placeholderForTheNameOfAFunctionThatNoLibraryHas";
  std::string written = name;
  written.resize(placeholder.size(), '\0');
  std::size_t replaced = 0;
  for (std::size_t at = bytes.find(placeholder); at != std::string::npos;
       at = bytes.find(placeholder, at)) {
    bytes.replace(at, placeholder.size(), written);
    ++replaced;
  }
  EXPECT_GT(replaced, 0U) << "the placeholder is not in " << TOBRIX_UNDEFINED_SYMBOL_LIBRARY;
  return bytes;
}

// The name of a missing symbol is the library's to choose: whichever of the loader's words for a
// lack of memory it ends with, the library is one that cannot be loaded, and the loader's words say
// why.
TEST(LoadedLibrary, TakesAMissingSymbolForTheLibrarysFaultWhateverItsName) {
  const test_support::TempDirectory directory;
  for (const std::string name :
       {"notThere", "x: out of memory", "out of memory", "x: Cannot allocate memory",
        "x: cannot create scope list", "f, version x: cannot allocate name record"}) {
    const std::string library = directory.write("plugin.so", libraryMissing(name));
    EXPECT_THAT(
        [&] { const LoadedLibrary loaded(library); },
        ::testing::ThrowsMessage<HostError>(::testing::EndsWith(": undefined symbol: " + name)))
        << name;
  }
}

}  // namespace
}  // namespace varn::host
