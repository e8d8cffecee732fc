/// \file
/// The library consults it at two points: at the end of the construction of every new KvError
/// (onErrorCreated), and around the start of every command that the command stack runs
/// (onCommandStart before the reactors hear commandWillStart, then cancelCommand, which may veto
/// the command). The library never creates, owns or destroys it. It is a plain polymorphic class:
/// not a KvRxObject and not counted.
///
/// The installed pointer is a plain process-wide value: set or clear it before other threads create
/// errors or run commands.
#pragma once

#include "rx/KvRootExport.h"

class KvError;
class KvEdCommandStackReactor;
template <class T>
class KvSmartPtr;
template <class T>
class KvObjectsAllocator;
template <class T, class A>
class KvArray;

/// The command stack's reactor list.
typedef KvArray<KvSmartPtr<KvEdCommandStackReactor>, KvObjectsAllocator<KvSmartPtr<KvEdCommandStackReactor>>>
    KvEdCommandStackReactorArray;

/// The optional process-wide hook object that a host may install.
class KVROOT_API CFxRootExtension {
 public:
  virtual ~CFxRootExtension();
  /// True vetoes the command about to run.
  virtual bool cancelCommand(KvEdCommandStackReactorArray* pReactors) = 0;
  /// Called as a command starts, with the command stack's reactors.
  virtual void onCommandStart(KvEdCommandStackReactorArray* pReactors) = 0;
  /// Reserved for the host; the library never calls it.
  virtual void reserved() = 0;
  /// Called with every new error; the two further arguments are always 0.
  virtual void onErrorCreated(KvError* pError, void* pReserved1, void* pReserved2) = 0;

  ///@{
  /// Copies nothing: the extension has no state of its own.
  CFxRootExtension(const CFxRootExtension&) {}
  CFxRootExtension& operator=(const CFxRootExtension&) { return *this; }
  ///@}

 protected:
  CFxRootExtension() = default;
};

/// Installs the extension (null removes it); the previous one is not destroyed.
KVROOT_API void SetFxRootExtension(CFxRootExtension* pExtension);
/// The installed extension, or null.
KVROOT_API CFxRootExtension* GetFxRootExtension();
