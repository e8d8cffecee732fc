/*
 * Defines the abstract runtime class KvDbVisualSelection as a kind of KvDbSelectionMethod.
 */
#include "gi/KvDbVisualSelection.h"

KV_RX_DEFINE_ABSTRACT(KvDbVisualSelection, KvDbSelectionMethod, "KvDbVisualSelection");
