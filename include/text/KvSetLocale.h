/// \file
/// Every guard holds one process-wide re-entrant lock from construction to destruction, so locale
/// changes made through guards never interleave: a guard on another thread waits in its
/// constructor. Guards on one thread may nest; each restores what it changed, so destroy them in
/// reverse order. The category is one of the LC_ constants of `<clocale>`.
#pragma once

#include "rx/KvMutex.h"
#include "rx/KvRootExport.h"
#include "text/KvString.h"

/// Switches the C library locale of one category for the guard's lifetime.
class KVROOT_API KvSetLocale {
 public:
  /// Switches category to locale unless it is current already (names compared ignoring case).
  KvSetLocale(int category, const KvString& locale);
  /// Switches category to the locale named ".<codePage>"; code page 0 changes nothing. Names of
  /// that form are not known to this platform's C library, so the switch fails and nothing changes.
  KvSetLocale(int category, int codePage);
  /// Shares the saved locale: both guards restore it.
  KvSetLocale(const KvSetLocale& other);
  KvSetLocale& operator=(const KvSetLocale&) = delete;
  ~KvSetLocale();

  /// Switches category to locale when the current name differs ignoring case; when the switch
  /// succeeds, the previous name is kept for reset().
  void set(int category, const KvString& locale);
  /// Switches back to the kept name, if any, and forgets it.
  void reset();

  /// The process-wide lock every guard holds.
  static KvMutex _mutex;

 private:
  KvMutex* m_pLock;
  KvString m_savedLocale;
  int m_category;
};
