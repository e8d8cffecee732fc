// The in-memory style classes are defined wholly in their headers. Their exported members and
// tables of virtual functions are emitted here, so that the runtime library holds them: on Windows
// an exported class is imported from the library that exports it, never made by the user.
#include "gi/KvGiDisplayStyleImpl.h"
#include "gi/KvGiEdgeStyleImpl.h"
#include "gi/KvGiFaceStyleImpl.h"
#include "gi/KvGiVisualStyleImpl.h"
