/// \file
/// Runtime initialisation and the process-wide registries.
///
/// A host calls kvrxInitialize with its system services before anything else and kvrxUninitialize
/// at the end. Initialisation registers the core classes, creates the dynamic linker (which holds
/// the services and the system registry) and the class and service dictionaries. Calls nest: each
/// further kvrxInitialize adds a level (it returns false), each kvrxUninitialize ends one, and only
/// the last tears the runtime down.
///
/// A counted reference to the dynamic linker kept elsewhere also keeps the runtime up: the last
/// kvrxUninitialize then only ends the level. Afterwards the holder either releases its reference
/// and calls kvrxUninitialize again, or hands the reference to the runtime (detaches it without
/// releasing) and calls kvrxUninitialize again; either call tears down. Calling it again while
/// still holding the reference counts as handing it back, so the holder must not release it after.
/// Releasing the last outside reference never destroys the current linker: the runtime keeps a
/// reference of its own for as long as the linker is current.
///
/// Both run on one thread while no other thread uses the runtime. After a complete tear-down the
/// runtime may be initialised again in the same process; nothing of the first run remains (the
/// static module table, which the host installs, stays installed).
#pragma once

#include "dict/KvRxDictionary.h"
#include "rx/KvRootExport.h"
#include "rx/KvSmartPtr.h"
#include "text/KvString.h"

class KvRxSystemServices;

/// Initialises the runtime with pServices (which must stay valid until the last kvrxUninitialize),
/// or adds one nesting level, ignoring pServices. True when this call initialised the runtime.
/// Code 20 (eNullObjectPointer) for null services on the first call.
KVROOT_API bool kvrxInitialize(KvRxSystemServices* pServices);
/// Ends one nesting level; the last one unloads every module and tears the runtime down. When
/// modules remain locked, throws a KvError with "Can't unload locked modules\n" followed by
/// "Locked modules:\n" and their names, one a line, and the runtime stays initialised. Code 254
/// (eRuntimeNotInitialized) when the runtime is not initialised.
KVROOT_API void kvrxUninitialize();

/// The system registry (synchronised, case-insensitive), not counted; code 254 before
/// initialisation. It holds "ClassDictionary" and "ServiceDictionary"; hosts and modules add their
/// own entries.
KVROOT_API KvRxDictionary* kvrxSysRegistry();
/// The registry's class dictionary (class descriptors by name) and service dictionary (service
/// objects by name); null when the entry is missing or not a dictionary.
KVROOT_API KvSmartPtr<KvRxDictionary> kvrxClassDictionary();
/// The service dictionary, as kvrxClassDictionary gives the class dictionary.
KVROOT_API KvSmartPtr<KvRxDictionary> kvrxServiceDictionary();
/// A new object of the class registered under className (any letter case); null when no class is
/// registered under it. Code 4 (eNotImplemented) for a class that cannot be instantiated.
KVROOT_API KvRxObjectPtr kvrxCreateObject(const KvString& className);
/// A new case-sensitive, unsynchronised dictionary (KvRxDictionary::createObject()).
KVROOT_API KvSmartPtr<KvRxDictionary> kvrxCreateRxDictionary();
/// A new synchronised, case-insensitive dictionary.
KVROOT_API KvSmartPtr<KvRxDictionary> kvrxCreateSyncRxDictionary();
/// The system registry key under which a host registers its font services object:
/// "KvDbFontServices" while the runtime is initialised, empty otherwise.
KVROOT_API KvString kvrxFontServicesKey();
