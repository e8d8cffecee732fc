/*
 * Asks for a file path as a plain string prompt: it composes a prompt if the caller gives none,
 * reads the answer with getString() and completes the extension.
 */
#include "ed/KvEdUserIO.h"

KV_RX_DEFINE_ABSTRACT(KvEdUserIO, KvRxObject, "KvEdUserIO");

KvString KvEdUserIO::getFilePath(const KvString& prompt, std::int32_t /*options*/, const KvString& /*dialogCaption*/,
                                 const KvString& defExt, const KvString& fileName, const KvString& /*filter*/,
                                 const KvString& keywords, KvEdStringTracker* pTracker)
{
  KvString text = prompt;
  if (text.isEmpty()) {
    // Without a dialog there is only the console prompt, and it always opens.
    text = u"Enter name of file to ";
    text += u"open";
    // For fileName "plan" and defExt "dwg" the prompt ends in "open<plan.dwg>:".
    if (!fileName.isEmpty()) {
      text += u"<";
      text += fileName;
      if (!defExt.isEmpty()) {
        text += u".";
        text += defExt;
      }
      text += u">:";
    } else {
      text += u":";
    }
  }
  KvString result = getString(text, 1, fileName, keywords, pTracker);
  // A dot anywhere in the answer keeps defExt off: "plan" becomes "plan.dwg", "plan.txt" stays.
  if (!defExt.isEmpty() && result.find(u'.') < 0) {
    result += u".";
    result += defExt;
  }
  return result;
}
