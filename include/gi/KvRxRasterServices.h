/// \file
/// Declares KvRxRasterServices.
#pragma once

#include "module/KvRxModule.h"

/// The module class of a raster services module (reading and writing image
/// files). Its operations belong to the module that implements it; the library only registers the
/// class.
class KVROOT_API KvRxRasterServices : public KvRxModule {
  KV_RX_DECLARE_MEMBERS(KvRxRasterServices);

 protected:
  KvRxRasterServices() = default;
};
