// Where the program's registry keys are: each at the path core/names.h gives
// it, unless moved. Tests move keys to scratch places.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace kestrove {

struct KeyPlaces {
  // Path as named -> path used instead.
  std::map<std::wstring, std::wstring, std::less<>> moved;

  std::wstring operator()(std::wstring_view path) const {
    const auto found = moved.find(path);
    return found != moved.end() ? found->second : std::wstring(path);
  }
};

}  // namespace kestrove
