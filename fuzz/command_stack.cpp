// The command stack against a model of its groups: add, remove, removeGroup, lookups of every
// kind, and running commands that return, throw a KvError, cancel, throw something else, or
// remove themselves or their whole group while they run. Two iterators are kept alive and
// stepped across all of it. After every step each modelled command is found under both its names
// and nothing else is.
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "FuzzRuntime.h"
#include "ed/KvEdCommandStack.h"
#include "ed/KvEdException.h"
#include "error/KvError.h"

namespace {

// Runs commands on a KvEdCommandStack and predicts each outcome from g_groups, a list of groups
// that mirrors it. The entry point makes a new stack and clears the list; step then picks one
// operation, applies it to the stack and repeats its effect on the list, and checkAll compares the
// two. The command functions reach the stack and their own command through the two globals
// g_pStack and g_pRunning, which must be set before a command runs. The list is changed only after
// the stack's call has returned or thrown.
enum Behaviour { kReturns, kThrowsKvError, kCancels, kThrowsOther, kRemovesItself, kRemovesGroup, kBehaviours };

// The names keep the case they were added with; comparisons go through sameName. pCommand is the
// address addCommand returned and is used to tell whether a lookup found this very command. It
// holds no reference of its own.
struct Command {
  std::string global, local;
  Behaviour behaviour;
  KvEdCommand* pCommand;
};
struct Group {
  std::string name;
  std::vector<Command> commands;
};

// Newest group last.
std::vector<Group> g_groups;
KvEdCommandStack* g_pStack = nullptr;
// Set only while execute runs a command; the two behaviours that remove something read it to learn
// which command they are.
const KvEdCommand* g_pRunning = nullptr;

KvString kv(const std::string& ascii) { return KvString(std::u16string(ascii.begin(), ascii.end()).c_str()); }

bool sameName(const std::string& a, const std::string& b)
{
  // The sizes are compared first because std::equal reads as many characters from b as a has. The
  // casts are needed because tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Group names are compared exactly, unlike command names, so "G1" and "g1" are two groups. The
// pointer is into g_groups and is good only until a group is added or erased.
Group* groupNamed(const std::string& name)
{
  for (Group& group : g_groups) {
    if (group.name == name)
      return &group;
  }
  return nullptr;
}

// One instantiation per behaviour, so each function's address alone fixes what the command does
// when it runs.
template <Behaviour B>
void run(KvEdCommandContext*)
{
  switch (B) {
    case kReturns: return;
    case kThrowsKvError: throw KvError(eInvalidInput);
    case kCancels: throw KvEdCancel();
    case kThrowsOther: throw std::runtime_error("command failed");
    case kRemovesItself: g_pStack->removeCmd(g_pRunning); return;
    default: g_pStack->removeGroup(g_pRunning->groupName()); return;
  }
}
// Indexed by Behaviour, so the order must follow the enum; kBehaviours is the count and has no
// entry.
const KvEdCommandFunction kFunctions[] = {&run<kReturns>,     &run<kThrowsKvError>, &run<kCancels>,
                                          &run<kThrowsOther>, &run<kRemovesItself>, &run<kRemovesGroup>};

// The model's answer to a lookup.
const Command* modelLookup(const std::string& name, int flags, const std::string& group)
{
  // The newest group is searched first, and within a group local names come before global ones.
  // With both kinds asked for, a global match in a newer group therefore wins over a local match
  // in an older one. If one group holds "ga" as the local name of one command and the global name
  // of another, the local one is found.
  for (auto g = g_groups.rbegin(); g != g_groups.rend(); ++g) {
    if (!group.empty() && g->name != group)
      continue;
    for (int pass = 0; pass < 2; ++pass) {
      const bool bLocal = pass == 0;
      if ((flags & (bLocal ? KvEdCommandStack::kLocalNames : KvEdCommandStack::kGlobalNames)) == 0)
        continue;
      for (const Command& command : g->commands) {
        if (sameName(bLocal ? command.local : command.global, name))
          return &command;
      }
    }
  }
  return nullptr;
}

void removeFromModel(const std::string& group, const std::string& global)
{
  // The group and the command must both be in the model, since neither the pointer nor the result
  // of the search is tested.
  Group* pGroup = groupNamed(group);
  auto& commands = pGroup->commands;
  commands.erase(
      std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return sameName(c.global, global); }));
  // A group goes with its last command. If its name is used again later, the group is appended as
  // the newest, which changes the order in which modelLookup searches.
  if (commands.empty())
    g_groups.erase(g_groups.begin() + (pGroup - g_groups.data()));
}

void execute(const Command& command, const std::string& name, int flags, const std::string& group)
{
  const Behaviour behaviour = command.behaviour;
  const std::string groupName = group.empty() ? std::string() : group;
  // The owner is found by address because the lookup may have searched all groups, and the same
  // names can occur in several. The command must be an element of g_groups, or pOwner stays null.
  Group* pOwner = nullptr;
  for (Group& g : g_groups) {
    for (const Command& c : g.commands) {
      if (&c == &command)
        pOwner = &g;
    }
  }
  // Copies, because command and pOwner point into g_groups, which the removals below change.
  const std::string ownerName = pOwner->name, global = command.global;
  g_pRunning = command.pCommand;
  try {
    g_pStack->executeCommand(kv(name), nullptr, flags, kv(groupName));
    // Reached only when the command returned; a command that removes itself or its group must
    // still come back here normally.
    QX_FUZZ_CHECK(behaviour == kReturns || behaviour == kRemovesItself || behaviour == kRemovesGroup);
  } catch (const KvEdCancel&) {
    QX_FUZZ_CHECK(behaviour == kCancels);
  } catch (const KvError& error) {
    QX_FUZZ_CHECK(behaviour == kThrowsKvError && error.code() == eInvalidInput);
  } catch (const std::runtime_error&) {
    QX_FUZZ_CHECK(behaviour == kThrowsOther);
  }
  g_pRunning = nullptr;
  // The command has already changed the stack while it ran; the model catches up here.
  if (behaviour == kRemovesItself)
    removeFromModel(ownerName, global);
  if (behaviour == kRemovesGroup)
    g_groups.erase(g_groups.begin() + (groupNamed(ownerName) - g_groups.data()));
}

void checkAll()
{
  std::size_t nCommands = 0;
  for (const Group& group : g_groups) {
    for (const Command& command : group.commands) {
      ++nCommands;
      // The lookup is limited to the command's own group, because another group may hold the same
      // name and be newer.
      QX_FUZZ_CHECK(g_pStack->lookupCmd(kv(command.global), KvEdCommandStack::kGlobalNames, kv(group.name)).get() ==
                    command.pCommand);
      QX_FUZZ_CHECK(g_pStack->lookupCmd(kv(command.local), KvEdCommandStack::kLocalNames, kv(group.name)).get() ==
                    command.pCommand);
    }
  }
  std::size_t nIterated = 0;
  for (KvSmartPtr<KvRxIterator> it = g_pStack->newCmdIterator(); !it->done(); it->next())
    ++nIterated;
  // The lookups show that no modelled command is missing; the equal count shows that the stack
  // holds no extra ones.
  QX_FUZZ_CHECK(nIterated == nCommands);
}

void step(qxfuzz::FuzzInput& in)
{
  static const char* const kGroups[] = {"G1", "G2", "g1"};
  static const char* const kGlobals[] = {"ga", "gb", "GA", "gc"};
  static const char* const kLocals[] = {"la", "lb", "LA", "ga"};  // "ga" may be both a global and a local name
  const std::string group = kGroups[in.below(3)];
  switch (in.byte() % 5) {
    case 0: {
      const Command command{kGlobals[in.below(4)], kLocals[in.below(4)], static_cast<Behaviour>(in.below(kBehaviours)),
                            nullptr};
      Group* pGroup = groupNamed(group);
      bool bClash = false;
      if (pGroup != nullptr) {
        // Global names clash only with global names and local only with local, ignoring case. If
        // the group holds ga/la, adding GA/lb clashes, but adding gb/ga does not.
        for (const Command& other : pGroup->commands)
          bClash = bClash || sameName(other.global, command.global) || sameName(other.local, command.local);
      }
      try {
        KvEdCommand* pCommand = g_pStack->addCommand(kv(group), kv(command.global), kv(command.local), 0,
                                                     kFunctions[command.behaviour], nullptr);
        QX_FUZZ_CHECK(!bClash);
        // The group enters the model only after the add has succeeded, so a refused add leaves no
        // empty group. The pointer is taken after push_back, which may move the groups.
        if (pGroup == nullptr) {
          g_groups.push_back(Group{group, {}});
          pGroup = &g_groups.back();
        }
        pGroup->commands.push_back(command);
        pGroup->commands.back().pCommand = pCommand;
      } catch (const KvError& error) {
        QX_FUZZ_CHECK(bClash && error.code() == eDuplicateName);
      }
      break;
    }
    case 1: {
      const std::string global = kGlobals[in.below(4)];
      Group* pGroup = groupNamed(group);
      const bool bThere =
          pGroup != nullptr && std::any_of(pGroup->commands.begin(), pGroup->commands.end(),
                                           [&](const Command& c) { return sameName(c.global, global); });
      try {
        g_pStack->removeCmd(kv(group), kv(global));
        QX_FUZZ_CHECK(bThere);
        removeFromModel(group, global);
      } catch (const KvError& error) {
        QX_FUZZ_CHECK(!bThere && error.code() == eInvalidInput);
      }
      break;
    }
    case 2:
      // There is no try here: removing a group that does not exist must return quietly.
      g_pStack->removeGroup(kv(group));
      if (Group* pGroup = groupNamed(group))
        g_groups.erase(g_groups.begin() + (pGroup - g_groups.data()));
      break;
    case 3: {
      const std::string name = in.byte() % 2 ? kGlobals[in.below(4)] : kLocals[in.below(4)];
      // Gives 1 to 3, so the flags are never zero.
      const int flags = 1 + static_cast<int>(in.below(3));
      const std::string inGroup = in.byte() % 2 ? group : std::string();
      const Command* pExpected = modelLookup(name, flags, inGroup);
      QX_FUZZ_CHECK(g_pStack->lookupCmd(kv(name), flags, kv(inGroup)).get() ==
                    (pExpected != nullptr ? pExpected->pCommand : nullptr));
      break;
    }
    default: {
      const std::string name = in.byte() % 2 ? kGlobals[in.below(4)] : kLocals[in.below(4)];
      const int flags = 1 + static_cast<int>(in.below(3));
      const std::string inGroup = in.byte() % 2 ? group : std::string();
      if (const Command* pExpected = modelLookup(name, flags, inGroup))
        execute(*pExpected, name, flags, inGroup);
      else
        g_pStack->executeCommand(kv(name), nullptr, flags, kv(inGroup));  // nobody knows it: nothing happens
      break;
    }
  }
}

// An iterator kept across changes: as with dictionaries, the entry it stands on may have gone, so
// it moves on before it reads; what it then stands on is a live command or group.
void stepIterator(KvSmartPtr<KvRxIterator>& it)
{
  // An iterator at its end stays there until the entry point replaces it.
  if (it->done())
    return;
  it->next();
  if (!it->done())
    QX_FUZZ_CHECK(!it->object().isNull());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
  qxfuzz::initializeRuntime();
  qxfuzz::FuzzInput in(pData, nSize);
  KvSmartPtr<KvEdCommandStack> stack = KvEdCommandStack::createObject();
  g_pStack = stack.get();
  // The list outlives a run, and its pCommand pointers belong to the previous input's stack.
  g_groups.clear();
  KvSmartPtr<KvRxIterator> commands, groups;
  for (int n = 0; n < 96 && !in.empty(); ++n) {
    step(in);
    checkAll();
    // A new iterator is made on one byte value in eight, so the old one usually lives through
    // several changes. No byte is read when there is none yet.
    if (commands.isNull() || in.byte() % 8 == 0)
      commands = g_pStack->newCmdIterator();
    if (groups.isNull() || in.byte() % 8 == 0)
      groups = g_pStack->newGroupIterator();
    stepIterator(commands);
    stepIterator(groups);
  }
  // The iterators are let go while the stack still exists; stack itself is released on return.
  commands = KvSmartPtr<KvRxIterator>();
  groups = KvSmartPtr<KvRxIterator>();
  g_pStack = nullptr;
  return 0;
}
