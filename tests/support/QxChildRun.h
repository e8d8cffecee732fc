// Runs a load in a child process and says how the child ended, telling a fault of the process's
// own code (the loader, the C library, the runtime) from a fault in code the load brought in.
// Damage a file's headers cannot reveal (a code segment's permissions, code cut short in memory)
// lets a module's own code fault; a fault in the process's own code means the loader was sent
// outside what it mapped. Linux only; header-only, so that tests and fuzz targets share it.
#pragma once

#include <link.h>
#include <signal.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace qxtest {

enum class ChildEnd {
  kExited,        // the child's function returned; exitCode holds its result
  kModuleFault,   // a fault in code that was not in the process before the load
  kProcessFault,  // a fault in the process's own code, or another signal
};

struct ChildResult {
  ChildEnd end = ChildEnd::kProcessFault;
  int exitCode = 0;  // kExited: the function's result (0..63); else the signal
};

namespace detail {

constexpr int kMaxObjects = 64;
struct Range {
  std::uintptr_t begin, end;
};
inline Range g_processCode[kMaxObjects];
inline int g_nProcessCode = 0;
constexpr int kModuleFaultExit = 100;
constexpr int kProcessFaultExit = 101;

inline void recordProcessCode()
{
  g_nProcessCode = 0;
  dl_iterate_phdr(
      [](struct dl_phdr_info* pInfo, std::size_t, void*) {
        for (int i = 0; i < pInfo->dlpi_phnum && g_nProcessCode < kMaxObjects; ++i) {
          const ElfW(Phdr)& segment = pInfo->dlpi_phdr[i];
          if (segment.p_type == PT_LOAD && (segment.p_flags & PF_X) != 0) {
            const std::uintptr_t begin = pInfo->dlpi_addr + segment.p_vaddr;
            g_processCode[g_nProcessCode++] = Range{begin, begin + segment.p_memsz};
          }
        }
        return 0;
      },
      nullptr);
}

inline std::uintptr_t faultingInstruction(void* pContext)
{
  const ucontext_t* pUser = static_cast<const ucontext_t*>(pContext);
#if defined(__x86_64__)
  return static_cast<std::uintptr_t>(pUser->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return static_cast<std::uintptr_t>(pUser->uc_mcontext.pc);
#else
  (void)pUser;
  return 0;
#endif
}

inline void onFault(int, siginfo_t*, void* pContext)
{
  const std::uintptr_t at = faultingInstruction(pContext);
  for (int i = 0; i < g_nProcessCode; ++i) {
    if (at >= g_processCode[i].begin && at < g_processCode[i].end)
      _exit(kProcessFaultExit);
  }
  _exit(kModuleFaultExit);
}

}  // namespace detail

// Runs f() (returning 0..63) in a forked child.
template <class F>
ChildResult runInChild(F&& f)
{
  const pid_t child = fork();
  if (child == 0) {
    detail::recordProcessCode();
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_sigaction = &detail::onFault;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE})
      sigaction(signal, &action, nullptr);
    _exit(f() & 63);
  }
  ChildResult result;
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child)
    return result;
  if (WIFSIGNALED(status)) {
    result.exitCode = WTERMSIG(status);
    return result;
  }
  const int code = WEXITSTATUS(status);
  result.end = code == detail::kModuleFaultExit    ? ChildEnd::kModuleFault
               : code == detail::kProcessFaultExit ? ChildEnd::kProcessFault
                                                   : ChildEnd::kExited;
  result.exitCode = code;
  return result;
}

}  // namespace qxtest
