/// \file
/// Path helpers: simplifying a path and computing the relative path between two directories.
///
/// Paths use the backslash as separator, as the drawing data stores them; the helpers never touch
/// the file system.
#pragma once

#include "rx/KvRootExport.h"
#include "text/KvString.h"

namespace Zel {

/// Simplifies path in place: every "\.\" becomes "\" (one left-to-right pass), then every
/// "component\.." is removed with its climb. Returns false when a climb has no component before it
/// to remove (the path climbs above its first component); the path then holds the simplification
/// done so far. The flag is accepted for compatibility and changes nothing.
KVROOT_API bool adjustPath(KvString& path, bool bUnused = false);

/// Writes into result the relative path from the directory from to the directory to, ending with
/// a backslash: one "..\" per component of from that to does not share, or ".\" when there is
/// none, followed by the components of to that from does not share. Components are compared
/// exactly. Returns false and leaves result alone when a path is empty or the first components
/// differ (different drives or roots). A trailing backslash on from is optional: the last
/// component of from is a directory either way. The flag changes nothing.
KVROOT_API bool makeRelativePath(const KvString& from, const KvString& to, KvString& result, bool bUnused = false);

}  // namespace Zel
