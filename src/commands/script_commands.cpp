#include "commands/script_commands.h"

#include <algorithm>
#include <exception>
#include <optional>

#include "commands/history_editor.h"
#include "commands/list_in_memory.h"
#include "core/errors.h"
#include "core/language.h"
#include "core/names.h"
#include "core/texts.h"
#include "list/entry_list.h"
#include "stores/list_file.h"

namespace kestrove {

std::wstring ScriptName(HistoryRow history) {
  const wchar_t* view_name = KindOf(history).view_name;
  return *view_name ? view_name : name::kFirstHistoryName;
}

std::wstring OnOneLine(std::wstring entry) {
  std::wstring line;
  line.reserve(entry.size());
  for (std::size_t i = 0; i < entry.size(); ++i) {
    if (entry[i] == L'\r' || entry[i] == L'\n') {
      if (entry[i] == L'\r' && i + 1 < entry.size() && entry[i + 1] == L'\n') ++i;
      line += L' ';
    } else {
      line += entry[i];
    }
  }
  return line;
}

namespace {

// The history into the list, as the window shows it after a reload.
class IntoList final : public EntrySink {
 public:
  explicit IntoList(EntryListView& list) : list_(list) {}
  void Clear() override { list_.Clear(); }
  void Append(const std::vector<std::wstring>& batch) override { list_.Append(batch); }

 private:
  EntryListView& list_;
};

wchar_t FoldAscii(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool ContainsIgnoringAsciiCase(const std::wstring& entry, const std::wstring& text) {
  return std::search(entry.begin(), entry.end(), text.begin(), text.end(),
                     [](wchar_t a, wchar_t b) { return FoldAscii(a) == FoldAscii(b); }) != entry.end();
}


std::wstring MessageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return ErrorBoxText(e.Message());
  }
}

class Run {
 public:
  Run(CommandEnvironment& env, ScriptConsole& console) : env_(env), console_(console) {}

  int Status() const { return status_; }

  // Read first: a history kept in a file keeps, as appended after the read,
  // every record its store has not seen. A read that stops part way does not
  // stop the clear.
  void Clear(HistoryRow history) {
    HistoryEditor editor = Editor(history);
    try {
      ListInMemory list;
      IntoList sink(list);
      editor.Read(sink);
    } catch (const Exception&) {
    }
    editor.ForgetAll();
    Report(history, editor.Write({}, true));
  }

  // Every entry containing `text` goes; nothing is written when none does.
  void Remove(HistoryRow history, const std::wstring& text) {
    HistoryEditor editor = Editor(history);
    WriteAfterRead(history, editor, [&](ListInMemory& list) -> std::optional<std::vector<std::wstring>> {
      std::vector<std::wstring> kept;
      std::vector<std::wstring> removed;
      for (std::wstring& entry : list.Items()) {
        (ContainsIgnoringAsciiCase(entry, text) ? removed : kept).push_back(std::move(entry));
      }
      if (removed.empty()) {
        console_.Out(ScriptName(history) + L": " + FormatText(text::kScriptNoEntryContains, text));
        return std::nullopt;
      }
      for (const std::wstring& entry : removed) editor.Forget(entry);
      return kept;
    });
  }

  void List(HistoryRow history) {
    HistoryEditor editor = Editor(history);
    ListInMemory list;
    if (!Read(history, editor, list)) return;
    for (const std::wstring& entry : list.Items()) console_.Out(OnOneLine(entry));
  }

  void Save(HistoryRow history, const std::wstring& file) {
    HistoryEditor editor = Editor(history);
    ListInMemory list;
    if (!Read(history, editor, list)) return;
    try {
      WriteListFile(env_.profiles, file, list.Items());
    } catch (const Exception& e) {
      Fail(history, ErrorBoxText(e.Message()));
      return;
    }
    console_.Out(ScriptName(history) + L": " + Localized(text::kStatusFileWritten));
  }

  void Open(HistoryRow history, const std::wstring& file) {
    const std::optional<TextBlock> entries = ReadListFileEntries(env_.profiles, file);
    if (!entries) {
      Fail(history, ErrorBoxText(FormatText(text::kScriptNotAListFile, file)));
      return;
    }
    HistoryEditor editor = Editor(history);
    WriteAfterRead(history, editor, [&](ListInMemory& list) -> std::optional<std::vector<std::wstring>> {
      editor.ForgetAll();
      ReplaceCleanedUp(list, *entries);
      return list.Items();
    });
  }

 private:
  HistoryEditor Editor(HistoryRow history) {
    return HistoryEditor(history, StoreContextOf(env_));
  }

  void Fail(HistoryRow history, const std::wstring& message) {
    console_.Error(ScriptName(history) + L": " + message);
    status_ = kScriptFailed;
  }

  // The history into `list`, cleaned up; false, with the error said, when it
  // cannot be read.
  bool Read(HistoryRow history, HistoryEditor& editor, ListInMemory& list) {
    try {
      IntoList sink(list);
      editor.Read(sink);
      CleanUpList(list);
      return true;
    } catch (const Exception& e) {
      Fail(history, ErrorBoxText(e.Message()));
      return false;
    }
  }

  // Reads, makes the list to write from what was read (nothing: no write),
  // writes it; once more when another program changed the history between
  // the read and the write.
  template <class MakeList>
  void WriteAfterRead(HistoryRow history, HistoryEditor& editor, MakeList make_list) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      ListInMemory list;
      if (!Read(history, editor, list)) return;
      const std::optional<std::vector<std::wstring>> entries = make_list(list);
      if (!entries) return;
      const HistoryEditor::WriteResult result = editor.Write(*entries, false);
      if (result.outcome != HistoryEditor::Outcome::ChangedElsewhere) {
        Report(history, result);
        return;
      }
    }
    Fail(history, ErrorBoxText(Localized(text::kScriptChangedTwice)));
  }

  void Report(HistoryRow history, const HistoryEditor::WriteResult& result) {
    switch (result.outcome) {
      case HistoryEditor::Outcome::Written:
        console_.Out(ScriptName(history) + L": " + Localized(*KindOf(history).written_status));
        return;
      case HistoryEditor::Outcome::TooManyEntries:
        Fail(history, Localized(text::kStatusTooManyEntries));
        return;
      case HistoryEditor::Outcome::ChangedElsewhere:
        Fail(history, ErrorBoxText(Localized(text::kScriptChangedTwice)));
        return;
      case HistoryEditor::Outcome::Error:
        Fail(history, MessageOf(result.error));
        return;
    }
  }

  CommandEnvironment& env_;
  ScriptConsole& console_;
  int status_ = kScriptDone;
};

}  // namespace

int RunScriptCommand(const ScriptCommand& command, CommandEnvironment& env, ScriptConsole& console) {
  Run run(env, console);
  for (const HistoryRow history : command.histories) {
    switch (command.verb) {
      case ScriptCommand::Verb::Clear:
        run.Clear(history);
        break;
      case ScriptCommand::Verb::Remove:
        run.Remove(history, command.text);
        break;
      case ScriptCommand::Verb::List:
        run.List(history);
        break;
      case ScriptCommand::Verb::Save:
        run.Save(history, command.file);
        break;
      case ScriptCommand::Verb::Open:
        run.Open(history, command.file);
        break;
    }
  }
  return run.Status();
}

}  // namespace kestrove
