// Program entry: safe DLL loading, common controls, COM, the application
// object and its forms, the message loop.
#include <windows.h>

#include "core/texts.h"
#include "win/application.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  kestrove::win::TApplication application;
  application.SetTitle(kestrove::text::kApplicationTitle);
  return application.Run();
}
