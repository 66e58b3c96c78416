// The resources linked into kestro.exe: the application manifest (common
// controls 6) and the version information. Read from the built program, which
// lies beside this test program.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the resources of the neighbouring program without running it. Both tests build its path
// from this process's own path. One maps the program as data, looks for the common controls
// version in its manifest text, then has Windows build an activation context from the same
// manifest. The other copies the version block into a buffer and compares its fixed numbers and,
// through the string lookup, its texts.
std::string KestroExePath() {
  char path[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string self(path, n);
  // The cut keeps the final backslash, so "C:\out\tests.exe" becomes "C:\out\kestro.exe". Without
  // a backslash, npos + 1 wraps to 0 and the bare file name remains.
  return self.substr(0, self.find_last_of('\\') + 1) + "kestro.exe";
}

// The version information's string value `name` in the block of the first
// language it lists; empty when missing.
std::string VersionString(const std::vector<BYTE>& info, const char* name) {
  struct Translation {
    WORD language;
    WORD code_page;
  }* translations = nullptr;
  // VerQueryValueA hands out pointers into `info` rather than copies, so the buffer must outlive
  // them; the returned std::string is a copy.
  UINT size = 0;
  if (!VerQueryValueA(info.data(), "\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &size) ||
      size < sizeof(Translation)) {
    return {};
  }
  // The fixed part takes 25 characters, which leaves room for a name of up to 38 and the
  // terminating zero.
  char query[64];
  // The block is named by eight hex digits, language first: 0x0411 with code page 0x04B0 gives
  // "\StringFileInfo\041104b0\" and then the name.
  wsprintfA(query, "\\StringFileInfo\\%04x%04x\\%s", translations->language, translations->code_page, name);
  char* value = nullptr;
  if (!VerQueryValueA(info.data(), query, reinterpret_cast<void**>(&value), &size) || !value) return {};
  return value;
}

TEST(ResourcesTest, ManifestAsksForCommonControlsSix) {
  const std::string exe = KestroExePath();
  // Mapped as data, the program runs no code and its imports are not loaded, yet the resource
  // functions accept the handle.
  HMODULE module = LoadLibraryExA(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(module, nullptr) << exe;
  HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));  // RT_MANIFEST, id 1
  ASSERT_NE(resource, nullptr) << "no manifest with the identifier the loader reads";
  const auto* data = static_cast<const char*>(LockResource(LoadResource(module, resource)));
  // The text is copied by its size, as resource data has no terminating zero, and before
  // FreeLibrary unmaps the memory `data` points to.
  const std::string manifest(data, SizeofResource(module, resource));
  FreeLibrary(module);
  EXPECT_NE(manifest.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""), std::string::npos)
      << manifest;

  // The loader accepts it: an activation context made from it redirects
  // comctl32.dll to the side-by-side assembly.
  ACTCTXA context{};
  context.cbSize = sizeof context;
  // Without this flag lpResourceName would be ignored.
  context.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
  context.lpSource = exe.c_str();
  context.lpResourceName = MAKEINTRESOURCEA(1);
  HANDLE activation = CreateActCtxA(&context);
  ASSERT_NE(activation, INVALID_HANDLE_VALUE) << "error " << GetLastError();
  ULONG_PTR cookie = 0;
  // The lookup below searches the active context of this thread, so the new one has to be
  // activated first.
  ASSERT_TRUE(ActivateActCtx(activation, &cookie));
  ACTCTX_SECTION_KEYED_DATA redirection{};
  redirection.cbSize = sizeof redirection;
  const BOOL found = FindActCtxSectionStringA(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                              "comctl32.dll", &redirection);
  // Saved before the clean-up calls, which could overwrite the thread's last error.
  const DWORD error = GetLastError();
  DeactivateActCtx(0, cookie);
  ReleaseActCtx(activation);
  EXPECT_TRUE(found) << "comctl32.dll is not redirected (error " << error << ")";
}

TEST(ResourcesTest, VersionInformationNamesKestrove14) {
  const std::string exe = KestroExePath();
  DWORD ignored = 0;
  // The size is 0 when the file or its version resource cannot be read, which leaves the vector
  // empty.
  std::vector<BYTE> info(GetFileVersionInfoSizeA(exe.c_str(), &ignored));
  ASSERT_FALSE(info.empty()) << exe << ": no version information";
  ASSERT_TRUE(GetFileVersionInfoA(exe.c_str(), 0, static_cast<DWORD>(info.size()), info.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT size = 0;
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\", reinterpret_cast<void**>(&fixed), &size));
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // MAKELONG takes the low word first, so (4, 1) is 0x00010004: major 1 in the high word, minor 4
  // in the low one.
  EXPECT_EQ(fixed->dwFileVersionMS, MAKELONG(4, 1));
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, MAKELONG(4, 1));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  EXPECT_EQ(VersionString(info, "ProductName"), "Kestrove");
  EXPECT_EQ(VersionString(info, "ProductVersion"), "1.4");
  EXPECT_EQ(VersionString(info, "FileVersion"), "1.4");
  EXPECT_EQ(VersionString(info, "OriginalFilename"), "kestro.exe");
}

}  // namespace
