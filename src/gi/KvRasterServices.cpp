// The two raster module classes: registered so that their modules can be found by class, with no
// operation of the library's own.
#include "gi/KvRasterProcessingServices.h"
#include "gi/KvRxRasterServices.h"

KV_RX_DEFINE_ABSTRACT(KvRasterProcessingServices, KvRxModule, "KvRasterProcessingServices");
KV_RX_DEFINE_ABSTRACT(KvRxRasterServices, KvRxModule, "KvRxRasterServices");
