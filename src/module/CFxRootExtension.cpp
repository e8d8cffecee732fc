/*
 * Keeps one process-wide extension pointer; setting another replaces it without deleting the old
 * one.
 */
#include "module/CFxRootExtension.h"

namespace {
CFxRootExtension* g_pRootExtension = nullptr;
}

CFxRootExtension::~CFxRootExtension() = default;

void SetFxRootExtension(CFxRootExtension* pExtension) { g_pRootExtension = pExtension; }

CFxRootExtension* GetFxRootExtension() { return g_pRootExtension; }
