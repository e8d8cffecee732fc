/*
 * Pins down the exceptions that report unusual or interrupted user input: the text and code they
 * carry, how copies share one counted context, which catch clause takes which class, and what
 * happens once a context is replaced. Each test first creates its own RuntimeScope, whose host
 * supplies the message behind the cancel text. The reference counts are checked around an inner
 * block, so that leaving the block releases the copies.
 */
#include <gtest/gtest.h>

#include "QxTestHost.h"
#include "QxTestSupport.h"
#include "ed/KvEdException.h"

namespace {

using qxtest::utf8;

TEST(KvEdException, KeywordCarriesIndexAndText)
{
  qxtest::RuntimeScope runtime;
  const KvEdKeyword keyword(2, KvString(u"Undo"));
  EXPECT_EQ(keyword.keywordIndex(), 2);
  EXPECT_EQ(utf8(keyword.keyword()), "Undo");
  // The description shows the text but not the index, so code that needs the index has to call
  // keywordIndex().
  EXPECT_EQ(utf8(keyword.description()), "Exception: KvEdKeyword(Undo)");
  EXPECT_EQ(keyword.code(), eGeneralError);
}

TEST(KvEdException, FixedDescriptionsAndTheHostsCancelText)
{
  qxtest::RuntimeScope runtime;
  // The cancel text belongs to the host, unlike the two fixed descriptions below, so it is set
  // here before the exception is described.
  runtime.host().setMessage(eInputCancelled, KvString(u"*Cancel*"));
  const KvEdOtherInput other(KvString(u"12,5"));
  const KvEdEmptyInput empty;
  const KvEdCancel cancel;
  EXPECT_EQ(utf8(other.description()), "Exception: KvEdOtherInput(12,5)");
  EXPECT_EQ(utf8(other.string()), "12,5");
  EXPECT_EQ(utf8(empty.description()), "Exception: KvEdEmptyInput()");
  EXPECT_EQ(utf8(cancel.description()), "*Cancel*");
  for (const KvError* pError : {static_cast<const KvError*>(&other), static_cast<const KvError*>(&empty),
                                static_cast<const KvError*>(&cancel)}) {
    EXPECT_EQ(pError->code(), eGeneralError);
    EXPECT_EQ(pError->context()->getPreviousError(), nullptr);
  }
  // The cancel text is asked for when described, without arguments.
  bool bAsked = false;
  for (const qxtest::TestHost::FormatCall& call : runtime.host().formatCalls())
    bAsked = bAsked || (call.code == eInputCancelled && !call.bWithArguments);
  EXPECT_TRUE(bAsked);
}

TEST(KvEdException, CopiesShareTheContext)
{
  qxtest::RuntimeScope runtime;
  const KvEdOtherInput original(KvString(u"abc"));
  EXPECT_EQ(original.context()->numRefs(), 1);
  {
    const KvEdOtherInput copy(original);
    EXPECT_EQ(copy.context(), original.context());
    EXPECT_EQ(original.context()->numRefs(), 2);
    EXPECT_EQ(utf8(copy.string()), "abc");
    KvEdOtherInput assigned(KvString(u"x"));
    assigned = original;
    EXPECT_EQ(assigned.context(), original.context());
    // The assignment released the context that held "x" and took a share of this one: original,
    // copy and assigned make three.
    EXPECT_EQ(original.context()->numRefs(), 3);
  }
  EXPECT_EQ(original.context()->numRefs(), 1);
}

TEST(KvEdException, CatchClasses)
{
  qxtest::RuntimeScope runtime;
  // The KvEdCancel handler has to stand first, because the KvEdException handler would also take a
  // cancel. The final false covers a thrower that returns normally.
  const auto caughtAsCancel = [](auto thrower) {
    try {
      thrower();
    } catch (const KvEdCancel&) {
      return true;
    } catch (const KvEdException&) {
      return false;
    }
    return false;
  };
  EXPECT_TRUE(caughtAsCancel([] { throw KvEdCancel(); }));
  // Other input and empty input are caught as cancels too. A caller that wants to tell them apart
  // must list their handlers before the one for KvEdCancel.
  EXPECT_TRUE(caughtAsCancel([] { throw KvEdOtherInput(KvString(u"t")); }));
  EXPECT_TRUE(caughtAsCancel([] { throw KvEdEmptyInput(); }));
  EXPECT_FALSE(caughtAsCancel([] { throw KvEdKeyword(0, KvString(u"k")); }));
}

TEST(KvEdException, CancelWrapsAGivenContext)
{
  qxtest::RuntimeScope runtime;
  const KvError source(eInvalidInput);
  // The context is shared, not copied, so the cancel takes over the code eInvalidInput instead of
  // the usual eGeneralError.
  const KvEdCancel cancel(const_cast<KvErrorContext*>(source.context()));
  EXPECT_EQ(cancel.context(), source.context());
  EXPECT_EQ(cancel.code(), eInvalidInput);
  EXPECT_EQ(source.context()->numRefs(), 2);
}

TEST(KvEdException, AccessorsRefuseAReplacedContext)
{
  qxtest::RuntimeScope runtime;
  const KvError other(eInvalidInput);
  KvEdKeyword keyword(1, KvString(u"k"));
  keyword.setContext(const_cast<KvErrorContext*>(other.context()));
  KvEdOtherInput input(KvString(u"t"));
  input.setContext(nullptr);
  // The keyword now has a context of another kind and the input has none at all; both must end in
  // the same error rather than a bad cast.
  for (const auto& call : std::vector<std::function<void()>>{[&] { keyword.keywordIndex(); },
                                                             [&] { keyword.keyword(); }, [&] { input.string(); }}) {
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const KvError& error) {
      EXPECT_EQ(error.code(), eNotThatKindOfClass);
    }
  }
}

}  // namespace
