/// \file
/// Assertion and trace hooks: the only way the library reports failed internal checks and trace
/// messages. Nothing is printed, logged or stopped by the library itself; the host installs the
/// three process-wide functions below.
///
/// Defaults: the assertion handler does nothing, the group filter accepts only the null or empty
/// group name, and there is no trace sink (KvTrace then does not even format its message).
///
/// The hooks are plain process-wide values: install them before other threads use the library.
#pragma once

#include <cstdint>

#include "rx/KvRootExport.h"
#include "text/KvChar.h"

/// Called for a failed check with its expression text, file name and line.
typedef void (*KvAssertFunc)(const char* pExpression, const char* pFileName, std::int32_t nLine);
/// Decides whether the assertions of a group reach the handler.
typedef bool (*KvCheckAssertGroupFunc)(const char* pGroup);
/// Receives each formatted trace message.
typedef void (*KvTraceFunc)(const KvChar* pMessage);

///@{
/// Each installs its hook and returns the previous one. A null handler or filter installs the
/// built-in one again; a null trace function switches tracing off.
KVROOT_API KvAssertFunc kvSetAssertFunc(KvAssertFunc pHandler);
KVROOT_API KvCheckAssertGroupFunc kvSetCheckAssertGroupFunc(KvCheckAssertGroupFunc pFilter);
KVROOT_API KvTraceFunc kvSetTraceFunc(KvTraceFunc pTrace);
///@}

/// Reports a failed check to the handler when the group filter accepts the empty group name.
KVROOT_API void KvAssert(const char* pExpression, const char* pFileName, std::int32_t nLine);
/// The same for a named group.
KVROOT_API void KvAssert(const char* pGroup, const char* pExpression, const char* pFileName, std::int32_t nLine);

/// KV_ASSERT(condition): in builds without NDEBUG, reports a condition that does not hold to the
/// assertion handler (KvAssert with the condition's text, file and line); in builds with NDEBUG,
/// nothing, the condition not even evaluated. The library checks its invariants with it.
#ifdef NDEBUG
#define KV_ASSERT(condition) static_cast<void>(0)
#else
#define KV_ASSERT(condition) ((condition) ? static_cast<void>(0) : KvAssert(#condition, __FILE__, __LINE__))
#endif

/// Formats the message as KvString::format does and passes it to the trace sink.
KVROOT_API void KvTrace(const KvChar* pFormat, ...);
/// The same for a wchar_t format (UTF-32 on Linux, UTF-16 on Windows): the format is taken as
/// UTF-16 first; its text arguments follow the KvChar conventions all the same (%s takes const
/// KvChar*).
KVROOT_API void KvTrace(const wchar_t* pFormat, ...);
