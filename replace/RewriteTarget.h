#pragma once

#include "files/FileIdentity.h"
#include "replace/FileStamp.h"

#include <optional>
#include <string>

// How a file's new content takes its place.
enum class CommitWay
{
    // A flushed copy beside the file itself is renamed onto its real path in one step.
    PutInPlace,
    // The file is written into, so that it keeps its names, mode, security and streams.
    WriteInto,
};

// What is known of a file before its scan.
struct RewriteTarget
{
    // Read only where the real path cannot tell the file from another (TargetResolver).
    std::optional<CFileIdentity> identity;
    DWORD dwAttributes;
    FILETIME ftCreated;
    CommitWay way;
    // The full path of the file itself, after every link on the way: where a file put in place
    // goes, and what tells files apart; empty where the system cannot tell.
    std::wstring realPath;
    // As the file was before its scan.
    CFileStamp stamp;

    bool IsEncrypted() const { return (dwAttributes & FILE_ATTRIBUTE_ENCRYPTED) != 0; }
};
