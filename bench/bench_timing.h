// Timing helpers shared by the bench programs: a monotonic clock, the median
// and spread of repeated runs, and the test data (history entries of about 40
// bytes).
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

inline double Seconds() {
  static const double frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart);
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / frequency;
}

template <typename Action>
double Time(Action&& action) {
  const double start = Seconds();
  action();
  return Seconds() - start;
}

// The middle value; for an even count the mean of the two middle ones.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The value at fraction p (0 to 1) of the sorted values, interpolated between
// neighbours: p = 0.25 gives the lower quartile, 0.5 the median.
inline double Quantile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const double position = p * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(position);
  if (below + 1 >= values.size()) return values.back();
  const double weight = position - static_cast<double>(below);
  return values[below] + (values[below + 1] - values[below]) * weight;
}

// Median, quartiles and range of a set of values (ratios of paired runs).
struct Spread {
  explicit Spread(const std::vector<double>& values)
      : median(Quantile(values, 0.5)),
        lower_quartile(Quantile(values, 0.25)),
        upper_quartile(Quantile(values, 0.75)),
        min(Quantile(values, 0)),
        max(Quantile(values, 1)) {}
  double median, lower_quartile, upper_quartile, min, max;
};

// The i-th history entry (i from 1): an address of 41 bytes, all different.
inline std::string Entry(std::size_t i) {
  char text[64];
  std::snprintf(text, sizeof text, "http://www%02zu.example.co.jp/p/%07zu.html", i % 100, i);
  return text;
}

inline std::vector<std::string> Entries(std::size_t count) {
  std::vector<std::string> entries;
  entries.reserve(count);
  for (std::size_t i = 1; i <= count; ++i) entries.push_back(Entry(i));
  return entries;
}

}  // namespace bench
