// A tiny library for the tests of library loading: it reports which build of it was loaded.
extern "C" __attribute__((visibility("default"))) int qxProbeValue() { return QX_PROBE_VALUE; }
