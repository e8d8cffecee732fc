#include "color/KvCmColorBase.h"

// Out of line, so that the class's type information and virtual table live in the runtime.
KvCmColorBase::~KvCmColorBase() = default;
