/// \file
/// Visibility of the public interface.
///
/// Every library of the project is compiled with hidden symbols. A class or function that hosts and
/// modules may use is marked with KVROOT_API (the runtime, QX_Root), KVALLOC_API (the allocator,
/// QX_Alloc) or KVHOST_API (the host services, QX_Host); nothing else is reachable from outside. Exception classes and
/// classes with virtual functions that cross the library boundary must be marked, so that their type information is the
/// same object in every library of the process.
#pragma once

#if defined(__GNUC__) || defined(__clang__)
#define KVROOT_API __attribute__((visibility("default")))
#define KVALLOC_API __attribute__((visibility("default")))
#define KVHOST_API __attribute__((visibility("default")))
#else
#define KVROOT_API
#define KVALLOC_API
#define KVHOST_API
#endif
