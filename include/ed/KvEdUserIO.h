/// \file
/// The host implements the prompts. A prompt returns the answer or throws one of the input
/// exceptions (KvEdException.h) for a cancel, a keyword, other text or an empty answer; a tracker,
/// when given, follows the input while it is entered. The library supplies one operation,
/// getFilePath, built on getString.
#pragma once

#include <cstdint>

#include "rx/KvRxClassMembers.h"
#include "rx/KvRxObject.h"
#include "text/KvString.h"

class KvEdIntegerTracker;
class KvEdRealTracker;
class KvEdStringTracker;

/// The user's input channel that a command prompts through.
class KVROOT_API KvEdUserIO : public KvRxObject {
  KV_RX_DECLARE_MEMBERS(KvEdUserIO);

  /// The index of the keyword chosen from keywords.
  virtual std::int32_t getKeyword(const KvString& prompt, const KvString& keywords, std::int32_t defaultIndex,
                                  std::int32_t options) = 0;
  /// Prompts for an integer; keywords are the keywords the prompt also takes.
  virtual std::int32_t getInt(const KvString& prompt, std::int32_t options, std::int32_t defaultValue,
                              const KvString& keywords, KvEdIntegerTracker* pTracker = nullptr) = 0;
  /// Prompts for a real number, as getInt.
  virtual double getReal(const KvString& prompt, std::int32_t options, double defaultValue, const KvString& keywords,
                         KvEdRealTracker* pTracker = nullptr) = 0;
  /// Prompts for a text, as getInt.
  virtual KvString getString(const KvString& prompt, std::int32_t options, const KvString& defaultValue,
                             const KvString& keywords, KvEdStringTracker* pTracker = nullptr) = 0;

  /// A file path. The default prompts with getString(text, 1, fileName, keywords, pTracker), where
  /// text is prompt, or for an empty prompt "Enter name of file to open" followed by
  /// "<fileName.defExt>:" (".defExt" only with an extension) or, without a file name, by ":". An
  /// answer holding no "." gets "." and defExt appended when defExt is not empty. options,
  /// dialogCaption and filter are for hosts that show a file dialog. Input exceptions of getString
  /// pass through.
  virtual KvString getFilePath(const KvString& prompt, std::int32_t options, const KvString& dialogCaption,
                               const KvString& defExt, const KvString& fileName, const KvString& filter,
                               const KvString& keywords, KvEdStringTracker* pTracker = nullptr);

 protected:
  KvEdUserIO() = default;
};
