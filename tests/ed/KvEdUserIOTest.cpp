#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QxTestSupport.h"
#include "ed/KvEdException.h"
#include "ed/KvEdInputTracker.h"
#include "ed/KvEdUserIO.h"
#include "rx/KvRxObjectImpl.h"

namespace {

using qxtest::utf8;

// Answers getString with a fixed text and records how it was asked.
class ScriptedUserIO : public KvEdUserIO {
 public:
  // The numeric and keyword inputs only make the class complete; the tests here go through
  // getString.
  std::int32_t getKeyword(const KvString&, const KvString&, std::int32_t, std::int32_t) override { return 0; }
  std::int32_t getInt(const KvString&, std::int32_t, std::int32_t, const KvString&, KvEdIntegerTracker*) override
  {
    return 0;
  }
  double getReal(const KvString&, std::int32_t, double, const KvString&, KvEdRealTracker*) override { return 0; }
  KvString getString(const KvString& prompt, std::int32_t options, const KvString& defaultValue,
                     const KvString& keywords, KvEdStringTracker* pTracker) override
  {
    m_prompt = utf8(prompt);
    m_options = options;
    m_default = utf8(defaultValue);
    m_keywords = utf8(keywords);
    m_pTracker = pTracker;
    // The arguments are recorded before the throw, so they can be inspected even after a cancelled
    // request.
    if (m_bCancel)
      throw KvEdOtherInput(KvString(u"typed"));
    return m_answer;
  }

  KvString m_answer;
  bool m_bCancel = false;
  std::string m_prompt;
  std::int32_t m_options = -1;
  std::string m_default;
  std::string m_keywords;
  KvEdStringTracker* m_pTracker = nullptr;
};

// Adds no behaviour, because the test only compares the pointer that arrives in getString.
class Tracker : public KvEdStringTracker {};

TEST(KvEdUserIO, GetFilePathPromptAndAnswer)
{
  struct Case {
    const char16_t* prompt;
    const char16_t* defExt;
    const char16_t* fileName;
    const char16_t* answer;
    const char* expectedPrompt;
    const char* expectedResult;
  };
  const std::vector<Case> cases = {
      {u"", u"dwg", u"plan", u"plan", "Enter name of file to open<plan.dwg>:", "plan.dwg"},
      {u"", u"", u"plan", u"plan", "Enter name of file to open<plan>:", "plan"},
      {u"", u"dwg", u"", u"plan.txt", "Enter name of file to open:", "plan.txt"},
      {u"Drawing to load: ", u"dwg", u"plan", u"d:\\my.dir\\plan", "Drawing to load: ", "d:\\my.dir\\plan"},
      {u"File?", u"dwg", u"", u"", "File?", ".dwg"},
  };
  const KvSmartPtr<KvEdStringTracker> tracker = KvRxObjectImpl<Tracker, KvEdStringTracker>::createObject();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.expectedPrompt) + " -> " + c.expectedResult);
    KvSmartPtr<ScriptedUserIO> io = KvRxObjectImpl<ScriptedUserIO>::createObject();
    io->m_answer = c.answer;
    const KvString result =
        io->getFilePath(KvString(c.prompt), 7, KvString(u"Caption"), KvString(c.defExt), KvString(c.fileName),
                        KvString(u"*.dwg"), KvString(u"Browse"), tracker.get());
    EXPECT_EQ(io->m_prompt, c.expectedPrompt);
    EXPECT_EQ(utf8(result), c.expectedResult);
    EXPECT_EQ(io->m_options, 1);
    EXPECT_EQ(io->m_default, utf8(KvString(c.fileName)));
    EXPECT_EQ(io->m_keywords, "Browse");
    EXPECT_EQ(io->m_pTracker, tracker.get());
  }
}

TEST(KvEdUserIO, GetFilePathPassesInputExceptionsOn)
{
  KvSmartPtr<ScriptedUserIO> io = KvRxObjectImpl<ScriptedUserIO>::createObject();
  io->m_bCancel = true;
  try {
    io->getFilePath(KvString(), 0, KvString(), KvString(u"dwg"), KvString(), KvString(), KvString());
    ADD_FAILURE() << "no exception";
  } catch (const KvEdOtherInput& input) {
    // The exception arrives with its class and text intact, so getFilePath neither swallows nor
    // rewraps it.
    EXPECT_EQ(utf8(input.string()), "typed");
  }
}

}  // namespace
