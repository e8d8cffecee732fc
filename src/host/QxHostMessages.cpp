#include "host/QxHostServices.h"

#include <string>

#include "error/KvResult.h"

namespace {

// The text points to a string literal, so an entry owns nothing and stays valid for the whole run.
struct Message {
  std::uint32_t code;
  const KvChar* text;
};

// Every code of KvResult. The message codes carry their arguments as "%ls", in the order the library
// passes them.
constexpr Message kMessages[] = {
    {eOk, u"No error"},
    {eNotImplemented, u"Not implemented"},
    {eInvalidInput, u"Invalid input"},
    {eOutOfMemory, u"Out of memory"},
    {eNullObjectPointer, u"Null object pointer"},
    {eKeyNotFound, u"Key not found"},
    {eDuplicateName, u"Duplicate name"},
    {eInvalidIndex, u"Invalid index"},
    {eNotApplicable, u"Not applicable"},
    {eInvalidKey, u"Invalid key"},
    {eWrongObjectType, u"Wrong object type"},
    {eEndOfFile, u"Unexpected end of file"},
    {eCantOpenFile, u"Can't open file"},
    {eFileWriteError, u"File write error"},
    {eFileNotFound, u"File not found"},
    {eAppendNotSupported, u"The stream cannot grow"},
    {eNotThatKindOfClass, u"Object is not of the requested class"},
    {eInvalidVariantType, u"Invalid variant type"},
    {eInvalidDateTime, u"Invalid date or time"},
    {eRuntimeNotInitialized, u"The runtime is not initialized"},
    {eUndefinedCodePage, u"Undefined code page"},
    {eMapFileNotFound, u"Code page map file not found"},
    {eValueOutOfRange, u"Value out of range"},
    {eGeneralError, u"General error"},
    {eIncompatibleModule, u"%ls is not a compatible module"},
    {eModuleUnloadError, u"Module %ls cannot be unloaded: %ls"},
    {eNotThatKindOfClassMessage, u"Object of class %ls is not of class %ls"},
    {eInputCancelled, u"Input cancelled"},
};

}  // namespace

KvString QxHostServices::messageText(std::uint32_t code)
{
  for (const Message& message : kMessages) {
    if (message.code == code)
      return KvString(message.text);
  }
  KvString text;
  text.format(u"Unknown error %u", code);
  return text;
}
