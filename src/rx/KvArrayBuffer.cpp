#include "rx/KvArrayBuffer.h"

// Constant-initialised, so every array built during static initialisation finds it ready.
KvArrayBuffer KvArrayBuffer::g_empty_array_buffer = {{2}, KvArrayBuffer::kDefaultGrowBy, 0, 0};
