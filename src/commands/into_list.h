// A history on its way into the list, as the window shows it after a reload.
#pragma once

#include <string>
#include <vector>

#include "list/url_list_view.h"
#include "stores/entry_sink.h"

namespace kestrove {

class IntoList final : public EntrySink {
 public:
  explicit IntoList(UrlListView& list) : list_(list) {}
  void Clear() override { list_.Clear(); }
  void Append(const std::vector<std::wstring>& batch) override { list_.Append(batch); }

 private:
  UrlListView& list_;
};

}  // namespace kestrove
