/// \file
/// KvResult: the result codes of the library.
///
/// Every failure is thrown as a KvError carrying one of these codes (KvError.h). The description
/// of a code is not held here: it comes from the host's message texts, through
/// KvRxSystemServices::formatMessage. The message codes at the end are passed to the host's
/// message formatting with arguments; they are never thrown as results.
#pragma once

/// The result codes of the library.
/// The result codes of the library.
enum KvResult : int {
  eOk = 0,                       ///< success
  eNotImplemented = 4,           ///< a default virtual operation that the class does not provide
  eInvalidInput = 5,             ///< an argument outside the accepted domain
  eOutOfMemory = 9,              ///< the allocator returned null, or a size overflowed
  eNullObjectPointer = 20,       ///< a null object where one is required
  eKeyNotFound = 26,             ///< the entry asked for is not there
  eDuplicateName = 27,           ///< a name that is already in use
  eInvalidIndex = 28,            ///< an index out of range
  eNotApplicable = 35,           ///< the operation does not apply to this object
  eInvalidKey = 38,              ///< a key that does not exist
  eWrongObjectType = 39,         ///< an object of another class than required
  eEndOfFile = 46,               ///< reading, writing or seeking beyond the end of a stream
  eCantOpenFile = 48,            ///< a file cannot be opened
  eFileWriteError = 50,          ///< a file cannot be written
  eFileNotFound = 57,            ///< a file does not exist
  eAppendNotSupported = 62,      ///< the stream cannot grow
  eNotThatKindOfClass = 63,      ///< an object is not of the requested class
  eInvalidVariantType = 68,      ///< a variant holds a type that the operation does not accept
  eInvalidDateTime = 145,        ///< a date or time field out of range
  eRuntimeNotInitialized = 254,  ///< the runtime is not initialised
  eUndefinedCodePage = 298,      ///< an undefined code page, or a character with no code in it
  eMapFileNotFound = 299,        ///< the code page map file is not set, cannot be opened or has no marker
  eValueOutOfRange = 309,        ///< a value does not fit the target type
  eGeneralError = 313,           ///< the code of every context that carries its own description text

  /// Message codes (arguments in parentheses, always zero-terminated KvChar texts).
  eIncompatibleModule = 793,         ///< (module file path)
  eModuleUnloadError = 794,          ///< (module name, error description)
  eNotThatKindOfClassMessage = 795,  ///< (class of the object, class asked for)
  eInputCancelled = 806              ///< ()
};
