/// \file
/// Visibility of the public interface.
///
/// Every library of the project is compiled with hidden symbols. A class or function that hosts and
/// modules may use is marked with KVROOT_API (the runtime, QX_Root), KVALLOC_API (the allocator,
/// QX_Alloc) or KVHOST_API (the host services, QX_Host); nothing else is reachable from outside. Exception classes and
/// classes with virtual functions that cross the library boundary must be marked, so that their type information is the
/// same object in every library of the process. KVMODULE_API marks the entry points a module library exports.
///
/// On Windows a mark exports from the library being built (its build defines QX_Root_EXPORTS,
/// QX_Alloc_EXPORTS or QX_Host_EXPORTS) and
/// imports everywhere else.
#pragma once

#if defined(_WIN32)
/// Marks a declaration as exported from the library being built.
#define KV_DLL_EXPORT __declspec(dllexport)
/// Marks a declaration as imported from another library.
#define KV_DLL_IMPORT __declspec(dllimport)
#elif defined(__GNUC__) || defined(__clang__)
/// Marks a declaration as exported from the library being built.
#define KV_DLL_EXPORT __attribute__((visibility("default")))
/// Marks a declaration as imported from another library.
#define KV_DLL_IMPORT __attribute__((visibility("default")))
#else
/// Marks a declaration as exported from the library being built.
#define KV_DLL_EXPORT
/// Marks a declaration as imported from another library.
#define KV_DLL_IMPORT
#endif

#if defined(QX_Root_EXPORTS)
/// Marks what the runtime (QX_Root) exports.
#define KVROOT_API KV_DLL_EXPORT
#else
/// Marks what the runtime (QX_Root) exports.
#define KVROOT_API KV_DLL_IMPORT
#endif
#if defined(QX_Alloc_EXPORTS)
/// Marks what the allocator (QX_Alloc) exports.
#define KVALLOC_API KV_DLL_EXPORT
#else
/// Marks what the allocator (QX_Alloc) exports.
#define KVALLOC_API KV_DLL_IMPORT
#endif
#if defined(QX_Host_EXPORTS)
/// Marks what the host services library (QX_Host) exports.
#define KVHOST_API KV_DLL_EXPORT
#else
/// Marks what the host services library (QX_Host) exports.
#define KVHOST_API KV_DLL_IMPORT
#endif
/// Marks the entry points that a module library exports.
#define KVMODULE_API KV_DLL_EXPORT
