// The image's load configuration. Its one job: DependentLoadFlags tells the
// loader to resolve the DLLs this program imports, and the DLLs those import,
// from the system folder only, so that a DLL put beside the program (which
// users keep in their download folder) is never loaded before WinMain runs.
// Systems that do not know the field (before Windows 10 1607) ignore it; there
// the DLLs that are not needed at start are delay-loaded after WinMain has
// restricted the search.
//
// The image's load-configuration directory points at the symbol
// _load_config_used, its size being the structure's first field. GNU ld 2.40
// does not set the directory: a step after the link does
// (cmake/pe_load_config.cmake).
// mingw-w64's headers still call the field Reserved1 (the word after
// CSDVersion); its offset is 0x36 in the 32-bit layout and 0x4E in the 64-bit
// one.
#include <windows.h>

#include <cstddef>

namespace {

constexpr WORD kSearchSystem32 = 0x0800;  // LOAD_LIBRARY_SEARCH_SYSTEM32

// The field's place in each layout, which the comment above relies on.
#ifdef _WIN64
static_assert(offsetof(IMAGE_LOAD_CONFIG_DIRECTORY, Reserved1) == 0x4E);
static_assert(sizeof(IMAGE_LOAD_CONFIG_DIRECTORY) == 112);
#else
static_assert(offsetof(IMAGE_LOAD_CONFIG_DIRECTORY, Reserved1) == 0x36);
static_assert(sizeof(IMAGE_LOAD_CONFIG_DIRECTORY) == 72);
#endif

}  // namespace

extern "C" {
// Everything else zero: no security cookie, no safe exception handler table,
// the system's defaults for the heap and critical sections.
extern const IMAGE_LOAD_CONFIG_DIRECTORY _load_config_used;
// constinit: the loader reads it before any of the program's code has run.
__attribute__((used)) constinit const IMAGE_LOAD_CONFIG_DIRECTORY _load_config_used = [] {
  IMAGE_LOAD_CONFIG_DIRECTORY config{};
  config.Size = sizeof config;
  config.Reserved1 = kSearchSystem32;  // DependentLoadFlags
  return config;
}();
}
