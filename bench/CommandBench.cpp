// Command lookup and execution through the command stack, against a case-folded std::map of the
// same names and a direct call of the command's function.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include "host/QxHostServices.h"
#include "ed/KvEdCommandStack.h"
#include "rx/KvRxInitialize.h"

namespace {

// Fills a command stack with 50 groups of 40 commands and times finding and running them by name.
// The map peer is filled from the same name functions, and both sides run the same counting
// function, so the difference lies in the lookup and the dispatch. The fixture starts the runtime
// before it creates the stack and shuts it down after releasing it; each stack case builds its own
// fixture ahead of the timed loop.
constexpr int kGroups = 50;
constexpr int kCommandsPerGroup = 40;
constexpr int kLookups = 1000;

int g_nRuns = 0;
void emptyCommand(KvEdCommandContext*) { ++g_nRuns; }

// Widens char by char, which is right for ASCII only.
std::u16string ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }
std::u16string globalName(int group, int command)
{
  return ascii("Cmd" + std::to_string(group) + "_" + std::to_string(command));
}
std::u16string localName(int group, int command)
{
  return ascii("Lok" + std::to_string(group) + "_" + std::to_string(command));
}

// The names looked up: spread evenly over all groups, in mixed letter case, global and local.
std::vector<std::u16string> lookupNames()
{
  std::vector<std::u16string> names;
  for (int i = 0; i < kLookups; ++i) {
    // 7 has no common factor with 50, nor 13 with 40, so every group and every command number
    // comes up; the pairs repeat after 200 steps. For i = 3 this gives group 21, command 39, and
    // the name looked up is "LOK21_39": local because 3 is odd, upper case because it divides by
    // 3.
    const int group = (i * 7) % kGroups;
    const int command = (i * 13) % kCommandsPerGroup;
    std::u16string name = (i % 2 == 0) ? globalName(group, command) : localName(group, command);
    if (i % 3 == 0)
      for (char16_t& ch : name)
        if (ch >= u'a' && ch <= u'z')
          ch = char16_t(ch - u'a' + u'A');
    names.push_back(name);
  }
  return names;
}

// The runtime (which registers the command classes) and a stack of kGroups groups of
// kCommandsPerGroup commands.
class CommandStackFixture {
 public:
  CommandStackFixture()
  {
    kvrxInitialize(&m_host);
    m_stack = KvEdCommandStack::createObject();
    for (int group = 0; group < kGroups; ++group)
      for (int command = 0; command < kCommandsPerGroup; ++command)
        m_stack->addCommand(KvString(ascii("Group" + std::to_string(group)).c_str()),
                            KvString(globalName(group, command).c_str()), KvString(localName(group, command).c_str()),
                            0, &emptyCommand, nullptr);
  }
  ~CommandStackFixture()
  {
    // Members are destroyed only after this body has run, so without this line the stack would be
    // released after the runtime was shut down.
    m_stack = nullptr;
    kvrxUninitialize();
  }
  KvEdCommandStack* stack() { return m_stack.get(); }

 private:
  // The runtime is given this object's address, so it has to live until kvrxUninitialize has
  // returned.
  QxHostServices m_host;
  KvSmartPtr<KvEdCommandStack> m_stack;
};

// The peer: every name, global and local, case-folded into one map.
std::u16string folded(const std::u16string& name)
{
  std::u16string key = name;
  for (char16_t& ch : key)
    if (ch >= u'A' && ch <= u'Z')
      ch = char16_t(ch - u'A' + u'a');
  return key;
}

std::map<std::u16string, KvEdCommandFunction> peerMap()
{
  std::map<std::u16string, KvEdCommandFunction> map;
  for (int group = 0; group < kGroups; ++group)
    for (int command = 0; command < kCommandsPerGroup; ++command) {
      // Global and local names start differently, so no emplace meets a duplicate and the map ends
      // with 4000 entries.
      map.emplace(folded(globalName(group, command)), &emptyCommand);
      map.emplace(folded(localName(group, command)), &emptyCommand);
    }
  return map;
}

void BM_LookupCmd1000_Ours(benchmark::State& state)
{
  CommandStackFixture fixture;
  // Converted to KvString up front, so the loop times the lookup without the making of its
  // argument.
  std::vector<KvString> names;
  for (const std::u16string& name : lookupNames())
    names.emplace_back(name.c_str());
  KvEdCommandStack* pStack = fixture.stack();
  for (auto _ : state)
    for (const KvString& name : names) {
      KvSmartPtr<KvEdCommand> command = pStack->lookupCmd(name);
      benchmark::DoNotOptimize(command.get());
    }
  // One iteration looks up all 1000 names: the reported time is per thousand, the item rate per
  // name.
  state.SetItemsProcessed(state.iterations() * kLookups);
}

void BM_LookupCmd1000_PeerStdMapCaseFold(benchmark::State& state)
{
  const std::map<std::u16string, KvEdCommandFunction> map = peerMap();
  const std::vector<std::u16string> names = lookupNames();
  for (auto _ : state)
    for (const std::u16string& name : names) {
      // The map's keys are stored folded, so folding the wanted name, with its string copy,
      // belongs to the timed lookup.
      auto it = map.find(folded(name));
      benchmark::DoNotOptimize(it);
    }
  state.SetItemsProcessed(state.iterations() * kLookups);
}

// Runs a command of the middle group by name, heard by two reactors.
class QuietReactor : public KvEdCommandStackReactor {};

void BM_ExecuteCommand_Ours(benchmark::State& state)
{
  CommandStackFixture fixture;
  KvEdCommandStack* pStack = fixture.stack();
  // These smart pointers hold both reactors for the length of the timed loop.
  KvSmartPtr<KvEdCommandStackReactor> first = KvRxObjectImpl<QuietReactor, KvEdCommandStackReactor>::createObject();
  KvSmartPtr<KvEdCommandStackReactor> second = KvRxObjectImpl<QuietReactor, KvEdCommandStackReactor>::createObject();
  pStack->addReactor(first.get());
  pStack->addReactor(second.get());
  // Group 25, command 7: "Cmd25_7", the same name the peer uses.
  const KvString name(globalName(kGroups / 2, 7).c_str());
  for (auto _ : state)
    pStack->executeCommand(name, nullptr);
  benchmark::DoNotOptimize(g_nRuns);
}

void BM_ExecuteCommand_PeerStdMapCall(benchmark::State& state)
{
  const std::map<std::u16string, KvEdCommandFunction> map = peerMap();
  const std::u16string name = globalName(kGroups / 2, 7);
  for (auto _ : state) {
    auto it = map.find(folded(name));
    if (it != map.end())
      it->second(nullptr);
  }
  benchmark::DoNotOptimize(g_nRuns);
}

}  // namespace

BENCHMARK(BM_LookupCmd1000_Ours);
BENCHMARK(BM_LookupCmd1000_PeerStdMapCaseFold);
BENCHMARK(BM_ExecuteCommand_Ours);
BENCHMARK(BM_ExecuteCommand_PeerStdMapCall);
