// Words for an exception of any kind, for the places that must report one and go on.
#pragma once

#include "text/KvString.h"

// The description of the exception being handled; call only inside a catch block. A KvError
// gives its description, a std::exception its what() text (read as UTF-8), anything else a fixed
// text.
KvString kvrxDescribeCurrentException();
