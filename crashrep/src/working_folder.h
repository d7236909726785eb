// The crash reporter's working folder: "<program name>.crashRep" in the user's
// temporary folder, emptied and removed at start-up and at each exception.
#pragma once
#include <string>

namespace crashrep {

// Empty when the user has no temporary folder.
std::wstring WorkingFolderPath();

// Removes the folder and everything in it. A link or junction, in the
// folder's place or inside it, is removed as a link: what it points to is
// never entered and left as it is. True when nothing is left at `path`.
bool RemoveTreeWithoutFollowingLinks(const std::wstring& path);

}  // namespace crashrep
