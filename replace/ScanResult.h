#pragma once

// How a replacement scan ended. Only Done means that the whole input went to the output.
enum class ScanResult
{
    Done,
    Cancelled,
    ReadFailed,
    WriteFailed,
    // Text mode met a NUL or a Ctrl-Z byte: the input must be carried byte for byte instead.
    NotText,
};
