// Points the programmatic identifier "InternetExplorer.Application" at another
// class, or removes it, for the life of one object, and puts back what was
// there. Wine 8's HKEY_CLASSES_ROOT shows only the machine's classes (a
// per-user key under HKCU\Software\Classes does not override them), so the
// entry is changed where HKEY_CLASSES_ROOT finds it, after a copy of it is
// saved under HKCU\Software\Kestrove tests. A copy left by a run that died is
// put back first.
#pragma once

#include <string>

namespace kestrove::test {

// One at a time: a second one made while the first lives would be undone by
// the first one's destructor.
class ProgIdRedirect {
 public:
  // class_id: "{...}" to point the identifier at; empty to remove it.
  explicit ProgIdRedirect(const std::wstring& class_id);
  ProgIdRedirect(const ProgIdRedirect&) = delete;
  ProgIdRedirect& operator=(const ProgIdRedirect&) = delete;
  ~ProgIdRedirect();
};

// Puts back a copy saved by a run that did not finish; nothing when none is there.
void RestoreSavedProgId();

}  // namespace kestrove::test
