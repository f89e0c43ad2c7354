#pragma once

// Dialog templates, strings and the icon.
#define IDD_ABOUTBOX 100
#define IDS_ABOUTBOX 101
#define IDD_MAIN 102
#define IDR_MAINFRAME 128

// Controls of the main dialog; "&Close dialog" is IDCANCEL.
#define IDC_DIRECTORY 1000
#define IDC_BROWSE 1001
#define IDC_MASKS 1002
#define IDC_SUBDIRS 1003
#define IDC_FIND 1004
#define IDC_REPLACE_WITH 1005
#define IDC_REPLACE 1006
#define IDC_SEARCH 1007
#define IDC_FILE_LIST 1008
#define IDC_FILES_FOUND 1009
#define IDC_CANCEL_SEARCH 1010
#define IDC_STATUS 1011
#define IDC_CANCEL_REPLACE 1012
#define IDC_DIVIDER 1013

// System-menu command; its four low bits stay clear for the system's own use.
#define IDM_ABOUTBOX 0x0010
