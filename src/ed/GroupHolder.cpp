#include "ed/GroupHolder.h"

// Made only by the command stack.
KV_RX_DEFINE_ABSTRACT(GroupHolder, KvRxObject, "GroupHolder");
