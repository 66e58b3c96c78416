/*
 * Creates the about window, hidden and without minimise or maximise boxes, with its size scaled to
 * the screen but its position fixed.
 */
#include "ui/unit2.h"

#include "core/texts.h"
#include "ui/control_ids.h"
#include "win/dpi.h"

namespace kestrove::ui {

TForm2* Form2 = nullptr;

TForm2::TForm2() {
  const auto scale = win::LayoutScale::ForScreen(-12);
  CreateForm({kAboutFormClass, text::kAboutCaption, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME,
              239, 307, scale(287), scale(103), nullptr, nullptr});
}

}  // namespace kestrove::ui
