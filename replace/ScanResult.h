#pragma once

// How a replacement scan ended. Only Done means that the whole input went to the output.
enum class ScanResult
{
    Done,
    Cancelled,
    ReadFailed,
    WriteFailed,
};
