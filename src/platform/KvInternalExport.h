// KV_INTERNAL_API: the one way for the test suites to reach the runtime's internals. It marks the
// internal functions and classes that a suite calls directly (the platform layer's services, the
// formatting engine, the built-in code page tables, the runtime state); they are exported from
// QX_Root only in a test build (QX_BUILD_TESTS, which defines QX_EXPORT_INTERNALS for the runtime
// and its suites) and stay hidden in every other build, so users can never link against them.
// Here, at the bottom layer, so that the platform layer needs nothing above it for it.
#pragma once

#if defined(QX_EXPORT_INTERNALS) && defined(_WIN32)
#ifdef QX_BUILDING_ROOT
#define KV_INTERNAL_API __declspec(dllexport)
#else
#define KV_INTERNAL_API __declspec(dllimport)
#endif
#elif defined(QX_EXPORT_INTERNALS) && (defined(__GNUC__) || defined(__clang__))
#define KV_INTERNAL_API __attribute__((visibility("default")))
#else
#define KV_INTERNAL_API
#endif
