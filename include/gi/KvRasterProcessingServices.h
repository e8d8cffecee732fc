/// \file
/// Declares KvRasterProcessingServices.
#pragma once

#include "module/KvRxModule.h"

/// The module class of a raster processing module (image filters and
/// conversions). It adds nothing to KvRxModule; the library only registers the class, so that such
/// a module can be found by it.
class KVROOT_API KvRasterProcessingServices : public KvRxModule {
  KV_RX_DECLARE_MEMBERS(KvRasterProcessingServices);

 protected:
  KvRasterProcessingServices() = default;
};
