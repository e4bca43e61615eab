// Preloaded into a command, makes its allocations fail from a chosen one on, once and for good, as
// where memory has run out. Of the environment:
//   VARN_FAIL_ALLOCATION  the number of allocations that still succeed, counted from 0;
//   VARN_FAIL_FROM        where set, only allocations that a library whose file name holds it
//                         makes are counted (those of the others succeed until the first fails);
//                         the Unicode library's through the hooks that the program gave it too;
//   VARN_FAIL_ONCE        where set, only that one fails, as where a large allocation does not fit;
//   VARN_COUNT_TO         where set, a file that takes the number counted, at the end.
// Without VARN_FAIL_ALLOCATION nothing fails. The PDF library allocates through the functions that
// its caller gives it: what those allocate for it counts as the library's own. `operator new` is
// replaced too, so that what a library allocates through it counts as that library's.

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <new>
#include <utility>

#include <dlfcn.h>
#include <unicode/uclean.h>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
}

namespace {

std::atomic<long> counted{0};
std::atomic<bool> ranOut{false};

/// Where a library that allocates through its caller's functions called them, while they run.
thread_local const void* onBehalfOf __attribute__((tls_model("initial-exec"))) = nullptr;

/// What was found for the places that called last: asking the loader for each allocation is slow.
/// A library stays where it was loaded while it can call.
struct Place {
  const void* caller;
  bool counted;
};
thread_local Place found[256] __attribute__((tls_model("initial-exec")));

bool isCounted(const void* caller) {
  if (onBehalfOf != nullptr) caller = onBehalfOf;
  const char* const from = std::getenv("VARN_FAIL_FROM");
  if (from == nullptr) return true;
  Place& place = found[(reinterpret_cast<std::uintptr_t>(caller) >> 2) % std::size(found)];
  if (place.caller != caller) {
    Dl_info info{};
    place = {caller, ::dladdr(caller, &info) != 0 && info.dli_fname != nullptr &&
                         std::strstr(info.dli_fname, from) != nullptr};
  }
  return place.counted;
}

/// Whether this allocation fails.
bool fails(const void* caller) {
  if (ranOut.load(std::memory_order_relaxed)) return true;
  const char* const allowed = std::getenv("VARN_FAIL_ALLOCATION");
  if (allowed == nullptr && std::getenv("VARN_COUNT_TO") == nullptr) return false;
  if (!isCounted(caller)) return false;
  const long number = counted.fetch_add(1);
  if (allowed == nullptr || number < std::atol(allowed)) return false;
  if (number > std::atol(allowed)) return false;
  if (std::getenv("VARN_FAIL_ONCE") == nullptr) ranOut = true;
  return true;
}

void* refused() {
  errno = ENOMEM;
  return nullptr;
}

/// For the allocation that a hook of the program's makes for the Unicode library, the verdict that
/// was reached for the library: the hook is no caller of its own.
enum class Verdict { kNone, kFails, kSucceeds };
thread_local Verdict decided = Verdict::kNone;

/// Whether this allocation fails: as was decided for the library, where a hook makes it for it.
bool failsHere(const void* caller) {
  const Verdict verdict = std::exchange(decided, Verdict::kNone);
  return verdict == Verdict::kNone ? fails(caller) : verdict == Verdict::kFails;
}

UMemAllocFn* programAllocate = nullptr;
UMemReallocFn* programReallocate = nullptr;

void* U_CALLCONV allocateForLibrary(const void* context, std::size_t size) {
  decided = fails(__builtin_return_address(0)) ? Verdict::kFails : Verdict::kSucceeds;
  void* const block = programAllocate(context, size);
  decided = Verdict::kNone;
  return block;
}

void* U_CALLCONV reallocateForLibrary(const void* context, void* memory, std::size_t size) {
  decided = fails(__builtin_return_address(0)) ? Verdict::kFails : Verdict::kSucceeds;
  void* const block = programReallocate(context, memory, size);
  decided = Verdict::kNone;
  return block;
}

#define TOBRIX_SPELLED(name) #name
#define TOBRIX_NAME_OF(name) TOBRIX_SPELLED(name)

struct Count {
  ~Count() {
    const char* const file = std::getenv("VARN_COUNT_TO");
    if (file == nullptr) return;
    if (std::FILE* const out = std::fopen(file, "w")) {
      std::fprintf(out, "%ld\n", counted.load());
      std::fclose(out);
    }
  }
} const kCount;

using Allocate = void* (*)(unsigned size);
using Release = void (*)(void* memory);
using NewPdf = void* (*)(void* onError, Allocate, Release, unsigned poolSize, void* data);

/// What the PDF library's caller gave it to allocate with; all of its documents have one.
std::atomic<Allocate> givenAllocate{nullptr};

void* allocateForPdfLibrary(unsigned size) {
  onBehalfOf = __builtin_return_address(0);
  void* const memory = givenAllocate.load()(size);
  onBehalfOf = nullptr;
  return memory;
}

/// What `operator new` gives where `caller` calls it, aligned as malloc aligns where `alignment`
/// is 0; null where it fails.
void* newBlock(std::size_t size, std::size_t alignment, const void* caller) {
  if (failsHere(caller)) return refused();
  return alignment == 0 ? __libc_malloc(size) : __libc_memalign(alignment, size);
}

void* newOrThrow(std::size_t size, std::size_t alignment, const void* caller) {
  void* const memory = newBlock(size, alignment, caller);
  if (memory == nullptr) throw std::bad_alloc();
  return memory;
}

}  // namespace

// The library's own function, which its header names with the library's version.
U_CAPI void U_EXPORT2 u_setMemoryFunctions(const void* context, UMemAllocFn* allocate,
                                           UMemReallocFn* reallocate, UMemFreeFn* release,
                                           UErrorCode* status) {
  using Set = decltype(&u_setMemoryFunctions);
  auto* const set = reinterpret_cast<Set>(::dlsym(RTLD_NEXT, TOBRIX_NAME_OF(u_setMemoryFunctions)));
  programAllocate = allocate;
  programReallocate = reallocate;
  set(context, allocateForLibrary, reallocateForLibrary, release, status);
}

// What the preload stands in for is seen by the loader, whether or not a header declares it.
#pragma GCC visibility push(default)

extern "C" {

void* HPDF_NewEx(void* onError, Allocate allocate, Release release, unsigned poolSize, void* data) {
  static const auto next = reinterpret_cast<NewPdf>(::dlsym(RTLD_NEXT, "HPDF_NewEx"));
  if (allocate != nullptr) {
    givenAllocate = allocate;
    allocate = allocateForPdfLibrary;
  }
  return next(onError, allocate, release, poolSize, data);
}

void* malloc(std::size_t size) {
  return failsHere(__builtin_return_address(0)) ? refused() : __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) {
  return failsHere(__builtin_return_address(0)) ? refused() : __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) {
  return failsHere(__builtin_return_address(0)) ? refused() : __libc_realloc(memory, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return failsHere(__builtin_return_address(0)) ? refused() : __libc_memalign(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) {
  return failsHere(__builtin_return_address(0)) ? refused() : __libc_memalign(alignment, size);
}

int posix_memalign(void** memory, std::size_t alignment, std::size_t size) {
  if (failsHere(__builtin_return_address(0))) return ENOMEM;
  *memory = __libc_memalign(alignment, size);
  return *memory != nullptr ? 0 : ENOMEM;
}

}  // extern "C"

// Each throws where the allocation fails, as the C++ library's does where no handler is set; what
// they allocate the C library's `free` releases, as the C++ library's `operator delete` does.
void* operator new(std::size_t size) {
  return newOrThrow(size, 0, __builtin_return_address(0));
}

void* operator new[](std::size_t size) {
  return newOrThrow(size, 0, __builtin_return_address(0));
}

void* operator new(std::size_t size, std::align_val_t alignment) {
  return newOrThrow(size, static_cast<std::size_t>(alignment), __builtin_return_address(0));
}

void* operator new[](std::size_t size, std::align_val_t alignment) {
  return newOrThrow(size, static_cast<std::size_t>(alignment), __builtin_return_address(0));
}

void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  return newBlock(size, 0, __builtin_return_address(0));
}

void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
  return newBlock(size, 0, __builtin_return_address(0));
}

#pragma GCC visibility pop
