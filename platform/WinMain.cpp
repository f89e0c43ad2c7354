/*
 * Passes the process's start to AfxWinMain and returns its exit code.
 */
#include "platform/CWinApp.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    return AfxWinMain(hInstance);
}
