// The help pages beside the program name every command, button and question
// the window has, each in the page's language and exactly as the window shows
// it (a menu item without its access key, a question's two lines as one).
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/texts.h"
#include "stores/history_kinds.h"
#include "iconv_text.h"

namespace kestrove {
namespace {

// The docs folder of the source tree this test was compiled from.
std::filesystem::path DocsFolder() {
  return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "docs";
}

// Every run of blanks and line breaks as one blank: a browser shows a line
// break inside a paragraph as one.
std::string OneBlankEach(const std::string& text) {
  std::string joined;
  for (const char c : text) {
    const bool blank = c == ' ' || c == '\t' || c == '\r' || c == '\n';
    if (!blank) {
      joined.push_back(c);
    } else if (joined.empty() || joined.back() != ' ') {
      joined.push_back(' ');
    }
  }
  return joined;
}

std::string ReadPage(const char* name) {
  std::ifstream in(DocsFolder() / name, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return OneBlankEach(bytes.str());
}

// `size` bytes at `text` in the encoding `from`, as UTF-8.
std::string Utf8(const void* text, std::size_t size, const char* from) {
  return test::Convert(text, size, from, "UTF-8");
}

// A text as a page shows it: without a menu's access key ("(&F)" in
// Japanese, "&" in English) or a check box's leading blank, a question's
// line break read as the page joins its lines.
std::string AsOnThePage(std::string text, bool japanese) {
  if (japanese) {
    const std::size_t key = text.find("(&");
    // The key is the last of the caption, or comes just before a "...".
    if (key != std::string::npos && (key + 4 == text.size() || text.compare(key + 4, std::string::npos, "...") == 0)) {
      text.erase(key, 4);
    }
  } else {
    std::erase(text, '&');
  }
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  for (std::size_t at; (at = text.find('\r')) != std::string::npos;) text.replace(at, 1, japanese ? "" : " ");
  return text;
}

// The texts every page names besides each history's own (the kinds table's
// menu item, caption suffix and option box).
const text::Text* const kNamedOnThePages[] = {
    &text::kMenuFile, &text::kMenuOpen, &text::kMenuSave, &text::kMenuReload, &text::kMenuWrite,
    &text::kMenuExit, &text::kMenuEdit, &text::kMenuAdd, &text::kMenuDelete, &text::kMenuClear,
    &text::kMenuView, &text::kMenuHelp, &text::kMenuAbout,
    &text::kMenuHelpPage, &text::kButtonWrite, &text::kButtonReload, &text::kButtonDelete, &text::kButtonAdd,
    &text::kButtonClear, &text::kCloseQuestion, &text::kCloseQuestionCaption,
    &text::kSwitchQuestion, &text::kSwitchQuestionCaption, &text::kOverwriteQuestion,
    &text::kOverwriteQuestionCaption, &text::kHelpMissing, &text::kStatusNothingSelected,
    &text::kStatusTooManyEntries, &text::kStatusWrittenExplorerOpen,
    &text::kMenuUndo, &text::kStatusUndone, &text::kGroupEntries, &text::kGroupHistory, &text::kButtonDeleteEntry,
    &text::kButtonAddEntry, &text::kButtonClearEntries, &text::kButtonWriteHistory, &text::kButtonReloadHistory,
    &text::kMenuAddEntry, &text::kMenuDeleteEntry, &text::kMenuClearEntries, &text::kStatusNoEntrySelected,
    &text::kStatusAllEntriesCleared, &text::kCloseQuestionEntries, &text::kSwitchQuestionEntries,
    &text::kMenuDeleteMatching, &text::kStatusWrittenPowerShellOpen, &text::kStatusHistoryFileRead,
    &text::kStatusHistoryFileWritten,
};

std::vector<const text::Text*> NamedOnThePages() {
  std::vector<const text::Text*> texts(std::begin(kNamedOnThePages), std::end(kNamedOnThePages));
  for (const HistoryKind& kind : HistoryKinds()) {
    for (const text::Text* text : {kind.menu_text, kind.caption_suffix, kind.option_text}) {
      if (text && std::find(texts.begin(), texts.end(), text) == texts.end()) texts.push_back(text);
    }
  }
  return texts;
}

TEST(HelpPages, NameEveryCommandAndQuestionOfTheWindow) {
  struct Page {
    const char* name;
    bool japanese;
  };
  for (const Page& page : {Page{"readme.html", true}, Page{"readme-en.html", false}}) {
    SCOPED_TRACE(page.name);
    const std::string html = ReadPage(page.name);
    ASSERT_FALSE(html.empty()) << "no page in " << DocsFolder();
    for (const text::Text* text : NamedOnThePages()) {
      const std::string shown =
          page.japanese ? Utf8(text->japanese, std::char_traits<char>::length(text->japanese), "CP932")
                        : Utf8(text->english, std::char_traits<wchar_t>::length(text->english) * sizeof(wchar_t),
                               "WCHAR_T");
      const std::string wanted = AsOnThePage(shown, page.japanese);
      EXPECT_NE(html.find(wanted), std::string::npos) << "the page does not name \"" << wanted << "\"";
    }
  }
}

}  // namespace
}  // namespace kestrove
