// kestro.exe's load configuration, read from the built file beside this test
// program: the loader takes DependentLoadFlags from it to resolve the
// program's DLLs. Wine ignores the field, so no run of the program shows it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

std::string KestroExePath() {
  char path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string self(path, n);
  return self.substr(0, self.find_last_of('\\') + 1) + "kestro.exe";
}

// A structure at a file offset; nothing when the file is too short.
template <typename T>
std::optional<T> At(const std::string& image, std::size_t offset) {
  if (offset > image.size() || image.size() - offset < sizeof(T)) return std::nullopt;
  T value;
  std::memcpy(&value, image.data() + offset, sizeof value);
  return value;
}

// The file offset of an address relative to the image, through the section
// that holds it.
std::optional<std::size_t> FileOffset(const std::string& image, std::size_t sections, WORD count, DWORD rva) {
  for (WORD i = 0; i < count; ++i) {
    const auto section = At<IMAGE_SECTION_HEADER>(image, sections + i * sizeof(IMAGE_SECTION_HEADER));
    if (!section) return std::nullopt;
    const DWORD size = std::max(section->Misc.VirtualSize, section->SizeOfRawData);
    if (rva >= section->VirtualAddress && rva < section->VirtualAddress + size) {
      return section->PointerToRawData + (rva - section->VirtualAddress);
    }
  }
  return std::nullopt;
}

// This test program and kestro.exe are built alike: the headers of the
// architecture this test runs on (IMAGE_NT_HEADERS and the load configuration
// are the 64-bit layouts in a 64-bit build, the 32-bit ones in a 32-bit build).
#ifdef _WIN64
constexpr WORD kMachine = IMAGE_FILE_MACHINE_AMD64;
#else
constexpr WORD kMachine = IMAGE_FILE_MACHINE_I386;
#endif

TEST(LoadConfigTest, DependentDllsComeFromTheSystemFolderOnly) {
  std::ifstream file(KestroExePath(), std::ios::binary);
  ASSERT_TRUE(file) << KestroExePath();
  const std::string image((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());

  const auto dos = At<IMAGE_DOS_HEADER>(image, 0);
  ASSERT_TRUE(dos && dos->e_magic == IMAGE_DOS_SIGNATURE);
  const auto nt = At<IMAGE_NT_HEADERS>(image, static_cast<std::size_t>(dos->e_lfanew));
  ASSERT_TRUE(nt && nt->Signature == IMAGE_NT_SIGNATURE);
  ASSERT_EQ(nt->FileHeader.Machine, kMachine);
  ASSERT_EQ(nt->OptionalHeader.Magic, IMAGE_NT_OPTIONAL_HDR_MAGIC);
  const IMAGE_DATA_DIRECTORY directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_LOAD_CONFIG];
  ASSERT_NE(directory.VirtualAddress, 0u) << "no load-configuration directory";
  EXPECT_EQ(directory.Size, sizeof(IMAGE_LOAD_CONFIG_DIRECTORY));

  const std::size_t sections = static_cast<std::size_t>(dos->e_lfanew) + offsetof(IMAGE_NT_HEADERS, OptionalHeader) +
                               nt->FileHeader.SizeOfOptionalHeader;
  const auto offset = FileOffset(image, sections, nt->FileHeader.NumberOfSections, directory.VirtualAddress);
  ASSERT_TRUE(offset) << "the directory points outside every section";
  const auto config = At<IMAGE_LOAD_CONFIG_DIRECTORY>(image, *offset);
  ASSERT_TRUE(config);
  EXPECT_EQ(config->Size, sizeof(IMAGE_LOAD_CONFIG_DIRECTORY));
  // mingw-w64's headers call DependentLoadFlags Reserved1.
  EXPECT_EQ(config->Reserved1, LOAD_LIBRARY_SEARCH_SYSTEM32);
}

}  // namespace
