// Linked into every test binary: a failed check of the library (KV_ASSERT, in debug builds) fails
// the test that runs into it, instead of passing unseen through the built-in handler.
#include <gtest/gtest.h>

#include "error/KvAssert.h"

namespace {

void failTheTest(const char* pExpression, const char* pFileName, std::int32_t nLine)
{
  ADD_FAILURE_AT(pFileName, nLine) << "library check failed: " << pExpression;
}

const bool g_bInstalled = (kvSetAssertFunc(&failTheTest), true);

}  // namespace
