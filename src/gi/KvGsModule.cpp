/*
 * Defines the module class, whose createBitmapDevice returns an empty pointer.
 */
#include "gi/KvGsModule.h"

KV_RX_DEFINE_ABSTRACT(KvGsModule, KvRxModule, "KvGsModule");

KvSmartPtr<KvGsDevice> KvGsModule::createBitmapDevice() { return KvSmartPtr<KvGsDevice>(); }
