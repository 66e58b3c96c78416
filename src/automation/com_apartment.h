// COM for the calling thread as a single-threaded apartment, for the lifetime
// of one object: CoInitialize in the constructor, CoUninitialize in the
// destructor when the initialisation counted (S_OK and S_FALSE both do).
#pragma once

#include <windows.h>
#include <ole2.h>

namespace kestrove::win {

class ComApartment {
 public:
  ComApartment() : result_(CoInitialize(nullptr)) {}
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }

  // What CoInitialize answered.
  HRESULT result() const { return result_; }

 private:
  HRESULT result_;
};

}  // namespace kestrove::win
