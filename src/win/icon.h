// Move-only owner of an HICON made by LoadImage without LR_SHARED (or
// CreateIcon...): DestroyIcon when released. Shared icons (LoadIcon) need no
// owner.
#pragma once

#include <windows.h>

#include <utility>

namespace kestrove::win {

class Icon {
 public:
  Icon() = default;
  explicit Icon(HICON icon) : icon_(icon) {}
  Icon(Icon&& other) noexcept : icon_(std::exchange(other.icon_, nullptr)) {}
  Icon& operator=(Icon&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.icon_, nullptr));
    return *this;
  }
  Icon(const Icon&) = delete;
  Icon& operator=(const Icon&) = delete;
  ~Icon() { Reset(); }

  HICON Get() const { return icon_; }
  void Reset(HICON icon = nullptr) {
    if (icon_) DestroyIcon(icon_);
    icon_ = icon;
  }

 private:
  HICON icon_ = nullptr;
};

}  // namespace kestrove::win
