// A tiny library for the tests of library loading: it reports which build of it was loaded.
#include "rx/KvRootExport.h"

extern "C" KVMODULE_API int qxProbeValue() { return QX_PROBE_VALUE; }
