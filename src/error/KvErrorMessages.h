// How error contexts obtain their texts from the host's message texts.
#pragma once

#include "error/KvResult.h"
#include "text/KvString.h"

// The host's message text for a result code: formatMessage(code, no argument list).
KvString kvrxResultMessage(KvResult code);

// The host's message 795 for an object of class from that was asked for class to.
KvString kvrxNotThatKindOfClassMessage(const KvString& fromClassName, const KvString& toClassName);
