// A library with the version entry point but without the one that creates the module.
#include <cstdint>

#include "rx/KvRootExport.h"

extern "C" KVMODULE_API void kvrxGetAPIVersion(std::int32_t* pMajor, std::int32_t* pMinor, std::int32_t* pReserved1,
                                               std::int32_t* pReserved2)
{
  *pMajor = 3;
  *pMinor = 5;
  *pReserved1 = 0;
  *pReserved2 = 0;
}
