// COM for the calling thread as a single-threaded apartment, initialised only
// when something first asks for it, so that a run that never needs COM never
// loads it; uninitialised when the owner goes, if an initialisation counted.
// The owner must outlive every COM object made on the thread.
#pragma once

#include <windows.h>
#include <ole2.h>

namespace kestrove::win {

class ComOnDemand {
 public:
  ComOnDemand() = default;
  ComOnDemand(const ComOnDemand&) = delete;
  ComOnDemand& operator=(const ComOnDemand&) = delete;
  ~ComOnDemand() {
    if (initialised_) CoUninitialize();
  }

  // The first call initialises COM (CoInitialize) and answers what that
  // answered; S_OK and S_FALSE both count, and once one has, later calls
  // answer S_OK at once. After a failure the next call tries again.
  HRESULT Ensure() {
    if (initialised_) return S_OK;
    const HRESULT result = CoInitialize(nullptr);
    initialised_ = SUCCEEDED(result);
    return result;
  }

 private:
  bool initialised_ = false;
};

}  // namespace kestrove::win
