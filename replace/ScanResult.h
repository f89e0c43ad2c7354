#pragma once

// How a replacement scan ended. Only Done means that the whole input went to the output.
enum class ScanResult
{
    Done,
    Cancelled,
    ReadFailed,
    WriteFailed,
    // The input must be read again from its start, as the file's encoding decision now says: text
    // mode met a NUL or a Ctrl-Z byte, or a UTF-16 or UTF-32 byte order mark, or the file's
    // encoding showed only at its end.
    ReadAgain,
};
