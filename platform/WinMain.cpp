#include "platform/CWinApp.h"

// The program's resources are loaded through GetModuleHandleA(nullptr), so the instance
// handle is not kept.
int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return AfxWinMain();
}
