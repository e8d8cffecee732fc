// The virtual table slot of a virtual member function, read from its member pointer as the
// Itanium C++ ABI lays it out (g++ and clang on Linux): the pointer word holds 1 + the slot's byte
// offset. Lets the tests check how many operations an interface adds and where each stands.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace qxtest {

template <class MemberFunction>
std::ptrdiff_t slotOf(MemberFunction pMember)
{
  struct Representation {
    std::uintptr_t ptr;
    std::ptrdiff_t adj;
  };
  static_assert(sizeof(MemberFunction) == sizeof(Representation), "not the Itanium layout");
  Representation rep;
  std::memcpy(&rep, &pMember, sizeof rep);
  if ((rep.ptr & 1) == 0)
    return -1;  // not virtual
  return static_cast<std::ptrdiff_t>((rep.ptr - 1) / sizeof(void*));
}

}  // namespace qxtest
