// One owner for every kind of handle the program holds. A kind is one line
// that names its type and the function that closes it; every owner then moves,
// resets and releases the same way. Move-only; a null value is never closed.
#pragma once

#include <windows.h>
#include <ole2.h>

#include <type_traits>
#include <utility>

namespace kestrove::win {

template <class T, auto Close>
class UniqueHandle {
 public:
  UniqueHandle() = default;
  // Takes over a handle the caller owns.
  explicit UniqueHandle(T value) noexcept : value_(value) {}
  UniqueHandle(UniqueHandle&& other) noexcept : value_(other.release()) {}
  // Safe for self-move: the value is released before it is taken back.
  UniqueHandle& operator=(UniqueHandle&& other) noexcept {
    reset(other.release());
    return *this;
  }
  UniqueHandle(const UniqueHandle&) = delete;
  UniqueHandle& operator=(const UniqueHandle&) = delete;
  ~UniqueHandle() { reset(); }

  T get() const noexcept { return value_; }
  explicit operator bool() const noexcept { return value_ != T{}; }
  // For interface pointers.
  T operator->() const noexcept { return value_; }
  // A template, so that an untyped handle (HANDLE, a void pointer) has none.
  template <class U = T>
  std::remove_pointer_t<U>& operator*() const noexcept {
    return *value_;
  }

  // Closes the held handle and holds `value` instead.
  void reset(T value = T{}) noexcept {
    if (T old = std::exchange(value_, value)) Close(old);
  }
  // Gives up ownership without closing.
  [[nodiscard]] T release() noexcept { return std::exchange(value_, T{}); }
  // For an out-parameter: the held handle is closed first.
  T* put() noexcept {
    reset();
    return &value_;
  }
  void** put_void() noexcept { return reinterpret_cast<void**>(put()); }
  // For an in/out parameter: the callee may close the handle and store
  // another, which this owner then holds.
  T* in_out() noexcept { return &value_; }

 private:
  T value_{};
};

// The close functions, as functions of our own: the address of a function
// imported from a DLL is not a constant the template can take.
namespace close {
inline void Key(HKEY key) { RegCloseKey(key); }
inline void Kernel(HANDLE handle) { CloseHandle(handle); }
inline void Font(HFONT font) { DeleteObject(font); }
inline void Icon(HICON icon) { DestroyIcon(icon); }
inline void Menu(HMENU menu) { DestroyMenu(menu); }
inline void Accelerators(HACCEL table) { DestroyAcceleratorTable(table); }
inline void String(BSTR text) { SysFreeString(text); }
template <class I>
void Release(I* pointer) {
  pointer->Release();
}
}  // namespace close

// A kernel object: a file, say. Null, never INVALID_HANDLE_VALUE, when there is none.
using UniqueKernelHandle = UniqueHandle<HANDLE, &close::Kernel>;
// Predefined root keys (HKEY_CURRENT_USER, ...) are never held here.
using UniqueHkey = UniqueHandle<HKEY, &close::Key>;
// A window must not use a font after its owner is gone.
using UniqueFont = UniqueHandle<HFONT, &close::Font>;
// An icon made by LoadImage without LR_SHARED; shared icons need no owner.
using UniqueIcon = UniqueHandle<HICON, &close::Icon>;
// A menu until a window takes it over (release): a window destroys its own menu bar.
using UniqueMenu = UniqueHandle<HMENU, &close::Menu>;
// A table of shortcut keys made by CreateAcceleratorTable.
using UniqueAccelerators = UniqueHandle<HACCEL, &close::Accelerators>;
// The UTF-16 string that automation speaks.
using Bstr = UniqueHandle<BSTR, &close::String>;
// One COM interface reference; taking one over does not AddRef.
template <class Interface>
using ComPtr = UniqueHandle<Interface*, &close::Release<Interface>>;

}  // namespace kestrove::win
