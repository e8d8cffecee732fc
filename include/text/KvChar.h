/// \file
/// KvChar: one UTF-16 code unit, the character type of every wide text of the library.
///
/// char16_t is an unsigned 16-bit type, so u"..." literals are KvChar text. The platform's wchar_t
/// is 32 bits wide on Linux and 16 on Windows; the library takes wchar_t only where an interface
/// names that type itself.
#pragma once

/// One UTF-16 code unit.
typedef char16_t KvChar;
