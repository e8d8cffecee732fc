// The strftime conversions whose text in the "C" locale is fixed, written straight from the
// fields: the C library's path converts the format to UTF-8 and the text back and takes the time
// zone lock, which costs several times the formatting itself.
#pragma once

#include "platform/KvPlatformTime.h"
#include "text/KvChar.h"
#include "units/KvStackText.h"

namespace kvunits {

// Appends the text of pFormat for fields to out and returns true when every conversion in it is
// one of %a %A %b %B %c %C %d %D %e %F %h %H %I %m %M %n %p %r %R %S %t %T %u %w %x %X %y %Y %%,
// no character is a lone surrogate and the fields are in their ordinary ranges (years 1000 to
// 9999). Otherwise returns false, out holding nothing meaningful: the C library decides.
bool appendFixedTimeText(StackText& out, const KvChar* pFormat, const kvplatform::CalendarTime& fields);

}  // namespace kvunits
